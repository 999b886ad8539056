// The application object's questions as a user meets them: started
// without the non-interactive mode (the licence agreement accepted in the
// settings beforehand), each question answered by a click.

#include "ExampleProjectCopies.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/RecentProjectsButtonTrevalo.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Utility/Controller/FileSystemWatcher.h"
#include "kvGui/SplashScreen.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using TestSupport::CopyOfExampleProject;

namespace
{
// Clicks the buttons with these texts on the next modal boxes, one per box,
// once each shows; the titles of the boxes go to seen.
void ClickOnNextBoxes(QStringList texts, QStringList* seen)
{
    if (texts.isEmpty())
        return;
    QTimer::singleShot(100, [texts, seen]() mutable {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
        {
            ClickOnNextBoxes(texts, seen);
            return;
        }
        seen->append(box->windowTitle());
        QAbstractButton* chosen = nullptr;
        const QString text = texts.takeFirst();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        {
            if (button->text().remove(QLatin1Char('&')) == text)
                chosen = button;
        }
        // The next box is waited for before this one closes.
        ClickOnNextBoxes(texts, seen);
        if (chosen)
            chosen->click();
    });
}

void ClickOnNextBox(const QString& text, QStringList* seen)
{
    ClickOnNextBoxes({text}, seen);
}
} // namespace

class TestApplicationDialogs : public QObject
{
    Q_OBJECT

public:
    explicit TestApplicationDialogs(Application& application) : m_application(application) {}

private:
    Application& m_application;

private slots:
    void startedWithoutTheNonInteractiveMode()
    {
        QVERIFY(m_application.IsAppInitOk());
        QVERIFY(!m_application.GetCommandLineManager()->IsCIActive());
    }

    // A start with a display and a user shows the splash screen, and it is
    // gone once the main window shows.
    void splashScreenEndsWithTheMainWindow()
    {
        const QStringList steps = m_application.GetStartupSteps();
        QVERIFY(steps.contains(QStringLiteral("splash screen")));
        QVERIFY(steps.indexOf(QStringLiteral("splash screen")) < steps.indexOf(QStringLiteral("main window")));
        QCOMPARE(m_application.GetSplashScreen(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<kelvon::Gui::SplashScreen*>(window));
        QVERIFY(m_application.GetMainWindow()->isVisible());
        // The artwork it shows is compiled in.
        QVERIFY(!QPixmap(
            QStringLiteral("://kelvon/splashScreen/Resources/splashScreen/kelvonSplashScreenTrevaloArtwork.png"))
                     .isNull());
    }

    // The main window shows the home view with a button per recent
    // project; TREVALO_SCREENSHOT names a PNG file to look at it.
    void mainWindowShowsTheHomeView()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("home.kvpr"));
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        auto* home = window->findChild<HomeView*>();
        QVERIFY(home);
        QCOMPARE(window->centralWidget(), home);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<RecentProjectsButtonTrevalo*> buttons = home->GetRecentProjectButtons();
        QCOMPARE(buttons.size(), HomeView::RecentProjectButtonCount);
        QVERIFY(buttons.first()->isVisible());
        // The comments section shows the project that was read, not a fresh
        // project's date.
        auto* comments = window->findChild<QTextEdit*>();
        QVERIFY(comments);
        QCOMPARE(comments->toPlainText(), m_application.GetProject()->GetComments());
        QVERIFY(!comments->toPlainText().isEmpty());
        const QImage image = window->grab().toImage();
        QVERIFY(!image.isNull());
        const QString screenshot = qEnvironmentVariable("TREVALO_SCREENSHOT");
        if (!screenshot.isEmpty())
            QVERIFY(image.save(screenshot));
    }

    // A help request reaches the help content manager, configured with the
    // manual: without a viewer program beside this executable it says so.
    void helpRequestWithoutAViewerSaysSo()
    {
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer")));
        QStringList seen;
        ClickOnNextBox(QStringLiteral("OK"), &seen);
        m_application.OnHelpRequested(QStringLiteral("/index.htm"));
        QCOMPARE(seen, QStringList{QStringLiteral("Help viewer")});
    }

    void changeQuestionOffersAWayOut()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("changed.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QVERIFY(watcher);
        QStringList seen;
        ClickOnNextBox(QStringLiteral("Close"), &seen);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges(0x2004));
        QCOMPARE(seen, QStringList{QStringLiteral("Project file has been changed")});
        // Closed without saving: an untitled project, the file as it was.
        QCOMPARE(m_application.GetCurrentFile(), QString());
        QVERIFY(m_application.IsForcedSaveAs());
    }

    void validationWalk_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("result");
        const QString audio = QStringLiteral("Audio network validation");
        const QString validation = QStringLiteral("Validation");
        QTest::newRow("no findings, no box") << QList<int>{} << QStringList{} << QStringList{} << 0;
        QTest::newRow("two audio-network findings acknowledged")
            << QList<int>{-15, -15} << QStringList{"OK", "OK"} << QStringList{audio, audio} << 0;
        QTest::newRow("an audio-network finding cancelled")
            << QList<int>{-15, -15} << QStringList{"Cancel"} << QStringList{audio} << -3;
        QTest::newRow("ignored, then the last one cancelled")
            << QList<int>{-5, -4} << QStringList{"Ignore", "Cancel"} << QStringList{validation, validation} << -3;
        QTest::newRow("a warning shows its message")
            << QList<int>{1} << QStringList{"Cancel"} << QStringList{validation} << -3;
    }

    void validationWalk()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, titles);
        QFETCH(int, result);
        QList<Trevalo::ReturnData> findings;
        for (int code : codes)
            findings.append(Trevalo::ReturnData(code, QStringLiteral("finding %1").arg(code)));
        QStringList seen;
        ClickOnNextBoxes(clicks, &seen);
        const Trevalo::ReturnData answer = m_application.ShowValidationError(findings, /*offerRepair=*/false);
        QCOMPARE(answer.code, result);
        QVERIFY(answer.message.isEmpty());
        QCOMPARE(seen, titles);
    }

    void deletedFileIsWrittenAgainOnlyWhenAsked()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("vanished.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(QFile::remove(path));
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QStringList seen;
        ClickOnNextBox(QStringLiteral("Save"), &seen);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::Removed);
        QCOMPARE(seen, QStringList{QStringLiteral("Project file is missing")});
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!m_application.GetChanged());
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Accepted before the start-up asks.
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvon GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Trevalo V10"));
    QSettings().setValue(QStringLiteral("EULA/EulaAccepted"), true);
    int applicationArgumentCount = 1;
    // The staged series, which the example projects are built with.
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    Application application(applicationArgumentCount, argv);
    TestApplicationDialogs test(application);
    return QTest::qExec(&test, arguments);
}

#include "tst_applicationdialogs.moc"
