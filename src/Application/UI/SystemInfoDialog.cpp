/*
 * Gathers a plain-text system report once, while the dialog is being constructed, then lets the
 * user save it or mail it. The constructor builds the widgets, collects the text into m_systemInfo
 * and the text field, and only then connects the button slots by object name. Saving goes through
 * a file dialog and WriteReport. Mailing first writes an attachment and hands it to a
 * MailComposer, whose answer arrives later through a signal; if either step fails, a mailto link
 * carries the report instead. The static helpers for names, links and files keep no dialog state,
 * so they work without an instance.
 */
#include "Application/UI/SystemInfoDialog.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "HostProbe/HostProbe/HostProbe.h"
#include "HostProbe/HostProbe/SecretMask.h"
#include "platform/MailComposer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextEdit>
#include <QUrl>

#include <unistd.h>

#ifndef TREVALO_SUPPORT_EMAIL
// Defined only where the build has not set it already. It has to be a string literal, since
// SupportAddress() puts it into QStringLiteral.
#define TREVALO_SUPPORT_EMAIL "support@trevalo.org"
#endif

namespace
{
constexpr int DialogWidth = 450;
constexpr int DialogHeight = 600;
constexpr int ReportPointSize = 11;
// Shared by AttachmentPath() and CreateAttachmentFile(), so that the file removed at exit is the
// one that was written.
const char* const AttachmentName = "SysInfoResults.txt";

QString UpdateModeText(WebUpdateNamespace::WebUpdateMode mode, int days)
{
    // There is no default case, so a compiler can warn when a mode is added; a value outside the
    // enumeration falls through to "unknown". Only the last mode uses days: 7 gives "every 7
    // days".
    switch (mode)
    {
    case WebUpdateNamespace::WebUpdateModeUndefined:
        return QStringLiteral("not defined");
    case WebUpdateNamespace::WebUpdateModeNever:
        return QStringLiteral("never");
    case WebUpdateNamespace::WebUpdateModeAtProgramStart:
        return QStringLiteral("always");
    case WebUpdateNamespace::WebUpdateModeEveryNDays:
        return QStringLiteral("every %1 days").arg(days);
    }
    return QStringLiteral("unknown");
}

// The machine's model as the firmware names it; the system's name where
// it does not.
QString HardwareModel()
{
    // A missing or unreadable file leaves the name empty, as does one holding only white space,
    // and the fallback below then applies. trimmed() also drops a line break at the end, which
    // would otherwise land in the proposed file name.
    QFile model(QStringLiteral("/sys/class/dmi/id/product_name"));
    constexpr qint64 MaximumModelLength = 128;
    const QString name =
        model.open(QIODevice::ReadOnly) ? QString::fromLatin1(model.read(MaximumModelLength)).trimmed() : QString();
    return name.isEmpty() ? QSysInfo::productType() : name;
}
} // namespace

