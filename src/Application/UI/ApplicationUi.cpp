/*
 * Puts the program's concrete widgets behind ApplicationUi_Interface, so that callers reach them
 * through the registered object. The constructor registers it, and the destructor takes it back.
 * The Create functions hand out new objects, while the Run functions build a dialog on the stack,
 * block in its exec and reduce the outcome to a bool or to values written back. The update
 * download is the one with real logic here: signals of the running download drive the dialog's
 * progress and decide how it ends.
 */
#include "Application/UI/ApplicationUi.h"

#include "Application/UI/AgreementDialog.h"
#include "Application/Controller/DownloadProperty.h"
#include "Application/UI/ApplicationUpdateDialog.h"
#include "Application/UI/ProgressDialog.h"
#include "Application/UI/WebUpdateStartDialog.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/HelpContentManager.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/TrevaloStyle.h"
#include "Common/Controller/Registered.h"
#include "Utility/UI/OpenGLWidget.h"
#include "kvGui/SplashScreen.h"

using Registration = Trevalo::Registered<ApplicationUi_Interface>;

ApplicationUi::ApplicationUi()
{
    Registration::Set(this);
}

ApplicationUi::~ApplicationUi()
{
    // Only the object now registered clears the entry. If A and then B were constructed,
    // destroying A leaves B registered; destroying B first leaves none, since A is not put back.
    if (Registration::Get() == this)
        Registration::Set(nullptr);
}

QScreen* ApplicationUi::GetLastSessionScreen() const
{
    return MainWindow::GetLastSessionScreen();
}

QSplashScreen* ApplicationUi::CreateSplashScreen()
{
    // It has no parent, so the caller has to delete it.
    return new kelvon::Gui::SplashScreen();
}

HelpContentManager_Abstract* ApplicationUi::CreateHelpContentManager(
    ApplicationExtended_Interface* application, QObject* parent)
{
    // The parent owns the manager and deletes it; with a null parent that falls to the caller.
    return new HelpContentManager(application, parent);
}

QStyle* ApplicationUi::CreateStyle()
{
    return new TrevaloStyle;
}

void ApplicationUi::InitStyleResources()
{
    ApplicationStyle::InitResources();
}

void ApplicationUi::ApplyStyleSheet()
{
    ApplicationStyle::applyStyleSheet();
}

QSurfaceFormat ApplicationUi::GetDefaultSurfaceFormat() const
{
    return OpenGLWidget::DefaultSurfaceFormat();
}

QWidget* ApplicationUi::CreateMainWindow(ApplicationExtended_Interface* application)
{
    // Created without a parent, the main window is a top-level window, and its lifetime is the
    // caller's matter.
    return new MainWindow(application, nullptr);
}

void ApplicationUi::SetMessageBoxApplicationName(const QString& name)
{
    ApplicationMessageBox::SetApplicationDisplayName(name);
}

void ApplicationUi::SetMessageBoxHelpRequestHandler(std::function<void(const QString&)> handler)
{
    ApplicationMessageBox::SetHelpRequestHandler(std::move(handler));
}

int ApplicationUi::ShowMessageBox(int icon, QWidget* parent, const QString& title, const QString& text, int buttons,
    int defaultButton, QStringList* customTexts, int* customIndex, const QList<int>* customRoles)
{
    // The roles live in this stack frame, so the message box may use their address only during the
    // call.
    QList<QDialogButtonBox::ButtonRole> roles;
    if (customTexts)
    {
        // Each custom text gets exactly one role. With three texts and one role given, the first
        // button takes that role and the other two become ActionRole; roles beyond the texts are
        // ignored.
        for (int i = 0; i < customTexts->size(); ++i)
            roles.append(customRoles && i < customRoles->size() ? QDialogButtonBox::ButtonRole(customRoles->at(i))
                                                                : QDialogButtonBox::ActionRole);
    }
    // The ints are cast unchecked, so callers must pass values of the message box's own enums.
    // Without custom texts the roles are passed as null too.
    return ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Icons(icon), parent, title, text,
        kvDialogs::TrevaloMessageBox::StandardButtons(buttons),
        kvDialogs::TrevaloMessageBox::StandardButton(defaultButton), customTexts, customTexts ? &roles : nullptr,
        customIndex);
}

bool ApplicationUi::RunEulaDialog()
{
    // Blocks until the dialog closes; any way of closing it other than accepting counts as a
    // refusal.
    return EulaDialog(nullptr).exec() == QDialog::Accepted;
}

bool ApplicationUi::RunVenueDatabaseEulaDialog()
{
    return VenueDatabaseEulaDialog(nullptr).exec() == QDialog::Accepted;
}

