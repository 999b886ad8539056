// The application object's questions as a user meets them: started
// without the non-interactive mode (the licence agreement accepted in the
// settings beforehand), each question answered by a click.

#include "../support/FocusWalk.h"
#include "../support/LoopbackHttpServer.h"
#include "../support/ReviewPictures.h"
#include "../support/ScopedDatabase.h"
#include "../support/UpdateDocument.h"
#include "ApplicationTestMain.h"
#include "ExampleProjectCopies.h"
#include "RemoteIdClash.h"

#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/AgreementDialog.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/RecentProjectsButtonTrevalo.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Utility/Controller/FileSystemWatcher.h"
#include "kvGui/SplashScreen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVersionNumber>
#include <QtTest>

#include <cstdio>
#include <functional>

using TestSupport::CopyOfExampleProject;

namespace
{
// Clicks the buttons with these texts on the next modal boxes, one per box,
// once each shows; the titles of the boxes go to seen, and, when asked, the
// sorted texts of each box's visible buttons, joined by "|", to buttons;
// onShow, when given, runs as each box shows, before it is answered.
void ClickOnNextBoxes(
    QStringList texts, QStringList* seen, QStringList* buttons = nullptr, const std::function<void()>& onShow = {})
{
    if (texts.isEmpty())
        return;
    QTimer::singleShot(100, [texts, seen, buttons, onShow]() mutable {
        QWidget* box = QApplication::activeModalWidget();
        // The progress dialog of a repair is no box to answer.
        if (!box || box->inherits("AppProgressDialog"))
        {
            ClickOnNextBoxes(texts, seen, buttons, onShow);
            return;
        }
        if (onShow)
            onShow();
        seen->append(box->windowTitle());
        QAbstractButton* chosen = nullptr;
        const QString text = texts.takeFirst();
        QStringList shown;
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        {
            const QString caption = button->text().remove(QLatin1Char('&'));
            if (button->isVisible() && !caption.isEmpty())
                shown << caption;
            if (caption == text)
                chosen = button;
        }
        shown.sort();
        if (buttons)
            buttons->append(shown.join(QLatin1Char('|')));
        // The next box is waited for before this one closes.
        ClickOnNextBoxes(texts, seen, buttons, onShow);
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
    // project; its picture is kept for review.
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
        auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        QCOMPARE(pages->currentWidget(), home);
        QCOMPARE(pages->count(), 9);
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<RecentProjectsButtonTrevalo*> buttons = home->GetRecentProjectButtons();
        QCOMPARE(buttons.size(), HomeView::RecentProjectButtonCount);
        QVERIFY(buttons.first()->isVisible());
        // The comments section shows the project that was read, not a fresh
        // project's date.
        auto* comments = home->findChild<QTextEdit*>();
        QVERIFY(comments);
        QCOMPARE(comments->toPlainText(), m_application.GetProject()->GetComments());
        QVERIFY(!comments->toPlainText().isEmpty());
        const QImage image = window->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(TestSupport::ReviewPicture(QStringLiteral("home-after-open.png"))));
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
        QTest::addColumn<bool>("offerRepair");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("result");
        const QString audio = QStringLiteral("Audio network validation");
        const QString validation = QStringLiteral("Validation");
        const bool repair = true;
        QTest::newRow("no findings, no box")
            << QList<int>{} << repair << QStringList{} << QStringList{} << QStringList{} << 0;
        QTest::newRow("two audio-network findings acknowledged")
            << QList<int>{-15, -15} << repair << QStringList{"OK", "OK"} << QStringList{audio, audio}
            << QStringList{"Cancel|OK", "OK"} << 0;
        QTest::newRow("an audio-network finding cancelled") << QList<int>{-15, -15} << repair << QStringList{"Cancel"}
                                                            << QStringList{audio} << QStringList{"Cancel|OK"} << -3;
        QTest::newRow("ignored, then the last one cancelled")
            << QList<int>{-5, -4} << !repair << QStringList{"Ignore", "Cancel"} << QStringList{validation, validation}
            << QStringList{"Cancel|Ignore", "Cancel"} << -3;
        QTest::newRow("the last finding offers Cancel and its repair")
            << QList<int>{-14, -4} << repair << QStringList{"Ignore", "Cancel"} << QStringList{validation, validation}
            << QStringList{"Apply IDs and save|Cancel|Ignore", "Apply IDs and save|Cancel"} << -3;
        QTest::newRow("unlinkable cabinets offer linking")
            << QList<int>{-5} << repair << QStringList{"Cancel"} << QStringList{validation}
            << QStringList{"Cancel|Link all cabinets, apply IDs and save"} << -3;
        QTest::newRow("a finding without a repair of its own")
            << QList<int>{-2} << repair << QStringList{"Cancel"} << QStringList{validation} << QStringList{"Cancel"}
            << -3;
        QTest::newRow("a warning shows its message") << QList<int>{1} << !repair << QStringList{"Cancel"}
                                                     << QStringList{validation} << QStringList{"Cancel"} << -3;
    }

    void validationWalk()
    {
        QFETCH(QList<int>, codes);
        QFETCH(bool, offerRepair);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, buttons);
        QFETCH(int, result);
        QList<Trevalo::ReturnData> findings;
        for (int code : codes)
            findings.append(Trevalo::ReturnData(code, QStringLiteral("finding %1").arg(code)));
        QStringList seen;
        QStringList seenButtons;
        ClickOnNextBoxes(clicks, &seen, &seenButtons);
        const Trevalo::ReturnData answer = m_application.ShowValidationError(findings, offerRepair);
        QCOMPARE(answer.code, result);
        QVERIFY(answer.message.isEmpty());
        QCOMPARE(seen, titles);
        QCOMPARE(seenButtons, buttons);
    }

