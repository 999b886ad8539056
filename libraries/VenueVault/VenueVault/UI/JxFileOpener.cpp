#include "VenueVault/VenueVault/UI/JxFileOpener.h"

#include "VenueVault/VenueVault/Data/VenueDbLogging.h"
#include "VenueVault/VenueVault/UI/StyledBackground.h"

#include <QComboBox>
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
    row->addWidget(label, 0);
    row->addWidget(m_files, 0);
    row->addWidget(m_importButton, 0);
    row->addWidget(m_version, 1);
    layout->addLayout(row);
    ConnectSignals();
}

JxFileOpener::~JxFileOpener() = default;

void JxFileOpener::ConnectSignals()
{
    connect(m_importButton, &QPushButton::clicked, this, &JxFileOpener::OnJxFileButtonClicked);
    connect(m_files, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &JxFileOpener::OnJxFileComboBoxCurrentIndexChanged);
    connect(
        m_files, QOverload<int>::of(&QComboBox::activated), this, &JxFileOpener::OnJxFileComboBoxCurrentIndexChanged);
}

void JxFileOpener::UpdateUi(QVector<JxFile>* files)
{
    m_files->clear();
    if (!files || files->isEmpty())
    {
        m_importButton->setEnabled(false);
        m_fileList.clear();
        m_selection.reset();
        return;
    }
    if (!m_fileList.isSharedWith(*files))
        m_fileList = *files;
    m_importButton->setEnabled(true);
    for (const JxFile& file : qAsConst(m_fileList))
        m_files->addItem(file.GetFileName());
    m_selection = std::make_unique<JxFile>(&m_fileList.first());
    m_version->setText(m_fileList.first().GetJxVersion());
}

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
    m_version->setText(m_fileList.at(index).GetJxVersion());
    m_selection = std::make_unique<JxFile>(&m_fileList.at(index));
}

void JxFileOpener::OnJxFileButtonClicked()
{
    if (!m_selection)
        return;
    // A file whose download failed holds nothing: there is nothing to import,
    // and an empty file would only reach the importer as a damaged project.
    if (m_selection->GetFileData().isEmpty())
    {
        qCWarning(Data::VenueDatabase::vdb, "The project file \"%s\" was not downloaded",
            qUtf8Printable(m_selection->GetFileName()));
        QMessageBox::warning(this, tr("Import to Trevalo"),
            tr("The project file \"%1\" could not be downloaded from the venue server. Please select the venue "
               "again to retry.")
                .arg(m_selection->GetFileName()));
        return;
    }
    if (!m_selection->CopyToTempFolder())
    {
        qCCritical(Data::VenueDatabase::vdb, "An error occurred while writing JXFile to disk.");
        m_selection->RemoveTempFile();
        return;
    }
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
