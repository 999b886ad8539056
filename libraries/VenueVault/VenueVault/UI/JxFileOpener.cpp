/*
 * Lets the user pick one of a venue's project files and hands it to the application through a
 * temporary file. UpdateUi fills the combo box from a list; the index slot then keeps m_selection,
 * a copy of the chosen record, and the version label in step with it. A click on the import button
 * checks that copy, writes it to disk, emits the path and removes the file again. Failures go
 * through Tell, to the notice if one is set, or else to a message box.
 */
#include "VenueVault/VenueVault/UI/JxFileOpener.h"

#include "VenueVault/VenueVault/Data/VenueDbLogging.h"
#include "VenueVault/VenueVault/UI/StyledBackground.h"
#include "kvCore/ShownText.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
using Data::VenueDatabase::JxFile;

JxFileOpener::JxFileOpener(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("jxFileOpener"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("File selector: "), this);
    label->setProperty("customStyle", QStringLiteral("labelKelvonLight"));
    label->setFixedWidth(140);
    m_files = new QComboBox(this);
    m_files->setObjectName(QStringLiteral("cbJxFiles"));
    m_files->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    m_files->setMinimumWidth(100);
    m_importButton = new QPushButton(tr("Import to Trevalo"), this);
    m_importButton->setObjectName(QStringLiteral("pbImportJxFile"));
    m_importButton->setEnabled(false);
    m_importButton->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_importButton->setMinimumWidth(125);
    m_importButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The chosen file's version, at the end of the row.
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lbJxVersion"));
    m_version->setProperty("customStyle", QStringLiteral("labelKelvonLight"));
    // The version is what the venue server lists: text, never markup.
    m_version->setTextFormat(Qt::PlainText);
    row->addWidget(label, 0);
    row->addWidget(m_files, 0);
    row->addWidget(m_importButton, 0);
    row->addWidget(m_version, 1);
    layout->addLayout(row);
    ConnectSignals();
}

JxFileOpener::~JxFileOpener() = default;

void JxFileOpener::SetNotice(Notice notice)
{
    m_notice = std::move(notice);
}

// The notice gets the text unaltered; only the message box passes it through ShownText::Note. The
// box runs its own event loop until it is closed, so m_selection may have changed on return:
// OnJxFileButtonClicked returns right after each call.
void JxFileOpener::Tell(const QString& text)
{
    if (m_notice)
    {
        m_notice(this, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Import to Trevalo"), ShownText::Note(text), QMessageBox::Ok, this);
    // The file's name comes from the venue server: text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void JxFileOpener::ConnectSignals()
{
    connect(m_importButton, &QPushButton::clicked, this, &JxFileOpener::OnJxFileButtonClicked);
    connect(m_files, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &JxFileOpener::OnJxFileComboBoxCurrentIndexChanged);
    // Choosing the entry that is already current emits activated but not currentIndexChanged. A
    // different entry emits both, and the second run of the slot only repeats the first.
    connect(
        m_files, QOverload<int>::of(&QComboBox::activated), this, &JxFileOpener::OnJxFileComboBoxCurrentIndexChanged);
}

void JxFileOpener::UpdateUi(QVector<JxFile>* files)
{
    // Clearing a filled box moves the current index to -1, and the slot clears the version label
    // in turn.
    m_files->clear();
    if (!files || files->isEmpty())
    {
        m_importButton->setEnabled(false);
        m_fileList.clear();
        m_selection.reset();
        return;
    }
    // The list has to be in place before entries are added: the first addItem makes index 0
    // current, and the slot then reads m_fileList.
    if (!m_fileList.isSharedWith(*files))
        m_fileList = *files;
    m_importButton->setEnabled(true);
    for (const JxFile& file : qAsConst(m_fileList))
        m_files->addItem(ShownText::Line(file.GetFileName()));
    m_selection = std::make_unique<JxFile>(&m_fileList.first());
    m_version->setText(ShownText::Line(m_fileList.first().GetJxVersion()));
}

// Keeps m_fileList and m_selection; the disabled button is what stops an import until UpdateUi
// runs again.
void JxFileOpener::ResetUi() const
{
    m_importButton->setEnabled(false);
    m_files->clear();
}

QString JxFileOpener::GetVersionText() const
{
    return m_version->text();
}

void JxFileOpener::OnJxFileComboBoxCurrentIndexChanged()
{
    const int index = m_files->currentIndex();
    if (m_fileList.isEmpty() || index < 0 || index >= m_fileList.size())
    {
        m_version->clear();
        return;
    }
    m_version->setText(ShownText::Line(m_fileList.at(index).GetJxVersion()));

    // Replacing the record also removes the temporary file of the old one; the new copy starts
    // without any.
    m_selection = std::make_unique<JxFile>(&m_fileList.at(index));
}

void JxFileOpener::OnJxFileButtonClicked()
{
    if (!m_selection)
        return;
    // A file whose download failed holds nothing: there is nothing to import,
    // and an empty file would only reach the importer as a damaged project.
    const QString name = m_selection->GetFileName();
    if (m_selection->GetFileData().isEmpty())
    {
        qCWarning(Data::VenueDatabase::vdb, "The project file \"%s\" was not downloaded", qUtf8Printable(name));
        Tell(tr("The project file \"%1\" could not be downloaded from the venue server. Please select the venue "
                "again to retry.")
                 .arg(name));
        return;
    }
    if (!m_selection->HasPlainFileName())
    {
        qCWarning(Data::VenueDatabase::vdb, "The project file \"%s\" names a folder: not written to disk",
            qUtf8Printable(name));
        Tell(tr("The project file \"%1\" is not imported: its name on the venue server leads into folders, so it "
                "is not written to disk. Please ask the venue's editor to rename the file.")
                 .arg(name));
        return;
    }
    if (!m_selection->CopyToTempFolder())
    {
        qCCritical(Data::VenueDatabase::vdb, "An error occurred while writing JXFile to disk.");
        // Read before RemoveTempFile, after which GetTempError has nothing left to report and
        // returns an empty text.
        const QString error = m_selection->GetTempError();
        m_selection->RemoveTempFile();
        // One arg call fills all three places in a single pass, so a file name holding "%2" is not
        // filled in with the folder.
        Tell(tr("The project file \"%1\" could not be written to the temporary folder \"%2\": %3. Please make "
                "room there or check its permissions, and import the file again.")
                 .arg(name, QDir::toNativeSeparators(QDir::tempPath()), error));
        return;
    }
    // The file lives only during this emit, so receivers have to read it before they return; a
    // queued connection would find it gone. A receiver that calls UpdateUi with no files resets
    // m_selection, hence the test below.
    emit ImportVenueFromTempFileRequest(m_selection->GetTempPath());
    // The receivers have read the file: a copy left in the shared
    // temporary folder would only wait there for someone else.
    if (m_selection)
        m_selection->RemoveTempFile();
}

void JxFileOpener::paintEvent(QPaintEvent*)
{
    PaintStyledBackground(this);
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