    // A repair button configures the devices (after linking the cabinets
    // for unlinkable ones) and ends the report with 0 at once: the finding
    // it repaired is gone from the project's validation, and the findings
    // after it are never shown.
    void validationRepairButtons_data()
    {
        QTest::addColumn<QString>("repair");
        QTest::addColumn<int>("code");
        QTest::newRow("apply IDs") << "Apply IDs and save" << int(Trevalo::ReturnIdsNotConfigured);
        QTest::newRow("link cabinets and apply IDs")
            << "Link all cabinets, apply IDs and save" << int(Trevalo::ReturnCabinetsNotLinkable);
    }

    void validationRepairButtons()
    {
        QFETCH(QString, repair);
        QFETCH(int, code);
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("repair.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        Project_Interface* project = m_application.GetProject();
        const QString clash = TestSupport::PutTwoAmplifiersOnOneId(project);
        QVERIFY(!clash.isEmpty());
        QVERIFY(TestSupport::RemoteIdFindings(project, clash) > 0);
        // The example's cabinets are not linked; the linking repair links
        // those that can share a channel.
        const QList<QSharedPointer<SourceGroup_Abstract>> groups =
            project->GetSourceGroupsManager()->GetSourceGroups(true, true, false, true);
        const auto linkedCabinets = [&groups]() {
            int linked = 0;
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
                for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, true))
                    linked += cabinet && cabinet->IsLinked() ? 1 : 0;
            return linked;
        };
        QCOMPARE(linkedCabinets(), 0);

