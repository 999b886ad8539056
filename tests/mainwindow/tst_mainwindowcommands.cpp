// The main window's file, export and source-group commands on a small
// project, every box and file dialog answered through the scripted
// service interface.

#include "../cabinetexport/FakeEaseSeries.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/PrintoutReader.h"
#include "../support/ShownAsTyped.h"

#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "Application/UI/PasswordDialog.h"
#include "Application/UI/PreferencesDialog.h"
#include "Application/UI/PrintPreviewDialog.h"
#include "Application/UI/ProgressDialog.h"
#include "Application/UI/ProjectSettingsDialog.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Devices/UI/DevicesView.h"
#include "Export/UI/PartListView.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/Printout.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Venue/UI/VenueView.h"
#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Data/ProjectInfo.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <xcb/xcb.h>

using Trevalo::MessageBoxValues;

namespace
{
// The application's side of the commands, recorded.
class RecordingServices : public MainWindowServices
{
public:
    // Notes the title the command passes and answers with saveAnswer. The default, No, lets a
    // command go on without saving, so a test sets it only when the question matters.
    int AskUserSaveChanges(const QString& title) override
    {
        calls << QStringLiteral("ask|") + title;
        return saveAnswer;
    }
    // A default-made ReturnData stands for success throughout this class; failures are built with
    // a code and a message.
    Trevalo::ReturnData NewProject() override
    {
        calls << QStringLiteral("new");
        return {};
    }
    // The flag is written as 1 or 0, so "load|/x/Show.kvpr|1" means that the file goes on the
    // recent list.
    Trevalo::ReturnData LoadProject(const QString& path, bool addToRecentFiles) override
    {
        calls << QStringLiteral("load|%1|%2").arg(path).arg(addToRecentFiles);
        // Runs after the call is noted and before it returns, so whatever a test puts here happens
        // in the middle of the window's open command.
        if (duringLoad)
            duringLoad();
        return {};
    }
    bool LoadExampleProject(const QString& path) override
    {
        calls << QStringLiteral("example|") + path;
        return exampleLoads;
    }
    // Works as LoadProject does, but returns the prepared saveResult, so that one test can let the
    // save run long and another let it fail.
    Trevalo::ReturnData SaveProject(const QString& path) override
    {
        calls << QStringLiteral("save|") + path;
        if (duringSave)
            duringSave();
        return saveResult;
    }
    bool IsForcedSaveAs() const override { return forcedSaveAs; }
    // Plain state rather than a recorded call: the tests set it before a command and read it
    // afterwards to see whether the window cleared it or left it pending.
    void SetForcedSaveAs(bool forced) override { forcedSaveAs = forced; }
    bool IsFirstSave() const override { return firstSave; }
    void CleanUpRecentFilesList(bool) override { calls << QStringLiteral("clean recent"); }
    // venueResult decides both the import and the export. The import fails with a message that the
    // window has to show; the export has only a bool to return.
    Trevalo::ReturnData ImportVenue(const QString& path, bool rememberFolder) override
    {
        calls << QStringLiteral("import venue|%1|%2").arg(path).arg(rememberFolder);
        return venueResult
            ? Trevalo::ReturnData()
            : Trevalo::ReturnData(Trevalo::ReturnUnknownFileType, QStringLiteral("The file is no Trevalo venue file."));
    }
    bool ExportVenue(const QString& path) override
    {
        calls << QStringLiteral("export venue|") + path;
        return venueResult;
    }
    // The type is written as a number; the detailed list arrives as 1. The failure text holds the
    // path received, which shows that the suffix had been added before the call.
    Trevalo::ReturnData ExportPartsListToCsv(const QString& path, int type) override
    {
        calls << QStringLiteral("parts list|%1|%2").arg(path).arg(type);
        return partsListResult ? Trevalo::ReturnData()
                               : Trevalo::ReturnData(Trevalo::ReturnFailed,
                                   QStringLiteral("Failed to create the file '%1':\nNo space left").arg(path));
    }
    void ShowHelp(const QString& page) override { calls << QStringLiteral("help|") + page; }
    QString AppDisplayName(bool) const override { return QStringLiteral("Trevalo"); }
    bool CheckAcceptVenueDatabaseLicenseAgreement() override { return venueDatabaseAccepted; }
    // No update object exists, so the window has to manage with null here.
    WebUpdateNamespace::WebUpdate* GetWebUpdate() const override { return nullptr; }
    // Stands in for exec(): no dialog loop runs and nothing blocks. A password dialog is served
    // from the passwords list, any other goes to onDialog, and without such a function it counts
    // as rejected.
    int RunDialog(QDialog* dialog) override
    {
        // Noted before the answer is chosen, so a password dialog and a cancelled one appear in
        // the list too. The name includes the namespace, as in "Trevalo::ProjectSettingsDialog".
        dialogs << dialog->metaObject()->className();
        if (auto* input = qobject_cast<Trevalo::PasswordDialog*>(dialog))
        {
            // Counted before the list is looked at, so the dialog that ends in Cancel counts as
            // well.
            ++passwordDialogs;
            if (passwords.isEmpty())
                return MessageBoxValues::Cancel;
            input->GetEntryField()->setText(passwords.takeFirst());
            // A password dialog answers with message box values, the others with QDialog's codes;
            // the two sets must not be mixed up when a dialog is added.
            return MessageBoxValues::Ok;
        }
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }

    QStringList calls;
    int saveAnswer = MessageBoxValues::No;
    // What happens while the read runs (its turns).
    std::function<void()> duringLoad;
    // The same hook for SaveProject; the quit tests put their whole progress or dialog run in
    // here.
    std::function<void()> duringSave;
    Trevalo::ReturnData saveResult;
    bool forcedSaveAs = false;
    bool firstSave = false;
    bool exampleLoads = true;
    bool venueResult = true;
    bool partsListResult = true;
    bool venueDatabaseAccepted = true;
    // The passwords typed, one per dialog; the dialog after the last one
    // is cancelled.
    QStringList passwords;
    int passwordDialogs = 0;
    // The class names of the dialogs run, and what answers the others.
    QStringList dialogs;
    // Is called with the dialog still alive, the one moment at which a test can read its state or
    // change its fields.
    std::function<int(QDialog*)> onDialog;
};

// A series whose EASE configuration format is xglc.
class XglcSeries : public FakeEaseSeries
{
public:
    QString GetEaseFormat(Trevalo::SourceGroupType) const override { return QStringLiteral("xglc"); }
};

// A project whose validation finds what the test sets.
class FindingsProject : public TrevaloProject
{
public:
    using TrevaloProject::TrevaloProject;
    // The base class validates for real; here the prepared list is returned as it is, an empty one
    // meaning a valid project.
    QList<Trevalo::ReturnData> ValidateProject() const override { return findings; }
    QList<Trevalo::ReturnData> findings;
};

// A main window with all it talks to. The members are destroyed from the last to the first, so the
// window goes while the services, the project and the folder it refers to are still there; keep
// window at the end.
struct Window
{
    Window()
    {
        // Comes before any command runs, so that no save question or dialog reaches the user of
        // the test machine.
        window.SetCommandServices(&services);
        // Gives the project dialogs a known start folder that the tests can compare with. It is
        // used as a path; nothing here creates it.
        fixture.application.GetPreferences()->SetRecentProjectSaveDirectory(projects());
    }
    TestSupport::FakeApplication& application() { return fixture.application; }
    SourceGroupsManager* manager() { return fixture.project.GetSourceGroupsManager(); }
    QString projects() const { return folder.filePath(QStringLiteral("projects")); }
    QString path(const QString& name) const { return folder.filePath(name); }
    // The last file dialog's title and start path, "title|path".
    QString lastDialog() const { return fixture.application.m_fileDialogs.value(0); }
    // Queues the answer for a coming file dialog. A dialog that finds no answer counts as
    // cancelled, which the proposal tests use to look at the dialog without writing anything.
    void answerFile(const QString& path) { fixture.application.m_fileAnswers << QStringList{path}; }

    QTemporaryDir folder;
    TestSupport::ProjectFixture fixture;
    RecordingServices services;
    MainWindow window{&fixture.application};
};

// Lowers the process's largest file size for its lifetime (writes beyond
// it fail with EFBIG, the signal ignored); negative: no limit set.
class FileSizeLimit
{
public:
    // On a negative size or a failing getrlimit m_set stays false, and the destructor then has
    // nothing to undo.
    explicit FileSizeLimit(int bytes)
    {
        if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        // By default SIGXFSZ ends the process. It is ignored before the limit is lowered, so that
        // a write too long comes back as an error the export can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        // Only the soft limit is lowered. The hard one stays, because without privileges a process
        // can raise its soft limit again only up to the hard one.
        lowered.rlim_cur = rlim_t(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the constructor in reverse: first the limit, then the signal. The other way round a
    // long write in between would meet the default action and end the test program.
    ~FileSizeLimit()
    {
        if (!m_set)
            return;
        (void)setrlimit(RLIMIT_FSIZE, &m_old); // back to what the process had
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would put the limit back when the first of the two ends, while the other still counts
    // on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};

// An unreadable file and an empty one both give an empty array; where the difference matters the
// tests ask QFile::exists as well.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. True means that all bytes were taken; they reach the disk at the
// latest when the file closes on return.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The progress windows the quit sweep shows, each by the name of its class
// as the sources write it: the main window's, a printout's (Qt's own) and
// the update download's.
QStringList SweptProgressWindows()
{
    // The sweep takes its rows from this list, and everyProgressWindowIsSwept compares it with the
    // sources. A name added here also needs its own branch in the work of
    // aQuitInAnyWindowInFrontEndsTheProgram; without one the row would run a plain dialog instead.
    return {QStringLiteral("AppProgressDialog"), QStringLiteral("QProgressDialog"), QStringLiteral("ProgressDialog")};
}

// The progress windows of texts (headers and sources): the classes named a
// progress dialog, those derived from Qt's progress dialog, and Qt's own
// where one is made; sorted, each once.
QStringList ProgressWindowsIn(const QStringList& texts)
{
    // The first group is the class name, the second its list of bases. The optional word in
    // capitals skips an export macro: "class TREVALO_EXPORT ProgressDialog final : public
    // kvDialogs::Dialog {" gives "ProgressDialog". The colon and the brace are required, so a
    // forward declaration does not match, nor does a class without a base.
    static const QRegularExpression declared(
        QStringLiteral(R"(\bclass\s+(?:[A-Z_][A-Z0-9_]*\s+)?(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    // The word boundaries keep AppProgressDialog and the like from counting as Qt's class.
    static const QRegularExpression qtBase(QStringLiteral(R"(\bQProgressDialog\b)"));
    // Three ways to make one: with new, with make_unique or make_shared, and as a variable
    // followed by a bracket. A member such as "std::unique_ptr<QProgressDialog> m_dialog;" is none
    // of them.
    static const QRegularExpression made(QStringLiteral(R"(\bnew\s+QProgressDialog\b|make_(?:unique|shared)\s*<\s*)"
                                                        R"(QProgressDialog\s*>|\bQProgressDialog\s+\w+\s*[({])"));
    // A set, since the same class may turn up in several texts and is to be listed once.
    QSet<QString> found;
    for (const QString& text : texts)
    {
        for (auto matches = declared.globalMatch(text); matches.hasNext();)
        {
            const QRegularExpressionMatch match = matches.next();
            // Either reason is enough: AppProgressDialog qualifies by its name, a class called
            // Pages by having QProgressDialog among its bases.
            if (match.captured(1).endsWith(QLatin1String("ProgressDialog")) || match.captured(2).contains(qtBase))
                found.insert(match.captured(1));
        }
        if (made.match(text).hasMatch())
            found.insert(QStringLiteral("QProgressDialog"));
    }
    // A QSet has no fixed order, so the names are sorted to make the result comparable.
    QStringList sorted = found.values();
    sorted.sort();
    return sorted;
}

// The window manager's side of a window's close button: the
// WM_DELETE_WINDOW message of the window protocols, sent to the window
// through a connection of its own to the test's display, as a window
// manager sends it. A mark sent after it tells when the program has read
// the request.
class WindowManager : public QAbstractNativeEventFilter
{
public:
    // Opens a second connection to the display named by the environment. If that fails, the atoms
    // stay 0 and no filter is installed, and IsConnected tells the test.
    WindowManager()
    {
        // xcb_connect reports failure through the connection's error state and not by a null
        // pointer, hence the second check.
        m_connection = xcb_connect(nullptr, nullptr);
        if (!m_connection || xcb_connection_has_error(m_connection))
            return;
        m_protocols = InternAtom("WM_PROTOCOLS");
        m_deleteWindow = InternAtom("WM_DELETE_WINDOW");
        m_mark = InternAtom("TREVALO_TEST_CLOSE_MARK");
        // The marks arrive on the program's own connection, not on this one, so they have to be
        // caught on their way into Qt.
        qApp->installNativeEventFilter(this);
    }
    // Removing a filter that was not installed does nothing. The connection is closed even when it
    // is in its error state, since its memory has to be released in that case too.
    ~WindowManager() override
    {
        qApp->removeNativeEventFilter(this);
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Also demands the three atoms: a request with an atom of 0 would be a message that no window
    // understands, and a test would wait for it in vain.
    bool IsConnected() const
    {
        return m_connection && !xcb_connection_has_error(m_connection) && m_protocols && m_deleteWindow && m_mark;
    }

    // Presses the close button of window: the request is on its way.
    bool Press(QWidget& window)
    {
        if (!IsConnected())
            return false;
        // winId() creates the native window if there is none yet.
        const auto id = xcb_window_t(window.winId());
        // Both messages go over one connection, and the X server keeps their order. When the mark
        // is read, the request before it has been read as well.
        Send(id, m_protocols, m_deleteWindow);
        Send(id, m_mark, 0);
        // xcb only collects the requests; without the flush they could stay in the buffer while
        // the test waits.
        return xcb_flush(m_connection) > 0;
    }

    // Presses the close button of window; true once the program has read
    // the request.
    bool Close(QWidget& window)
    {
        // Read before the press, so that only a mark arriving from now on ends the wait.
        const int marks = m_marks;
        // The wait runs the event loop for up to five seconds, which is what lets the program read
        // the messages. If the press failed there is no wait at all.
        return Press(window) && QTest::qWaitFor([&] { return m_marks > marks; }, 5000);
    }

    // Sees each native event before Qt does. Only the mark is counted and swallowed; the close
    // request passes on, so Qt treats it just as it treats one from a real window manager.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        // The message may be cast to an xcb event only under this event type.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The server sets the top bit of an event that another client sent. Here a client message,
        // 33, arrives as 161, and masking with ~0x80 makes it 33 again.
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE
            || static_cast<const xcb_client_message_event_t*>(message)->type != m_mark)
            return false;
        ++m_marks;
        // True keeps the mark from Qt, to which it would mean nothing.
        return true;
    }

private:
    // The 0 in the request means "create it if it does not exist", which the test's own mark
    // needs. The reply belongs to the caller and is released with free(); no reply gives 0.
    quint32 InternAtom(const char* name)
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const quint32 atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }
    void Send(xcb_window_t window, quint32 type, quint32 data)
    {
        xcb_client_message_event_t event;
        // The event is sent as raw bytes, so the fields not set below must not carry what happened
        // to lie on the stack.
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        // Says that the data are 32-bit values, so that the server can swap bytes for a client of
        // the other byte order.
        event.format = 32;
        event.window = window;
        event.type = type;
        // For a WM_PROTOCOLS message the first value names the protocol, here the delete request,
        // and the second is a time stamp. The mark carries 0, as only its type is looked at.
        event.data.data32[0] = data;
        event.data.data32[1] = XCB_CURRENT_TIME;
        (void)xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }

    xcb_connection_t* m_connection = nullptr;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
    quint32 m_mark = 0;
    // Only ever grows; Close compares it with an earlier reading, so it need not be reset between
    // presses.
    int m_marks = 0;
};

// An example folder beside a program folder "bin": one project directly in
// the series folder "Jasper" and one in its system folder "J8". While it
// lives the provider looks there; afterwards it looks where it looked
// before (beside no program folder, where no example folder lies).
struct ExampleFolder
{
    // Lays out bin and ExampleProjects side by side, then names bin as the program folder, from
    // which the provider finds its neighbour. The files exist before the provider is pointed at
    // them.
    ExampleFolder()
    {
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("ExampleProjects/Jasper/J8"));
        (void)WriteText(path(QStringLiteral("Jasper/Hall.kvpr")), "project");
        (void)WriteText(path(QStringLiteral("Jasper/J8/Arena.kvpr")), "project");
        ExampleProjectProvider::SetApplicationDirPath(root.filePath(QStringLiteral("bin")));
    }
    ~ExampleFolder() { ExampleProjectProvider::SetApplicationDirPath(QString()); }
    // The path that the example file dialog is expected to start in.
    QString folder() const { return root.filePath(QStringLiteral("ExampleProjects")); }
    QString path(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    QTemporaryDir root;
};
} // namespace

// The tests follow one pattern: make a Window, queue the answers for file dialogs, boxes and the
// save question, run a command's slot, then compare what the services and the fake application
// recorded. Comparing the whole call list proves the order as well, and that nothing else was
// called.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSettings finds its store by these names, so clearing it touches the test's own settings
        // and not those of an installed program.
        QCoreApplication::setOrganizationName(QStringLiteral("kelvon-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_mainwindowcommands"));
        // aboutBox looks for this version in its text.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        QSettings().clear();
        // The boxes' pictures and style sheets, as the program registers them.
        ApplicationStyle::InitResources();
        // The account that runs the tests may have no documents folder yet.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    // Runs before each test and each row, so that a folder remembered by one export is not
    // proposed in the next.
    void init() { QSettings().clear(); }

    void forceFileNameExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the suffix stays") << "Show.kvpr"
                                          << ".kvpr" << true << "Show.kvpr";
        // In the strict mode a suffix in other letters is replaced, not doubled: the result is
        // "Show.kvpr" and not "Show.KVPR.kvpr".
        QTest::newRow("another letter case is corrected") << "Show.KVPR"
                                                          << ".kvpr" << true << "Show.kvpr";
        QTest::newRow("another suffix gets the suffix") << "Show.txt"
                                                        << ".kvpr" << true << "Show.txt.kvpr";
        QTest::newRow("no suffix gets the suffix") << "Show"
                                                   << ".kvpr" << true << "Show.kvpr";
        QTest::newRow("an empty name becomes the suffix") << ""
                                                          << ".kvpr" << true << ".kvpr";
        QTest::newRow("a name shorter than the suffix") << "a"
                                                        << ".kvpr" << true << "a.kvpr";
        QTest::newRow("ignoring case keeps a.kvpr") << "a.kvpr"
                                                    << ".kvpr" << false << "a.kvpr";
        // When case is ignored, the suffix counts as present and the name is left alone, capitals
        // included.
        QTest::newRow("ignoring case keeps a.KVPR") << "a.KVPR"
                                                    << ".kvpr" << false << "a.KVPR";
        QTest::newRow("a folder's suffix is no file's") << "/x.kvpr/Show"
                                                        << ".kvpr" << true << "/x.kvpr/Show.kvpr";
    }
    void forceFileNameExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        // The name is passed by reference and changed in place.
        MainWindow::ForceFileNameExtension(name, suffix, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(name, expected);
    }

    // The window tells no file's kind: every file chosen goes to the open
    // as it is, which tells a venue file by its suffix (the application's
    // tests hold that), keeps it off the recent list and asks for a project
    // file at the next Save. The window sets nothing of that itself.
    void openHandsEveryChosenFileToTheOpen_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a project") << "Show.kvpr";
        QTest::newRow("an older project") << "Show.kvjx2";
        QTest::newRow("a venue file") << "Hall.kvjxv";
        QTest::newRow("a project in a folder named like a venue file") << "Hall.kvjxv/Show.kvpr";
    }
    void openHandsEveryChosenFileToTheOpen()
    {
        QFETCH(QString, chosen);
        Window w;
        w.answerFile(w.path(chosen));
        w.window.on_actionOpen_triggered();
        // The save question comes first and the load second. The flag stays 1 even for a venue
        // file: the window passes it on, and what becomes of it is decided behind LoadProject.
        QCOMPARE(w.services.calls,
            QStringList({QStringLiteral("ask|Open project or venue"),
                QStringLiteral("load|%1|%2").arg(w.path(chosen)).arg(true)}));
        QVERIFY(!w.services.forcedSaveAs);
        // The start path is the remembered folder with the bare suffix as file name.
        QCOMPARE(w.lastDialog(), QStringLiteral("Open project or venue|") + w.projects() + QStringLiteral("/.kvpr"));
    }

