/*
 * Shows an agreement as HTML in a modal dialog, takes the user's answer and writes copies of it to
 * disk. The constructor stores the wording and the PDF path first, then builds the widgets while
 * loading the HTML, then fills in the captions. Whether that load succeeded decides if agreeing is
 * possible. A click on the save button goes through the button handler to the save dialog and on
 * to the copy routine, which reports failure as a message for the caller to show. The two dialogs
 * at the end differ only in the texts and documents they pass in.
 */
#include "Application/UI/AgreementDialog.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/FileDialogs.h"
#include "Application/Controller/PdfDocuments.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>

namespace
{
constexpr int DialogWidth = 500;
constexpr int DialogHeight = 600;
constexpr int CaptionMargin = 10;
constexpr int RowSpacing = 10;
// Larger files are no agreement the program ships.
constexpr qint64 MaximumDocumentBytes = 64 * 1024 * 1024;

// Through the application where there is one, so that the non-interactive
// mode and the tests answer the box.
void Warn(QWidget* parent, const QString& title, const QString& text)
{
    // The application's own box takes no parent, so the parent passed in matters only for the
    // direct box below.
    if (ApplicationExtended_Interface* application = ApplicationInstance::Get())
    {
        application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, title, text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return;
    }
    ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Warning, parent, title, text,
        kvDialogs::TrevaloMessageBox::Ok, kvDialogs::TrevaloMessageBox::Ok);
}
} // namespace

// The values fill the struct by position. All its fields are strings, so two swapped entries would
// still compile and show up only as wrong wording on screen.
AgreementDialog::Texts AgreementDialog::LicenseTexts()
{
    return {tr("%1 license agreement"), tr("\nYou must agree to the license agreements below in order to use %1.\n"),
        tr("Accept the license agreements."), tr("Decline the license agreements."),
        tr("Save the license agreements to a file."), tr("Failed to open the 'End User License Agreement' file: %1"),
        QStringLiteral("/LicenseAgreement %1.pdf"), tr("Error: Cannot open file %1 to save license agreement.")};
}

// Unlike the licence's, this window title holds no %1, which is why retranslateUi looks for the
// marker before it fills in the name.
AgreementDialog::Texts AgreementDialog::VenueDatabaseTexts()
{
    return {tr("Venue Database service agreement"),
        tr("\nYou must agree to the service agreements below in order to use the Venue Database.\n"),
        tr("Accept the service agreements."), tr("Decline the service agreements."),
        tr("Save the service agreements to a file."), tr("Failed to open the 'Service License Agreement' file: %1"),
        QStringLiteral("/VenueDatabaseServiceAgreement %1.pdf"),
        tr("Error: Cannot open file %1 to save service agreement.")};
}

