/*
 * Runs HomeView and RecentProjectsButtonTrevalo under Qt Test, on project files saved into a
 * temporary folder and with a fake application standing in for the program. MakeView builds a page
 * with its actions; a test then feeds it recent paths, comments, focus events or application
 * signals and reads back texts, geometry, style sheets or the signals it sent. The fake
 * application, its preferences and one project are shared by the tests, so a test that changes the
 * day mode or the main window has to put it back, while init() resets the hint. Tests that measure
 * the page's layout first wait until its window is exposed.
 */
#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"
#include "../support/WindowSystem.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/RecentProjectsButtonTrevalo.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QScopeGuard>
#include <QScrollBar>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace
{
// The services with a main window, which the home page's left and middle
// areas need.
class HomeApplication : public TestSupport::FakeApplication
{
public:
    QWidget* GetMainWindow() const override { return m_window; }
    // Not owned. It is null until initTestCase() points it at the test's own widget, and one test
    // sets it back to null for a moment to get a page without its left and middle areas.
    QWidget* m_window = nullptr;
};

// Makes and owns the actions a page is given. The lists hold plain pointers to children of owner,
// so the struct has to live as long as a page that uses them.
struct Actions
{
    // Creates the first viewCount view actions in the order of the table below, so 7 leaves out
    // "Part list". The count must lie between 0 and 8, as nothing here checks it against the
    // table's size.
    explicit Actions(int viewCount)
    {
        for (const char* text : {"New", "Open", "Save", "Save as", "Project settings"})
            project << new QAction(QString::fromLatin1(text), &owner);
        for (const char* text : {"Preferences", "Example projects"})
            application << new QAction(QString::fromLatin1(text), &owner);
        const char* views[] = {
            "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Amplifiers", "Snapshots", "Part list"};
        for (int i = 0; i < viewCount; ++i)
            changeView << new QAction(QString::fromLatin1(views[i]), &owner);
    }
    // Copies the lists, not the actions, into the form that HomeView::SetActions takes. The
    // project settings action is handed over twice, in the project list and on its own, and is
    // found as the last of that list: an action added after it in the constructor would take its
    // place.
    HomeViewActions Get() const
    {
        HomeViewActions actions;
        actions.project = project;
        actions.application = application;
        actions.changeView = changeView;
        actions.projectSettings = project.last();
        return actions;
    }
    // Parent of the actions, which it deletes when the struct is destroyed.
    QObject owner;
    QList<QAction*> project;
    QList<QAction*> application;
    QList<QAction*> changeView;
};
} // namespace

class TestHomeView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Stands in for the main window and is not shown by the tests. Like the project fixture it is
    // declared before m_application, which keeps a pointer to it; members are destroyed in reverse
    // order, so the pointer does not outlive the widget.
    QWidget m_window;
    std::unique_ptr<TestSupport::ProjectFixture> m_projectFixture;
    HomeApplication m_application;

    // Saves a new project of that name in the temporary folder and returns the path to give to a
    // button. Some file names, such as "club.kvpr" and "arena.kvpr", serve more than one test, so
    // a test saves its own file first instead of counting on one left by another.
    QString Project(const QString& name, const QString& fileName)
    {
        return TestSupport::SaveFreshProject(m_folder.filePath(fileName), name);
    }

    // Builds a page that is ready but not yet shown; the caller owns it.
    std::unique_ptr<HomeView> MakeView(int viewCount = 8)
    {
        // The static pointer keeps the actions alive after this method returns, as the page goes
        // on using them. The next call deletes them, so a page from an earlier call must not have
        // its actions used after that.
        static Actions* actions = nullptr;
        delete actions;
        actions = new Actions(viewCount);
        auto view = std::make_unique<HomeView>(&m_application, nullptr);
        // The actions are handed over before the interface is built, so they are already there
        // when SetupUi runs.
        view->SetActions(actions->Get());
        view->SetupUi();
        return view;
    }

    // The label that shows a recent project's name.
    static const QLabel* CaptionLabel(const RecentProjectsButtonTrevalo& button)
    {
        for (const QLabel* label : button.findChildren<QLabel*>())
        {
            // The caption is known by the style property on its label, since a button holds other
            // labels too.
            if (label->property("customStyle").toString() == QLatin1String("labelKelvonRecentProjectButtonCaption"))
                return label;
        }
        // qFatal ends the program, so callers can use the result without a null check; the return
        // below merely completes the function.
        qFatal("no caption");
        return nullptr;
    }

    // A page shown on the project with that comment.
    std::unique_ptr<HomeView> ShownWithComment(const QString& comment)
    {
        // The comment is set before the page is made, so the page has it to show from the start
        // and needs no signal for it.
        m_projectFixture->project.SetComments(comment);
        std::unique_ptr<HomeView> view = MakeView();
        view->show();
        return view;
    }