    void openCancelledAtTheSaveQuestionShowsNoDialog()
    {
        Window w;
        w.services.saveAnswer = MessageBoxValues::Cancel;
        // An answer is ready, so a dialog shown by mistake would succeed and leave its trace in
        // both lists.
        w.answerFile(w.path(QStringLiteral("Show.kvpr")));
        w.window.on_actionOpen_triggered();
        QVERIFY(w.application().m_fileDialogs.isEmpty());
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("ask|Open project or venue")});
    }

    void saveAsProposal_data()
    {
        QTest::addColumn<QString>("currentFile");
        QTest::addColumn<bool>("firstSave");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("proposedName");
        QTest::newRow("a loaded project keeps its name") << "/else/Show.kvpr" << false << "Name"
                                                         << "Show.kvpr";
        // The old suffix is dropped before the new one is added; otherwise the proposal would be
        // "Show.kvjx2.kvpr".
        QTest::newRow("an older project gets the suffix") << "/else/Show.kvjx2" << false << "Name"
                                                          << "Show.kvpr";
        QTest::newRow("no file gives the suffix alone") << "" << false << ""
                                                        << ".kvpr";
        // The colon, the slash and the question mark each become an underscore: "Hall: A/B?" gives
        // "Hall_ A_B_". Left in, the slash would have made a folder of the name's first part.
        QTest::newRow("a new project is named after the project") << "" << true << "Hall: A/B?"
                                                                  << "Hall_ A_B_.kvpr";
        QTest::newRow("a new project without a name is Untitled") << "" << true << ""
                                                                  << "Untitled.kvpr";
    }
    // No file answer is queued, so SaveAs shows its proposal, meets a cancelled dialog and returns
    // false.
    void saveAsProposal()
    {
        QFETCH(QString, currentFile);
        QFETCH(bool, firstSave);
        QFETCH(QString, projectName);
        QFETCH(QString, proposedName);
        Window w;
        w.application().SetCurrentFile(currentFile);
        w.fixture.project.SetName(projectName);
        w.services.firstSave = firstSave;
        QVERIFY(!w.window.SaveAs());
        // Only the name comes from the current file. Its folder, "/else", gives way to the
        // remembered one.
        QCOMPARE(w.lastDialog(), QStringLiteral("Save project|%1/%2").arg(w.projects(), proposedName));
        QVERIFY(!w.services.calls.contains(QStringLiteral("save|"), Qt::CaseSensitive));
    }

    void saveAsSavesUnderTheForcedSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("upper-case suffix") << "Show.KVPR"
                                           << "Show.kvpr";
        QTest::newRow("another suffix") << "Show.txt"
                                        << "Show.txt.kvpr";
    }
    void saveAsSavesUnderTheForcedSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Window w;
        // Set as after opening a file that must not be overwritten; a save that succeeds has to
        // clear it.
        w.services.forcedSaveAs = true;
        w.answerFile(w.path(typed));
        QVERIFY(w.window.SaveAs());
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("save|") + w.path(saved)});
        QVERIFY(!w.services.forcedSaveAs);
        QVERIFY(w.application().m_messageBoxes.isEmpty());
    }

    void failedSaveIsReported_data()
    {
        QTest::addColumn<bool>("throughSave");
        QTest::newRow("save as") << false;
        QTest::newRow("save to the current file") << true;
    }
    void failedSaveIsReported()
    {
        QFETCH(bool, throughSave);
        Window w;
        // on_actionSave_triggered writes to the current file only while no save-as is pending, so
        // the flag is set just for the other row.
        w.services.forcedSaveAs = !throughSave;
        w.services.saveResult = Trevalo::ReturnData(-1, QStringLiteral("disk full"));
        w.application().SetCurrentFile(w.path(QStringLiteral("Show.kvpr")));
        if (throughSave)
            w.window.on_actionSave_triggered();
        else
        {
            w.answerFile(w.path(QStringLiteral("Other.kvpr")));
            QVERIFY(!w.window.SaveAs());
            // A failed save leaves the flag pending, so the next Save asks for a file again
            // instead of writing to the old one.
            QVERIFY(w.services.forcedSaveAs);
        }
        // Both ways end in the same single box: the general sentence, a blank line, then the
        // reason from the service.
        QCOMPARE(w.application().m_messageBoxes, QStringList{QStringLiteral("Failed to save project.\n\ndisk full")});
        QCOMPARE(w.application().m_messageBoxTitles, QStringList{QStringLiteral("Save project")});
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Critical});
    }

    void aQuitAskedWhileBusyIsCarriedOutAtTheEnd_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byKey");
        // Whether the window is still open in a turn after the progress
        // window's end: within a command it is, until the command returns.
        QTest::addColumn<bool>("openAfterTheEnd");
        // The answer to the save question the quit asks at the end.
        QTest::addColumn<int>("saveAnswer");
        // Held as an int because the type streamed into a row has to be exactly the type of its
        // column.
        const int no = MessageBoxValues::No;
        QTest::newRow("save, the quit key in the progress window") << QStringLiteral("save") << true << true << no;
        QTest::newRow("save, the window closed") << QStringLiteral("save") << false << true << no;
        QTest::newRow("open, the quit key in the progress window") << QStringLiteral("open") << true << true << no;
        QTest::newRow("open, the window closed") << QStringLiteral("open") << false << true << no;
        QTest::newRow("save, the save question cancelled")
            << QStringLiteral("save") << true << true << int(MessageBoxValues::Cancel);
        QTest::newRow("a progress window alone, the quit key") << QStringLiteral("progress") << true << false << no;
    }

    // Ctrl+Q (or a close) while a save, a read or another progress window
    // runs: the window stays while it runs and, when it has ended, asks
    // the save question once and closes unless it is cancelled.
    void aQuitAskedWhileBusyIsCarriedOutAtTheEnd()
    {
        // The busy function is handed to the services and so runs in the middle of a real save or
        // open, or it runs by itself with no command around it. What it sees goes into a list,
        // because a failed check inside it could not end the test.
        QFETCH(QString, command);
        QFETCH(bool, byKey);
        QFETCH(bool, openAfterTheEnd);
        QFETCH(int, saveAnswer);
        Window w;
        w.services.saveAnswer = saveAnswer;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        AppProgressDialog* progress = w.window.GetProgressDialog();
        QVERIFY(progress);
        QStringList seen;
        // One piece of long work: the progress window appears, the quit is asked, more steps
        // follow, then the progress window ends and one further turn of the event loop is given.
        const auto busy = [&] {
            w.window.ShowProgress(10, true, 0, 100, false, false);
            seen << QStringLiteral("shown %1").arg(progress->isVisible());
            // The key goes to the progress window, since that is the one in front and the main
            // window would not receive it.
            if (byKey)
                QTest::keyClick(progress, Qt::Key_Q, Qt::ControlModifier);
            else
                w.window.close();
            // The command's later turns.
            for (int value = 20; value < 100; value += 20)
                w.window.ShowProgress(value, true, 0, 100, false, false);
            // The first reading: the quit has been asked but the progress still runs, so the
            // window must be there.
            seen << QStringLiteral("open %1").arg(w.window.isVisible());
            // The second argument, false, ends the progress window. The turn after it is where a
            // postponed quit may act: alone it closes the window, within a command it has to wait
            // on.
            w.window.ShowProgress(100, false, 0, 100, false, false);
            QCoreApplication::processEvents();
            seen << QStringLiteral("open %1").arg(w.window.isVisible());
        };
        if (command == QLatin1String("save"))
        {
            // With a current file Save goes straight to the service, and so to the hook, without a
            // file dialog.
            w.application().SetCurrentFile(w.path(QStringLiteral("Show.kvpr")));
            w.services.duringSave = busy;
            w.window.on_actionSave_triggered();
        }
        else if (command == QLatin1String("open"))
        {
            w.services.duringLoad = busy;
            w.answerFile(w.path(QStringLiteral("Other.kvpr")));
            w.window.on_actionOpen_triggered();
        }
        else
        {
            busy();
        }
        QCOMPARE(seen,
            (QStringList{
                QStringLiteral("shown 1"), QStringLiteral("open 1"), QStringLiteral("open %1").arg(openAfterTheEnd)}));
        const QString question = QStringLiteral("ask|Exit");
        // The quit may come a few turns later, so this polls for a while instead of looking once.
        QTRY_COMPARE(w.services.calls.count(question), 1);
        QCOMPARE(w.services.calls.constLast(), question);
        // Closed on No, still open on Cancel. A cancelled quit is dropped, not kept for the next
        // chance.
        QTRY_COMPARE(w.window.isVisible(), saveAnswer == MessageBoxValues::Cancel);
        // Nothing asks again in later turns.
        QCoreApplication::processEvents();
        QCOMPARE(w.services.calls.count(question), 1);
    }

    // Nothing running, the quit key of the progress window closes at once,
    // and a quit that was carried out is not carried out again.
    void aQuitAskedWhenIdleClosesAtOnce()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The progress window is not shown here; the key still has to lead to the main window's
        // close.
        QTest::keyClick(w.window.GetProgressDialog(), Qt::Key_Q, Qt::ControlModifier);
        // Checked without waiting: with nothing running the close happens within the key press
        // itself.
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.services.calls.count(QStringLiteral("ask|Exit")), 1);
        QCoreApplication::processEvents();
        QCOMPARE(w.services.calls.count(QStringLiteral("ask|Exit")), 1);
    }

    // The quit key pressed, or the main window's close button pressed, in
    // whatever window is in front of the main window (taken as it shows,
    // not from a list) ends it: in each progress window at several turns
    // of its work, in a dialog or a print preview shown by itself or
    // inside a command (as the preview's command runs it). The quit gives
    // a dialog its Cancel, waits for the work and the command, and the
    // window closes after one save question. A progress window's work
    // runs in an operation of the application that outlasts the window by
    // a turn and ends telling nobody, as the start-up's read does: a quit
    // looked at only at the window's end and the command's was lost there.
    // The close button is the window manager's request, which Qt drops for
    // a window that a modal window blocks.
    void aQuitInAnyWindowInFrontEndsTheProgram_data()
    {
        // The columns are the window in front, whether it runs inside a save, the step at which
        // the quit is pressed, and whether by key or by close button.
        QTest::addColumn<QString>("front");
        QTest::addColumn<bool>("inCommand");
        QTest::addColumn<int>("turn");
        QTest::addColumn<bool>("byCloseButton");
        // Turns a class name into words for the row's title; a name other than the first two is
        // taken for the update's window.
        const auto label = [](const QString& window) {
            return QByteArray(window == QLatin1String("AppProgressDialog") ? "the progress window"
                    : window == QLatin1String("QProgressDialog")           ? "a printout's progress"
                                                                           : "the update's progress");
        };
        // Three windows at three steps, three rows each, make 27 rows. Steps 1, 4 and 9 of ten lie
        // at the start, in the middle and just before the end, where a quit has little time left
        // to be noticed.
        for (int turn : {1, 4, 9})
            for (const QString& window : SweptProgressWindows())
            {
                const QByteArray name = label(window);
                QTest::addRow("%s, turn %d", name.constData(), turn) << window << false << turn << false;
                QTest::addRow("%s in a save, turn %d", name.constData(), turn) << window << true << turn << false;
                QTest::addRow("%s, turn %d, the close button", name.constData(), turn)
                    << window << false << turn << true;
            }
        for (const bool byCloseButton : {false, true})
        {
            // Here the step means nothing and is just filled in: a dialog takes its quit in the
            // first turn of its loop.
            const char* by = byCloseButton ? ", the close button" : "";
            QTest::addRow("a dialog%s", by) << QStringLiteral("dialog") << false << 1 << byCloseButton;
            QTest::addRow("a dialog in a save%s", by) << QStringLiteral("dialog") << true << 1 << byCloseButton;
            QTest::addRow("a print preview%s", by) << QStringLiteral("preview") << false << 1 << byCloseButton;
            QTest::addRow("a print preview in a save%s", by) << QStringLiteral("preview") << true << 1 << byCloseButton;
        }
    }
    // Two functions do the work: work shows the window and runs its steps, and pressQuit is called
    // from inside it at the chosen step. A failed check in either leaves only that function, so
    // the results are kept in pressedIn and leftOpen and looked at again outside.
    void aQuitInAnyWindowInFrontEndsTheProgram()
    {
        QFETCH(QString, front);
        QFETCH(bool, inCommand);
        QFETCH(int, turn);
        QFETCH(bool, byCloseButton);
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Lives for the whole test, as its filter has to see the mark whichever loop is running.
        // Rows that use the key do not need its connection.
        WindowManager manager;
        if (byCloseButton)
            QVERIFY2(manager.IsConnected(), "no connection to the display");
        // Names the window that took the quit. It serves as the message of later failures, and
        // left empty it shows that pressQuit did not get that far.
        QString pressedIn;
        const bool progress = SweptProgressWindows().contains(front);
        bool leftOpen = false;
        const auto pressQuit = [&] {
            QWidget* inFront = nullptr;
            // The assignment inside the condition is meant: the loop asks again until a modal
            // window other than the main one is active, and then keeps it.
            QTRY_VERIFY((inFront = QApplication::activeModalWidget()) && inFront != &w.window);
            pressedIn = QString::fromLatin1(inFront->metaObject()->className());
            // The sweep's names come without a namespace. "WebUpdateNamespace::ProgressDialog" is
            // accepted for "ProgressDialog" through its end, while "AppProgressDialog", which
            // lacks the "::", is not.
            if (progress)
                QVERIFY2(pressedIn == front || pressedIn.endsWith(QStringLiteral("::") + front), qPrintable(pressedIn));
            if (byCloseButton && !progress)
            {
                // The dialog's own loop reads the request, and its Cancel
                // ends the loop; one left open is closed after a while, so
                // that the test ends with its failure.
                QVERIFY(manager.Press(w.window));
                // A guarded pointer, since the dialog may be gone when the five seconds are over.
                // Naming the dialog as the timer's context also drops the call once it is
                // destroyed.
                const QPointer<QWidget> dialog(inFront);
                QTimer::singleShot(5000, inFront, [dialog, &leftOpen] {
                    if (!dialog || !dialog->isVisible())
                        return;
                    // Set before closing, so that work can tell a dialog ended by the quit from
                    // one ended by this rescue.
                    leftOpen = true;
                    dialog->close();
                });
                return;
            }
            if (byCloseButton)
            {
                // Read while the progress window is in front, its work under
                // way.
                QVERIFY(manager.Close(w.window));
            }
            else
            {
                // A key from the keyboard goes to the widget with the focus and climbs from there,
                // so it is sent there as well; the window itself takes it when nothing has the
                // focus.
                QWidget* target = inFront->focusWidget() ? inFront->focusWidget() : inFront;
                QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
            }
            // The main window's own progress window is ended by the last ShowProgress and not by
            // the quit, so it may still be open here.
            if (inFront == w.window.GetProgressDialog())
                return;
            // A dialog is given its Cancel at once (the close button's quit
            // in a turn of its own); one left open is closed here, so that
            // the test ends with its failure.
            const bool closed = byCloseButton ? QTest::qWaitFor([inFront] { return !inFront->isVisible(); }, 2000)
                                              : !inFront->isVisible();
            // Closed before the check reports, because the check leaves the function and a dialog
            // still open would hold its loop for good.
            if (!closed)
                inFront->close();
            QVERIFY2(closed, qPrintable(pressedIn));
        };
        // Shows one kind of window and carries it through to its end. The first three branches
        // return; a plain dialog and the print preview share the rest.
        const auto work = [&] {
            if (front == QLatin1String("AppProgressDialog"))
            {
                // Ten steps of 9 give the values 9 to 90, all below the maximum of 100, so the
                // progress does not end by itself; at step 4 the value is 36.
                for (int step = 1; step <= 10; ++step)
                {
                    w.window.ShowProgress(step * 9, true, 0, 100, false, false);
                    if (step == turn)
                        pressQuit();
                }
                w.window.ShowProgress(100, false, 0, 100, false, false);
                return;
            }
            if (front == QLatin1String("QProgressDialog"))
            {
                // A printout of ten parts, its Cancel looked at between them.
                Printout::PageProgress pages(&w.window, QStringLiteral("Printing the rigging plot..."), 10);
                // NextPart tells whether to go on, so a printout cancelled by the quit stops
                // before its next part.
                for (int step = 1; step <= 10 && pages.NextPart(); ++step)
                    if (step == turn)
                        pressQuit();
                return;
            }
            if (front == QLatin1String("ProgressDialog"))
            {
                // A download, its progress told in turns of the dialog's own
                // loop, as the update's is.
                WebUpdateNamespace::ProgressDialog download(
                    WebUpdateNamespace::ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"),
                    &w.window);
                download.setStatusText(QStringLiteral("Downloading Trevalo.zip"));
                int step = 0;
                QTimer received;
                // A short interval that still leaves the dialog's loop a turn between two steps.
                received.setInterval(1);
                QObject::connect(&received, &QTimer::timeout, &download, [&] {
                    ++step;
                    download.setValue(step * 9);
                    if (step == turn)
                        pressQuit();
                    // Ends the download after ten steps even if the quit was not noticed, so a
                    // failure shows in the checks and not as a hanging test.
                    if (step >= 10)
                        download.accept();
                });
                received.start();
                download.exec();
                return;
            }
            // Declared before the dialog and so destroyed after it; the preview keeps using the
            // printer it was given.
            QPrinter printer;
            std::unique_ptr<QDialog> dialog;
            if (front == QLatin1String("preview"))
                dialog = std::make_unique<PrintPreviewDialog>(&printer, &w.window, Qt::WindowFlags());
            else
                dialog = std::make_unique<QDialog>(&w.window);
            // Without this activeModalWidget would not return the dialog, and pressQuit would wait
            // for it in vain.
            dialog->setModal(true);
            // The timer fires only once exec() has started the loop, so the quit is pressed in an
            // open dialog.
            QTimer::singleShot(0, dialog.get(), pressQuit);
            dialog->exec();
            QVERIFY2(!leftOpen, qPrintable(pressedIn));
            // Still open in the dialog's command.
            QVERIFY(w.window.isVisible());
        };
        // SetOperatingState hands back the state it replaces. The progress rows pretend that a
        // project file is being read; the dialog rows set the state that is there already and so
        // change nothing.
        const auto previous =
            w.application().SetOperatingState(progress ? ApplicationExtended_Interface::OperatingStateReadingProjectFile
                                                       : w.application().GetOperatingState());
        // In a command the same work runs from within SaveProject, so the quit has to outlast both
        // the window in front and the save around it.
        if (inCommand)
        {
            w.application().SetCurrentFile(w.path(QStringLiteral("Show.kvpr")));
            w.services.duringSave = work;
            w.window.on_actionSave_triggered();
        }
        else
        {
            work();
        }
        // The operation ends a turn after its window and its command.
        QCoreApplication::processEvents();
        // Put back only after a turn of the loop, by when window and command are over. From here
        // on nothing holds the quit back.
        w.application().SetOperatingState(previous);
        QVERIFY2(!pressedIn.isEmpty(), "the quit was never asked");
        const QString question = QStringLiteral("ask|Exit");
        // The state's return to normal is announced to nobody, so the quit has to find out by
        // itself; the check therefore polls.
        QTRY_VERIFY2(!w.window.isVisible(), qPrintable(pressedIn));
        QCOMPARE(w.services.calls.count(question), 1);
        QCoreApplication::processEvents();
        // A second look after another turn, in case the key and the close request had each left a
        // quit of its own.
        QCOMPARE(w.services.calls.count(question), 1);
    }

    // The progress windows the sweep above takes are those the sources
    // declare or make: a class of its own named a progress dialog, one
    // derived from Qt's, and Qt's own wherever one is made.
    void progressWindowsAreFoundHoweverTheyAreWritten_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a class of its own")
            << "class AppProgressDialog : public QDialog\n{" << QStringList{"AppProgressDialog"};
        // Needs both optional parts of the pattern, the macro before the name and "final" after
        // it.
        QTest::newRow("in a namespace, an export macro")
            << "namespace A {\nclass TREVALO_EXPORT ProgressDialog final : public kvDialogs::Dialog {"
            << QStringList{"ProgressDialog"};
        // The name says nothing here; the class counts because of its second base.
        QTest::newRow("derived from Qt's")
            << "class Pages : public QObject, public QProgressDialog {" << QStringList{"Pages"};
        QTest::newRow("Qt's made by make_unique")
            << "m_dialog = std::make_unique<QProgressDialog>(text, cancel, 0, pages, parent);"
            << QStringList{"QProgressDialog"};
        QTest::newRow("Qt's made by new") << "auto* d = new QProgressDialog(this);" << QStringList{"QProgressDialog"};
        QTest::newRow("Qt's on the stack")
            << "QProgressDialog progress(text, cancel, 0, 9, this);" << QStringList{"QProgressDialog"};
        // The forward declaration ends in a semicolon without a list of bases, and the member only
        // holds a pointer, so neither pattern matches.
        QTest::newRow("declared, never made")
            << "class QProgressDialog;\nstd::unique_ptr<QProgressDialog> m_dialog;" << QStringList{};
        QTest::newRow("a progress that is no window") << "class PageProgress\n{" << QStringList{};
    }
    void progressWindowsAreFoundHoweverTheyAreWritten()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        // The text is passed as a list of one, just as the sweep passes the contents of many
        // files.
        QCOMPARE(ProgressWindowsIn({source}), found);
    }

    // Keeps the list and the sources together in both directions: a new progress window missing
    // from the list fails the test, and so does a listed one that no longer exists.
    void everyProgressWindowIsSwept()
    {
        QStringList texts;
        for (const char* folder : {"/../../src", "/../../libraries", "/../../platform"})
        {
            // Walks each folder with its subfolders and reads headers as well as sources, since a
            // class may be declared in one and made in the other.
            QDirIterator files(QStringLiteral(TREVALO_TEST_SOURCE_DIR) + QLatin1String(folder),
                {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
                texts.append(QString::fromUtf8(ReadAll(files.next())));
        }
        // A wrong path would give few or no texts; this says so before the comparison below fails
        // with a puzzling difference.
        QVERIFY(texts.size() > 100);
        QStringList swept = SweptProgressWindows();
        // ProgressWindowsIn returns sorted names, so the list is sorted alike; its own order
        // serves only the rows.
        swept.sort();
        QCOMPARE(ProgressWindowsIn(texts), swept);
    }

    // The close button with nothing in front is Qt's own close, asked once.
    void theCloseButtonWithNothingInFrontClosesOnce()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        WindowManager manager;
        QVERIFY2(manager.IsConnected(), "no connection to the display");
        // Close returns once the program has read the mark and therefore the request before it;
        // the closing itself may follow a little later.
        QVERIFY(manager.Close(w.window));
        QTRY_VERIFY(!w.window.isVisible());
        QCoreApplication::processEvents();
        // Counted after a further turn, so that a second question put off to later would be seen.
        QCOMPARE(w.services.calls.count(QStringLiteral("ask|Exit")), 1);
    }

    // A dialog's own close button closes the dialog alone: only the main
    // window's own asks the quit.
    void aDialogsOwnCloseButtonClosesItAlone()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        WindowManager manager;
        QVERIFY2(manager.IsConnected(), "no connection to the display");
        QDialog dialog(&w.window);
        dialog.setModal(true);
        bool pressed = false;
        // Press and not Close: waiting here would run a loop inside the dialog's own, while exec()
        // reads the request anyway.
        QTimer::singleShot(0, &dialog, [&] { pressed = manager.Press(dialog); });
        // One left open ends the test with its failure.
        QTimer::singleShot(5000, &dialog, &QDialog::accept);
        // Closing a dialog gives Rejected. The timer above accepts instead, so the result tells
        // the close button from the rescue.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(pressed);
        QCoreApplication::processEvents();
        QVERIFY(w.window.isVisible());
        // The application has one quit, and it belongs to the main window; the dialog's request
        // must not turn into it.
        QCOMPARE(w.services.calls.count(QStringLiteral("ask|Exit")), 0);
    }

    // Save without a file, or while a save-as is pending, asks for one.
    void saveWithoutAFileRunsSaveAs()
    {
        // The fixture has no current file and no answer is queued: the one dialog shown is
        // cancelled and the save service is not reached.
        Window w;
        w.window.on_actionSave_triggered();
        QCOMPARE(w.application().m_fileDialogs.size(), 1);
        QVERIFY(w.lastDialog().startsWith(QLatin1String("Save project|")));
        QVERIFY(w.services.calls.isEmpty());
    }

    void passwordRequest_data()
    {
        // The columns are the passwords typed in turn, the answers to the boxes that follow wrong
        // ones, the code returned, and the number of password dialogs.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("boxAnswers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("the right password") << QStringList{"secret"} << QList<int>{} << 0 << 1;
        QTest::newRow("cancelled") << QStringList{} << QList<int>{} << -16 << 1;
        // Cancel in the box ends the request at once, so there is no second password dialog.
        QTest::newRow("a wrong password, then cancel")
            << QStringList{"wrong"} << QList<int>{int(MessageBoxValues::Cancel)} << -16 << 1;
        QTest::newRow("wrong, retry, then the right one")
            << QStringList{"wrong", "secret"} << QList<int>{int(MessageBoxValues::Retry)} << 0 << 2;
        // There is no limit on attempts: after three retries a fourth dialog comes, finds no
        // password left in the list and is cancelled, hence 4.
        QTest::newRow("three wrong ones, then cancel")
            << QStringList{"a", "b", "c"}
            << QList<int>{int(MessageBoxValues::Retry), int(MessageBoxValues::Retry), int(MessageBoxValues::Retry)}
            << -16 << 4;
    }
    void passwordRequest()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, boxAnswers);
        QFETCH(int, code);
        QFETCH(int, dialogs);
        Window w;
        Q5577::DataModel::ProjectInfo* info = w.fixture.project.GetProjectInfo();
        QVERIFY(info->setPasswordClearText(QStringLiteral("secret")));
        info->recreatePassword();
        w.services.passwords = typed;
        // Used up one per message box, separately from the passwords, which are used up one per
        // dialog.
        w.application().m_messageBoxAnswers = boxAnswers;
        const Trevalo::ReturnData result = w.window.DisplayPasswordRequest(info);
        // Cancelling the dialog and cancelling the box give the same code and message; only the
        // code 0 comes without a message.
        QCOMPARE(result.code, code);
        QCOMPARE(
            result.message, code == 0 ? QString() : QStringLiteral("Password protected file could not be opened."));
        QCOMPARE(w.services.passwordDialogs, dialogs);
        for (const QString& text : w.application().m_messageBoxes)
            QCOMPARE(text, QStringLiteral("Your password is invalid."));
        // Whatever cursor is set while a password is checked has to be taken back on each way out,
        // or the program would go on showing it.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The proposals of the exports for the project file Show.kvpr, or
    // for a project never saved.
    void exportProposals_data()
    {
        // The words in angle brackets stand for folders known only when the test runs, and are
        // replaced there.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("currentFile");
        QTest::addColumn<QString>("expected");
        const QString show = QStringLiteral("/any/Show.kvpr");
        // Without a current file the base name is empty, which leaves "_EASE.xld". Only the venue
        // export puts "Untitled" in its place.
        QTest::newRow("EASE coordinates") << "on_actionExportEaseCoordinates_triggered"
                                          << ""
                                          << "Export coordinates to EASE|<docs>/_EASE.xld";
        QTest::newRow("DXF of the selection")
            << "on_actionExportDxfSelectedSource_triggered" << show << "Export to DXF|<docs>/Show_selected.dxf";
        QTest::newRow("DXF of all") << "on_actionExportDxfAllSources_triggered"
                                    << ""
                                    << "Export to DXF|<docs>/_all.dxf";
        QTest::newRow("part list summary") << "on_actionExportPartsListSummaryToCsv_triggered" << show
                                           << "Export to CSV (Semicolon delimited)|<docs>/Show_PartsList.csv";
        QTest::newRow("part list detailed") << "on_actionExportPartsListDetailedToCsv_triggered" << show
                                            << "Export to CSV (Semicolon delimited)|<docs>/Show_PartsList.csv";
        QTest::newRow("device preset") << "on_actionWriteDantePreset_triggered" << show
                                       << "Export Dante Preset file|<docs>/Show.xml";
        QTest::newRow("viewer file") << "on_actionExportToMobileFile_triggered" << show
                                     << "Export project|<projects>/Show.kvev";
        QTest::newRow("venue of a project never saved") << "on_actionExportVenueToFile_triggered"
                                                        << ""
                                                        << "Export venue|<venues>/Untitled.kvjxv";
        QTest::newRow("3D plot picture of a project never saved") << "on_actionExportPng3dPlot_triggered"
                                                                  << ""
                                                                  << "Export to PNG|<docs>/_3DPlot.png";
        QTest::newRow("3D plot data of a project never saved")
            << "on_actionExportCsv3dPlotData_triggered"
            << ""
            << "Export to CSV (Semicolon delimited)|<docs>/_3DPlotData.csv";
        QTest::newRow("patch of a project never saved") << "on_actionExportCsvPatch_triggered"
                                                        << ""
                                                        << "Export to CSV (Semicolon delimited)|<docs>/_Patch.csv";
        QTest::newRow("venue import") << "on_actionImportVenueFromFile_triggered" << show
                                      << "Import venue|<venues>/.kvjxv";
    }
    // Runs each export up to its file dialog. No answer is queued, so the dialog is cancelled and
    // no file, service call or box may follow.
    void exportProposals()
    {
        QFETCH(QString, command);
        QFETCH(QString, currentFile);
        QFETCH(QString, expected);
        Window w;
        (new C3dPlotView(&w.application(), &w.window))->SetupUi();
        (new DevicesView(&w.application(), &w.window))->SetupUi();
        w.application().SetCurrentFile(currentFile);
        // Sets the separator that the dialog title names as "Semicolon delimited".
        w.application().GetPreferences()->SetCsvSeparator(Trevalo::CsvSeparator(1));
        w.application().GetPreferences()->SetRecentVenueSaveDirectory(w.path(QStringLiteral("venues")));
        expected.replace(QLatin1String("<docs>"), w.application().GetPreferences()->GetDefaultPath());
        expected.replace(QLatin1String("<projects>"), w.projects());
        expected.replace(QLatin1String("<venues>"), w.path(QStringLiteral("venues")));
        // Calls the slot by its name and returns false if the window has none of that name, so a
        // misspelt row fails here.
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        QCOMPARE(w.lastDialog(), expected);
        QVERIFY(w.services.calls.isEmpty());
        QVERIFY(w.application().m_messageBoxes.isEmpty());
    }

    // The EASE configuration of the selected main array or point-source
    // group: the group's name becomes part of a file name, made valid.
    void easeConfigurationProposal_data()
    {
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QString>("proposedName");
        QTest::newRow("a plain name") << "Left"
                                      << "_EASE_Left.xglc";
        // A slash kept in the name would make "_EASE_L" a folder and "R.xglc" the file.
        QTest::newRow("a slash stays in the folder") << "L/R"
                                                     << "_EASE_L_R.xglc";
        // Eight characters, each replaced by one underscore, with the letters between them kept.
        QTest::newRow("every forbidden character") << "a\\b:c*d?e\"f<g>h|i"
                                                   << "_EASE_a_b_c_d_e_f_g_h_i.xglc";
    }
    void easeConfigurationProposal()
    {
        QFETCH(QString, groupName);
        QFETCH(QString, proposedName);
        Window w;
        XglcSeries series;
        QSharedPointer<MainArrayController> array(new MainArrayController(
            &w.application(), w.fixture.project.GetProjectServiceProvider(), /*isMainArray=*/true));
        array->SetName(groupName);
        // The suffix in the proposal comes from the series, which answers xglc for any type of
        // group.
        array->SetLoudspeakerSeries(&series);
        w.manager()->AddSourceGroup(array);
        // The command works on the selection and not on the list of groups, so adding the group is
        // not enough.
        w.manager()->SetSelectedSources({array});
        w.window.on_actionExportEase_triggered();
        QCOMPARE(w.lastDialog(),
            QStringLiteral("Export configuration to EASE|%1/%2")
                .arg(w.application().GetPreferences()->GetDefaultPath(), proposedName));
    }

    // A group without cabinets writes nothing: the failure is named and
    // the remembered folder stays.
    void failedEaseConfigurationKeepsTheFolder()
    {
        Window w;
        XglcSeries series;
        QSharedPointer<MainArrayController> array(new MainArrayController(
            &w.application(), w.fixture.project.GetProjectServiceProvider(), /*isMainArray=*/true));
        array->SetLoudspeakerSeries(&series);
        w.manager()->AddSourceGroup(array);
        w.manager()->SetSelectedSources({array});
        // A recognisable earlier value: it has to survive, whereas a successful export would put
        // the chosen folder here.
        QSettings().setValue(QStringLiteral("recentEaseExportDirectory"), w.path(QStringLiteral("before")));
        w.answerFile(w.path(QStringLiteral("Main")));
        w.window.on_actionExportEase_triggered();
        QCOMPARE(w.application().m_messageBoxTitles.value(0), QStringLiteral("Trevalo - Error"));
        QCOMPARE(w.application().m_messageBoxes.value(0), QStringLiteral("Failed to save file."));
        QCOMPARE(QSettings().value(QStringLiteral("recentEaseExportDirectory")).toString(),
            w.path(QStringLiteral("before")));
    }

    // Nothing is selected in a fresh project, so there is no group to export and the command ends
    // before asking for a file.
    void easeConfigurationWithoutSelectionShowsNoDialog()
    {
        Window w;
        w.window.on_actionExportEase_triggered();
        QVERIFY(w.application().m_fileDialogs.isEmpty());
    }

    // A failed export names the failure and keeps the remembered folder.
    void failedExportsKeepTheFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("DXF") << "on_actionExportDxfAllSources_triggered"
                             << "recentDxfExportDirectory"
                             << "Trevalo - Error"
                             << "Failed to save file." << int(MessageBoxValues::Critical);
        QTest::newRow("EASE coordinates") << "on_actionExportEaseCoordinates_triggered"
                                          << "recentEaseExportCoordinatesDirectory"
                                          << "Trevalo - Error"
                                          << "Failed to save file." << int(MessageBoxValues::Critical);
        // The project has no devices, so this one fails for want of content and not because of the
        // missing folder.
        QTest::newRow("device preset without devices")
            << "on_actionWriteDantePreset_triggered"
            << "recentDatePresetExportDirectory"
            << "Error writing Dante Preset"
            << "No devices in the project." << int(MessageBoxValues::Critical);
    }
    void failedExportsKeepTheFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, icon);
        Window w;
        // The export's memory is set beforehand; an unwritten setting could not show whether the
        // failure left it alone.
        QSettings().setValue(key, w.path(QStringLiteral("before")));
        // A file in a folder that does not exist cannot be written.
        w.answerFile(w.path(QStringLiteral("missing/file")));
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        QCOMPARE(w.application().m_messageBoxTitles, QStringList{title});
        // Only the beginning is compared, as a reason may follow it.
        QVERIFY2(w.application().m_messageBoxes.value(0).startsWith(text),
            qPrintable(w.application().m_messageBoxes.value(0)));
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{icon});
        QCOMPARE(QSettings().value(key).toString(), w.path(QStringLiteral("before")));
    }

    // The part-list and CSV exports remember the folder of every chosen
    // name, also when the writer fails; the box names the project and the
    // writer's reason.
    void failedPartListRemembersTheFolder()
    {
        Window w;
        w.fixture.project.SetName(QStringLiteral("Arena"));
        w.services.partsListResult = false;
        // The name is typed without a suffix; the window adds ".csv" before it calls the service,
        // which the recorded path shows.
        w.answerFile(w.path(QStringLiteral("lists/parts")));
        w.window.on_actionExportPartsListDetailedToCsv_triggered();
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("parts list|%1|1").arg(w.path("lists/parts.csv"))});
        QCOMPARE(w.application().m_messageBoxes,
            QStringList{
                QStringLiteral("Failed to export parts list of 'Arena'\nFailed to create the file '%1':\nNo space left")
                    .arg(w.path("lists/parts.csv"))});
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Warning});
        // This differs from failedExportsKeepTheFolder: here "lists" is remembered although
        // nothing was written.
        QCOMPARE(QSettings().value(QStringLiteral("recentCsvExportPartsListDirectory")).toString(),
            w.path(QStringLiteral("lists")));
    }

    void successfulExportsRememberTheFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("DXF") << "on_actionExportDxfSelectedSource_triggered"
                             << "recentDxfExportDirectory"
                             << "out.dxf";
        QTest::newRow("EASE coordinates") << "on_actionExportEaseCoordinates_triggered"
                                          << "recentEaseExportCoordinatesDirectory"
                                          << "out.xld";
    }
    void successfulExportsRememberTheFolder()
    {
        // The project is empty and nothing is selected, yet both exports write a file, since
        // having nothing to draw is no failure.
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, written);
        Window w;
        // The folder has to exist, as these exports do not make one.
        QVERIFY(QDir().mkpath(w.path(QStringLiteral("exports"))));
        w.answerFile(w.path(QStringLiteral("exports/out")));
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        QVERIFY(w.application().m_messageBoxes.isEmpty());
        QVERIFY(QFile::exists(w.path(QStringLiteral("exports/") + written)));
        QCOMPARE(QSettings().value(key).toString(), w.path(QStringLiteral("exports")));
    }

    // Accented letters leave the file's own name, never the chosen folder.
    void dantePresetReplacesLettersInTheFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("a plain folder") << "plain/Z\u00fcrich Hall.xml"
                                        << "plain/Zurich Hall.xml";
        // Only the last part of the path changes: "Zürich" stays as a folder while "Ärger" becomes
        // "Arger".
        QTest::newRow("an accented folder stays") << "Z\u00fcrich/\u00c4rger"
                                                  << "Z\u00fcrich/Arger.xml";
        // The capital Ö has no entry in the table and stays, while both é become e.
        QTest::newRow("letters outside the table stay") << "plain/\u00d6l \u00e9t\u00e9"
                                                        << "plain/\u00d6l ete.xml";
    }
    void dantePresetReplacesLettersInTheFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Window w;
        QVERIFY(QDir().mkpath(QFileInfo(w.path(chosen)).absolutePath()));
        // A preset needs at least one device; without it the export ends with "No devices in the
        // project."
        w.window.on_actionAddMatrixon_triggered();
        w.answerFile(w.path(chosen));
        w.window.on_actionWriteDantePreset_triggered();
        QVERIFY2(w.application().m_messageBoxes.isEmpty(), qPrintable(w.application().m_messageBoxes.join('|')));
        QVERIFY(QFile::exists(w.path(written)));
        QCOMPARE(QSettings().value(QStringLiteral("recentDatePresetExportDirectory")).toString(),
            QFileInfo(w.path(written)).absolutePath());
        // The last message and the hidden progress window belong together: the result is told
        // before the progress ends.
        QCOMPARE(w.application().m_progressMessages.last(), QStringLiteral("Export completed successfully."));
        QVERIFY(!w.application().m_progressVisible);
    }

    // The replaced name may name another file than the one the dialog
    // asked about: it is replaced only when the user says so.
    void dantePresetAsksBeforeReplacingAnotherFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no keeps the file") << int(MessageBoxValues::No) << false;
        QTest::newRow("yes replaces it") << int(MessageBoxValues::Yes) << true;
    }
    void dantePresetAsksBeforeReplacingAnotherFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        Window w;
        w.window.on_actionAddMatrixon_triggered();
        // The user picks "Zürich.xml", for which the file dialog has nothing to ask. The replaced
        // name "Zurich.xml" then meets this file, so the window has to ask itself.
        QVERIFY(WriteText(w.path(QStringLiteral("Zurich.xml")), "keep me"));
        w.application().m_messageBoxAnswers = {answer};
        w.answerFile(w.path(QStringLiteral("Z\u00fcrich.xml")));
        w.window.on_actionWriteDantePreset_triggered();
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Question});
        // With No the content is still "keep me"; with Yes it has become a preset.
        QCOMPARE(ReadAll(w.path(QStringLiteral("Zurich.xml"))) != "keep me", replaced);
        // Neither answer may fall back to the accented name.
        QVERIFY(!QFile::exists(w.path(QStringLiteral("Z\u00fcrich.xml"))));
    }

    // A preset that cannot be written is named with the writer's message;
    // the progress dialog closes and the folder stays.
    void failedDantePresetIsReported()
    {
        Window w;
        w.window.on_actionAddMatrixon_triggered();
        // Must still be there at the end: the folder changes only after a preset was written.
        QSettings().setValue(QStringLiteral("recentDatePresetExportDirectory"), w.path(QStringLiteral("before")));
        w.answerFile(w.path(QStringLiteral("missing/preset.xml")));
        w.window.on_actionWriteDantePreset_triggered();
        QCOMPARE(w.application().m_messageBoxTitles, QStringList{QStringLiteral("Error writing Dante Preset")});
        QVERIFY(w.application().m_messageBoxes.value(0).contains(w.path(QStringLiteral("missing/preset.xml"))));
        // The progress message tells of the failure too, so it is not left at a running state.
        QCOMPARE(w.application().m_progressMessages.last(), QStringLiteral("Export failed"));
        QVERIFY(!w.application().m_progressVisible);
        QCOMPARE(QSettings().value(QStringLiteral("recentDatePresetExportDirectory")).toString(),
            w.path(QStringLiteral("before")));
    }

    void replaceAccentedLetters()
    {
        // One letter becomes one letter and the case is kept, so the length does not change. The
        // first 21 have an entry; the last four, ô, Ö, É and í, have none and come out as they
        // went in.
        QCOMPARE(MainWindow::ReplaceAccentedLetters(
                     QStringLiteral("\u00eb\u00ea\u00e9\u00e8\u00e7\u00f3\u00f6\u00fc"
                                    "\u00dc\u00f9\u00d9\u00fb\u00db\u00f1\u00e4\u00c4"
                                    "\u00e1\u00c1\u00e0\u00c0\u00ef\u00f4\u00d6\u00c9\u00ed")),
            QStringLiteral("eeeecoouUuUuUnaAaAaAi\u00f4\u00d6\u00c9\u00ed"));
    }

    void failedViewerExportIsReported()
    {
        Window w;
        w.answerFile(w.path(QStringLiteral("missing/Show")));
        w.window.on_actionExportToMobileFile_triggered();
        // The project names the details first, the window the failure.
        QCOMPARE(w.application().m_messageBoxTitles.last(), QStringLiteral("Trevalo - Error"));
        QCOMPARE(w.application().m_messageBoxes.last(),
            QStringLiteral("Failed to export file.\n\nFailed to overwrite file."));
        QCOMPARE(w.application().m_messageBoxIcons.last(), int(MessageBoxValues::Critical));
    }

    void venueFileCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("box");
        // The 1 at the end means that the import remembers its folder, unlike an import from the
        // venue database, which passes 0.
        QTest::newRow("import") << "on_actionImportVenueFromFile_triggered" << true << "import venue|<dir>/Hall.kvjxv|1"
                                << "";
        QTest::newRow("failed import") << "on_actionImportVenueFromFile_triggered" << false
                                       << "import venue|<dir>/Hall.kvjxv|1"
                                       << "Failed to import venue of 'Arena'\n\nThe file is no Trevalo venue file.";
        QTest::newRow("export") << "on_actionExportVenueToFile_triggered" << true << "export venue|<dir>/Hall.kvjxv"
                                << "";
        QTest::newRow("failed export") << "on_actionExportVenueToFile_triggered" << false
                                       << "export venue|<dir>/Hall.kvjxv"
                                       << "Failed to export venue of 'Arena'";
    }
    void venueFileCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, succeeds);
        QFETCH(QString, call);
        QFETCH(QString, box);
        Window w;
        w.fixture.project.SetName(QStringLiteral("Arena"));
        // The same switch makes import and export fail, so a row needs no more than its command.
        w.services.venueResult = succeeds;
        w.answerFile(w.path(QStringLiteral("Hall.kvjxv")));
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        // The row's text is a local copy, so replacing the placeholder in it leaves the table
        // unchanged.
        QCOMPARE(w.services.calls, QStringList{call.replace(QLatin1String("<dir>"), w.folder.path())});
        QCOMPARE(w.application().m_messageBoxes, box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty())
            QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Warning});
    }

    // A project file downloaded from the venue database that cannot be
    // imported is named as the server names it, with the reason: the open
    // project has nothing to do with it.
    void failedImportFromTheVenueDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("box");
        // What the program's own box, opened with that text, shows.
        QTest::addColumn<QString>("shown");
        const QString arena = QStringLiteral("Arena Nord.kvjxv");
        // The %1 is filled with the name from the row; the rest is the window's sentence and,
        // after the blank line, the service's reason.
        const QString failed = QStringLiteral("Failed to import the venue file '%1' from the venue database.\n\nThe "
                                              "file is no Trevalo venue file.");
        QTest::newRow("imported") << arena << true << QString() << QString();
        QTest::newRow("not a venue file") << arena << false << failed.arg(arena) << failed.arg(arena);
        // The box shows its text as plain text: the name as it came, no
        // "/" made of an entity.
        QTest::newRow("markup in the name") << QStringLiteral("<b>SPOOFED<br>&#47;etc.kvjxv") << false
                                            << failed.arg(QStringLiteral("<b>SPOOFED<br>&#47;etc.kvjxv"))
                                            << failed.arg(QStringLiteral("<b>SPOOFED<br>&#47;etc.kvjxv"));
        // A name that would read "Hall 1 live" shows what it holds.
        QTest::newRow("a name that reads backwards") << QStringLiteral("Hall \u202Eevil\u202C 1.kvjxv") << false
                                                     << failed.arg(QStringLiteral("Hall \u202Eevil\u202C 1.kvjxv"))
                                                     << failed.arg(QStringLiteral("Hall <U+202E>evil<U+202C> 1.kvjxv"));
    }
    // Two stages: first the text the window passes on, then the same text in a real message box,
    // where what the label shows is compared. The columns box and shown differ where the box makes
    // hidden characters visible.
    void failedImportFromTheVenueDatabase()
    {
        QFETCH(QString, name);
        QFETCH(bool, succeeds);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Window w;
        // The project has a name so that a message naming it by mistake would differ from the
        // expected text.
        w.fixture.project.SetName(QStringLiteral("Arena"));
        w.services.venueResult = succeeds;
        kelvon::Data::VenueDatabase::JxFile download;
        QByteArray data("<Trevalo/>");
        download.SetFileName(name);
        download.SetFileData(data);
        // The path exists only after the copy; its file name is the one the server gave, which is
        // where the window gets the name from.
        QVERIFY(download.CopyToTempFolder());
        const QString path = download.GetTempPath();
        w.window.OnImportVenueFromTempFileRequest(path);
        // The 0 means that the temporary folder is not remembered for the next import. The import
        // is asked for in the failing rows too.
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("import venue|%1|0").arg(path)});
        QCOMPARE(w.application().m_messageBoxes, box.isEmpty() ? QStringList() : QStringList{box});
        // With this flag the box would read the text as HTML and the name's markup would take
        // effect.
        for (const int icon : qAsConst(w.application().m_messageBoxIcons))
            QVERIFY(!(icon & MessageBoxValues::RichText));
        if (box.isEmpty())
            return;
        // The box the application opens with these values, as its label
        // shows the text.
        kvDialogs::TrevaloMessageBox real(QStringLiteral("Trevalo"), box, w.application().m_messageBoxTitles.first(),
            kvDialogs::TrevaloMessageBox::Icons(w.application().m_messageBoxIcons.first()),
            kvDialogs::TrevaloMessageBox::Ok, nullptr);
        QStringList labels;
        for (const QLabel* label : real.findChildren<QLabel*>())
        {
            // The message is the label that wraps its lines; other labels of the box, such as its
            // picture, are passed over.
            if (label->wordWrap())
                labels.append(TestSupport::LabelShows(label));
        }
        QCOMPARE(labels, QStringList{shown});
    }

    // An empty project's drawing is the frame alone.
    void dxfOfAnEmptyProjectIsTheFrame()
    {
        Window w;
        w.answerFile(w.path(QStringLiteral("empty.dxf")));
        w.window.on_actionExportDxfAllSources_triggered();
        const QByteArray text = ReadAll(w.path(QStringLiteral("empty.dxf")));
        // Compared byte for byte, including the blanks before the group codes and the plain line
        // feeds. Both sections are present although they are empty.
        QCOMPARE(text,
            QByteArray("  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"));
        // Seven pairs of code and value, one line each, make 14 lines.
        QCOMPARE(text.count('\n'), 14);
    }

    void helpPageOfView_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("page");
        QTest::newRow("home") << 0 << "/Q6620_HomeView.htm";
        QTest::newRow("venue") << 1 << "/Q6620_VenuePage.htm";
        QTest::newRow("sources") << 2 << "/Q6620_SourcesPage.htm";
        QTest::newRow("alignment") << 3 << "/Q6620_AlignmentPage.htm";
        QTest::newRow("3D plot") << 4 << "/Q6620_3Dplot.htm";
        QTest::newRow("rigging plot") << 5 << "/Q6620_RiggingPlot.htm";
        QTest::newRow("devices") << 6 << "/Q6620_AmplifiersPage.htm";
        QTest::newRow("snapshots") << 7 << "/Q6620_SnapShotManager.htm";
        QTest::newRow("parts list") << 8 << "/Q6620_PartsList.htm";
        // View numbers without a page, above as well as below, lead to the general help page and
        // do not index past the table.
        QTest::newRow("beyond the pages") << 9 << "/kvHelpViewer.htm";
        QTest::newRow("negative") << -1 << "/kvHelpViewer.htm";
    }
    void helpPageOfView()
    {
        QFETCH(int, view);
        QFETCH(QString, page);
        Window w;
        w.application().SetSelectedView(ApplicationExtended_Interface::ViewType(view));
        w.window.on_actionHelp_triggered();
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("help|") + page});
    }

    // Help names the venue database's page only while its window is the
    // active one.
    void helpWithTheVenueDatabaseWindow()
    {
        Window w;
        w.application().SetSelectedView(ApplicationExtended_Interface::ViewSources);
        w.window.show();
        w.window.on_actionImportVenueFromVenueDatabase_triggered();
        auto* venueDatabase = w.window.findChild<kelvon::Ui::VenueDatabase::VenueDbDialog*>();
        QVERIFY(venueDatabase && venueDatabase->isVisible());
        // Tells Qt which window is active without the help of a window manager, so the result does
        // not depend on the desktop the test runs on.
        QApplication::setActiveWindow(venueDatabase);
        w.window.on_actionHelp_triggered();
        // The database window is still open, but no longer active, so Help goes by the selected
        // page again.
        QApplication::setActiveWindow(&w.window);
        w.window.on_actionHelp_triggered();
        QCOMPARE(w.services.calls,
            QStringList({QStringLiteral("help|/Q6620_VenuePage_Editor_AllElements_VenueDatabase.htm"),
                QStringLiteral("help|/Q6620_SourcesPage.htm")}));
        venueDatabase->hide();
    }

    void creditsShowTheLicencePage()
    {
        Window w;
        // The credits are a help page like the others, so the command goes through ShowHelp and
        // opens no box.
        w.window.on_actionCredits_triggered();
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("help|/LicensesAndCredits.htm")});
    }

    // The technical information that cannot be shown says which file and
    // why, under the action's name; one that opens says nothing.
    void technicalInformationThatCannotBeShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no viewer") << false << "No program to show the document '/opt/Docs/TI.pdf' was found.";
        QTest::newRow("missing") << false << "The document '/opt/Docs/TI.pdf' does not exist.";
        QTest::newRow("shown") << true << "";
    }
    void technicalInformationThatCannotBeShown()
    {
        QFETCH(bool, shown);
        QFETCH(QString, reason);
        Window w;
        // Without this the fake application keeps its prepared result, which stands for a document
        // that opened.
        if (!shown)
            w.application().m_techInfoResult = Trevalo::ReturnData(Trevalo::ReturnFailed, reason);
        // Triggered through the action and not a slot, since the action's text becomes the title
        // of the box.
        w.window.findChild<QAction*>(QStringLiteral("actionShowTI"))->trigger();
        QCOMPARE(w.application().m_techInfoRequests, 1);
        if (shown)
        {
            QCOMPARE(w.application().m_messageBoxes, QStringList());
            return;
        }
        // The title tells which document was meant; the reason is appended on a line of its own.
        QCOMPARE(w.application().m_messageBoxTitles, QStringList{QStringLiteral("TI 501")});
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Warning});
        QCOMPARE(w.application().m_messageBoxes,
            QStringList{QStringLiteral("The technical information could not be shown.\n") + reason});
    }

    // The toolbar shows the project's name and author as the file says.
    void projectNameAndAuthorAreText()
    {
        Window w;
        // The markup is complete and names an image, so a label that read it as HTML would show
        // neither the tags nor the name as typed.
        const QString name = QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
        w.fixture.project.SetName(name);
        w.fixture.project.SetAuthor(QStringLiteral("<i>SPOOFED</i>"));
        w.window.UpdateProjectSettings();
        QStringList asMarkup;
        // Two labels are expected, the name and the author. The helper also collects those that
        // would render the text as markup, and there must be none.
        QCOMPARE(TestSupport::LabelsShowing(&w.window, QStringLiteral("SPOOFED"), &asMarkup).size(), 2);
        QCOMPARE(asMarkup, QStringList());
    }

    void aboutBox_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("colour");
        QTest::newRow("day") << true << "black";
        QTest::newRow("night") << false << "white";
    }
    void aboutBox()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, colour);
        Window w;
        w.application().GetPreferences()->SetDayMode(dayMode);
        w.window.on_actionAbout_triggered();
        QCOMPARE(w.application().m_messageBoxTitles, QStringList{QStringLiteral("Trevalo - About")});
        // The box renders the HTML of its own text.
        QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Logo | MessageBoxValues::RichText});
        const QString text = w.application().m_messageBoxes.value(0);
        // Finds the version set in initTestCase, so the box reads it from the application object.
        QVERIFY(text.contains(QCoreApplication::applicationVersion()));
        QVERIFY(text.contains(QLatin1String("/LicensesAndCredits.htm\"")));
        // Each of the two links has its own colour written out, as the text has to be readable on
        // the day and the night background.
        QCOMPARE(text.count(QStringLiteral("style=\"color:%1\"").arg(colour)), 2);
        QCOMPARE(text.count(QLatin1String("<a ")), 2);
    }

    void recentProject_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("box");
        QTest::newRow("an existing file loads and is listed")
            << true << int(MessageBoxValues::No) << QStringList{"ask|Open recent project", "load|<file>|1"} << "";
        // The save question comes before the file is looked for, so even a missing file asks
        // first. Then the list is cleaned up and nothing is loaded.
        QTest::newRow("a deleted file is dropped from the list")
            << false << int(MessageBoxValues::No) << QStringList{"ask|Open recent project", "clean recent"}
            << "File '<file>' not found.";
        QTest::newRow("cancel changes nothing")
            << true << int(MessageBoxValues::Cancel) << QStringList{"ask|Open recent project"} << "";
    }
    void recentProject()
    {
        QFETCH(bool, exists);
        QFETCH(int, saveAnswer);
        QFETCH(QStringList, calls);
        QFETCH(QString, box);
        Window w;
        const QString file = w.path(QStringLiteral("Show.kvpr"));
        if (exists)
            QVERIFY(WriteText(file, "project"));
        w.services.saveAnswer = saveAnswer;
        w.window.LoadRecentProject(file);
        // The path is known only now, so it is put into the expected calls here; the text for the
        // box gets it further down.
        calls.replaceInStrings(QStringLiteral("<file>"), file);
        QCOMPARE(w.services.calls, calls);
        QCOMPARE(w.application().m_messageBoxes,
            box.isEmpty() ? QStringList() : QStringList{box.replace(QLatin1String("<file>"), file)});
        if (!box.isEmpty())
            QCOMPARE(w.application().m_messageBoxIcons, QList<int>{MessageBoxValues::Critical});
    }

    void exampleProject_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("box");
        QTest::newRow("loads") << true << true << QStringList{"example|<file>"} << "";
        // By the time the load fails the earlier project is no longer in place, so a new one has
        // to follow and leave the program with a valid project.
        QTest::newRow("unreadable: a new project follows")
            << true << false << QStringList{"example|<file>", "new"} << "Failed to open project 'Arena'.";
        // The file is looked for first: when it is missing no service is called, not even for a
        // new project.
        QTest::newRow("missing: the project stays") << false << true << QStringList{} << "'Arena' not found.";
    }
    void exampleProject()
    {
        QFETCH(bool, exists);
        QFETCH(bool, loads);
        QFETCH(QStringList, calls);
        QFETCH(QString, box);
        Window w;
        const QString file = w.path(QStringLiteral("Arena.kvpr"));
        if (exists)
            QVERIFY(WriteText(file, "project"));
        w.services.exampleLoads = loads;
        // Asks nothing about unsaved changes. The example command and the menu's entries ask
        // before they get here, as the tests below show.
        w.window.LoadExampleProject(file);
        calls.replaceInStrings(QStringLiteral("<file>"), file);
        QCOMPARE(w.services.calls, calls);
        QCOMPARE(w.application().m_messageBoxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(w.application().m_messageBoxTitles,
            box.isEmpty() ? QStringList() : QStringList{QStringLiteral("Open example project")});
    }

    // The file dialog opens in the example folder; cancelling the save
    // question or the dialog leaves the project as it is.
    void exampleProjectChoice_data()
    {
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("dialog");
        const QString ask = QStringLiteral("ask|Open example project");
        QTest::newRow("save question cancelled")
            << int(MessageBoxValues::Cancel) << "Jasper/J8/Arena.kvpr" << QStringList{ask} << false;
        QTest::newRow("file dialog cancelled") << int(MessageBoxValues::No) << "" << QStringList{ask} << true;
        QTest::newRow("a project chosen") << int(MessageBoxValues::No) << "Jasper/J8/Arena.kvpr"
                                          << QStringList{ask, QStringLiteral("example|<chosen>")} << true;
    }
    // The example folder is made before the window and outlives it, so the provider finds it for
    // as long as the window may look.
    void exampleProjectChoice()
    {
        QFETCH(int, saveAnswer);
        QFETCH(QString, chosen);
        QFETCH(QStringList, calls);
        QFETCH(bool, dialog);
        const ExampleFolder examples;
        Window w;
        w.services.saveAnswer = saveAnswer;
        // An empty path is queued for the cancelled file dialog; the row with the cancelled
        // question does not get far enough to use its answer.
        w.answerFile(chosen.isEmpty() ? QString() : examples.path(chosen));
        w.window.on_actionExampleProjects_triggered();
        // Rows without the placeholder are left as they are.
        calls.replaceInStrings(QStringLiteral("<chosen>"), examples.path(chosen));
        QCOMPARE(w.services.calls, calls);
        QCOMPARE(w.application().m_fileDialogs,
            dialog ? QStringList{QStringLiteral("Open example project|") + examples.folder()} : QStringList());
        QVERIFY(w.application().m_messageBoxes.isEmpty());
    }

    // The menu bar's example menu: one menu per series, the series' own
    // projects first, then a menu per system; an entry asks about unsaved
    // changes and loads its project, a cancelled question loads nothing.
    void exampleMenu_data()
    {
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<QStringList>("calls");
        const QString ask = QStringLiteral("ask|Open example project");
        QTest::newRow("save question cancelled") << int(MessageBoxValues::Cancel) << QStringList{ask};
        QTest::newRow("the entry loads its project")
            << int(MessageBoxValues::No) << QStringList{ask, QStringLiteral("example|<entry>")};
    }
    // Walks the menu from the File menu through the series to the system, then triggers the one
    // entry at the bottom.
    void exampleMenu()
    {
        QFETCH(int, saveAnswer);
        QFETCH(QStringList, calls);
        const ExampleFolder examples;
        Window w;
        w.services.saveAnswer = saveAnswer;
        // value(0) gives null for an empty menu bar, on which the next call would fail; File is
        // expected to be the first menu.
        QMenu* file = w.window.menuBar()->actions().value(0)->menu();
        QVERIFY(file);
        QMenu* menu = nullptr;
        for (QAction* entry : file->actions())
        {
            // The comparison includes the "&" that marks the shortcut letter, so a moved shortcut
            // is noticed as well.
            if (entry->text() == QStringLiteral("Open exa&mple project"))
                menu = entry->menu();
        }
        QVERIFY(menu);
        // Reads the texts in menu order, so the comparisons below check the order too.
        const auto texts = [](const QMenu* of) {
            QStringList result;
            for (const QAction* entry : of->actions())
                result << entry->text();
            return result;
        };
        // Each entry takes the first letter of its name that no entry above
        // it took.
        QCOMPARE(texts(menu), QStringList{QStringLiteral("&Jasper")});
        QMenu* series = menu->actions().first()->menu();
        // The project directly in the series folder comes before the system's submenu, although
        // both would sort differently by kind.
        QCOMPARE(texts(series), (QStringList{QStringLiteral("&Hall.kvpr"), QStringLiteral("&J8")}));
        QMenu* system = series->actions().at(1)->menu();
        QCOMPARE(texts(system), QStringList{QStringLiteral("&Arena.kvpr")});
        // The entry loads the file it was made for: its path runs through the series and the
        // system folder.
        system->actions().first()->trigger();
        calls.replaceInStrings(QStringLiteral("<entry>"), examples.path(QStringLiteral("Jasper/J8/Arena.kvpr")));
        QCOMPARE(w.services.calls, calls);
        QVERIFY(w.application().m_messageBoxes.isEmpty());
    }

    // Without the example folder beside the program the command only logs.
    void exampleProjectsWithoutTheirFolder()
    {
        // Makes sure of the starting point: no ExampleFolder is alive, so the provider must point
        // to a place that does not exist.
        QVERIFY(!QFileInfo(ExampleProjectProvider::GetExampleProjectDir()).exists());
        Window w;
        // Has to stand before the call that logs. It also turns the message into a demand, since
        // Qt Test fails the test if the announced message does not come.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("could not find the example project directory!")));
        w.window.on_actionExampleProjects_triggered();
        QVERIFY(w.services.calls.isEmpty());
        QVERIFY(w.application().m_fileDialogs.isEmpty());
    }

    // The starter lies in the folder above the executable's and returns
    // at once; without one executable to start it refuses.
    void newInstanceStarter_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("an executable") << QStringList{"/bin/true"} << 0;
        QTest::newRow("no argument") << QStringList{} << 2;
        QTest::newRow("no executable") << QStringList{"/nonexistent/Trevalo"} << 2;
        QTest::newRow("two arguments") << QStringList{"/bin/true", "/bin/true"} << 2;
    }
    // Runs the real script and looks at its exit code: 0 when it was given one program to start, 2
    // for each kind of wrong argument.
    void newInstanceStarter()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const QString script = QStringLiteral(TREVALO_STAGE_DIR) + QStringLiteral("/startNewInstance.sh");
        // Canonical paths resolve the ".." and any links, so the same folder compares equal
        // however it was reached.
        QCOMPARE(QFileInfo(QStringLiteral(TREVALO_STAGE_BIN_DIR) + QStringLiteral("/..")).canonicalFilePath(),
            QFileInfo(script).absoluteDir().canonicalPath());
        QVERIFY(QFileInfo(script).isExecutable());
        QProcess process;
        process.start(script, arguments);
        // The script starts the program and does not wait for it; the long limit is for a slow
        // machine only.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), exitCode);
    }

    void projectSettingsPage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("page");
        QTest::newRow("project settings")
            << "on_actionProjectSettings_triggered" << int(MessageBoxValues::No) << QStringList{} << 0;
        // The same dialog as for the project settings, opened at another page.
        QTest::newRow("air absorption") << "on_actionAirAbsorptionSettings_triggered" << int(MessageBoxValues::No)
                                        << QStringList{} << 5;
        // A new project is followed by the settings, so that it can be named at once; the first
        // page is the one shown.
        QTest::newRow("new names the project")
            << "on_actionNew_triggered" << int(MessageBoxValues::No) << QStringList{"ask|Untitled", "new"} << 0;
        QTest::newRow("new cancelled") << "on_actionNew_triggered" << int(MessageBoxValues::Cancel)
                                       << QStringList{"ask|Untitled"} << -1;
    }
    void projectSettingsPage()
    {
        QFETCH(QString, command);
        QFETCH(int, saveAnswer);
        QFETCH(QStringList, calls);
        QFETCH(int, page);
        Window w;
        w.services.saveAnswer = saveAnswer;
        // Stays -1 if no settings dialog comes, which is what the cancelled row expects.
        int shownPage = -1;
        bool withoutParent = false;
        // The dialog exists only while the command runs, so its page and parent are read here and
        // compared afterwards.
        w.services.onDialog = [&](QDialog* dialog) {
            if (auto* settings = qobject_cast<Trevalo::ProjectSettingsDialog*>(dialog))
            {
                shownPage = settings->currentIndex();
                withoutParent = !settings->parent();
            }
            return int(QDialog::Rejected);
        };
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        QCOMPARE(w.services.calls, calls);
        QCOMPARE(shownPage, page);
        // Where the dialog was shown it had no parent; where it was not, the flag still has its
        // first value, false.
        QCOMPARE(withoutParent, page >= 0);
    }

    // The small button beside the devices page's Velox project field
    // opens the project settings on their Velox tab.
    void devicesPageOpensTheVeloxSettings()
    {
        Window w;
        // The devices page is given the application, so the application has to know the main
        // window for the button to lead there.
        w.application().SetMainWindow(&w.window);
        auto* view = new DevicesView(&w.application(), &w.window);
        view->SetupUi();
        int shownPage = -1;
        w.services.onDialog = [&](QDialog* dialog) {
            if (auto* settings = qobject_cast<Trevalo::ProjectSettingsDialog*>(dialog))
                shownPage = settings->currentIndex();
            return int(QDialog::Rejected);
        };
        // findChild looks the button up by its object name, so renaming it in the form breaks this
        // line and not the compiler.
        auto* button = view->findChild<QAbstractButton*>(QStringLiteral("pbAmplifiersTab_ShowVeloxOptions"));
        QVERIFY(button);
        button->click();
        QCOMPARE(w.services.dialogs, QStringList{QStringLiteral("Trevalo::ProjectSettingsDialog")});
        QCOMPARE(shownPage, int(Trevalo::ProjectSettingsTabVeloxProject));
    }

    // The command line's new project asks nothing before the settings.
    void newProjectWithoutTheQuestion()
    {
        Window w;
        bool settingsShown = false;
        w.services.onDialog = [&](QDialog* dialog) {
            settingsShown = qobject_cast<Trevalo::ProjectSettingsDialog*>(dialog) != nullptr;
            return int(QDialog::Rejected);
        };
        // The question is left out for the command line because no project has been worked on yet;
        // the call list holds "new" and no "ask".
        w.window.NewProject(/*askToSave=*/false);
        QCOMPARE(w.services.calls, QStringList{QStringLiteral("new")});
        QVERIFY(settingsShown);
    }

    // The preferences go to the dialog and, when it is accepted, back.
    void preferencesExchange_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    void preferencesExchange()
    {
        QFETCH(int, answer);
        Window w;
        Preferences* preferences = w.application().GetPreferences();
        // Known values that differ from those the dialog sets below, so the two directions of the
        // exchange cannot be confused.
        preferences->SetCsvSeparator(Trevalo::CsvSeparator(1));
        preferences->SetRightButtonToRotate(false);
        preferences->SetDayMode(true);
        bool shown = false;
        w.services.onDialog = [&](QDialog* dialog) {
            auto* options = qobject_cast<PreferencesDialog*>(dialog);
            if (!options)
                return int(QDialog::Rejected);
            shown = true;
            // The check macros return without a value, which a function returning int does not
            // allow, so they sit in a function of their own.
            [&]() {
                QCOMPARE(int(options->GetCsvSeparator()), 1);
                QVERIFY(!options->RightButtonToRotate());
                QVERIFY(options->IsDayMode());
            }();
            // The fields are changed for both answers; for the cancelled row this shows that
            // changes in the dialog alone do not reach the preferences.
            options->SetCsvSeparator(Trevalo::CsvSeparator(0));
            options->SetRightButtonToRotate(true);
            return answer;
        };
        w.window.on_actionPreferences_triggered();
        QVERIFY(shown);
        const bool accepted = answer == QDialog::Accepted;
        QCOMPARE(int(preferences->GetCsvSeparator()), accepted ? 0 : 1);
        QCOMPARE(preferences->RightButtonToRotate(), accepted);
        // Not touched in the dialog, so it must come back unchanged from either answer.
        QVERIFY(preferences->IsDayMode());
    }

    // General Print prints what belongs to the page shown, where the
    // enabling rules let it.
    void printOfThePage_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("triggered");
        const int none = int(Trevalo::SourceGroupUndefined);
        const int main = int(Trevalo::SourceGroupMainArray);
        const int points = int(Trevalo::SourceGroupPointSource);
        const int sub = int(Trevalo::SourceGroupSubArray);
        // A group exists and is selected here, so the missing print is due to the page and not to
        // an empty project.
        QTest::newRow("home") << 0 << main << true << "";
        QTest::newRow("venue") << 1 << main << true << "";
        QTest::newRow("snapshots") << 7 << main << true << "";
        QTest::newRow("sources, main array") << 2 << main << true << "actionPrintMainArrayDesign";
        QTest::newRow("sources, point sources") << 2 << points << true << "actionPrintPointSource";
        QTest::newRow("sources, SUB array") << 2 << sub << true << "actionPrintSubArrayDesign";
        // With nothing selected the sources page falls back to the SUB array's print, while the
        // rigging plot falls back to its main array print.
        QTest::newRow("sources, nothing selected") << 2 << main << false << "actionPrintSubArrayDesign";
        QTest::newRow("alignment") << 3 << main << true << "actionPrintAlignment";
        QTest::newRow("3D plot") << 4 << main << true << "actionPrint3dPlot";
        QTest::newRow("rigging plot, point sources") << 5 << points << true << "actionPrintRiggingPlotPointSource";
        QTest::newRow("rigging plot, main array") << 5 << main << true << "actionPrintRiggingPlot";
        QTest::newRow("rigging plot, nothing selected") << 5 << main << false << "actionPrintRiggingPlot";
        QTest::newRow("devices") << 6 << main << true << "actionPrintAmplifiersSetup";
        QTest::newRow("parts list") << 8 << main << true << "actionPrintPartsList";
        // Without any group the rules disable Print, and triggering a disabled action does
        // nothing.
        QTest::newRow("an empty project: Print is disabled") << 4 << none << false << "";
    }
    // Sets up a project, page and selection, triggers the general Print and sees which of the
    // special print actions it passed on to.
    void printOfThePage()
    {
        QFETCH(int, view);
        QFETCH(int, group);
        QFETCH(bool, selected);
        QFETCH(QString, triggered);
        Window w;
        if (group != int(Trevalo::SourceGroupUndefined))
            (void)w.manager()->AddSourceGroup(Trevalo::SourceGroupType(group));
        // A group just added is selected by itself, so the rows without a selection have to clear
        // it.
        if (!selected)
            w.manager()->SetSelectedSources({});
        w.application().SetSelectedView(ApplicationExtended_Interface::ViewType(view));
        // The page is set in two places, the application's view and the stack of pages, and the
        // two have to agree for the rules to apply.
        w.window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(view);
        // Selection and page were changed directly, so the enabled states are brought up to date
        // before Print is triggered.
        w.window.UpdateActions();
        // The window's own actions run the print commands, whose dialog is
        // cancelled here.
        QStringList seen;
        for (QAction* action : w.window.findChildren<QAction*>())
        {
            // The prefix fits the general action too; it appears in the list on each run and is
            // taken out below.
            if (action->objectName().startsWith(QLatin1String("actionPrint")))
                connect(action, &QAction::triggered, action, [&seen, action]() { seen << action->objectName(); });
        }
        w.window.findChild<QAction*>(QStringLiteral("actionPrint"))->trigger();
        seen.removeAll(QStringLiteral("actionPrint"));
        QCOMPARE(seen, triggered.isEmpty() ? QStringList() : QStringList{triggered});
        // One print dialog and no more: the print went through the special action and was then
        // cancelled by the default answer.
        QCOMPARE(w.services.dialogs, triggered.isEmpty() ? QStringList() : QStringList{QStringLiteral("QPrintDialog")});
    }

    // The part list printed to a PDF file, read back by poppler's tools;
    // a cancelled print dialog draws nothing.
    void printToPdf_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("printed") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    void printToPdf()
    {
        QFETCH(int, answer);
        Window w;
        auto* view = new PartListView(&w.application(), &w.window);
        view->SetupUi();
        const QString pdf = w.path(QStringLiteral("parts.pdf"));
        int orientation = -1;
        // Does what a user would do in the print dialog: sends the output to a PDF file. The
        // orientation is read first, since the window sets it before showing the dialog.
        w.services.onDialog = [&](QDialog* dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(dialog))
            {
                orientation = int(print->printer()->pageLayout().orientation());
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
            }
            return answer;
        };
        w.window.on_actionPrintPartsListTotal_triggered();
        QCOMPARE(w.services.dialogs, QStringList{QStringLiteral("QPrintDialog")});
        QCOMPARE(orientation, int(QPageLayout::Landscape));
        if (answer != QDialog::Accepted)
        {
            // The file name was set on the printer in this row too, so a file would show that
            // something was drawn in spite of the cancelled dialog.
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        TestSupport::PrintoutReader printout(pdf);
        const QString infoText = printout.Info();
        const int pages = printout.Pages();
        const QString text = printout.Text();
        // The reader keeps its error instead of returning it, so one check after the three calls
        // covers them all.
        QVERIFY2(printout.Error().isEmpty(), qPrintable(printout.Error()));
        QCOMPARE(pages, 1);
        // The tools do not all word this alike. A4 is 595 by 842 points, so a page written as "842
        // x 595" lies on its side.
        QVERIFY2(infoText.contains(QLatin1String("landscape")) || infoText.contains(QLatin1String("x 595")),
            qPrintable(infoText));
        QVERIFY2(text.contains(QLatin1String("01 / 01 Parts list - Total")), qPrintable(text));
    }

    // The part list's option menu holds the window's own actions; one that
    // is disabled does nothing when triggered.
    void partListMenuHoldsTheWindowsActions()
    {
        Window w;
        auto* view = new PartListView(&w.application(), &w.window);
        view->SetupUi();
        auto* menu = view->findChild<QMenu*>(QStringLiteral("menuPartListOptions"));
        QVERIFY(menu);
        QList<QAction*> entries;
        for (QAction* action : menu->actions())
        {
            // Separators are actions as well and would disturb the comparison.
            if (!action->isSeparator())
                entries << action;
        }
        // Pointers are compared, not texts: the menu must hold the window's own actions, so that
        // disabling one acts on the menu bar and on this menu together.
        QCOMPARE(entries,
            (QList<QAction*>{w.window.GetActionExportPartsListSummaryCsv(),
                w.window.GetActionExportPartsListDetailedCsv(), w.window.GetActionPrintPartsListTotal(),
                w.window.GetActionPrintPartsList(), w.window.GetActionPrintPreviewPartsListTotal(),
                w.window.GetActionPrintPreviewPartsList()}));
        for (QAction* action : entries)
        {
            // trigger() on a disabled action does nothing, so no dialog may have been asked for
            // below.
            action->setEnabled(false);
            action->trigger();
        }
        QCOMPARE(w.services.dialogs, QStringList());
        QCOMPARE(w.application().m_fileDialogs, QStringList());
    }

    // Ctrl+Tab that a control of the venue page leaves to its page walks
    // one page on, not two.
    void ctrlTabFromTheVenuePageWalksOnePage()
    {
        Window w;
        auto* pages = w.window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        auto* venue = w.window.findChild<QWidget*>(QStringLiteral("VenueTab"));
        QVERIFY(pages && venue);
        pages->setCurrentWidget(venue);
        // A plain widget ignores the key, which then climbs to the venue page and, if that leaves
        // it too, to the window.
        auto* control = new QWidget(venue);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        // sendEvent delivers at once, so the event may live on the stack, and the page has changed
        // by the next line.
        QApplication::sendEvent(control, &key);
        // Two pages on would mean that the page and the window had both acted on the same key.
        QCOMPARE(pages->currentIndex(), pages->indexOf(venue) + 1);
    }

    void printPreview_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("orientation");
        QTest::newRow("summarized part list in portrait")
            << "on_actionPrintPreviewPartsListTotal_triggered" << int(QPageLayout::Portrait);
        QTest::newRow("detailed part list in landscape")
            << "on_actionPrintPreviewPartsList_triggered" << int(QPageLayout::Landscape);
        QTest::newRow("SUB array in portrait")
            << "on_actionPrintPreviewSubArrayDesign_triggered" << int(QPageLayout::Portrait);
        QTest::newRow("devices in landscape")
            << "on_actionPrintPreviewAmplifiersSetup_triggered" << int(QPageLayout::Landscape);
    }
    // The preview is looked at while the command runs and then rejected, so its position, size and
    // orientation are those set before it is shown.
    void printPreview()
    {
        QFETCH(QString, command);
        QFETCH(int, orientation);
        Window w;
        // The parts list commands draw through this view; the other rows run with it present but
        // do not need it.
        auto* view = new PartListView(&w.application(), &w.window);
        view->SetupUi();
        QRect geometry;
        int shownOrientation = -1;
        w.services.onDialog = [&](QDialog* dialog) {
            if (auto* preview = dynamic_cast<PrintPreviewDialog*>(dialog))
            {
                geometry = preview->geometry();
                shownOrientation = int(preview->printer()->pageLayout().orientation());
            }
            return int(QDialog::Rejected);
        };
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        QCOMPARE(w.services.dialogs.size(), 1);
        // The same place and size for each kind of preview: its corner at 100, 100 and 800 by 600
        // large.
        QCOMPARE(geometry, QRect(100, 100, 800, 600));
        QCOMPARE(shownOrientation, orientation);
    }

    // The preview's pages come from the view's drawing.
    void printPreviewPaintsThePages()
    {
        Window w;
        auto* view = new PartListView(&w.application(), &w.window);
        view->SetupUi();
        const QString pdf = w.path(QStringLiteral("preview.pdf"));
        w.services.onDialog = [&](QDialog* dialog) {
            if (auto* preview = dynamic_cast<PrintPreviewDialog*>(dialog))
            {
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(pdf);
                // The dialog is not shown, so it does not ask for its pages itself. The signal is
                // sent by hand after the printer was turned to a PDF file.
                emit preview->paintRequested(preview->printer());
            }
            return int(QDialog::Rejected);
        };
        w.window.on_actionPrintPreviewPartsList_triggered();
        // Tells a drawing that did not happen from one with the wrong text, which is checked next.
        QVERIFY(QFileInfo(pdf).size() > 0);
        TestSupport::PrintoutReader printout(pdf);
        const QString text = printout.Text();
        QVERIFY2(printout.Error().isEmpty(), qPrintable(printout.Error()));
        QVERIFY2(text.contains(QLatin1String("01 / 01 Parts list")), qPrintable(text));
    }

    void csvOfTheDevicesView_data()
    {
        // The columns are the name typed, the content of an older file, the size limit in bytes
        // with -1 for none, and the text of the failure box.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("box");
        QTest::newRow("written") << "patch" << QByteArray() << -1 << "";
        QTest::newRow("an older file replaced") << "patch" << QByteArray("older patch\n") << -1 << "";
        QTest::newRow("cannot be created")
            << "missing/patch" << QByteArray() << -1
            << "Failed to create the file '<dir>/missing/patch.csv':\nNo such file or directory";
        // Writes beyond 16 bytes fail as on a full disk.
        QTest::newRow("cut short: the older file stays as it was")
            << "patch" << QByteArray("older patch\n") << 16
            << "Failed to write the file '<dir>/patch.csv':\nOnly part of the text could be written.";
    }
    // Uses the command twice: first without an answer to see the proposal, then with one to write.
    // In the last row the write is cut off, and the older file must not suffer.
    void csvOfTheDevicesView()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, before);
        QFETCH(int, sizeLimit);
        QFETCH(QString, box);
        Window w;
        XglcSeries series;
        QSharedPointer<MainArrayController> array(new MainArrayController(
            &w.application(), w.fixture.project.GetProjectServiceProvider(), /*isMainArray=*/true));
        array->SetName(QStringLiteral("Main"));
        array->SetLoudspeakerSeries(&series);
        w.manager()->AddSourceGroup(array);
        auto* view = new DevicesView(&w.application(), &w.window);
        view->SetupUi();
        w.window.on_actionExportCsvPatch_triggered();
        QCOMPARE(w.lastDialog(),
            QStringLiteral("Export to CSV (Semicolon delimited)|%1/_Patch.csv")
                .arg(w.application().GetPreferences()->GetDefaultPath()));
        // Forgets the first dialog, so that the list holds only what the second run adds.
        w.application().m_fileDialogs.clear();
        const QString file = w.path(chosen + QStringLiteral(".csv"));
        if (!before.isEmpty())
            QVERIFY(WriteText(file, before));
        w.answerFile(w.path(chosen));
        {
            // Lives for this block only. The reading, comparing and logging that follow must not
            // run under the limit.
            const FileSizeLimit limit(sizeLimit);
            w.window.on_actionExportCsvPatch_triggered();
        }
        box.replace(QLatin1String("<dir>"), w.folder.path());
        QCOMPARE(w.application().m_messageBoxes, box.isEmpty() ? QStringList() : QStringList{box});
        // The file is there after a success, and also after a failure if there was an older one.
        QCOMPARE(QFile::exists(file), box.isEmpty() || !before.isEmpty());
        // The text starts with the group's name and the separator, so the table was written with
        // the semicolon that the title promised.
        if (box.isEmpty())
            QVERIFY(ReadAll(file).startsWith("Main;"));
        else if (!before.isEmpty())
            QCOMPARE(ReadAll(file), before);
        // No temporary file is left beside it.
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("patch.csv.*")}, QDir::Files),
            QStringList());
        // The folder is remembered whether or not the file was written (the
        // settings file could not grow either under the size limit).
        if (sizeLimit < 0)
            QCOMPARE(QSettings().value(QStringLiteral("recentCsvExportPatchDirectory")).toString(),
                QFileInfo(w.path(chosen)).absolutePath());
    }

    // The exports' last step on a device that takes no write: opened
    // directly, never as a link an export could replace.
    void csvToAFullDiskIsReported()
    {
        Window w;
        // This device can be opened, but each write to it fails with "No space left on device",
        // just as on a full disk.
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        // The file is passed open, so this covers only the last step, the writing. A failure may
        // show up as late as the flush, and it still has to be returned and reported.
        const bool written = w.window.WriteCsvFile(
            full, full.fileName(), [](QTextStream& stream) { stream << QString(100000, QLatin1Char('x')); });
        QVERIFY(!written);
        QCOMPARE(w.application().m_messageBoxes,
            QStringList{QStringLiteral("Failed to write the file '/dev/full':\nNo space left on device")});
    }

    // The venue-database window is made once, on its first use, and only
    // once the service agreement is accepted.
    void venueDatabaseWindow()
    {
        Window w;
        w.services.venueDatabaseAccepted = false;
        // Neither made nor shown: the agreement is looked at before the window is created.
        w.window.on_actionImportVenueFromVenueDatabase_triggered();
        QVERIFY(w.window.findChildren<kelvon::Ui::VenueDatabase::VenueDbDialog*>().isEmpty());
        w.services.venueDatabaseAccepted = true;
        w.window.on_actionImportVenueFromVenueDatabase_triggered();
        // The second call has to find the window made by the first; the count below would be 2
        // otherwise.
        w.window.on_actionImportVenueFromVenueDatabase_triggered();
        const auto windows = w.window.findChildren<kelvon::Ui::VenueDatabase::VenueDbDialog*>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->objectName(), QStringLiteral("VenueDbDialog"));
        QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Venue Database"));
        QVERIFY(windows.first()->isVisible());
        // A download is imported without remembering its folder; help goes
        // to the venue database's page, once per request.
        emit windows.first()->ImportVenueFromTempFileRequest(w.path(QStringLiteral("download.kvjxv")));
        emit windows.first()->HelpRequested();
        // One entry per signal: a connection made anew with each use would list the calls twice.
        QCOMPARE(w.services.calls,
            QStringList({QStringLiteral("import venue|%1|0").arg(w.path(QStringLiteral("download.kvjxv"))),
                QStringLiteral("help|/Q6620_VenuePage_Editor_AllElements_VenueDatabase.htm")}));
        windows.first()->hide();
    }

    // The venue page's "Venue" menu holds the main window's venue commands,
    // in their order, and its database entry opens the window.
    void venueDatabaseFromTheVenuePage()
    {
        Window w;
        w.window.InitializeWith(nullptr);
        QAction* entry = nullptr;
        // The page has several menus. The right one is known by the database action in it, and
        // names starts afresh for each menu, so it holds that menu's entries alone.
        for (const QMenu* menu : w.window.findChild<VenueView*>()->findChildren<QMenu*>())
        {
            QStringList names;
            for (QAction* action : menu->actions())
            {
                if (!action->isSeparator())
                    names << action->objectName();
                if (action->objectName() == QLatin1String("actionImportVenueFromVenueDatabase"))
                    entry = action;
            }
            // Checked right after the menu that held the entry, while names still belongs to it.
            if (entry)
            {
                QCOMPARE(names,
                    QStringList({QStringLiteral("actionExportVenueToFile"), QStringLiteral("actionImportVenueFromFile"),
                        QStringLiteral("actionImportVenueFromVenueDatabase")}));
                break;
            }
        }
        QVERIFY(entry);
        entry->trigger();
        const auto windows = w.window.findChildren<kelvon::Ui::VenueDatabase::VenueDbDialog*>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        windows.first()->hide();
    }

    // Rename starts editing in the dock of the page shown; pages without
    // the dock do nothing.
    void renameInTheDockOfThePage_data()
    {
        // Pages 2, 3, 4 and 6 have the dock of source groups; the others must take the command
        // without an effect.
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("editing");
        QTest::newRow("sources") << 2 << true;
        QTest::newRow("alignment") << 3 << true;
        QTest::newRow("3D plot") << 4 << true;
        QTest::newRow("devices") << 6 << true;
        QTest::newRow("venue") << 1 << false;
        QTest::newRow("rigging plot") << 5 << false;
        QTest::newRow("snapshots") << 7 << false;
        QTest::newRow("parts list") << 8 << false;
    }
    void renameInTheDockOfThePage()
    {
        QFETCH(int, view);
        QFETCH(bool, editing);
        Window w;
        // Placed inside the central widget by hand, which is where the window is to find the dock.
        auto* dock = new SourceGroupsDockWidget(&w.application(), w.window.centralWidget(), DockWidget::StyleType(0));
        w.window.centralWidget()->layout()->addWidget(dock);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.application().SetSelectedView(ApplicationExtended_Interface::ViewType(view));
        // Adding a group goes on to renaming it, so this one command leads to the editor that is
        // looked for below.
        w.window.on_actionAddArray_triggered();
        auto* table = dock->GetSourceTable();
        QVERIFY(table);
        // The group is added on each page; only the editing depends on the dock.
        QCOMPARE(table->model()->rowCount(), 1);
        // The name's editor, once open, is the widget of the name cell.
        QCOMPARE(table->indexWidget(table->model()->index(0, 2)) != nullptr, editing);
    }

    void duplicatePutsTheCopyAfterTheOriginal()
    {
        Window w;
        QStringList names;
        for (int i = 0; i < 5; ++i)
            names << w.manager()->AddSourceGroup(Trevalo::SourceGroupPointSource)->GetName();
        const QList<QSharedPointer<SourceGroup_Abstract>> before =
            w.manager()->GetSourceGroups(true, true, false, true);
        QCOMPARE(before.size(), 5);
        // The third of five, so a copy put at the end or at the front would be noticed.
        w.manager()->SetSelectedSources({before.at(2)});
        w.window.on_actionDuplicateSource_triggered();
        const QList<QSharedPointer<SourceGroup_Abstract>> after = w.manager()->GetSourceGroups(true, true, false, true);
        QCOMPARE(after.size(), 6);
        // The original keeps index 2, the copy takes 3, and the group that was at 3 moves to 4.
        QCOMPARE(after.at(2), before.at(2));
        QVERIFY(after.at(3) != before.at(3));
        QCOMPARE(after.at(4), before.at(3));
    }

    void duplicateWithoutSelectionDoesNothing()
    {
        Window w;
        (void)w.manager()->AddSourceGroup(Trevalo::SourceGroupPointSource);
        // The group just added would be selected, so the selection is cleared for the command to
        // find nothing.
        w.manager()->SetSelectedSources({});
        w.window.on_actionDuplicateSource_triggered();
        QCOMPARE(w.manager()->GetSourceGroups(true, true, false, true).size(), 1);
    }

    void addSourceGroupAddsOfTheType_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("type");
        QTest::newRow("main array") << "on_actionAddArray_triggered" << int(Trevalo::SourceGroupMainArray);
        QTest::newRow("point sources") << "on_actionAddPointSources_triggered" << int(Trevalo::SourceGroupPointSource);
        QTest::newRow("SUB array") << "on_actionAddSubArray_triggered" << int(Trevalo::SourceGroupSubArray);
        QTest::newRow("amplifier group") << "on_actionAddAdditionalAmplifierGroup_triggered"
                                         << int(Trevalo::SourceGroupAdditionalAmplifier);
    }
    void addSourceGroupAddsOfTheType()
    {
        QFETCH(QString, command);
        QFETCH(int, type);
        Window w;
        QVERIFY(QMetaObject::invokeMethod(&w.window, command.toLatin1().constData()));
        // The command selects what it adds, so the selection is enough to find the new group.
        const QSharedPointer<SourceGroup_Abstract> selected = w.manager()->GetSelectedSource();
        QVERIFY(selected);
        QCOMPARE(int(selected->GetType()), type);
    }

    // The window hands the manager devices named after their type; the
    // manager keeps network names unique.
    void addedDevicesAreNamedAfterTheirType()
    {
        Window w;
        w.window.on_actionAddMatrixon_triggered();
        // A second device of the same kind: the count by type must still be 2, however the manager
        // tells their network names apart.
        w.window.on_actionAddMatrixon_triggered();
        w.window.on_actionAddBridgeon_triggered();
        AudioNetworkDevicesManager* devices = w.fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        QCOMPARE(devices->GetAudioNetworkDeviceCount(QStringLiteral("Matrixon")), 2);
        QCOMPARE(devices->GetAudioNetworkDeviceCount(QStringLiteral("Bridgeon")), 1);
    }

    void splitAndSplayWithoutAMainArrayDoNothing()
    {
        Window w;
        // A group is there and selected, but it is a SUB array; the commands must look at the type
        // and not just at whether something is selected.
        const QSharedPointer<SourceGroup_Abstract> sub = w.manager()->AddSourceGroup(Trevalo::SourceGroupSubArray);
        w.manager()->SetSelectedSources({sub});
        w.window.on_actionSplitArray_triggered();
        w.window.on_actionAutoSplay_triggered();
        QCOMPARE(w.manager()->GetSourceGroups(true, true, false, true).size(), 1);
        // Nothing is reported either: with the wrong kind of group the commands simply end.
        QVERIFY(w.application().m_messageBoxes.isEmpty());
    }

    // A close asked in a turn of a command's long work (the window's close
    // while an open reads) waits for the open to end and leaves the window
    // and its children, the command's services among them, to the command:
    // they go once the event loop has ended, not under the open still
    // running.
    void aCloseDuringAnOpenLeavesTheWindowToTheOpen()
    {
        TestSupport::ProjectFixture fixture;
        QTemporaryDir folder;
        RecordingServices services;
        // Made on the heap and watched through a guarded pointer, since the test has to notice if
        // the window is deleted too early. The Window struct holds it as a member and could not
        // show that.
        QPointer<MainWindow> window = new MainWindow(&fixture.application);
        // Deletes the window however the test ends, early returns included. If it is gone already,
        // the pointer is null and the delete does nothing. Declared after the services and the
        // fixture, it runs before they are destroyed.
        const auto release = qScopeGuard([&window] { delete window.data(); });
        window->SetCommandServices(&services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        fixture.application.m_fileAnswers << QStringList{folder.filePath(QStringLiteral("far.kvjxv"))};
        bool shownAfterTheClose = true;
        bool keptThroughTheTurns = false;
        // Runs inside the open. The close is posted and not called, so it arrives in one of the
        // turns below, as a click would.
        services.duringLoad = [&window, &shownAfterTheClose, &keptThroughTheTurns] {
            QTimer::singleShot(0, window.data(), [&window] { window->close(); });
            // The read's turns, the first of which takes the close.
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            // The results are only noted here, for a check inside this function would leave it
            // alone and not the test. The pointer is tested first, in case the window is gone.
            shownAfterTheClose = window && window->isVisible();
            keptThroughTheTurns = !window.isNull();
        };
        // From the event loop, as the menu's command runs.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&window, &loop] {
            window->on_actionOpen_triggered();
            // Leaves the loop after the open has returned, so the checks below run with the
            // command finished.
            loop.quit();
        });
        loop.exec();
        // The open was carried through once, neither broken off nor repeated by the close.
        QCOMPARE(services.calls.filter(QStringLiteral("load|")).size(), 1);
        QVERIFY2(shownAfterTheClose, "the window closed under the open");
        QVERIFY2(keptThroughTheTurns, "the window was deleted under the open");
        QVERIFY(window);
        // With the command over, the postponed close is carried out.
        QTRY_VERIFY(!window->isVisible());
        QCoreApplication::processEvents();
        // Closed, but not deleted: the window belongs to the one who made it.
        QVERIFY(window);
    }

    void validateProject_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("a valid project") << true;
        QTest::newRow("findings") << false;
    }
    // Built by hand, as the Window struct brings a project of its own and this one needs the
    // project with prepared findings.
    void validateProject()
    {
        QFETCH(bool, valid);
        TestSupport::FakeApplication application;
        FindingsProject project(&application);
        // The application has to know the project before the managers are set up and the window is
        // built on top of both.
        application.SetProject(&project);
        project.SetupManagers();
        if (!valid)
            project.findings = {Trevalo::ReturnData(Trevalo::ReturnValidationFindings, QStringLiteral("finding"))};
        MainWindow window(&application);
        window.on_actionValidateProject_triggered();
        QCOMPARE(application.m_messageBoxTitles, QStringList{QStringLiteral("Trevalo - Validation")});
        QCOMPARE(application.m_messageBoxes,
            QStringList{
                valid ? QStringLiteral("Validation completed successfully.") : QStringLiteral("Validation failed!")});
        // The icon follows the result as the text does, so findings do not appear as mere
        // information.
        QCOMPARE(application.m_messageBoxIcons,
            QList<int>{valid ? int(MessageBoxValues::Information) : int(MessageBoxValues::Critical)});
        // The findings themselves go to the application, while the box tells only that there are
        // some.
        QCOMPARE(application.m_validationFindings.size(), valid ? 0 : 1);
        QCOMPARE(application.m_progressValues.first(), 0);
        // The progress started at 0 and has to be closed after a failed validation as well.
        QVERIFY(!application.m_progressVisible);
    }
};

// Makes a full QApplication, which widgets require; for the native close requests the tests also
// need an X display.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