SystemInfoDialog::SystemInfoDialog(
    ApplicationExtended_Interface* application, const WebUpdateNamespace::WebUpdate* update, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_app(application), m_update(update)
{
    // Without an application no widget is created: the pointers stay null and the report stays
    // empty.
    if (!m_app)
        return;
    setupUi();
    retranslateUi();
    // The report takes a moment: the dialog shows first, its buttons off.
    for (QPushButton* button : {closeButton, saveButton, emailButton})
        button->setEnabled(false);
    // Collecting blocks the event loop, so pending events are handled once here to get the window
    // drawn. User input is left out, so that no click or key is handled halfway through the
    // constructor. In batch mode nothing is shown.
    if (!ApplicationInstance::IsBatchMode())
    {
        show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Override cursors form a stack, so each set needs its restore; a return added between the two
    // would leave the wait cursor on for the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_systemInfo = CollectSystemInfo();
    QGuiApplication::restoreOverrideCursor();
    textEdit->setPlainText(m_systemInfo);
    for (QPushButton* button : {closeButton, saveButton, emailButton})
        button->setEnabled(true);
    // Connects the on_<object name>_<signal> slots to the child widgets of that name. It needs the
    // names given in setupUi(); renaming a button or a slot alone would leave that button without
    // effect.
    QMetaObject::connectSlotsByName(this);
}

SystemInfoDialog::~SystemInfoDialog() = default;

void SystemInfoDialog::setupUi()
{
    setWindowModality(Qt::ApplicationModal);
    gridLayout = new QGridLayout;
    textEdit = new QTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setProperty("customStyle", QStringLiteral("textEditKelvonSysInfo"));
    textEdit->setReadOnly(true);
    // Tab moves on to the next widget, so keyboard users can leave the text field.
    textEdit->setTabChangesFocus(true);
    textEdit->setBackgroundRole(QPalette::Shadow);
    textEdit->setAutoFillBackground(true);
    QFont font = textEdit->font();
    font.setPointSize(ReportPointSize);
    textEdit->setFont(font);
    gridLayout->addWidget(textEdit, 1, 0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    setContentLayout(gridLayout);
    closeButton = new QPushButton;
    closeButton->setObjectName(QStringLiteral("closeButton"));
    saveButton = new QPushButton;
    saveButton->setObjectName(QStringLiteral("saveButton"));
    emailButton = new QPushButton;
    emailButton->setObjectName(QStringLiteral("emailButton"));
    addButton(closeButton, QDialogButtonBox::AcceptRole);
    addButton(saveButton, QDialogButtonBox::ActionRole);
    addButton(emailButton, QDialogButtonBox::ActionRole);
    setTabOrder(closeButton, saveButton);
    setTabOrder(saveButton, emailButton);
    closeButton->setFocus();
}

// Needs the buttons that setupUi() creates, so it has to run after it.
void SystemInfoDialog::retranslateUi()
{
    setWindowTitle(tr("System information"));
    setDialogTitle(tr("System information"));
    saveButton->setText(tr("Save"));
    saveButton->setToolTip(tr("Save system information to a file"));
    emailButton->setText(tr("Email"));
    emailButton->setToolTip(tr("Email system information to Kelvon support"));
    closeButton->setText(tr("Close"));
    closeButton->setToolTip(tr("Close the dialog"));
}

QString SystemInfoDialog::CollectSystemInfo() const
{
    // With the OpenGL part; the report masks the secrets of the environment.
    return kelvon::SystemInfo::allInfos(false) + SettingsPart(m_update);
}

QString SystemInfoDialog::SettingsPart(const WebUpdateNamespace::WebUpdate* update)
{
    QString settings = QStringLiteral("### Platform ###\n");
    settings += QStringLiteral("Platform text:     %1\n").arg(kelvon::SystemInfo::platformName());
    if (update)
    {
        // Read once, so that the mode text and the line on the days show the same number.
        const int days = update->daysBetweenWebSearch();
        settings += QStringLiteral("### WebUpdate info ###\n");
        // Each line is filled in by its own arg() call before it is appended, so a "%20" in the
        // address is not taken for a placeholder of a later line.
        settings += QStringLiteral("Update file URL:   %1\n").arg(update->updateFileUrl());
        settings += QStringLiteral("Update mode:       %1 = %2\n")
                        .arg(int(update->webUpdateMode()))
                        .arg(UpdateModeText(update->webUpdateMode(), days));
        settings += QStringLiteral("daysBetweenSearch: %1\n").arg(days);
    }
    // The update address comes from the settings as the user typed it, with
    // its password or token: masked as the rest of the report.
    return kelvon::SystemInfo::maskReportPart(settings);
}

QString SystemInfoDialog::GetSystemInfo() const
{
    return m_systemInfo;
}

bool SystemInfoDialog::WriteReport(const QString& report, const QString& path, QString* reason)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If a step
    // fails, a file already at path keeps its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(report.toLatin1()) < 0 || !file.commit())
    {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

QString SystemInfoDialog::ProposedFileName(const QString& folder, QString model)
{
    if (model.isEmpty())
        model = QStringLiteral("Mac");
    // arg() applies to the file name pattern alone, so a "%1" in the folder stays as it is. Folder
    // "/home/u" and model "A1,2" give "/home/u/SysInfo_A1_2.txt".
    return folder + QStringLiteral("/SysInfo_%1.txt").arg(model.replace(QLatin1Char(','), QLatin1Char('_')));
}

QString SystemInfoDialog::ReportFileName(QString chosen)
{
    MainWindow::ForceFileNameExtension(chosen, QStringLiteral(".txt"), Qt::CaseSensitive);
    return chosen;
}

QString SystemInfoDialog::SupportAddress()
{
    return QStringLiteral(TREVALO_SUPPORT_EMAIL);
}

QUrl SystemInfoDialog::MailtoUrl(const QString& report)
{
    // Every character of the body but the unreserved ones is encoded, so
    // that line breaks, "%", "?", "+", "&" and "#" reach the mail as written.
    const QByteArray query =
        "subject=" + QUrl::toPercentEncoding(QStringLiteral("HostProbe")) + "&body=" + QUrl::toPercentEncoding(report);
    // The parts are encoded already, hence fromEncoded(): "a & b" travels as "a%20%26%20b" and is
    // not encoded twice. The "@" of the address is exempt so that it stays readable. Percent
    // encoding works on UTF-8, so the link keeps characters that the Latin-1 attachment turns into
    // "?".
    return QUrl::fromEncoded(
        "mailto:" + QUrl::toPercentEncoding(SupportAddress(), "@") + '?' + query, QUrl::StrictMode);
}

QString SystemInfoDialog::AttachmentFolder()
{
    // The user's own cache, not the shared temporary folder, where a folder
    // that another user made first would refuse every later user's mail.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/SystemInfo");
}

QString SystemInfoDialog::AttachmentPath()
{
    return QDir(AttachmentFolder()).absoluteFilePath(QLatin1String(AttachmentName));
}

void SystemInfoDialog::RemoveMailAttachment()
{
    // The result is ignored: when no attachment was written, or it is gone already, there is
    // nothing to do.
    QFile::remove(AttachmentPath());
}

// Both path and reason must be valid pointers. *path is set before the first check, so it names
// the intended file even on failure, while *reason is written only on failure.
bool SystemInfoDialog::CreateAttachmentFile(
    const QString& report, const QString& folder, QString* path, QString* reason)
{
    *path = QDir(folder).absoluteFilePath(QLatin1String(AttachmentName));
    // The folder lies in the shared temporary folder: it must be ours and
    // no one else's, and no link.
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    // isDir() follows links and is true for a link to a folder, hence the separate link test.
    // Setting the permissions also narrows a folder that existed before with wider ones.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(::geteuid())
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    {
        *reason = tr("Failed to create attachment file '%1'.").arg(QDir::toNativeSeparators(*path));
        return false;
    }
    // The attachment of an earlier mail has to go first, because NewOnly below refuses to open a
    // name that exists.
    QFile::remove(*path);
    QFile file(*path);
    // The permissions are narrowed while the file is still empty, before any of the report is in
    // it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    {
        *reason = tr("Failed to create attachment file '%1'.").arg(QDir::toNativeSeparators(*path));
        return false;
    }
    const QByteArray content = report.toLatin1();
    // Latin-1 takes one byte per character, and a short write counts as a failure. flush() brings
    // out errors such as a full disk here, where they can still be reported, and not when the file
    // closes.
    if (file.write(content) != content.size() || !file.flush())
    {
        // A partly written report is removed, so that it cannot be mailed as if it were whole.
        file.close();
        QFile::remove(*path);
        *reason = tr("Error writing attachment file '%1'.").arg(QDir::toNativeSeparators(*path));
        return false;
    }
    return true;
}

void SystemInfoDialog::ShowError(const QString& text) const
{
    if (m_app)
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Trevalo - Error"), text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

void SystemInfoDialog::on_closeButton_clicked()
{
    accept();
}

void SystemInfoDialog::on_saveButton_clicked()
{
    if (!m_app)
        return;
    QSettings settings;
    // The group stays open to the end of the method, so reading and writing both use the key
    // "SystemInfo/SaveDirectory".
    settings.beginGroup(QStringLiteral("SystemInfo"));
    const QString folder =
        settings
            .value(QStringLiteral("SaveDirectory"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toString();
    const QString chosen =
        m_app->GetSaveFileName(tr("Save as"), ProposedFileName(folder, HardwareModel()), tr("Text Files (*.txt)"));
    // An empty name means that no file was chosen; the method ends without a message and the
    // remembered folder stays.
    if (chosen.isEmpty())
        return;
    const QString path = ReportFileName(chosen);
    QString reason;
    if (!WriteReport(textEdit->toPlainText(), path, &reason))
    {
        ShowError(tr("Error: Failed to open file %1 to save system information.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Reached only after a successful write, so a folder that could not be written to is not
    // proposed next time.
    settings.setValue(QStringLiteral("SaveDirectory"), QFileInfo(path).absolutePath());
}

void SystemInfoDialog::on_emailButton_clicked()
{
    sendSystemInfoViaEmail(m_systemInfo);
}

void SystemInfoDialog::sendSystemInfoViaEmail(const QString& info)
{
    QString path;
    QString reason;
    // Without an attachment the user sees the reason, and the report goes into a mailto link
    // straight away.
    if (!CreateAttachmentFile(info, AttachmentFolder(), &path, &reason))
    {
        ShowError(reason);
        sendEmailUsingMailtoProtocol(info);
        return;
    }
    // The mail program reads the attachment when the user sends the mail,
    // long after xdg-email has returned and often after this dialog has
    // closed (then nobody hears of xdg-email's end): it stays until the next
    // mail replaces it or the program ends.
    static const bool removedAtExit = (qAddPostRoutine(&SystemInfoDialog::RemoveMailAttachment), true);
    (void)removedAtExit;
    auto* composer = new kelvon::Platform::MailComposer(this);
    // The signal is connected before Compose() starts, so an early answer is not missed. With this
    // as context the lambda no longer runs once the dialog is gone; path and info are captured by
    // value because they outlive this call.
    connect(composer, &kelvon::Platform::MailComposer::finished, this, [this, composer, path, info](bool ok) {
        // Deletion is deferred because the composer is still emitting the signal that runs this
        // code.
        composer->deleteLater();
        if (!ok)
        {
            // No mail program will read it.
            QFile::remove(path);
            sendEmailUsingMailtoProtocol(info);
        }
        emit emailHandedOver(ok);
    });
    composer->Compose(SupportAddress(), QStringLiteral("SystemInfo"), tr("See attachment\n\n"), path);
}

bool SystemInfoDialog::sendEmailUsingMailtoProtocol(const QString& info)
{
    const QUrl url = MailtoUrl(info);
    // An empty m_urlOpener counts as false, so the desktop opens the link unless SetUrlOpener()
    // has set a function. The message below quotes the Save button's current text without its "&"
    // shortcut marks, so it follows the translation.
    const bool opened = m_urlOpener ? m_urlOpener(url) : QDesktopServices::openUrl(url);
    // Neither the mail program nor a mailto link: the report reaches the
    // support only as a file the user attaches to a mail of their own.
    if (!opened)
        ShowError(tr("Failed to generate email: no mail program could be opened.\n\nChoose \"%1\" to save the "
                     "system information to a file, then attach the file to an email to %2.")
                      .arg(saveButton->text().remove(QLatin1Char('&')), SupportAddress()));
    return opened;
}

void SystemInfoDialog::SetUrlOpener(std::function<bool(const QUrl&)> opener)
{
    // Replaces the earlier opener; passing an empty function brings back the desktop's.
    m_urlOpener = std::move(opener);
}