bool ApplicationUi::RunApplicationUpdateDialog(QWidget* parent, const QString& text, const QString& informative,
    const QString& notice, std::function<void()> showNotes)
{
    WebUpdateNamespace::ApplicationUpdateDialog dialog(parent);
    dialog.setDialogText(text);
    dialog.setDialogInformativeText(informative);
    dialog.setDialogDetailedText(notice);
    // The notes can be asked for repeatedly while exec runs, as this signal does not end the
    // dialog. The handler is tested first because calling an empty std::function throws.
    QObject::connect(
        &dialog, &WebUpdateNamespace::ApplicationUpdateDialog::releaseNotesClicked, &dialog, [showNotes]() {
            if (showNotes)
                showNotes();
        });
    return dialog.exec() == QDialog::Accepted;
}

bool ApplicationUi::RunUpdateDownloadDialog(QWidget* parent, QObject* download)
{
    using kelvon::CoreLib::WebUpdateNamespace::DownloadProperty;
    // The cast gives null for a null pointer as well as for an object of another class. A download
    // that is not running is turned away too: the dialog waits for its end signals, which might
    // never come.
    auto* file = qobject_cast<DownloadProperty*>(download);
    if (!file || !file->isDownloading())
        return false;
    WebUpdateNamespace::ProgressDialog dialog(WebUpdateNamespace::ProgressDialog::ProgressDialogModeCaller,
        QCoreApplication::translate("WebUpdate", "Download"), parent);
    dialog.setStatusText(QCoreApplication::translate("WebUpdate", "Downloading %1").arg(file->fileUrl().fileName()));
    // Unknown until the server tells: busy. The dialog ends only with the
    // download's own end, never at the last byte, so nothing unchecked is
    // installed.
    dialog.setMaximum(-1);
    // The dialog is the context object, so these connections vanish with it, and no lambda can
    // touch the reference after this function has returned. A total of zero or less means busy
    // again.
    QObject::connect(file, &DownloadProperty::downloadProgressFileTotal, &dialog,
        [&dialog](int total) { dialog.setMaximum(total > 0 ? total : -1); });
    // The value stays one short of the maximum: with a total of 1000, 1000 received shows 999.
    // While busy there is no maximum to measure against, so the value is left alone.
    QObject::connect(file, &DownloadProperty::downloadProgressFileReceived, &dialog, [&dialog](int received) {
        if (!dialog.isBusy())
            dialog.setValue(qMin(received, dialog.maximum() - 1));
    });
    // The verified archive is unpacked off this thread: the dialog goes on
    // with its progress, and its Cancel stops it.
    QObject::connect(file, &DownloadProperty::unpackStarted, &dialog, [&dialog, file](int total) {
        // The same dialog starts over for the second phase with a new text, a new total and the
        // value back at zero, since the old value counted the download.
        dialog.setStatusText(QCoreApplication::translate("WebUpdate", "Unpacking %1").arg(file->fileUrl().fileName()));
        dialog.setMaximum(total > 0 ? total : -1);
        if (!dialog.isBusy())
            dialog.setValue(0);
    });
    QObject::connect(file, &DownloadProperty::unpackProgress, &dialog, [&dialog](int done) {
        if (!dialog.isBusy())
            dialog.setValue(qMin(done, dialog.maximum() - 1));
    });
    QObject::connect(file, &DownloadProperty::fileDownloadFinished, &dialog, &QDialog::accept);
    // An error and a reset both end the dialog as rejected, so the caller gets false for either.
    QObject::connect(file, &DownloadProperty::errorMsgDownloadProperty, &dialog, &QDialog::reject);
    QObject::connect(file, &DownloadProperty::downloadProgressFileReset, &dialog, &QDialog::reject);
    QObject::connect(
        &dialog, &WebUpdateNamespace::ProgressDialog::canceled, file, &DownloadProperty::on_downloadFileCancel);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // However the window went (its Cancel, Escape, its close button, a
    // quit), a download or unpacking still under way goes with it: none
    // runs on without its window.
    if (!accepted && file->isDownloading())
        file->on_downloadFileCancel();
    // A download that finishes after Cancel was pressed can still accept the dialog; it counts as
    // cancelled all the same.
    return accepted && !dialog.wasCanceled();
}

void ApplicationUi::RunWebUpdateStartDialog(QWidget* parent, int& mode, int& days)
{
    WebUpdateNamespace::WebUpdateStartDialog dialog(parent);
    // Mode and days are both input and result: they preset the dialog here and are overwritten
    // once it has closed.
    dialog.setWebUpdateMode(WebUpdateNamespace::WebUpdateMode(mode));
    dialog.setDays(days);
    // Whatever way it closes, its choice counts.
    (void)dialog.exec();
    mode = dialog.webUpdateMode();
    days = dialog.days();
}
