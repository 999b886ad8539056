#include "Application/UI/AgreementDialog.h"

#include "Application/Controller/PdfDocuments.h"
#include "Application/UI/ApplicationMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 500;
constexpr int DialogHeight = 600;
// Larger texts are no agreement the program ships.
constexpr qint64 MaximumTextBytes = 4 * 1024 * 1024;
} // namespace

AgreementDialog::AgreementDialog(const QString& title, const QString& htmlPath, const QString& pdfPath, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_htmlPath(htmlPath), m_pdfPath(pdfPath)
{
    setWindowTitle(title);
    setDialogTitle(title);

    auto* layout = new QVBoxLayout;
    auto* heading = new QLabel(title);
    heading->setProperty("customStyle", QStringLiteral("labelKelvonTitle"));
    layout->addWidget(heading);
    auto* hint = new QLabel(tr("Please read the agreement. You can use the program only when you agree to it."));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    m_text = new QTextBrowser;
    m_text->setObjectName(QStringLiteral("agreementText"));
    // The text is read here; its links lead nowhere.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    QFile html(htmlPath);
    if (html.size() <= MaximumTextBytes && html.open(QIODevice::ReadOnly))
    {
        m_text->setHtml(QString::fromUtf8(html.readAll()));
        m_hasText = !m_text->toPlainText().trimmed().isEmpty();
    }
    if (!m_hasText)
        m_text->setPlainText(tr("The text of this agreement is missing from the installation ('%1'), so it cannot be "
                                "agreed to. Please reinstall the program.")
                                 .arg(QDir::toNativeSeparators(htmlPath)));
    layout->addWidget(m_text, 1);
    setContentLayout(layout);

    m_saveCopy = new QPushButton(tr("Save a copy..."));
    m_saveCopy->setObjectName(QStringLiteral("saveCopyButton"));
    m_disagree = new QPushButton(tr("I disagree"));
    m_disagree->setObjectName(QStringLiteral("disagreeButton"));
    m_agree = new QPushButton(tr("I agree"));
    m_agree->setObjectName(QStringLiteral("agreeButton"));
    addButton(m_saveCopy, QDialogButtonBox::ActionRole);
    addButton(m_disagree, QDialogButtonBox::RejectRole);
    addButton(m_agree, QDialogButtonBox::AcceptRole);
    m_agree->setEnabled(m_hasText);
    m_saveCopy->setEnabled(m_hasText);
    // Enter never agrees by accident.
    m_agree->setAutoDefault(false);
    m_disagree->setDefault(true);
    connect(this, &kvDialogs::Dialog::clicked, this, [this](QAbstractButton* button) {
        if (button == m_saveCopy)
            OnSaveCopyRequested();
    });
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
    return m_saveCopy;
}

QString AgreementDialog::GetCopySource() const
{
    return QFileInfo(m_pdfPath).isFile() ? m_pdfPath : m_htmlPath;
}

bool AgreementDialog::SaveCopy(const QString& target, QString* reason) const
{
    const QString source = GetCopySource();
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    // QFile::copy never replaces: the save dialog has asked already.
    if (QFileInfo::exists(target) && !QFile::remove(target))
    {
        if (reason)
            *reason = tr("'%1' cannot be replaced.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    QFile file(source);
    if (!file.copy(target))
    {
        if (reason)
            *reason =
                tr("The copy '%1' cannot be written: %2").arg(QDir::toNativeSeparators(target), file.errorString());
        return false;
    }
    return true;
}

void AgreementDialog::OnSaveCopyRequested()
{
    const QString source = GetCopySource();
    const QString suffix = QFileInfo(source).suffix();
    const QString proposed = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .absoluteFilePath(QFileInfo(source).fileName());
    const QString filter = suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
        ? tr("PDF document (*.pdf)")
        : tr("HTML document (*.htm *.html)");
    const QString target = QFileDialog::getSaveFileName(this, tr("Save a copy"), proposed, filter);
    if (target.isEmpty())
        return;
    QString reason;
    if (!SaveCopy(target, &reason))
        ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Warning, this, tr("Save a copy"), reason,
            kvDialogs::TrevaloMessageBox::Ok, kvDialogs::TrevaloMessageBox::Ok);
}

EulaDialog::EulaDialog(QWidget* parent)
    : AgreementDialog(tr("License agreement"), PdfDocuments::ShippedDocument(QStringLiteral("EULA.htm")),
        PdfDocuments::ShippedDocument(QStringLiteral("EULA.pdf")), parent)
{
}

VenueDatabaseEulaDialog::VenueDatabaseEulaDialog(QWidget* parent)
    : AgreementDialog(tr("Venue database service agreement"),
        PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.htm")),
        PdfDocuments::ShippedDocument(QStringLiteral("ServiceAgreementVenueDatabase.pdf")), parent)
{
}