        const QList<Trevalo::ReturnData> findings = {
            Trevalo::ReturnData(Trevalo::ReturnInvalidRemoteId, QStringLiteral("first")),
            Trevalo::ReturnData(code, QStringLiteral("second")),
            Trevalo::ReturnData(Trevalo::ReturnIdsNotConfigured, QStringLiteral("third"))};
        QStringList seen;
        ClickOnNextBoxes({QStringLiteral("Ignore"), repair}, &seen);
        const Trevalo::ReturnData answer = m_application.ShowValidationError(findings, /*offerRepair=*/true);
        QCOMPARE(answer.code, 0);
        QCOMPARE(seen, (QStringList{QStringLiteral("Validation"), QStringLiteral("Validation")}));
        const bool linking = code == Trevalo::ReturnCabinetsNotLinkable;
        QCOMPARE(linkedCabinets() > 0, linking);
        QCOMPARE(TestSupport::RemoteIdFindings(project, QString()), 0);
        m_application.SetChanged(false);
        m_application.CloseProject();
    }

    // Tab walks the focus through the agreement dialog's text and buttons,
    // and the frame that tells the focus moves with it, apart from the
    // default button's own mark, by day and by night.
    void agreementDialogShowsTheFocus_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void agreementDialogShowsTheFocus()
    {
        QFETCH(bool, dayMode);
        Preferences* preferences = m_application.GetPreferences();
        const bool before = preferences->IsDayMode();
        preferences->SetDayMode(dayMode);
        AgreementDialog dialog(AgreementDialog::LicenseTexts(), QStringLiteral(TREVALO_AGREEMENTS_DIR "/EULA.htm"),
            QStringLiteral("/nonexistent/EULA.pdf"), m_application.GetMainWidget());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        // The keys start on the licence's text, which they scroll; Return
        // there answers as the default button does. The focus reaches the
        // window with its activation, which a loaded machine delivers later.
        QTRY_COMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("agreementText")));
        QStringList faults = TestSupport::FocusStartsOffTheDefault(&dialog);
        faults << TestSupport::WalkTheFocus(
            &dialog, 20,
            [&look](int tab, const TestSupport::WindowPicture& shown) {
                (void)shown().save(
                    TestSupport::ReviewPicture(QStringLiteral("agreement_focus_%1_%2.png").arg(look).arg(tab)));
            },
            /*bothWays=*/true);
        faults << TestSupport::ButtonsKeysCannotReach(&dialog);
        preferences->SetDayMode(before);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        dialog.findChild<QWidget*>(QStringLiteral("agreementText"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The agreement dialog as the user sees it, by day and by night; the
    // pictures are kept for review.
    void agreementDialogShowsItsText()
    {
        const QString html = QStringLiteral(TREVALO_AGREEMENTS_DIR "/EULA.htm");
        Preferences* preferences = m_application.GetPreferences();
        const bool dayMode = preferences->IsDayMode();
        for (const bool day : {true, false})
        {
            preferences->SetDayMode(day);
            AgreementDialog dialog(AgreementDialog::LicenseTexts(), html, QStringLiteral("/nonexistent/EULA.pdf"),
                m_application.GetMainWidget());
            QVERIFY(dialog.HasText());
            QVERIFY(dialog.GetAgreeButton()->isEnabled());
            QCOMPARE(dialog.size(), QSize(500, 600));
            QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.GetAgreeButton()->isVisible());
            QVERIFY(dialog.GetDisagreeButton()->isVisible());
            QVERIFY(dialog.GetSaveCopyButton()->isVisible());
            QVERIFY(!dialog.GetAgreeButton()->isDefault());
            QCOMPARE(dialog.GetAgreeButton()->text(), QStringLiteral("Agree"));
            QVERIFY(dialog.findChild<QTextBrowser*>()->document()->defaultStyleSheet().contains(
                day ? QStringLiteral("#000000") : QStringLiteral("#ffffff")));
            const QImage image = dialog.grab().toImage();
            QVERIFY(!image.isNull());
            // The text takes the height the button bar leaves.
            QVERIFY(dialog.findChild<QTextBrowser*>()->height() > 400);
            QVERIFY(image.save(TestSupport::ReviewPicture(
                day ? QStringLiteral("agreement-day.png") : QStringLiteral("agreement-night.png"))));
        }
        preferences->SetDayMode(dayMode);
    }

    // The answer is stored in the group "EULA"; each agreement has its own
    // key, and refusing leaves the other one as it was.
    void agreementAnswersAreStored_data()
    {
        QTest::addColumn<bool>("venueDatabase");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("licence agreed") << false << "Agree" << true;
        QTest::newRow("licence refused") << false << "Disagree" << false;
        QTest::newRow("venue database agreed") << true << "Agree" << true;
        QTest::newRow("venue database refused") << true << "Disagree" << false;
    }

    void agreementAnswersAreStored()
    {
        QFETCH(bool, venueDatabase);
        QFETCH(QString, click);
        QFETCH(bool, accepted);
        const QString key =
            venueDatabase ? QStringLiteral("EULA/VenueDatabaseEulaAccepted") : QStringLiteral("EULA/EulaAccepted");
        const QString otherKey =
            venueDatabase ? QStringLiteral("EULA/EulaAccepted") : QStringLiteral("EULA/VenueDatabaseEulaAccepted");
        QSettings().setValue(key, false);
        QSettings().setValue(otherKey, QStringLiteral("untouched"));
        QStringList seen;
        ClickOnNextBox(click, &seen);
        const bool answer = venueDatabase ? m_application.checkAcceptVenueDatabaseLicenseAgreement()
                                          : m_application.checkAcceptLicenseAgreement();
        QCOMPARE(answer, accepted);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(QSettings().value(key).toBool(), accepted);
        QCOMPARE(QSettings().value(otherKey).toString(), QStringLiteral("untouched"));
        // Once agreed, nothing is asked again.
        if (accepted)
            QVERIFY(venueDatabase ? m_application.checkAcceptVenueDatabaseLicenseAgreement()
                                  : m_application.checkAcceptLicenseAgreement());
        QSettings().setValue(QStringLiteral("EULA/EulaAccepted"), true);
        QSettings().remove(QStringLiteral("EULA/VenueDatabaseEulaAccepted"));
    }

    // The update checker exists from its start-up step on; a check the
    // user asks for without an update address says so in a box.
    void updateCheckWithoutAnAddressSaysSo()
    {
        WebUpdateNamespace::WebUpdate* update = m_application.GetWebUpdate();
        QVERIFY(update);
        QCOMPARE(update->updateFileUrl(), WebUpdateNamespace::WebUpdate::DefaultWebSearchUrl());
        update->setUpdateFileUrl(QString(), 80);
        QStringList seen;
        ClickOnNextBox(QStringLiteral("OK"), &seen);
        m_application.WebSearchAll();
        QTRY_COMPARE(seen, QStringList{QStringLiteral("Check for updates")});
        QVERIFY(!update->IsSearching());
        update->setUpdateFileUrl(WebUpdateNamespace::WebUpdate::DefaultWebSearchUrl(), 80);
    }

    // "Now" in the offer of a newer version asks the application's own
    // question about the project's unsaved changes before anything is
    // downloaded; Cancel there downloads nothing and keeps the changes.
    void updateOfferAsksTheApplicationsSaveQuestion()
    {
        TestSupport::LoopbackHttpServer server;
        const QVersionNumber current = QVersionNumber::fromString(QCoreApplication::applicationVersion());
        QVector<int> parts = current.segments();
        QVERIFY(!parts.isEmpty());
        ++parts[0];
        TestSupport::LoopbackHttpServer::Route document;
        document.body = TestSupport::UpdateDocument(QCoreApplication::applicationName(),
            QVersionNumber(parts).toString(), {}, {}, QStringLiteral("1.0"), QStringLiteral("applicationLinux"),
            QByteArray("stage"), server.Url("/stage.zip").toString());
        server.routes.insert("/update.xml", document);
        WebUpdateNamespace::WebUpdate* update = m_application.GetWebUpdate();
        QVERIFY(update);
        update->setUpdateFileUrl(server.Url("/update.xml").toString(), server.serverPort());
        m_application.SetChanged(true);
        // Kept for the later tests however this one ends.
        const auto restore = qScopeGuard([this, update]() {
            m_application.SetChanged(false);
            update->setUpdateFileUrl(WebUpdateNamespace::WebUpdate::DefaultWebSearchUrl(), 80);
        });
        QStringList seen;
        QStringList buttons;
        ClickOnNextBoxes({QStringLiteral("Now"), QStringLiteral("Cancel")}, &seen, &buttons);
        // Where "Now" asks nothing, the download's dialog and its failure's
        // box would hold this test inside their loops: closed after a time
        // the two answers never take, the test ends and names the fault.
        QTimer unblock;
        connect(&unblock, &QTimer::timeout, &unblock, [&unblock]() {
            unblock.setInterval(200);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        unblock.start(30000);
        m_application.WebSearchAll();
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 20000);
        QCOMPARE(seen.at(1), QStringLiteral("Application Update"));
        QCOMPARE(buttons.at(1), QStringLiteral("Cancel|No|Yes"));
        QTRY_VERIFY(!update->GetAppUpdateManager()->isDownloading());
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().path, QByteArray("/update.xml"));
        QVERIFY(m_application.GetChanged());
    }

    // The splash opens where the window was last shown: the screen at the
    // centre of the stored geometry, the primary screen without one or when
    // no screen lies there.
    void lastSessionScreen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("nothing stored") << QRect();
        QTest::newRow("on the screen") << QRect(100, 100, 800, 600);
        QTest::newRow("on no screen") << QRect(100000, 100000, 800, 600);
    }

    void lastSessionScreen()
    {
        QFETCH(QRect, geometry);
        QSettings settings;
        settings.remove(QStringLiteral("MainWindow/geometry"));
        if (geometry.isValid())
        {
            QWidget window;
            window.setGeometry(geometry);
            settings.setValue(QStringLiteral("MainWindow/geometry"), window.saveGeometry());
        }
        settings.sync();
        QCOMPARE(MainWindow::GetLastSessionScreen(), QGuiApplication::primaryScreen());
        settings.remove(QStringLiteral("MainWindow/geometry"));
    }

    // The window's trace command shows only when tracing was asked for on
    // the command line.
    void traceCommandIsHiddenWithoutTracing()
    {
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QVERIFY(!m_application.GetCommandLineManager()->IsTraceEnabled());
        QAction* trace = window->GetActionTraceCurrentSource();
        QVERIFY(trace && !trace->isVisible());
        QCOMPARE(trace->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        window->SetTraceEnabled(true);
        QVERIFY(trace->isVisible());
        window->SetTraceEnabled(false);
    }

    // While the box names a file that could not be read, the window shows
    // the project that stays open: its title and its source groups.
    void failedOpenShowsTheKeptProjectBehindItsBox()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("kept.kvpr"));
        const QString bad = folder.filePath(QStringLiteral("bad.kvpr"));
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Neither a database nor a project.\n");
        }
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QWidget* window = m_application.GetMainWindow();
        QVERIFY(window);
        const QString title = window->windowTitle();
        const auto groupCount = [this]() {
            return m_application.GetProject()
                ->GetSourceGroupsManager()
                ->GetSourceGroups(true, true, false, true)
                .size();
        };
        const int groups = groupCount();
        QVERIFY(groups > 0);
        QStringList seen;
        QString titleBehind;
        int groupsBehind = -1;
        ClickOnNextBoxes({QStringLiteral("OK")}, &seen, nullptr, [&]() {
            titleBehind = window->windowTitle();
            groupsBehind = groupCount();
        });
        QVERIFY(m_application.LoadProject(bad, true).IsError());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(titleBehind, title);
        QCOMPARE(groupsBehind, groups);
        QCOMPARE(window->windowTitle(), title);
        m_application.CloseProject();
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

    // The project's file replaced by another program with one the reader of
    // outside databases refuses: told at once, and why (no wait as for a
    // writer's lock), and nothing written unless the user asks.
    void replacedByARefusedFileIsToldWhy()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("replaced.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const QString replacement = folder.filePath(QStringLiteral("replacement.kvpr"));
        {
            const TestSupport::ScopedDatabase database(replacement);
            QVERIFY(database.IsOpen()
                && database.Exec(QStringLiteral("CREATE VIEW ProjectInformation AS SELECT 1 AS ProjectName")));
        }
        QStringList seen;
        QString told;
        ClickOnNextBoxes({QStringLiteral("Cancel")}, &seen, nullptr, [&told]() {
            for (const QLabel* label : QApplication::activeModalWidget()->findChildren<QLabel*>())
                told += label->text();
        });
        QCOMPARE(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{QStringLiteral("Project file is no longer read")}, 20000);
        QVERIFY2(told.contains(QStringLiteral("'ProjectInformation' is a view")), qPrintable(told));
        QVERIFY(m_application.GetChanged());
        m_application.SetChanged(false);
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestApplicationDialogs>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_applicationdialogs.moc"