AgreementDialog::AgreementDialog(const Texts& texts, const QString& htmlPath, const QString& pdfPath, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_texts(texts), m_pdfPath(pdfPath)
{
    // Only the buttons and Escape end the dialog.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    // The order matters: retranslateUi writes through the label and button pointers that setupUi
    // creates, and setupUi already needs m_texts for its failure message.
    setupUi(htmlPath);
    retranslateUi();
}

QString AgreementDialog::ApplicationName() const
{
    return Trevalo::AppDisplayName(ApplicationInstance::Get(), false);
}

void AgreementDialog::setupUi(const QString& htmlPath)
{
    setWindowModality(Qt::ApplicationModal);
    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("agreementCaption"));
    m_caption->setMargin(CaptionMargin);
    m_caption->setWordWrap(true);
    m_caption->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_text = new QTextBrowser;
    m_text->setObjectName(QStringLiteral("agreementText"));
    m_text->setProperty("customStyle", QStringLiteral("textBrowserKelvonEula"));
    m_text->setReadOnly(true);
    m_text->setBackgroundRole(QPalette::Mid);
    m_text->setAutoFillBackground(true);
    m_text->setAcceptRichText(true);
    m_text->setOpenExternalLinks(true);
    m_text->setTextInteractionFlags(
        m_text->textInteractionFlags() | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    const QColor linkColour = ApplicationInstance::IsDayMode() ? QColor(Qt::black) : QColor(Qt::white);
    // Must come before setHtml below: a document's default style sheet applies only to HTML
    // inserted after it is set. The link colour is therefore fixed when the dialog is built.
    m_text->document()->setDefaultStyleSheet(
        QStringLiteral("a { text-decoration: underline; color: %1 }").arg(linkColour.name()));
    QFile html(htmlPath);
    // The size is checked before anything is read, so an oversized file is never loaded. A file of
    // exactly 67,108,864 bytes still passes. A missing file has size 0, passes the first test and
    // fails in open, ending in the same error branch.
    if (html.size() <= MaximumDocumentBytes && html.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QByteArray content = html.readAll();
        // The text ends at a zero byte.
        const int zero = content.indexOf('\0');
        if (zero >= 0)
            content.truncate(zero);
        m_text->setHtml(QString::fromUtf8(content));
        m_hasText = true;
    }
    else
    {
        // The failure message also takes the place of the agreement in the window, so the reason
        // stays readable after the warning box is closed.
        const QString message = m_texts.openFailure.arg(QDir::toNativeSeparators(htmlPath));
        m_text->setPlainText(message);
        Warn(this, tr("Trevalo - Error"), message);
    }
    m_agree = new QPushButton;
    m_agree->setObjectName(QStringLiteral("agreeButton"));
    m_disagree = new QPushButton;
    m_disagree->setObjectName(QStringLiteral("disagreeButton"));
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveButton"));
    addButton(m_agree, QDialogButtonBox::AcceptRole);
    addButton(m_disagree, QDialogButtonBox::RejectRole);
    addButton(m_save, QDialogButtonBox::ActionRole);
    // Without a loaded text only disagreeing, saving or Escape remain.
    m_agree->setEnabled(m_hasText);
    // Enter never agrees by accident.
    for (QPushButton* button : {m_agree, m_disagree, m_save})
        button->setAutoDefault(false);
    m_agree->setDefault(false);
    // With auto-default off, moving the focus to another button does not make that one the
    // default, so Return keeps meaning "Disagree". Space still presses the focused button.
    m_disagree->setDefault(true);
    m_layout = new QGridLayout;
    m_layout->setVerticalSpacing(RowSpacing);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);
    m_layout->addWidget(m_caption, 1, 0);
    m_layout->addWidget(m_text, 2, 0);
    // The text row takes all spare height, while the caption keeps the height its wrapped text
    // needs.
    m_layout->setRowStretch(2, 1);
    setContentLayout(m_layout);
    // The buttons walk in the order the box shows them (Qt's box orders
    // its buttons' Tab chain so). The keys start on the text, which they
    // scroll and which is read before it is answered: Return there gives
    // the default answer, and no button is framed that Return would not
    // press.
    m_text->setFocus();
}

void AgreementDialog::retranslateUi()
{
    const QString name = ApplicationName();
    // QString::arg logs a warning when the string has no place marker, hence the test before the
    // call; a title without one is used as it stands.
    const QString title =
        m_texts.windowTitle.contains(QLatin1String("%1")) ? m_texts.windowTitle.arg(name) : m_texts.windowTitle;
    setWindowTitle(title);
    setDialogTitle(title);
    m_caption->setText(m_texts.caption.contains(QLatin1String("%1")) ? m_texts.caption.arg(name) : m_texts.caption);
    m_agree->setText(tr("Agree"));
    m_disagree->setText(tr("Disagree"));
    m_save->setText(tr("Save"));
    m_agree->setToolTip(m_texts.agreeToolTip);
    m_disagree->setToolTip(m_texts.disagreeToolTip);
    m_save->setToolTip(m_texts.saveToolTip);
}

bool AgreementDialog::HasText() const
{
    return m_hasText;
}

QPushButton* AgreementDialog::GetAgreeButton() const
{
    return m_agree;
}

QPushButton* AgreementDialog::GetDisagreeButton() const
{
    return m_disagree;
}

QPushButton* AgreementDialog::GetSaveCopyButton() const
{
    return m_save;
}

QString AgreementDialog::GetCopySource() const
{
    return m_pdfPath;
}