private slots:
    // Runs once before the tests. The fake application gets its project, window and day mode
    // before it is published through ApplicationInstance, so code that asks for the instance finds
    // it complete.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        ApplicationStyle::InitResources();
        m_projectFixture = std::make_unique<TestSupport::ProjectFixture>();
        m_application.SetProject(&m_projectFixture->project);
        m_application.m_window = &m_window;
        // Day mode is the state the tests start from and return to.
        m_application.m_preferences.SetDayMode(true);
        ApplicationInstance::Set(&m_application);
    }

    // A project the user has started working on: no hint.
    void init() { m_application.m_hintShown = false; }

    // The instance is a pointer to a member of this object, so it is cleared before that member is
    // destroyed.
    void cleanupTestCase() { ApplicationInstance::Set(nullptr); }

    // Each row gives the paths handed to the page, then the expected visibility and path of the
    // five buttons. The files are not created: the buttons are expected to take these paths from
    // the list alone.
    void recentFilesFillTheButtons_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<bool>>("visible");
        QTest::addColumn<QStringList>("paths");
        const QString a = m_folder.filePath(QStringLiteral("a.kvpr"));
        const QString b = m_folder.filePath(QStringLiteral("b.kvjx2"));
        const QString xml = m_folder.filePath(QStringLiteral("old.kvjx"));
        const QString upperXml = m_folder.filePath(QStringLiteral("OLD.KVJX"));
        const QString upper = m_folder.filePath(QStringLiteral("C.KVPR"));
        // The .kvjx path is left out and the next one moves up, so b lands on the second button.
        // Its suffix .kvjx2 merely begins like the dropped one and must be kept.
        QTest::newRow("two projects and an XML file fill two buttons") << QStringList{a, xml,
            b} << QList<bool>{true, true, false, false, false} << QStringList{a, b, QString(), QString(), QString()};
        // Seven paths meet five buttons: the last two, b and C.KVPR, are dropped. Repeated paths
        // are not merged, so a appears three times.
        QTest::newRow("surplus paths are not shown")
            << QStringList{a, b, a, b, a, b, upper} << QList<bool>{true, true, true, true, true}
            << QStringList{a, b, a, b, a};
        // Here the path is not filtered out: it takes the first button, which keeps it but is
        // hidden, and the next project stays on the second button instead of moving up.
        QTest::newRow("the XML suffix in capitals stays but hides its button")
            << QStringList{upperXml, upper} << QList<bool>{false, true, false, false, false}
            << QStringList{upperXml, upper, QString(), QString(), QString()};
        QTest::newRow("an empty list hides every button")
            << QStringList{} << QList<bool>{false, false, false, false, false}
            << QStringList{QString(), QString(), QString(), QString(), QString()};
    }

    void recentFilesFillTheButtons()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<bool>, visible);
        QFETCH(QStringList, paths);
        std::unique_ptr<HomeView> view = MakeView();
        const QList<RecentProjectsButtonTrevalo*> buttons = view->GetRecentProjectButtons();
        // Checked before the loop, which uses the button's index to read the five expected values
        // of the row.
        QCOMPARE(buttons.size(), HomeView::RecentProjectButtonCount);
        view->SetRecentFiles(files);
        for (int i = 0; i < buttons.size(); ++i)
        {
            // The page is not shown in this test, so isVisible() would be false throughout;
            // isVisibleTo() tells whether the button would appear if the page were.
            QCOMPARE(buttons.at(i)->isVisibleTo(view.get()), visible.at(i));
            QCOMPARE(buttons.at(i)->GetPath(), paths.at(i));
        }
    }

    // However few recent projects there are, each button keeps its own
    // height at the top of the panel, its name above its dates.
    void recentButtonsKeepTheirHeight_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one recent project") << 1;
        QTest::newRow("five recent projects") << 5;
    }

    void recentButtonsKeepTheirHeight()
    {
        QFETCH(int, count);
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << Project(QStringLiteral("Hall %1").arg(i), QStringLiteral("hall%1.kvpr").arg(i));
        std::unique_ptr<HomeView> view = MakeView();
        view->SetRecentFiles(files);
        view->resize(1400, 800);
        view->show();
        // Heights and positions mean something once the window is up and its layout has run.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QList<RecentProjectsButtonTrevalo*> buttons = view->GetRecentProjectButtons();
        // Covers the filled buttons alone; the remaining ones have no path.
        for (int i = 0; i < count; ++i)
        {
            const RecentProjectsButtonTrevalo* button = buttons.at(i);
            QVERIFY(button->isVisible());
            // Its own height: what the button asks for, at least what its
            // name and dates need.
            QCOMPARE(button->height(), qMax(button->sizeHint().height(), button->layout()->minimumSize().height()));
            // bottom() is the last row inside the button, so buttons may touch but not overlap:
            // one at y 0 with height 70 has its bottom at 69, and the next may begin at 70.
            if (i > 0)
                QVERIFY(button->y() > buttons.at(i - 1)->geometry().bottom());
        }
    }

    void buttonShowsTheProjectFile()
    {
        const QString path =
            Project(QStringLiteral("Arena 2027 with a name far too long for the button"), QStringLiteral("arena.kvpr"));
        // The button stands alone without a page, so its width is set directly by resize() and not
        // by a layout.
        RecentProjectsButtonTrevalo button(&m_application, nullptr);
        button.resize(120, 70);
        button.SetPath(path);
        QVERIFY(button.isVisibleTo(nullptr) || !button.isHidden());
        QCOMPARE(button.toolTip(), path);
        // U+2026 is the ellipsis "…": at 120 pixels the name does not fit and is cut at its end.
        QVERIFY(button.GetCaptionText().endsWith(QChar(0x2026)));
        const int narrow = button.GetCaptionText().size();
        // Widening must bring back the full name, which works only if the button keeps the name
        // itself and cuts it anew on a resize, not the text already cut.
        button.resize(600, 70);
        QVERIFY(button.GetCaptionText().size() > narrow);
        QCOMPARE(button.GetCaptionText(), QStringLiteral("Arena 2027 with a name far too long for the button"));
        QVERIFY(!button.GetProjectDateText().isEmpty());
        QVERIFY(!button.GetLastModifiedText().isEmpty());
        // Kept to compare with the text after the file is gone and after the path is emptied.
        const QString shownDate = button.GetProjectDateText();

        // Gone files and empty paths keep the texts of the last read.
        QVERIFY(QFile::remove(path));
        button.UpdateContentFromFile();
        QCOMPARE(button.GetProjectDateText(), shownDate);
        // An empty path hides the button but does not clear its date text.
        button.SetPath(QString());
        QVERIFY(button.isHidden());
        QCOMPARE(button.GetProjectDateText(), shownDate);
    }

    // The name and the path are shown as they are, markup and all.
    void buttonShowsMarkupAsText()
    {
        // Markup that would show as bold text and an image if a label took it for rich text.
        const QString name = QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
        // No "/" in the file's name, which would lead into a folder.
        const QString path = Project(name, QStringLiteral("<i>hall<br>.kvpr"));
        RecentProjectsButtonTrevalo button(&m_application, nullptr);
        button.resize(600, 70);
        button.SetPath(path);
        QCOMPARE(button.GetCaptionText(), name);
        // A label left at Qt's automatic format would guess rich text from the tags, so plain text
        // has to be set on all of the button's labels, not just on the caption.
        for (const QLabel* label : button.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        // Tooltips have no format property and Qt guesses the format from the text, so the
        // comparison is made on the tooltip as shown, not on the raw string.
        QCOMPARE(TestSupport::ShownToolTip(button.toolTip()), path);
    }

    void datesAreShownInLocalTime()
    {
        RecentProjectsButtonTrevalo button(&m_application, nullptr);
        // Half an hour before midnight UTC, so that in zones to the east the day changes with the
        // hour: at UTC+1 this is 00:30 on 2 March. The expected text uses the same conversion,
        // which lets the test pass in any time zone.
        const QDateTime utc(QDate(2026, 3, 1), QTime(23, 30), Qt::UTC);
        button.SetAuthorDateTime(utc.toLocalTime());
        QCOMPARE(button.GetLastModifiedText(), utc.toLocalTime().toString(QStringLiteral("d.M.yyyy hh:mm")));
        // The project date shows without its time and without leading zeros, 1.3.2026 and not
        // 01.03.2026.
        button.SetProjectDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        QCOMPARE(button.GetProjectDateText(), QStringLiteral("1.3.2026"));
    }

    // Two recent projects of one name in two folders: each button shows
    // its folder after the name (cut in its middle where it is long), its
    // whole path in the tooltip; a name shown once shows alone.
    void sameNamesShowWhereTheyLie()
    {
        // The subfolder has to exist before a project is saved into it.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("tour/second")));
        const QString first = Project(QStringLiteral("Arena"), QStringLiteral("arena.kvpr"));
        const QString second = Project(QStringLiteral("Arena"), QStringLiteral("tour/second/arena.kvpr"));
        const QString other = Project(QStringLiteral("Club"), QStringLiteral("club.kvpr"));
        std::unique_ptr<HomeView> view = MakeView();
        view->SetRecentFiles({first, second, other});
        view->resize(1400, 800);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QList<RecentProjectsButtonTrevalo*> buttons = view->GetRecentProjectButtons();
        for (int i = 0; i < 2; ++i)
        {
            const QString folder = QDir::toNativeSeparators(QFileInfo(i == 0 ? first : second).absolutePath());
            // Accepts the folder whole or cut once. "Arena — " is 8 characters long, so mid(8) is
            // the folder part. With one "…" in it, the text before must begin the real folder and
            // the text after must end it: "/tmp…/second" fits "/tmp/x/tour/second", with "/tmp" at
            // the start and "/second" at the end.
            const auto whereItLies = [&folder](const QString& caption) {
                const QString shown = caption.mid(8);
                return caption.startsWith(QStringLiteral("Arena \u2014 "))
                    && (shown == folder
                        || (shown.count(QChar(0x2026)) == 1 && folder.startsWith(shown.section(QChar(0x2026), 0, 0))
                            && folder.endsWith(shown.section(QChar(0x2026), 1))));
            };
            // On a loaded machine the window's layout may settle after it
            // is exposed, and the caption with it.
            QTRY_VERIFY2(whereItLies(buttons.at(i)->GetCaptionText()), qPrintable(buttons.at(i)->GetCaptionText()));
            QVERIFY(buttons.at(i)->toolTip().contains(QFileInfo(i == 0 ? first : second).fileName()));
        }
        // Telling the two apart is the purpose of the folder, so a cut that made both captions
        // equal would fail here even if each passed alone.
        QVERIFY2(buttons.at(0)->GetCaptionText() != buttons.at(1)->GetCaptionText(),
            qPrintable(buttons.at(0)->GetCaptionText()));
        QCOMPARE(buttons.at(2)->GetCaptionText(), QStringLiteral("Club"));
        // Narrower, the folder is cut in its middle, its last folder whole,
        // the name stays.
        TestSupport::ResizeShown(view.get(), 1000, 800);
        // Waits for the cut to appear, as the layout and the caption may follow the resize later.
        // The two checks after it then read a caption that has been fitted to the new width.
        QTRY_VERIFY(buttons.at(1)->GetCaptionText().contains(QChar(0x2026)));
        QVERIFY(buttons.at(1)->GetCaptionText().startsWith(QStringLiteral("Arena \u2014 ")));
        QVERIFY(buttons.at(1)->GetCaptionText().endsWith(QStringLiteral("/second")));
        // Narrower still, the last folder is cut too: the caption stays
        // within its label, in the label's own font.
        TestSupport::ResizeShown(view.get(), 700, 800);
        QTRY_VERIFY(!buttons.at(1)->GetCaptionText().endsWith(QStringLiteral("/second")));
        QVERIFY(buttons.at(1)->GetCaptionText().startsWith(QStringLiteral("Arena \u2014 ")));
        const QLabel* caption = CaptionLabel(*buttons.at(1));
        // Measured with the label's own font metrics against the area inside its margins, which is
        // the room the text has.
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->contentsRect().width());
    }

    // A long name is cut with "…" to its button, in the caption's own
    // (bold) font: it never widens the button and the column past the page
    // (no sideways scroll bar), by day and night, at about the width the
    // page has beside the dock on a screen of 1 366 pixels.
    void longNameStaysInItsColumn_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("width");
        // Gives four rows, from "day, 1100 px" to "night, 1000 px".
        for (const bool dayMode : {true, false})
        {
            for (const int width : {1100, 1000})
                QTest::addRow("%s, %d px", dayMode ? "day" : "night", width) << dayMode << width;
        }
    }

    void longNameStaysInItsColumn()
    {
        QFETCH(bool, dayMode);
        QFETCH(int, width);
        m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        // A failed check returns from the test at once, so the day mode and its style sheet are
        // restored by a guard. It is declared before the page and therefore runs after the page is
        // destroyed.
        const auto restore = qScopeGuard([this] {
            m_application.m_preferences.SetDayMode(true);
            ApplicationStyle::applyStyleSheet();
        });
        // Forty characters with several wide capitals, so that the name is too long for the column
        // at both widths.
        const QString name = QStringLiteral("WWWW Main Hall Wembley Mega Arena Worldw");
        QCOMPARE(name.size(), 40);
        // Mode and width go into the file name, so rows do not share a file: day at 1100 gives
        // "long11100.kvpr".
        const QString path = Project(name, QStringLiteral("long%1%2.kvpr").arg(int(dayMode)).arg(width));
        std::unique_ptr<HomeView> view = MakeView();
        view->SetRecentFiles({path});
        view->resize(width, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        RecentProjectsButtonTrevalo* button = view->GetRecentProjectButtons().first();
        QTRY_VERIFY(button->isVisible());
        const QLabel* caption = CaptionLabel(*button);
        QTRY_VERIFY2(caption->text().endsWith(QChar(0x2026)), qPrintable(caption->text()));
        // Without its last character, the "…", the caption must be the beginning of the name: cut
        // at the end, nothing replaced.
        QVERIFY(name.startsWith(caption->text().chopped(1)));
        QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->contentsRect().width(),
            qPrintable(QStringLiteral("%1 px of text in %2 px")
                           .arg(caption->fontMetrics().horizontalAdvance(caption->text()))
                           .arg(caption->contentsRect().width())));
        // Goes through all the button's ancestors, as the scroll area may lie several levels up. A
        // scroll bar maximum of 0 means there is nothing to scroll sideways; the mapped point is
        // the button's right edge, which must lie within the visible part.
        for (QWidget* up = button->parentWidget(); up; up = up->parentWidget())
        {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            {
                QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
                QVERIFY(button->mapTo(area->viewport(), QPoint(button->width(), 0)).x() <= area->viewport()->width());
            }
        }
        (void)view->grab().save(TestSupport::ReviewPicture(
            QStringLiteral("home_long_name_%1_%2.png").arg(dayMode ? "day" : "night").arg(width)));
    }

    void clickingAButtonAsksForTheProject()
    {
        const QString path = Project(QStringLiteral("Club"), QStringLiteral("club.kvpr"));
        std::unique_ptr<HomeView> view = MakeView();
        // The spy must exist before the click, as it records only signals sent after it is made.
        QSignalSpy requested(view.get(), &HomeView::RecentProjectRequested);
        view->SetRecentFiles({path});
        view->show();
        // The click is delivered directly to the button, so the count can be read right after it
        // without waiting.
        QTest::mouseClick(view->GetRecentProjectButtons().first(), Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), path);
    }

    void miniViewImagesFollowTheDayMode()
    {
        std::unique_ptr<HomeView> view = MakeView();
        const QList<ActionPushButtonTrevalo*> buttons = view->GetMiniViewButtons();
        QCOMPARE(buttons.size(), 8);
        QCOMPARE(buttons.first()->objectName(), QStringLiteral("buttonKelvonMiniView"));
        QCOMPARE(buttons.first()->styleSheet(),
            QStringLiteral("background-image: url(:/Resources/kelvonSystemViewVenue_day.svg);"));
        // Changing the preference alone must swap the pictures of a page already built; no style
        // sheet is applied and no new page made.
        m_application.m_preferences.SetDayMode(false);
        QCOMPARE(buttons.last()->styleSheet(),
            QStringLiteral("background-image: url(:/Resources/kelvonSystemViewPartList.svg);"));
        m_application.m_preferences.SetDayMode(true);
        // These are the names used in the picture files, which differ from the action texts: "3D
        // plot" has "3dPlot". Both variants of the eight are looked up, as a style sheet naming a
        // missing picture would still pass the comparisons above.
        for (const QString name :
            {"Venue", "Sources", "Alignment", "3dPlot", "RiggingPlot", "Amplifiers", "Snapshots", "PartList"})
        {
            for (const QString suffix : {"", "_day"})
                QVERIFY(QFile::exists(QStringLiteral(":/Resources/kelvonSystemView%1%2.svg").arg(name, suffix)));
        }

        // With seven views instead of eight the buttons get no pictures. This call also deletes
        // the actions of the first page, which is why that page is not used from here on.
        std::unique_ptr<HomeView> seven = MakeView(7);
        QCOMPARE(seven->GetMiniViewButtons().size(), 7);
        QVERIFY(seven->GetMiniViewButtons().first()->styleSheet().isEmpty());
    }

    void withoutMainWindowOnlyTheRightArea()
    {
        // The window is missing just while the page is built and is put back before the checks,
        // since a failing check would return and leave the later tests without one.
        m_application.m_window = nullptr;
        std::unique_ptr<HomeView> view = MakeView();
        m_application.m_window = &m_window;
        QVERIFY(view->GetRecentProjectButtons().isEmpty());
        QVERIFY(view->GetMiniViewButtons().isEmpty());
        QVERIFY(view->GetSourceGroupsDockWidget());
    }

    void hintNeverBecomesTheComment()
    {
        std::unique_ptr<HomeView> view = ShownWithComment(QStringLiteral("Stage left is the loading bay."));
        auto* editor = view->findChild<QTextEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Stage left is the loading bay."));
        QCOMPARE(view->findChild<QLineEdit*>()->text(),
            m_projectFixture->project.GetDate().toString(QStringLiteral("dd.MM.yyyy")));

        // The flag alone does not reach the page, so its update slot is called as well. The hint
        // then replaces the comment in the editor while the project keeps its own.
        m_application.m_hintShown = true;
        view->OnUpdateCommentsSectionNeeded();
        QCOMPARE(editor->toPlainText(), HomeView::EmptyProjectHint());
        QVERIFY(HomeView::EmptyProjectHint().startsWith(QString(QChar(0x00B7)) + QStringLiteral(" Click NEW")));
        // Five line breaks, so the hint has six lines.
        QCOMPARE(HomeView::EmptyProjectHint().count(QLatin1Char('\n')), 5);

        // Focus events are sent straight to the editor, so the test does not depend on the window
        // being active. Gaining focus must swap the hint for the real comment, or the user would
        // be editing the hint.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(editor, &focusIn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Stage left is the loading bay."));
        editor->setPlainText(QStringLiteral("Stage left is the loading bay. FOH at row 20."));
        // Losing focus writes the editor's text to the project, so this is the point where a hint
        // still in the editor would be stored as the comment.
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(editor, &focusOut);
        QCOMPARE(
            m_projectFixture->project.GetComments(), QStringLiteral("Stage left is the loading bay. FOH at row 20."));
        QVERIFY(!m_application.m_hintShown);
    }

    // The page hears the application's signals on the interface: under the
    // fake as in the program, a project put in place (its comment changed
    // without a word from the project itself) or the hint asked for shows.
    void pageHearsTheApplicationsSignals_data()
    {
        // hint: the application asks for the empty project's hint rather
        // than resetting.
        QTest::addColumn<bool>("hint");
        QTest::newRow("a reset shows the new project's comment") << false;
        QTest::newRow("the hint shows once the application asks for it") << true;
    }

    void pageHearsTheApplicationsSignals()
    {
        QFETCH(bool, hint);
        std::unique_ptr<HomeView> view = ShownWithComment(QStringLiteral("Stage left is the loading bay."));
        auto* editor = view->findChild<QTextEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Stage left is the loading bay."));
        {
            // Silences the project while its comment changes, so the page cannot learn of it from
            // there. The inner block ends the silence before the application's signal is sent.
            const QSignalBlocker quiet(&m_projectFixture->project);
            m_projectFixture->project.SetComments(QStringLiteral("Delay towers at 40 m."));
        }
        m_application.m_hintShown = hint;
        // Still the old text, which shows that the change checked at the end comes from the signal
        // and not from the new comment or the flag.
        QCOMPARE(editor->toPlainText(), QStringLiteral("Stage left is the loading bay."));
        // The test sends the signals itself, in the application's place. The flag was set
        // beforehand, so a page that asks for it while handling the signal finds the matching
        // value.
        ApplicationSignals* heard = m_application.GetSignals();
        if (hint)
            emit heard->HintMsgEmptyProjToBeShownChanged(true);
        else
            emit heard->ApplicationReset();
        QCOMPARE(editor->toPlainText(), hint ? HomeView::EmptyProjectHint() : QStringLiteral("Delay towers at 40 m."));
    }

    // The page as a person sees it, in both modes, kept for review.
    void renderedLook_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void renderedLook()
    {
        QFETCH(bool, dayMode);
        const QString first = Project(QStringLiteral("Open-air festival 2027"), QStringLiteral("festival.kvpr"));
        const QString second = Project(QStringLiteral("Theatre main floor"), QStringLiteral("theatre.kvpr"));
        m_application.m_preferences.SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        std::unique_ptr<HomeView> view = MakeView();
        view->SetRecentFiles({first, second});
        view->resize(1400, 800);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const QImage image = view->grab().toImage();
        QVERIFY(image.save(TestSupport::ReviewPicture(
            QStringLiteral("homeview-%1.png").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night")))));
        // Samples a pixel near the bottom right corner, taken as plain background. Lightness runs
        // from 0 to 255, so above 128 counts as light, and that must hold by day and not by night.
        const QColor background = image.pixelColor(image.width() - 3, image.height() - 3);
        QCOMPARE(background.lightness() > 128, dayMode);
        // Takes the style sheet off the whole application and returns to day mode, so that the
        // night row leaves no dark style behind.
        qApp->setStyleSheet(QString());
        m_application.m_preferences.SetDayMode(true);
    }
};

// Creates the QApplication before the test object, which the QWidget member needs, as a widget
// cannot be built without one.
QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