// Serves both as an entry in the save dialog and as the value SaveCopy compares with to recognise
// a PDF copy, so both must get the string from here.
QString AgreementDialog::PdfFilter()
{
    return tr("PDF files (*.pdf)");
}

QString AgreementDialog::TextFilter()
{
    return tr("Text files (*.txt)");
}

// Only action buttons are handled here; accept and reject clicks go on to the base class. Saving
// does not reach the base handler, so the user can save a copy first and answer afterwards.
void AgreementDialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    if (buttonRole(button) != QDialogButtonBox::ActionRole)
    {
        kvDialogs::Dialog::OnDialogButtonBoxClicked(button);
        return;
    }
    if (button == m_save)
        saveEula();
}

bool AgreementDialog::SaveCopy(
    const QString& target, const QString& selectedFilter, QString* reason, QString* savedAs) const
{
    // Any filter other than the PDF one, an empty string included, selects the plain-text copy.
    const bool pdf = selectedFilter.compare(PdfFilter(), Qt::CaseInsensitive) == 0;
    QString name = target;
    MainWindow::ForceFileNameExtension(name, pdf ? QStringLiteral(".pdf") : QStringLiteral(".txt"), Qt::CaseSensitive);
    // Set before any file is touched, so the caller gets the name with its extension even when the
    // save then fails.
    if (savedAs)
        *savedAs = name;
    // Takes a message with one %1 and returns false, so each failure can be reported and returned
    // in one statement. It names the file with the extension already forced on, not the name the
    // user typed.
    const auto fail = [reason, &name](const QString& message) {
        if (reason)
            *reason = message.arg(QDir::toNativeSeparators(name));
        return false;
    };
    QByteArray content;
    if (pdf)
    {
        // Read whole first: the target may be the shipped file itself.
        QFile source(m_pdfPath);
        if (source.size() > MaximumDocumentBytes || !source.open(QIODevice::ReadOnly))
            return fail(tr("Error: Cannot save file %1."));
        content = source.readAll();
    }
    else
        content = m_text->toPlainText().toLatin1();
    QSaveFile file(name);
    // Text mode turns line ends into the platform's own, which suits the text copy but would
    // corrupt the bytes of a PDF.
    if (!file.open(pdf ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Text))
        return fail(pdf ? tr("Error: Cannot save file %1.") : m_texts.textFileFailure);
    // After a short write the || skips commit, and QSaveFile then discards its temporary file when
    // it is destroyed.
    if (file.write(content) != content.size() || !file.commit())
        return fail(pdf ? tr("Error: Cannot save file %1.") : tr("Error writing to file %1."));
    return true;
}

void AgreementDialog::saveEula()
{
    // The leading "/" of the proposed name joins it to the folder: with the name "Trevalo" the
    // licence is offered as "/LicenseAgreement Trevalo.pdf" under the documents folder.
    const QString proposed = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + m_texts.proposedName.arg(ApplicationName());
    // Matches neither filter: the dialog reports the one the user chose.
    QString selected = QStringLiteral("pdf");
    const QString target = FileDialogs::SaveFileName(
        this, tr("Save as"), proposed, QStringLiteral("%1;;%2").arg(PdfFilter(), TextFilter()), &selected);
    // An empty name means that nothing was chosen, so no file is written and no warning is shown.
    if (target.isEmpty())
        return;
    QString reason;
    if (!SaveCopy(target, selected, &reason, nullptr))
        Warn(this, tr("Trevalo - Error"), reason);
}

// The texts and paths are worked out before the base class is constructed, which is possible
// because the functions called here are static.
EulaDialog::EulaDialog(QWidget* parent)
    : AgreementDialog(LicenseTexts(), PdfDocuments::ShippedDocument(QStringLiteral("EULA.htm")),
        PdfDocuments::ShippedDocument(QStringLiteral("EULA.pdf")), parent)
{
}

VenueDatabaseEulaDialog::VenueDatabaseEulaDialog(QWidget* parent)
    : AgreementDialog(VenueDatabaseTexts(),
        PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.htm")),
        PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.pdf")), parent)
{
}
