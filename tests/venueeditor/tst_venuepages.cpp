/*
 * Runs the venue page, its top and profile views, and the snapshot page against a fake
 * application, and compares what the widgets, the venue and the undo stack hold afterwards. Before
 * each test or data row the stored settings are cleared and a new fixture with its own project is
 * made, and it is dropped again afterwards. A test usually fills the venue, makes a page, acts
 * through keys, mouse or the page's slots and then reads the result back from several places,
 * because a selection has to agree in all of them. Answers to message boxes are queued on the fake
 * before the step that asks. Counters shared by the whole process are compared as differences,
 * never as totals.
 */
#include "SceneEvents.h"
#include "VenueEditorFixture.h"
#include "../support/NextTurns.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationStyle.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/UI/SnapshotView.h"
#include "Utility/Controller/CountedKey.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Venue/UI/RotateableRoomObjectItem.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "Venue/UI/VenueView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>
#include <QtMath>

#include <cmath>

#include <memory>

namespace
{
// The connections made to the elements' signals, by QObject's own count
// (protected: reached through a pointer to its member).
struct Receivers : QObject
{
    // Sums the connections over a fixed list of signals, so a signal that is not named here is not
    // counted. A change that adds one connection to each of 100 elements raises the result by 100,
    // which is what the callers compare before and after a step.
    static qint64 To(const QList<RoomObject*>& elements)
    {
        // Named through the derived struct, the protected member may be accessed, yet the pointer
        // has the type of a QObject member. It can therefore be applied to any element, and no
        // Receivers object is ever made.
        const auto receivers = &Receivers::receivers;
        qint64 count = 0;
        // The SIGNAL() texts are looked up by signature at run time. A signal whose parameters
        // change has to be changed here too, since the compiler does not compare the text with the
        // class.
        for (const RoomObject* element : elements)
            for (const char* signal : {SIGNAL(AboutToChange()), SIGNAL(AboutToDelete()), SIGNAL(Changed()),
                     SIGNAL(GeometryChanged()), SIGNAL(LockedChanged()), SIGNAL(EnabledChanged()),
                     SIGNAL(TransparentChanged()), SIGNAL(ColorChanged()), SIGNAL(PlaneTypeChanged()),
                     SIGNAL(ParentIdChanged(unsigned long long)), SIGNAL(destroyed(QObject*))})
                count += (element->*receivers)(signal);
        return count;
    }
};
} // namespace

// Qt Test calls the private slots in the order they are declared and pairs a test with the slot of
// the same name plus _data, running it once for each row. initTestCase, init and cleanup are
// called by their names and are no tests themselves. The tests share no venue or project, so each
// has to build the state it needs.
class TestVenuePages : public QObject
{
    Q_OBJECT

private:
    // Carries an application with preferences of its own, besides the fixture's. Tests that switch
    // between day and night set both, as one alone would leave the other with its old mode.
    TestSupport::ToolkitFixture m_toolkit;
    // Holds the project, the venue and the fake application of the running test. It is empty
    // outside the span from init() to cleanup(), so the accessors below may only be called within
    // a test.
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    // Lives as long as the test object, and QTemporaryDir removes the folder with its contents at
    // the end, so stored settings do not outlast the run.
    QTemporaryDir m_folder;

    // The same object as Fake() returns, seen through the interface that the pages take. What a
    // page reports through this pointer can be read from the fake's members.
    ApplicationExtended_Interface* Application() { return &m_fixture->project.application; }
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }
    SnapshotsManager* Snapshots() { return m_fixture->project.project.GetSnapshotsManager(); }

    // Returns the page set up but not shown, and the caller owns it. Settings that the page reads
    // have to be written before this call. A test keeps the page in a local variable, so it is
    // gone before cleanup() drops the venue it displays. The size is given here so that tests
    // without a window have one too.
    std::unique_ptr<VenueView> Page()
    {
        auto page = std::make_unique<VenueView>(Application(), nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        return page;
    }

    // Gives null when the page has no push button of that name. The callers use the result
    // straight away, so the name has to match the object name in the page.
    static QPushButton* Button(QWidget& page, const char* name)
    {
        return page.findChild<QPushButton*>(QLatin1String(name));
    }

private slots:
    // Runs once, before the first init(). The settings have to be directed to the temporary folder
    // by then, because init() clears whatever a default QSettings refers to.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // QSignalSpy records the arguments of a signal as variants, which needs the list type to
        // be known to the meta type system before a spy is made.
        qRegisterMetaType<QList<RoomObject*>>();
        TestSupport::KeepSettingsIn(m_folder, QStringLiteral("tst_venuepages"));
    }

    void init()
    {
        // A page that was shown leaves its panel heights in the settings. Cleared here, they
        // cannot set the starting heights of the page in the next test, and the test that checks
        // whether heights were written starts with none.
        QSettings().clear();
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
    }

    // Called after failed rows as well. A failed check returns from the test function, which
    // destroys its local pages first, so no page is left when the venue goes.
    void cleanup() { m_fixture.reset(); }

    void thePageShowsTheVenueInBothViews()
    {
        // Adds the three planes many tests here work with: Floor, Tribune and Balcony left, in
        // this order. The order matters, since other tests address them by their row in the list.
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QCOMPARE(page->GetElementNames(),
            (QStringList{QStringLiteral("Floor"), QStringLiteral("Tribune"), QStringLiteral("Balcony left")}));
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(top && profile);
        // Compares by element and not by count: one element without an item in either view fails,
        // even where the numbers of items happen to agree.
        for (RoomObject* element : m_fixture->Venue()->GetRoomObjects(true, false))
        {
            QVERIFY(top->GetRoomObjectItem(*element));
            QVERIFY(profile->GetRoomObjectItem(*element));
        }
        // QUndoStack drops its oldest command beyond the limit, so after an eleventh step the
        // first can no longer be undone.
        QCOMPARE(page->GetUndoStack()->undoLimit(), 10);
    }

    // Relies on init() having cleared the settings: without stored heights the page falls back to
    // its default shares.
    void leftPanelsStartAtTheirDefaultShares()
    {
        std::unique_ptr<VenueView> page = Page();
        QSplitter* left = page->GetLeftSplitter();
        // The default shares of the splitter (less its handles), before and
        // after the page is laid out; none of the panels starts collapsed.
        for (const char* panel : {"venueElementsDock", "venueEditorDock", "venueCommentsDock"})
            QVERIFY(!page->findChild<DockWidget*>(QLatin1String(panel))->IsCollapsed());
        for (bool show : {false, true})
        {
            if (show)
            {
                page->show();
                QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            }
            // Shares 3/10, 6/10 and 1/10: the settings of the selection
            // take the most room.
            const QList<int> sizes = left->sizes();
            // The tolerances follow from rounding to whole pixels. With 850 pixels to share, the
            // sizes are 255, 510 and 85, and both differences are 0. One pixel off in the first
            // size counts twice here, and one pixel off in the last size counts six times in the
            // next check, hence 3 and 6.
            QVERIFY2(std::abs(2 * sizes.at(0) - sizes.at(1)) <= 3, qPrintable(QString::number(sizes.at(0))));
            QVERIFY2(std::abs(sizes.at(1) - 6 * sizes.at(2)) <= 6, qPrintable(QString::number(sizes.at(1))));
        }
    }

    void theViewsKeepRoomToWorkIn_data()
    {
        // The page's size in a window of the screen's size, less the
        // window's menu and tool bars.
        QTest::addColumn<QSize>("pageSize");
        // Both rows take 75 pixels off the height of the screen for the bars: 1000 - 75 = 925 here
        // and 768 - 75 = 693 in the next row. The width is used in full.
        QTest::newRow("1 600 x 1 000") << QSize(1600, 925);
        QTest::newRow("1 366 x 768") << QSize(1366, 693);
    }

    void theViewsKeepRoomToWorkIn()
    {
        QFETCH(QSize, pageSize);
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->resize(pageSize);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // As far as they show, not only as large as they are.
        const auto shown = [&page](const char* name) {
            // Starts from the view's own rectangle and cuts it by each parent's, moved into the
            // view's coordinates. A view 500 wide placed at x = 100 in a parent 400 wide keeps
            // 300, since the parent spans -100 to 299 as the view sees it. A part cut off by a
            // splitter or a scroll area is thus not counted, although size() would still include
            // it.
            const QWidget* view = page->findChild<QWidget*>(QLatin1String(name));
            QRect part = view->rect();
            for (const QWidget* parent = view->parentWidget(); parent; parent = parent->parentWidget())
                part &= QRect(view->mapFrom(parent, QPoint(0, 0)), parent->size());
            return part.size();
        };
        const QSize top = shown("gvRoom");
        const QSize profile = shown("gvRoomProfile");
        // The limits are the same for both page sizes, so the smaller page decides. The top view
        // has to keep twice the height of the profile view.
        QVERIFY2(top.width() >= 480 && top.height() >= 240,
            qPrintable(QStringLiteral("top view %1 x %2").arg(top.width()).arg(top.height())));
        QVERIFY2(profile.width() >= 480 && profile.height() >= 120,
            qPrintable(QStringLiteral("profile view %1 x %2").arg(profile.width()).arg(profile.height())));
        // Not at the cost of the tool column.
        for (const char* button : {"btnAddCircularPlane", "btnZoomOut", "btnMirrorX", "btnMoveOrigin"})
            QCOMPARE(shown(button), page->findChild<QWidget*>(QLatin1String(button))->size());
        // The element list shows a few whole rows below its header (it
        // showed two and a half at 1 366 x 768).
        auto* list = page->findChild<QTableView*>(QStringLiteral("tvVenueElements"));
        // The division drops a row that shows in part. With a header of 25 pixels, a frame of 1
        // and rows of 24, a visible height of 130 leaves 104, which is 4 whole rows and a rest
        // that is not counted.
        const int rows = (shown("tvVenueElements").height() - list->horizontalHeader()->height() - list->frameWidth())
            / list->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 4, qPrintable(QStringLiteral("element list %1 rows").arg(rows)));
    }

    void aLowStoredPanelStartsCollapsed()
    {
        {
            // Written in a block of its own, so that this QSettings object has handed its values
            // over before the page is made and reads them. The keys are the ones the page writes
            // for its panels.
            QSettings settings;
            settings.setValue(QStringLiteral("UI/Venue/Elements"), 300);
            settings.setValue(QStringLiteral("UI/Venue/Editor"), 200);
            settings.setValue(QStringLiteral("UI/Venue/Comments"), 20);
        }
        std::unique_ptr<VenueView> page = Page();
        auto* comments = page->findChild<DockWidget*>(QStringLiteral("venueCommentsDock"));
        // A stored height of 20 is low enough to open the panel collapsed, while the editor's 200
        // leaves that panel open. Where the limit lies between them is not fixed by this test.
        QVERIFY(comments->IsCollapsed());
        QVERIFY(!page->findChild<DockWidget*>(QStringLiteral("venueEditorDock"))->IsCollapsed());
    }

    void panelHeightsAreWrittenOnlyAfterThePageWasShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("never shown writes nothing") << false;
        QTest::newRow("shown once writes the heights") << true;
    }

    void panelHeightsAreWrittenOnlyAfterThePageWasShown()
    {
        QFETCH(bool, shown);
        {
            // The page lives only in this block. Its destructor has run when the settings are read
            // below, so heights written as late as the page's end are found as well.
            std::unique_ptr<VenueView> page = Page();
            if (shown)
            {
                page->show();
                QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            }
        }
        // The three keys have to be there all together or not at all: each is compared with the
        // same expected value.
        QSettings settings;
        for (const char* key : {"Elements", "Editor", "Comments"})
            QCOMPARE(settings.contains(QStringLiteral("UI/Venue/%1").arg(QLatin1String(key))), shown);
    }

    void collapsingAPanelGivesItsHeightToTheOpenOnes()
    {
        std::unique_ptr<VenueView> page = Page();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QSplitter* left = page->GetLeftSplitter();
        // The splitter fits the requested sizes to the height it really has, so the sizes are read
        // back into before and the 400, 201 and 200 are not used for comparison.
        left->setSizes({400, 201, 200});
        const QList<int> before = left->sizes();
        auto* comments = page->findChild<DockWidget*>(QStringLiteral("venueCommentsDock"));
        // Only the header of the panel is left afterwards. If its height falls from 200 to 25, for
        // instance, 175 pixels are freed: the upper panel gets 87 and the lower 88. With an even
        // number both get the same.
        comments->SetCollapsed(true);
        const QList<int> after = left->sizes();
        QVERIFY(after.at(2) < before.at(2));
        // The two open panels share the freed height; the lower takes the
        // odd pixel.
        const int upper = after.at(0) - before.at(0);
        const int lower = after.at(1) - before.at(1);
        QVERIFY(upper > 0);
        QVERIFY2(lower == upper || lower == upper + 1, qPrintable(QStringLiteral("%1 %2").arg(upper).arg(lower)));
    }

    void theSelectionIsRelayedOnceBetweenListAndViews()
    {
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        auto* list = page->findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        auto* settings = page->findChild<RoomSettingsWidget*>();
        // Made before the first selection, as a spy records only what is emitted after it exists.
        // Its count tells whether the selection ran round between the list, the page and the view
        // more than once.
        QSignalSpy topChanged(top, &AbstractRoomObjectView::RoomObjectSelectionChanged);
        QVERIFY(list);
        // Row 1 is the Tribune. The selection starts in the list, reaches the page and goes from
        // there to both views and the settings panel, which the next lines check one by one.
        list->selectRow(1);
        RoomObject* tribune = m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Tribune"));
        QCOMPARE(top->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{tribune});
        QCOMPARE(profile->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{tribune});
        QCOMPARE(settings->GetDisplayedRoomObjects(), QList<RoomObject*>{tribune});
        QCOMPARE(settings->findChild<QLineEdit*>(QStringLiteral("edtTrapezoidalPlaneName"))->text(),
            QStringLiteral("Tribune"));
        // Setting the selection in the top view makes the view emit its signal, which leads back
        // to the page. It ends there: a second emission would mean that the page passed on a
        // selection it already had.
        QCOMPARE(topChanged.count(), 1);
        // The same list again stops at the page.
        page->OnVenueObjectListRoomObjectSelectionChanged({tribune});
        QCOMPARE(topChanged.count(), 1);
        // A click into the top view reaches the list.
        RoomObject* floor = m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Floor"));
        // Stands in for a click: the view changes its selection and emits the signal for it, and
        // the page carries it on to the list in the opposite direction.
        top->SetSelectedRoomObjects({floor});
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(page->GetSelectedRoomObjects(), QList<RoomObject*>{floor});
    }

    void aClearedVenueLeavesNoSelectedElementBehind_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("wholeProject");
        // While the views wait for their turn to take the venue, only the
        // page and the list know what is selected.
        QTest::newRow("two planes in the list, views waiting, venue cleared") << QStringLiteral("list") << false;
        QTest::newRow("two planes in the list, views waiting, project cleared") << QStringLiteral("list") << true;
        QTest::newRow("two planes in the top view, venue cleared") << QStringLiteral("top") << false;
        QTest::newRow("a multiselection of three, venue cleared") << QStringLiteral("multi") << false;
        QTest::newRow("two planes in the profile view, project cleared") << QStringLiteral("profile") << true;
    }

    // An open clears the venue, and the list is filled again within the
    // clear: no part of the page may still hold an element that is gone.
    void aClearedVenueLeavesNoSelectedElementBehind()
    {
        QFETCH(QString, how);
        QFETCH(bool, wholeProject);
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        VenueManager* venue = m_fixture->Venue();
        // The three planes without groups. The rows take different pairs of them: mid(0, 2) is the
        // first two, mid(1, 2) the last two.
        const QList<RoomObject*> planes = venue->GetRoomObjects(false, false);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        auto* list = page->findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        auto* settings = page->findChild<RoomSettingsWidget*>();
        QVERIFY(top && profile && list && settings);
        if (how == QLatin1String("list"))
        {
            // Takes the venue away from the views until a later turn of the event loop. No events
            // are processed between here and the clear, so the selection made next cannot reach a
            // scene, and no scene can correct it.
            page->OnResetNeeded();
            QVERIFY(!top->GetVenueManager());
            // The range spans rows 0 and 1 in the first column, and the Rows flag extends it to
            // the whole rows. Selected in one call, the two planes arrive together and not as two
            // selections.
            list->selectionModel()->select(QItemSelection(list->model()->index(0, 0), list->model()->index(1, 0)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QCOMPARE(page->GetSelectedRoomObjects().size(), 2);
        }
        else if (how == QLatin1String("top"))
            top->SetSelectedRoomObjects(planes.mid(0, 2));
        else if (how == QLatin1String("profile"))
            profile->SetSelectedRoomObjects(planes.mid(1, 2));
        else
            page->OnMultiSelection(planes);
        // At least one and not a fixed number: a multiselection may be held as its single group,
        // while the other ways select planes.
        QVERIFY(page->GetSelectedRoomObjects().size() >= 1);
        QVERIFY(!list->GetSelectedRoomObjectsIds().isEmpty());

        // What each part holds as every element goes, and after the clear.
        QStringList held;
        // Collects findings in held and does not assert, because it runs inside signals where a
        // failed check would leave just the lambda. The pointers are compared by address and never
        // followed, so an element that is already gone can be looked for.
        const auto check = [&](const QObject* gone, const QString& when) {
            QSet<const QObject*> live;
            for (RoomObject* element : venue->GetRoomObjects(true, true))
                live.insert(element);
            // An element may still be listed by the venue while its destroyed signal is being
            // sent. Taking it out here makes any part that still holds it show up.
            if (gone)
                live.remove(gone);
            for (RoomObject* element : page->GetSelectedRoomObjects())
                if (!live.contains(element))
                    held << QStringLiteral("page %1").arg(when);
            for (RoomObject* element : settings->GetDisplayedRoomObjects())
                if (!live.contains(element))
                    held << QStringLiteral("settings %1").arg(when);
        };
        // A QPointer becomes null when its object is destroyed, so the wait below needs no access
        // to deleted memory.
        QList<QPointer<RoomObject>> elements;
        for (RoomObject* element : venue->GetRoomObjects(true, false))
        {
            // Copied now and captured by value, because the element cannot be asked for its name
            // any more when destroyed is emitted: only its QObject part exists by then.
            const QString name = element->GetName();
            elements.append(element);
            connect(element, &QObject::destroyed, this, [&, name](QObject* gone) { check(gone, name); });
        }
        // The venue reports changes in the middle of the clear as well, when the list is filled
        // anew. A stale pointer that lasts only until the end of the clear is caught here, while
        // the checks after the clear would miss it.
        const QMetaObject::Connection changed = connect(
            venue, &VenueManager::RoomSettingsChanged, this, [&] { check(nullptr, QStringLiteral("changed")); });
        if (wholeProject)
            m_fixture->project.project.Clear();
        else
            venue->Clear();
        // The cleared elements are deleted in a later turn.
        TestSupport::EndTurn();
        // The deletion is deferred, so each element gets time to go. The findings have to be
        // compared after this, as destroyed may add to them until then.
        for (const QPointer<RoomObject>& element : qAsConst(elements))
            QTRY_VERIFY(!element);
        // The lambda refers to local variables, but its context is the test object, which outlives
        // them. The venue could otherwise call it after this function has returned.
        disconnect(changed);
        QCOMPARE(held, QStringList());
        QVERIFY(page->GetSelectedRoomObjects().isEmpty());
        QVERIFY(list->GetSelectedRoomObjectsIds().isEmpty());
    }

    void selectedPlanesDeletedInAViewAreLetGoOfFirst_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("two planes deleted in the top view") << QStringLiteral("gvRoom");
        QTest::newRow("two planes deleted in the profile view") << QStringLiteral("gvRoomProfile");
    }

    // A plane shows in both views: as the first of its items leaves its
    // scene, the scene relays the selection that is left to the other view
    // and the settings panel. By then no item and no panel may still ask
    // the plane for its look or its selection: it is no more than a
    // QObject. What they ask is counted by the element itself.
    void selectedPlanesDeletedInAViewAreLetGoOfFirst()
    {
        // Three things are recorded during the deletion: items that have not been told their plane
        // is gone, questions put to an element while it is being deleted, and what the page and
        // the settings panel hold in the end.
        QFETCH(QString, view);
        m_fixture->AddArenaPlanes();
        VenueManager* venue = m_fixture->Venue();
        const QList<RoomObject*> planes = venue->GetRoomObjects(false, false).mid(0, 2);
        QCOMPARE(planes.size(), 2);
        // Connected before the views show the planes, so told first.
        QStringList held;
        // Declared before the connections and filled after them: the lambdas capture the variable
        // by reference and use it only when a plane is destroyed, when the page exists.
        std::unique_ptr<VenueView> page;
        for (RoomObject* plane : planes)
        {
            const QString name = plane->GetName();
            // Qt calls the receivers of a signal in the order they were connected. If these
            // connections were made after the page, its own receivers would have run first and a
            // late notice to an item would go unseen.
            connect(plane, &QObject::destroyed, this, [&, name](QObject* gone) {
                for (const auto* editorView : page->findChildren<AbstractRoomObjectView*>())
                    for (QGraphicsItem* graphicsItem : editorView->items())
                    {
                        const auto* item = dynamic_cast<const AbstractRoomObjectItem*>(graphicsItem);
                        // The plane's address is compared as a QObject, which is all that is left
                        // of it. An item that still refers to it is accepted if it already knows
                        // that its element is gone.
                        if (item && static_cast<QObject*>(item->GetRoomObject()) == gone && !item->IsElementGone())
                            held << editorView->objectName() + QLatin1Char(' ') + name;
                    }
            });
        }
        page = Page();
        page->Reset();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* editor = page->findChild<AbstractRoomObjectView*>(view);
        QVERIFY(editor);
        // Selected in the view under test. The page relays the selection, so the other view and
        // the settings panel refer to both planes when the first one is deleted.
        editor->SetSelectedRoomObjects(planes);
        QCOMPARE(page->GetSelectedRoomObjects().size(), 2);
        // The deletion asks for confirmation while the key press is handled. The answer has to be
        // queued beforehand, as the call returns only when everything is done.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        // The counter belongs to the class and runs on through all tests, so just its growth from
        // here on says something about this deletion.
        const qint64 askedBefore = RoomObject::AskedWhileDeleting();
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(venue->GetRoomObjects(false, false).size(), 1);
        QCOMPARE(RoomObject::AskedWhileDeleting() - askedBefore, 0);
        QCOMPARE(held, QStringList());
        QVERIFY(page->GetSelectedRoomObjects().isEmpty());
        QVERIFY(page->findChild<RoomSettingsWidget*>()->GetDisplayedRoomObjects().isEmpty());
    }

    void deletedSelectedElementsLeaveThePageSelectionAsTheyGo_data()
    {
        QTest::addColumn<QString>("how");
        // While the views wait for their turn to take the venue, no scene
        // relays what is left of the selection.
        QTest::newRow("two planes in the list, views waiting, deleted in the list") << QStringLiteral("waiting");
        QTest::newRow("two planes in the list, deleted in the list") << QStringLiteral("list");
        QTest::newRow("a multiselection of three, deleted in the list") << QStringLiteral("multi");
        QTest::newRow("a plane deleted, undone and deleted again by redo") << QStringLiteral("redo");
    }

    // The page keeps the selection the list, the views and the tools work
    // on, and fills the list again as the venue changes (within each
    // deletion): an element whose deletion began is no more part of it,
    // whether or not a view's scene relays the rest.
    void deletedSelectedElementsLeaveThePageSelectionAsTheyGo()
    {
        // The four rows differ in who could repair the page's selection. With waiting views no
        // scene can, with a multiselection the page holds a group, and with redo the element is
        // deleted by an undo command and not by the list.
        QFETCH(QString, how);
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        VenueManager* venue = m_fixture->Venue();
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* list = page->findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        QVERIFY(top && list);
        const auto selectRows = [list](int first, int last) {
            list->selectionModel()->select(
                QItemSelection(list->model()->index(first, 0), list->model()->index(last, 0)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        if (how == QLatin1String("waiting"))
        {
            page->OnResetNeeded();
            QVERIFY(!top->GetVenueManager());
        }
        // The redo row selects one plane, since the undo brings it back and a single row has to be
        // selected again. The waiting and list rows take the first two planes, the multi row all
        // three.
        if (how == QLatin1String("multi"))
            page->OnMultiSelection(venue->GetRoomObjects(false, false));
        else
            selectRows(0, how == QLatin1String("redo") ? 0 : 1);
        QVERIFY(!page->GetSelectedRoomObjects().isEmpty());

        // What the page holds at each step of each deletion; the watcher
        // ends the connections with the test.
        QSet<const QObject*> gone;
        // Filled with a short text for each step at which the page still held an element from the
        // set above, so the comparison at the end names the moments and not just the fact.
        QStringList held;
        // The context object of all connections below. Declared after the two containers, it is
        // destroyed before them, which ends the connections while the containers still exist.
        QObject watcher;
        // Asks the page and compares addresses with the elements whose deletion has begun. An
        // element counts from AboutToDelete on, so it must have left the selection before its
        // destroyed signal comes.
        const auto check = [&](const QString& when) {
            for (const RoomObject* element : page->GetSelectedRoomObjects())
                if (gone.contains(element))
                    held << when;
        };
        const auto follow = [&](const QList<RoomObject*>& elements) {
            for (RoomObject* element : elements)
            {
                // An element made anew may take the address of one gone.
                gone.remove(element);
                connect(element, &RoomObject::AboutToDelete, &watcher, [&, element] { gone.insert(element); });
                connect(element, &QObject::destroyed, &watcher, [&] { check(QStringLiteral("destroyed")); });
            }
        };
        follow(venue->GetRoomObjects(true, true));
        // Undo creates the deleted plane as a new object. It has to be followed from its creation,
        // or its second deletion by redo would go unwatched.
        connect(venue, &VenueManager::RoomObjectCreated, &watcher, [&](RoomObject* made) { follow({made}); });
        connect(
            venue, &VenueManager::RoomSettingsChanged, &watcher, [&] { check(QStringLiteral("settings changed")); });
        connect(venue, &VenueManager::ChangesFinished, &watcher, [&] { check(QStringLiteral("changes finished")); });
        // Read after the selection is made and before the key press, so the comparison covers the
        // deletion, the undo and the redo together.
        const qint64 askedBefore = RoomObject::AskedWhileDeleting();
        const int before = venue->GetRoomObjects(false, false).size();
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(venue->GetRoomObjects(false, false).size() < before);
        if (how == QLatin1String("redo"))
        {
            // The undo puts the plane back, and its row is selected again before the redo. Without
            // that selection the redo would delete an element the page does not hold, which would
            // prove nothing.
            page->GetUndoStack()->undo();
            QCOMPARE(venue->GetRoomObjects(false, false).size(), before);
            selectRows(0, 0);
            QVERIFY(!page->GetSelectedRoomObjects().isEmpty());
            page->GetUndoStack()->redo();
            QCOMPARE(venue->GetRoomObjects(false, false).size(), before - 1);
        }
        check(QStringLiteral("after"));
        QCOMPARE(held, QStringList());
        QCOMPARE(RoomObject::AskedWhileDeleting() - askedBefore, 0);
        // The tools' steps work on the same selection.
        auto* duplicate = page->findChild<QWidget*>(QStringLiteral("btnDuplicate"));
        QVERIFY(duplicate);
        // The button's state has to follow the page's selection in both directions: enabled with
        // something selected, disabled with nothing. A state left over from before the deletion
        // fails in one of the cases.
        QCOMPARE(duplicate->isEnabled(), !page->GetSelectedRoomObjects().isEmpty());
        // The rest still works on what is left.
        if (!venue->GetRoomObjects(false, false).isEmpty())
        {
            // In the multi row nothing is left to select, hence the condition. In the others one
            // plane remains, and a normal selection of it has to work as before.
            selectRows(0, 0);
            QCOMPARE(page->GetSelectedRoomObjects().size(), 1);
        }
    }

    void selectionAndZoomLeaveTheProjectUnchanged()
    {
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Adding the planes and showing the page may have marked the project, so the flag is taken
        // back just before the steps under test.
        Fake().m_changed = false;
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        top->SetSelectedRoomObjects({m_fixture->Venue()->GetRoomObjects(true, false).first()});
        QTest::mouseClick(Button(*page, "btnZoomIn"), Qt::LeftButton);
        QVERIFY(!Fake().m_changed);
        QCOMPARE(page->GetUndoStack()->count(), 0);
    }

    // Follows one undo stack through making a multiselection, selecting it again and leaving it,
    // with the number of steps checked after each.
    void multiselectionRequestsAreUndoSteps()
    {
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        VenueManager* venue = m_fixture->Venue();
        const QList<RoomObject*> planes = venue->GetRoomObjects(false, false);
        QCOMPARE(planes.size(), 3);
        QUndoStack* stack = page->GetUndoStack();
        page->OnMultiSelection({planes.first()});
        QCOMPARE(stack->count(), 0); // one element, no multiselection
        page->OnMultiSelection(planes);
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->text(0), QStringLiteral("MultiSelection."));
        RoomObject* multiselection = venue->GetMultiselectionGroupObject();
        QCOMPARE(multiselection->GetChildRoomObjects().size(), 3);
        // Both views show the members inside the multiselection's item.
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        AbstractRoomObjectItem* item = top->GetRoomObjectItem(*multiselection);
        QVERIFY(item && item->isSelected());
        QCOMPARE(top->GetRoomObjectItem(*planes.first())->parentItem(), item);
        // The multiselection selected by its own group is the selection there already is, so no
        // step is added.
        page->OnMultiSelection({multiselection});
        QCOMPARE(stack->count(), 1);
        // Leaving it is a selection step too, one with the step before.
        page->OnMultiSelection({planes.first()});
        // The step for leaving was merged into the one for making the multiselection. The merged
        // step begins before the multiselection and ends after it, which is why neither the undo
        // nor the redo below brings its members back.
        QCOMPARE(stack->count(), 1);
        QVERIFY(!multiselection->HasChildRoomObjects());
        QVERIFY(!top->GetRoomObjectItem(*planes.first())->parentItem());
        stack->undo();
        QVERIFY(!multiselection->HasChildRoomObjects());
        stack->redo();
        QVERIFY(!multiselection->HasChildRoomObjects());
        stack->undo();
        // Each plane must have an item again, and one without a parent: an item left inside the
        // group's item would move and be selected with the empty group.
        for (RoomObject* plane : planes)
            QVERIFY(top->GetRoomObjectItem(*plane) && !top->GetRoomObjectItem(*plane)->parentItem());
    }

    // A multiselection, however it was made, is the page's selection still
    // once the page was left and shown again: the venue's, the views' and
    // the table's.
    void aMultiselectionSurvivesLeavingThePage_data()
    {
        QTest::addColumn<QString>("made");
        QTest::newRow("Select all in the top view") << QStringLiteral("view");
        QTest::newRow("Select all in the table") << QStringLiteral("table");
        QTest::newRow("a rubber band") << QStringLiteral("band");
        QTest::newRow("Ctrl+clicks") << QStringLiteral("clicks");
        QTest::newRow("the undo of a delete") << QStringLiteral("undo");
    }

    void aMultiselectionSurvivesLeavingThePage()
    {
        QFETCH(QString, made);
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* list = page->findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        // Three planes and the multiselection's own item, which exists even while it has no
        // members. The views may take the venue in a later turn, so the number is waited for.
        QTRY_COMPARE(top->GetRoomObjectItems().size(), 4);
        VenueManager* venue = m_fixture->Venue();
        const QList<RoomObject*> planes = venue->GetRoomObjects(false, false);
        // Takes the middle of the item's shape through the scene into viewport pixels. A click
        // there depends on neither the zoom nor the place of the view's origin.
        const auto centre = [top](const RoomObject* element) {
            const AbstractRoomObjectItem* item = top->GetRoomObjectItem(*element);
            return top->mapFromScene(item->mapToScene(item->shape().boundingRect().center()));
        };
        if (made == QLatin1String("view"))
        {
            top->setFocus();
            QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
        }
        else if (made == QLatin1String("table"))
        {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        }
        else if (made == QLatin1String("band"))
        {
            QRectF covered;
            for (const RoomObject* plane : planes.mid(0, 2))
            {
                const AbstractRoomObjectItem* item = top->GetRoomObjectItem(*plane);
                covered |= item->mapToScene(item->shape()).boundingRect();
            }
            // Widened by half a unit on each side, so that the press lands beside the planes. A
            // press on a plane would select or drag it, and no rubber band would begin.
            const QRect band = top->mapFromScene(covered.adjusted(-0.5, -0.5, 0.5, 0.5)).boundingRect();
            QVERIFY(top->viewport()->rect().contains(band));
            // Sent to the viewport, where a graphics view receives its mouse events. The last
            // argument but one tells which buttons are held during the event: the left one for
            // press and move, none for the release.
            const auto send = [top](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
                QMouseEvent event(type, at, top->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
                QApplication::sendEvent(top->viewport(), &event);
            };
            send(QEvent::MouseButtonPress, band.topLeft(), Qt::LeftButton);
            // Eight moves along the diagonal, so the band grows as it does under a hand. The first
            // goes an eighth of the way and the last, 8 / 8, ends on the corner where the button
            // is released.
            for (int i = 1; i <= 8; ++i)
                send(QEvent::MouseMove, band.topLeft() + (band.bottomRight() - band.topLeft()) * i / 8, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, band.bottomRight(), Qt::NoButton);
        }
        else if (made == QLatin1String("clicks"))
        {
            // A plain click selects the first plane alone, and the click with Ctrl adds the
            // second, which turns the two into a multiselection.
            QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier, centre(planes.at(0)));
            QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(planes.at(1)));
        }
        else
        {
            page->SelectAll();
            // Queued before the key press, because the deletion asks first. The undo afterwards
            // has to restore the three planes and their multiselection too.
            Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Delete);
            QCOMPARE(venue->GetRoomObjects(false, false).size(), 0);
            page->GetUndoStack()->undo();
        }
        RoomObjectGroup* multiselection = venue->GetMultiselectionGroupObject();
        const QList<RoomObject*> members = multiselection->GetChildRoomObjects();
        QVERIFY2(members.size() >= 2, qPrintable(QString::number(members.size())));
        const int rows = list->selectionModel()->selectedRows().size();
        // The same selection looks different in the two places: the table marks a row for each
        // member, while the scene has one selected item, the group that holds them.
        QCOMPARE(rows, members.size());
        QCOMPARE(top->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});

        // Events are processed after hiding and again after showing, so work that the page puts
        // off to a later turn has been done before the comparison. The members are compared as
        // objects and in their order, not just by number.
        page->hide();
        TestSupport::EndTurn();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        TestSupport::EndTurn();

        QCOMPARE(multiselection->GetChildRoomObjects(), members);
        QCOMPARE(top->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
        QCOMPARE(list->selectionModel()->selectedRows().size(), rows);
        QCOMPARE(page->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
    }

    // The rotation handle of a multiselection turns it by a drag of the
    // mouse, on a page as wide as a window of 1 920 pixels and on a
    // narrower one: Arena's three planes selected all, and a rubber band's
    // row of 40 planes 480 m long beside them, which the top view shows at
    // one or two pixels a metre.
    void theRotationHandleTurnsAMultiselection_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("row");
        QTest::newRow("1 920 px") << QSize(1880, 960) << 0;
        QTest::newRow("1 366 px") << QSize(1330, 600) << 0;
        QTest::newRow("a row of planes, 1 920 px") << QSize(1880, 960) << 40;
        QTest::newRow("a row of planes, 1 366 px") << QSize(1330, 600) << 40;
    }

    void theRotationHandleTurnsAMultiselection()
    {
        QFETCH(QSize, size);
        QFETCH(int, row);
        m_fixture->AddArenaPlanes();
        QList<RoomObject*> planes;
        // Each plane is 10 long and starts 12 after the one before. The first runs from -600 to
        // -590 and the last, number 39, from -132 to -122, so the row is 478 long and far from
        // Arena's planes. With a row of 0 nothing is added.
        for (int i = 0; i < row; ++i)
            planes << m_fixture->AddPlane(QStringLiteral("Floor %1").arg(i),
                {Point(-600 + 12 * i, -595, 0), Point(-590 + 12 * i, -595, 0), Point(-590 + 12 * i, -605, 0),
                    Point(-600 + 12 * i, -605, 0)});
        std::unique_ptr<VenueView> page = Page();
        page->resize(size);
        page->Reset();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        // The three planes, the row and the multiselection's own item: 4 without a row and 3 + 40
        // + 1 = 44 with it.
        QTRY_COMPARE(top->GetRoomObjectItems().size(), 3 + row + 1);
        const auto send = [top](QEvent::Type type, const QPoint& where, Qt::MouseButtons buttons) {
            TestSupport::SendToViewport(*top, type, where, buttons);
        };
        if (row == 0)
        {
            top->setFocus();
            QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
        }
        else
        {
            QRectF covered;
            for (const RoomObject* plane : planes)
            {
                const AbstractRoomObjectItem* item = top->GetRoomObjectItem(*plane);
                covered |= item->mapToScene(item->shape()).boundingRect();
            }
            // At one or two pixels a metre, a margin of half a metre could vanish in rounding.
            // Five units leave 5 to 10 pixels between the press and the first plane.
            const QRect band = top->mapFromScene(covered.adjusted(-5, -5, 5, 5)).boundingRect();
            QVERIFY(top->viewport()->rect().contains(band));
            send(QEvent::MouseButtonPress, band.topLeft(), Qt::LeftButton);
            for (int i = 1; i <= 8; ++i)
                send(QEvent::MouseMove, band.topLeft() + (band.bottomRight() - band.topLeft()) * i / 8, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, band.bottomRight(), Qt::NoButton);
        }
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        // The band has to catch the whole row and none of Arena's planes, so the number must be
        // exactly 40; with Select all it is 3.
        QCOMPARE(multiselection->GetChildRoomObjects().size(), row == 0 ? 3 : row);
        auto* item = dynamic_cast<RotateableRoomObjectItem*>(top->GetRoomObjectItem(*multiselection));
        QVERIFY(item);
        QGraphicsItem* handle = item->GetRotationItem();
        QVERIFY(handle && handle->isVisible());
        // Where the view draws the handle.
        const QPoint at =
            handle->deviceTransform(top->viewportTransform()).map(handle->boundingRect().center()).toPoint();
        // The point is taken from the handle's device transform, which holds for an item that does
        // not follow the view's zoom as well. It still has to lie inside the viewport, because a
        // handle drawn outside cannot be gripped.
        QVERIFY2(top->viewport()->rect().contains(at), qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        // A press goes to the topmost item at the point. A member or another handle lying over
        // this one would get the drag in its place; on failure the type of that item is reported.
        QVERIFY2(top->itemAt(at) == handle,
            top->itemAt(at) ? qPrintable(QString::number(top->itemAt(at)->type())) : "nothing there");
        // The multiselection's own origin is the centre of the turn, so it is read before the drag
        // begins.
        const QPointF origin(multiselection->GetOrigin().x(), multiselection->GetOrigin().y());
        TestSupport::TurnAQuarterAbout(*top, at, origin);
        // A quarter turn may come out as 90 or -90 degrees, depending on the sense of rotation,
        // and both are accepted by comparing the amount.
        QVERIFY2(std::abs(std::abs(multiselection->GetRotationZ()) - 90.0) < 1e-6,
            qPrintable(QString::number(multiselection->GetRotationZ())));
    }

    void selectAllOnALargeVenueIsLinear_data()
    {
        QTest::addColumn<int>("planes");
        QTest::newRow("100 planes") << 100;
        QTest::newRow("400 planes") << 400;
    }

    // Both views take every element into the multiselection's item with
    // work that grows with the elements, not with their square: a few
    // looks at each item of the scene (finding the elements' items,
    // applying the selection), one at each element for the rotation
    // handle's lock, the elements found by name without a walk through
    // the venue for each, and the elements' own items moved into the
    // multiselection's item within the scene and out again, none taken
    // out of the scene (which looks through its lists) and none made anew;
    // no connection to each element is made, nor let go of again.
    void selectAllOnALargeVenueIsLinear()
    {
        // Two sizes make the growth visible. A limit of 8 for each element allows 800 for 100
        // planes and 3200 for 400, while work by the square would reach 10 000 and 160 000.
        QFETCH(int, planes);
        // Plane i lies between y = i and i + 0.5, so the planes neither touch nor overlap, and
        // each has a name of its own, which the lookup by name during undo and redo needs.
        for (int i = 0; i < planes; ++i)
            m_fixture->AddPlane(QStringLiteral("Plane %1").arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        VenueManager* venue = m_fixture->Venue();
        const QList<RoomObject*> elements = venue->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), planes);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(top && profile);
        const QList<AbstractRoomObjectView*> views{top, profile};
        // The item each element has before the first step. The same pointers have to come back
        // after the multiselection is left, which shows that the items were moved and not made
        // anew.
        QHash<AbstractRoomObjectView*, QHash<const RoomObject*, AbstractRoomObjectItem*>> ownItems;
        for (AbstractRoomObjectView* view : views)
            ownItems.insert(view, view->GetRoomObjectItems());
        // Counts everything in both scenes, handles included. The looks at items are measured
        // against this number, since a scene is searched item by item and not element by element.
        const int sceneItems =
            top->GetRoomObjectScene()->items().size() + profile->GetRoomObjectScene()->items().size();
        struct Counts
        {
            // The initialisers read the counters at the moment a Counts is made, so creating one
            // takes the snapshot. The connections start at 0 because they depend on the elements
            // and are filled in by counted().
            qint64 looked = AbstractRoomObjectView::ItemsLookedAt();
            qint64 lock = RotateableRoomObjectItem::LockStateElementsVisited();
            qint64 visited = VenueManager::Counts().elementsVisited;
            qint64 made = AbstractRoomObjectItem::Created();
            qint64 takenOut = AbstractRoomObjectItem::TakenOutOfScene();
            qint64 cast = AbstractRoomObjectItem::ItemsCastDynamically();
            qint64 indexed = VenueManager::Counts().namesIndexed;
            qint64 compared = CountedKeys::Compared;
            qint64 connections = 0;
        };
        const auto counted = [&elements]() {
            Counts counts;
            counts.connections = Receivers::To(elements);
            return counts;
        };
        // Computes the growth of each counter since the snapshot and holds it against its limit.
        // All values go into one text, so that a failure shows the others as well. A failed check
        // ends the lambda and marks the test as failed, and the test itself goes on with the next
        // step.
        const auto checkLinear = [&](const Counts& before, const char* what) {
            const qint64 looked = AbstractRoomObjectView::ItemsLookedAt() - before.looked;
            const qint64 lock = RotateableRoomObjectItem::LockStateElementsVisited() - before.lock;
            const qint64 visited = VenueManager::Counts().elementsVisited - before.visited;
            const qint64 made = AbstractRoomObjectItem::Created() - before.made;
            const qint64 takenOut = AbstractRoomObjectItem::TakenOutOfScene() - before.takenOut;
            const qint64 connections = Receivers::To(elements) - before.connections;
            const qint64 cast = AbstractRoomObjectItem::ItemsCastDynamically() - before.cast;
            const qint64 indexed = VenueManager::Counts().namesIndexed - before.indexed;
            const qint64 compared = CountedKeys::Compared - before.compared;
            const QString counts = QStringLiteral("%1: looked %2, lock %3, visited %4, made %5, taken out %6, "
                                                  "connections %7, cast %8, indexed %9, keys compared %10")
                                       .arg(QLatin1String(what))
                                       .arg(looked)
                                       .arg(lock)
                                       .arg(visited)
                                       .arg(made)
                                       .arg(takenOut)
                                       .arg(connections)
                                       .arg(cast)
                                       .arg(indexed)
                                       .arg(compared);
            QVERIFY2(looked <= 8 * sceneItems, qPrintable(counts));
            // Each look of an item or an element in the selection's sets
            // compares about one key: a list in a set's place compares
            // every key it passes, the square of the elements in all.
            QVERIFY2(compared <= 8 * planes, qPrintable(counts));
            QVERIFY2(lock <= 4 * planes, qPrintable(counts));
            QVERIFY2(visited <= 8 * planes, qPrintable(counts));
            // The multiselection's item, taken out and added again while
            // empty to lie on top.
            QVERIFY2(made <= 4, qPrintable(counts));
            QVERIFY2(takenOut <= 4, qPrintable(counts));
            // The page's panels and the multiselection's item follow the
            // members through the venue: no connection is made to each
            // member as they enter, nor left to each as they leave.
            QVERIFY2(connections <= 4, qPrintable(counts));
            // Each look at the scene's items tells the elements' items by
            // their types, none by a dynamic_cast.
            QVERIFY2(cast == 0, qPrintable(counts));
            // The venue's names are indexed (a walk through the venue) at
            // most once a step, for the undo and redo that look up the
            // names; the selection made now takes the elements at hand.
            QVERIFY2(indexed <= (what == QLatin1String("undo") || what == QLatin1String("redo") ? 1 : 0),
                qPrintable(counts));
        };
        // Expects in both views that the group's item is selected and each element's item is its
        // child. The children are not selectable themselves, so a click or a scene selection
        // concerns the multiselection as a whole.
        const auto checkMembers = [&](RoomObject* multiselection) {
            for (AbstractRoomObjectView* view : views)
            {
                AbstractRoomObjectItem* group = view->GetRoomObjectItem(*multiselection);
                QVERIFY(group && group->isSelected());
                const QHash<const RoomObject*, AbstractRoomObjectItem*> items = view->GetRoomObjectItems();
                for (RoomObject* element : elements)
                {
                    QVERIFY(items.value(element));
                    QCOMPARE(items.value(element)->parentItem(), group);
                    QVERIFY(!(items.value(element)->flags() & QGraphicsItem::ItemIsSelectable));
                }
            }
        };
        // The counterpart once the multiselection is left: each item is back at the top level of
        // the same view's scene and can be selected again.
        const auto checkOwn = [&]() {
            for (AbstractRoomObjectView* view : views)
            {
                const QHash<const RoomObject*, AbstractRoomObjectItem*> items = view->GetRoomObjectItems();
                for (RoomObject* element : elements)
                {
                    AbstractRoomObjectItem* item = items.value(element);
                    QVERIFY(item && !item->parentItem() && item->scene() == view->GetRoomObjectScene());
                    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
                }
            }
        };
        // Taken directly before the step, since the checks in between look at items too and would
        // add to the counts.
        const Counts beforeSelecting = counted();
        page->OnMultiSelection(elements);
        checkLinear(beforeSelecting, "select all");
        RoomObject* multiselection = venue->GetMultiselectionGroupObject();
        QCOMPARE(multiselection->GetChildRoomObjects().size(), planes);
        checkMembers(multiselection);
        // The press that leaves it deselects the multiselection's item in
        // the scene first: the members keep their look, set as they came
        // in, without a walk through them in either view.
        const qint64 looksBefore = RoomObjectGroupItem::MemberLooksSet();
        top->GetRoomObjectScene()->clearSelection();
        QVERIFY(!top->GetRoomObjectItem(*multiselection)->isSelected());
        // Only the top view's scene was cleared. The profile view follows because the empty
        // selection is relayed through the page.
        QVERIFY(!profile->GetRoomObjectItem(*multiselection)->isSelected());
        QCOMPARE(RoomObjectGroupItem::MemberLooksSet() - looksBefore, 0);
        page->OnMultiSelection(elements);
        checkMembers(multiselection);
        // The panels follow the members still: the common row shows one
        // member locked among the others.
        auto* row = page->findChild<VenueElementsCommonEditor*>();
        auto* lock = row ? row->findChild<TriStateButton*>(QStringLiteral("btnSetLock")) : nullptr;
        QVERIFY(lock);
        QCOMPARE(lock->GetState(), Qt::Unchecked);
        // Tells that the common row hears of a change to one member, although the counts above
        // allow no connection to each of them. Unlocked again, the element leaves the state as the
        // next step expects it.
        elements.last()->SetLocked(true);
        QCOMPARE(lock->GetState(), Qt::PartiallyChecked);
        elements.last()->SetLocked(false);
        QCOMPARE(lock->GetState(), Qt::Unchecked);
        // Out of it again, every element has an item of its own (the one
        // it had before), the page's selection applied to the views' items
        // once, not once for each element.
        const Counts beforeLeaving = counted();
        page->OnMultiSelection({elements.first()});
        checkLinear(beforeLeaving, "leave");
        QVERIFY(!multiselection->HasChildRoomObjects());
        checkOwn();
        // Comparing the maps compares element and item pointers pairwise, so one replaced item is
        // enough to fail.
        for (AbstractRoomObjectView* view : views)
            QCOMPARE(view->GetRoomObjectItems(), ownItems.value(view));
        // A leave that is a step of its own undoes to the multiselection
        // (each member found by its name in the snapshot) and redoes again.
        QUndoStack* stack = page->GetUndoStack();
        page->OnMultiSelection(elements);
        // QUndoStack does not merge a command into the one before while the stack stands at its
        // clean state. Without this line the leave would join the step that made the
        // multiselection, the count would stay at 1 and there would be nothing to undo to.
        stack->setClean();
        page->OnMultiSelection({elements.first()});
        QCOMPARE(stack->count(), 2);
        const Counts beforeUndo = counted();
        stack->undo();
        checkLinear(beforeUndo, "undo");
        QCOMPARE(multiselection->GetChildRoomObjects().size(), planes);
        checkMembers(multiselection);
        const Counts beforeRedo = counted();
        // Leads out of the multiselection again without a page call, so the items have to be put
        // back by the views' answer to the venue alone.
        stack->redo();
        checkLinear(beforeRedo, "redo");
        QVERIFY(!multiselection->HasChildRoomObjects());
        checkOwn();
        // The venue's own selection of every element (as a group's split
        // undone tells its members): each view looks up each of its items
        // in the selection once.
        const Counts beforeTold = counted();
        // Selects the elements themselves and forms no multiselection, so each element's own item
        // has to be selected in both views.
        venue->SetRoomObjectsAsSelected(elements);
        checkLinear(beforeTold, "the venue's selection");
        for (AbstractRoomObjectView* view : views)
            for (RoomObject* element : elements)
                QVERIFY(view->GetRoomObjectItem(*element)->isSelected());
    }

    // The elements' items are told from the handles and Qt's own items by
    // their types as a dynamic_cast tells them, for every item of both
    // views: of every kind of element, a group's members, and the
    // multiselection's members.
    void everyItemIsToldApartByItsType()
    {
        // Arena's planes and one element each of the further kinds, with a plane in a group, so
        // that a kind whose item carries an unexpected type is met at least once.
        m_fixture->AddArenaPlanes();
        m_fixture->AddCuboid(QStringLiteral("cuboid"), 6, 4, 3, Point(44, -26, 0));
        m_fixture->AddArc(QStringLiteral("arc"), 4, 8, 4, 8, 90, 180, Point(-2, 0, 0));
        m_fixture->AddEllipse(QStringLiteral("superellipse"), 3, 6, 2, 4, 180, 180, 4.0, Point(22, -20, 0));
        TrapezoidalPlane* stage = m_fixture->AddPlane(
            QStringLiteral("Stage"), {Point(48, 30, 1), Point(58, 30, 1), Point(58, 22, 1), Point(48, 22, 1)});
        m_fixture->Group({stage});
        m_fixture->AddTriangle(
            QStringLiteral("triangle"), {Point(0, 0, 0), Point(10, 4, 2), Point(12, -6, 1)}, Point(4, -22, 0.5));
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(top && profile);
        const auto check = [&](const char* when) {
            // Started empty for each round, so the number has to be reached within the
            // multiselection again and not by what was seen before it.
            QSet<int> kinds;
            for (AbstractRoomObjectView* view :
                {static_cast<AbstractRoomObjectView*>(top), static_cast<AbstractRoomObjectView*>(profile)})
                for (QGraphicsItem* item : view->GetRoomObjectScene()->items())
                {
                    // The dynamic_cast is the yardstick. Of() has to give the same pointer for an
                    // element's item and null for a handle or any other item, in the const and the
                    // non-const form.
                    auto* element = dynamic_cast<AbstractRoomObjectItem*>(item);
                    QVERIFY2(AbstractRoomObjectItem::Of(item) == element, when);
                    QVERIFY2(AbstractRoomObjectItem::Of(static_cast<const QGraphicsItem*>(item)) == element, when);
                    if (element)
                        kinds.insert(item->type());
                }
            // Four kinds and groups in each view (the triangle's items
            // share the quadrangular plane's types).
            QVERIFY2(kinds.size() == 10,
                qPrintable(QStringLiteral("%1: %2 kinds").arg(QLatin1String(when)).arg(kinds.size())));
        };
        check("own items");
        // Passes the group along with the plane inside it, so that elements with a parent of their
        // own also go through the step.
        page->OnMultiSelection(m_fixture->Venue()->GetRoomObjects(true, false));
        QVERIFY(m_fixture->Venue()->GetMultiselectionGroupObject()->HasChildRoomObjects());
        check("in the multiselection");
        // A lookup that found nothing may be passed on directly: null is answered with null.
        QVERIFY(AbstractRoomObjectItem::Of(static_cast<QGraphicsItem*>(nullptr)) == nullptr);
    }

    void aMultiselectionLooksAsItemsMadeAnew_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // The elements' own items move into the multiselection's item and out
    // again: the views look as views that made the multiselection's member
    // items for it (their elements had no items of their own there), and
    // then as views made anew; an element of every kind, a group among
    // them, and the element selected before, its handle highlighted by a
    // field.
    void aMultiselectionLooksAsItemsMadeAnew()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        // Set on both applications before any view exists, so the views and the controls are drawn
        // in the same mode from their first paint on.
        Fake().GetPreferences()->SetDayMode(dayMode);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        m_fixture->AddArenaPlanes();
        m_fixture->AddCuboid(QStringLiteral("cuboid"), 6, 4, 3, Point(44, -26, 0));
        m_fixture->AddArc(QStringLiteral("arc"), 4, 8, 4, 8, 90, 180, Point(-2, 0, 0))->SetOuterZ(3.0);
        m_fixture->AddEllipse(QStringLiteral("superellipse"), 3, 6, 2, 4, 180, 180, 4.0, Point(22, -20, 0))
            ->SetOuterZ(2.0);
        TrapezoidalPlane* stage = m_fixture->AddPlane(
            QStringLiteral("Stage"), {Point(48, 30, 1), Point(58, 30, 1), Point(58, 22, 1), Point(48, 22, 1)});
        m_fixture->Group({stage})->SetName(QStringLiteral("group"));
        m_fixture->AddTriangle(
            QStringLiteral("triangle"), {Point(0, 0, 0), Point(10, 4, 2), Point(12, -6, 1)}, Point(4, -22, 0.5));
        VenueManager* venue = m_fixture->Venue();
        RoomObject* floor = venue->FindRoomObjectByName(QStringLiteral("Floor"));
        QVERIFY(floor);
        using Views = std::pair<std::unique_ptr<RoomEditorView>, std::unique_ptr<RoomProfileView>>;
        // Makes a top and a profile view of the same size on the one venue, shown and set to the
        // default view. All sets of views made here watch the same venue, so a change to it
        // reaches them together and their pictures can be compared.
        const auto makeViews = [&]() {
            Views views(std::make_unique<RoomEditorView>(nullptr), std::make_unique<RoomProfileView>(nullptr));
            for (AbstractRoomObjectView* view : {static_cast<AbstractRoomObjectView*>(views.first.get()),
                     static_cast<AbstractRoomObjectView*>(views.second.get())})
            {
                view->SetApplication(Application());
                view->SetVenueManager(venue);
                view->resize(480, 320);
                // A scroll bar would take pixels from the viewport and shift the picture, and it
                // might appear in one set of views and not in the other.
                view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                view->show();
                // QVERIFY returns without a value and cannot be used in a lambda that returns one.
                // The empty pair takes its place, and the callers check both pointers.
                if (!QTest::qWaitForWindowExposed(view))
                    return Views();
                view->SetDefaultView();
            }
            views.first->Reset();
            views.second->Reset();
            return views;
        };
        const auto select = [](const Views& views, const QList<RoomObject*>& elements) {
            views.first->SetSelectedRoomObjects(elements);
            views.second->SetSelectedRoomObjects(elements);
        };
        // Draws all four views first and compares them pixel by pixel. When they differ, the two
        // top pictures are saved for a look at them; the result does not depend on whether saving
        // works.
        const auto compare = [](const Views& live, const Views& anew, const char* what) {
            const QImage liveTop = live.first->grab().toImage();
            const QImage anewTop = anew.first->grab().toImage();
            const QImage liveProfile = live.second->grab().toImage();
            const QImage anewProfile = anew.second->grab().toImage();
            const QString name = QString::fromLatin1(what);
            if (liveTop != anewTop || liveProfile != anewProfile)
            {
                (void)liveTop.save(TestSupport::ReviewPicture(QStringLiteral("%1_top_live.png").arg(name), "venue"));
                (void)anewTop.save(TestSupport::ReviewPicture(QStringLiteral("%1_top_anew.png").arg(name), "venue"));
            }
            return liveTop == anewTop && liveProfile == anewProfile;
        };
        const Views live = makeViews();
        QVERIFY(live.first && live.second);
        // The views under test begin with a selected floor and a highlighted handle, because
        // leftovers of either would show as a difference once the items are moved.
        select(live, {floor});
        live.first->GetRoomObjectItem(*floor)->SetHighlightedItemElement(AbstractRoomObjectItem::ItemElementP2);
        // A child of a group comes along with its group, so only elements without a parent are
        // handed to the multiselection.
        QList<RoomObject*> topLevel;
        for (RoomObject* element : venue->GetRoomObjects(true, false))
            if (!element->GetParentRoomObject())
                topLevel.append(element);
        const Views made = makeViews();
        QVERIFY(made.first && made.second);
        // Without items of their own, the elements need new ones in these views when the
        // multiselection takes them in. This gives the picture that the moved items of the live
        // views have to match.
        for (AbstractRoomObjectView* view : {static_cast<AbstractRoomObjectView*>(made.first.get()),
                 static_cast<AbstractRoomObjectView*>(made.second.get())})
            for (RoomObject* element : topLevel)
                delete view->GetRoomObjectItem(*element);
        // One call on the venue changes both sets of views, so any difference between them comes
        // from how their items arose.
        venue->UpdateMultiselectionGroup(topLevel);
        RoomObject* multiselection = venue->GetMultiselectionGroupObject();
        QCOMPARE(multiselection->GetChildRoomObjects().size(), topLevel.size());
        QVERIFY(compare(live, made, "multiselection"));
        venue->ClearMultiSelection();
        select(live, {floor});
        // This third pair is made after the multiselection was cleared and has never shown one.
        // Only the floor is selected in both, so a position, a look or a highlight left behind in
        // the live views shows up.
        const Views anew = makeViews();
        QVERIFY(anew.first && anew.second);
        select(anew, {floor});
        QVERIFY(compare(live, anew, "left"));
    }

    // The elements' own items, moved into the multiselection's item, move
    // with it when it is dragged, the drag one step that undoes, and show
    // their elements where they lie once the multiselection is left.
    void aMultiselectionOfTheElementsItemsIsDraggedAndUndone()
    {
        m_fixture->AddArenaPlanes();
        m_fixture->AddCuboid(QStringLiteral("cuboid"), 6, 4, 3, Point(44, -26, 0));
        std::unique_ptr<VenueView> page = Page();
        page->Reset();
        VenueManager* venue = m_fixture->Venue();
        const QList<RoomObject*> elements = venue->GetRoomObjects(false, false);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        // Kept from before the multiselection and used up to the end: the test follows these very
        // items through the move into the group, the drag and the way out.
        const QHash<const RoomObject*, AbstractRoomObjectItem*> own = top->GetRoomObjectItems();
        // Rectangles in scene coordinates, so they stay comparable whether or not an item has a
        // parent at the time.
        QHash<const RoomObject*, QRectF> before;
        for (RoomObject* element : elements)
            before.insert(element, own.value(element)->sceneBoundingRect());
        page->OnMultiSelection(elements);
        RoomObject* multiselection = venue->GetMultiselectionGroupObject();
        AbstractRoomObjectItem* group = top->GetRoomObjectItem(*multiselection);
        QVERIFY(group && group->isSelected());
        QUndoStack* stack = page->GetUndoStack();
        // Making the multiselection is a step itself, so the drag is counted from here and has to
        // add just one, however many moves it consists of.
        const int steps = stack->count();
        const QPointF from = group->sceneBoundingRect().center();
        const QPointF by(3.0, 2.0);
        TestSupport::Drag(*top->GetRoomObjectScene(), group, from, from + by, 3);
        QCOMPARE(stack->count(), steps + 1);
        // The drag moves the multiselection's origin to whole centimetres.
        const auto near = [](const QRectF& a, const QRectF& b, double within = 0.011) {
            // Position and size have different limits. A move by 3.0 and 2.0 may end up to a
            // centimetre off, hence 0.011, while a drag must not change width or height beyond the
            // error of floating point numbers.
            return std::abs(a.left() - b.left()) < within && std::abs(a.top() - b.top()) < within
                && std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
        };
        for (RoomObject* element : elements)
        {
            QCOMPARE(own.value(element)->parentItem(), group);
            const QRectF moved = own.value(element)->sceneBoundingRect();
            QVERIFY2(near(moved, before.value(element).translated(by)),
                qPrintable(QStringLiteral("%1 moved by %2, %3")
                               .arg(element->GetName())
                               .arg(moved.left() - before.value(element).left())
                               .arg(moved.top() - before.value(element).top())));
        }
        // The undo goes back to the stored position and not through the rounding of a drag, so the
        // tighter limit of 1e-6 holds for the position too.
        stack->undo();
        for (RoomObject* element : elements)
            QVERIFY2(near(own.value(element)->sceneBoundingRect(), before.value(element), 1e-6),
                qPrintable(element->GetName()));
        // The redo puts the drag back, and leaving the multiselection then has to turn the group's
        // shift into a shift of each item. An item that lost its parent without taking over the
        // shift would jump back by 3 and 2.
        stack->redo();
        page->OnMultiSelection({elements.first()});
        QVERIFY(!multiselection->HasChildRoomObjects());
        for (RoomObject* element : elements)
        {
            QCOMPARE(top->GetRoomObjectItem(*element), own.value(element));
            QVERIFY(!own.value(element)->parentItem());
            QVERIFY2(near(own.value(element)->sceneBoundingRect(), before.value(element).translated(by)),
                qPrintable(element->GetName()));
        }
    }

    void typingACommentMarksTheProjectOnlyWhenItDiffers()
    {
        std::unique_ptr<VenueView> page = Page();
        auto* comments = page->findChild<QTextEdit*>(QStringLiteral("teVenueComments"));
        // Making the page may have touched the flag. The empty text set next equals the comment
        // there is, so the flag has to stay as it is set here.
        Fake().m_changed = false;
        comments->setPlainText(QString());
        QVERIFY(!Fake().m_changed);
        // Differs from the stored comment, so it marks the project and the text goes on to the
        // project's view manager, where the comparison below finds it.
        comments->setPlainText(QStringLiteral("Rigging points at 14 m"));
        QVERIFY(Fake().m_changed);
        QCOMPARE(
            m_fixture->project.project.GetViewManager()->GetVenueComment(), QStringLiteral("Rigging points at 14 m"));
    }

    void focusedFieldsHighlightTheirHandles()
    {
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        RoomObject* floor = m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Floor"));
        page->OnVenueObjectListRoomObjectSelectionChanged({floor});
        // Called directly in place of a focus change, which would need an active window. The field
        // of the second point belongs to the top right handle, and that handle turns yellow.
        page->OnRoomSettingsFocusedElementChanged(RoomSettingsWidget::FocusedTrapezoidalP2);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        AbstractRoomObjectItem* item = top->GetRoomObjectItem(*floor);
        QCOMPARE(item->GetHighlightedItemElement(), AbstractRoomObjectItem::ItemElementP2);
        QCOMPARE(item->GetResizeItem(ResizeItem::ResizeItemTopRight)->GetColor(), QColor(Qt::yellow));
        page->OnRoomSettingsFocusedElementChanged(RoomSettingsWidget::FocusedNone);
        QCOMPARE(item->GetHighlightedItemElement(), AbstractRoomObjectItem::ItemElementNone);
        // Asks only for a colour other than yellow, since the usual colour of a handle may depend
        // on the mode.
        QVERIFY(item->GetResizeItem(ResizeItem::ResizeItemTopRight)->GetColor() != QColor(Qt::yellow));
    }

    void viewsRenderByDayAndNight_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("selected");
        // An empty kind stands for Arena's planes alone. With the five kinds below in two modes
        // each, there are 2 + 10 = 12 rows.
        QTest::newRow("day") << true << QString() << "Floor";
        QTest::newRow("night") << false << QString() << "Floor";
        // Arena's copy with one element of every further kind.
        for (const char* kind : {"cuboid", "arc", "superellipse", "group", "triangle"})
        {
            // The name of the kind serves three times: as the label of the row, as the kind to add
            // and as the name of the element to select. The elements therefore have to be named in
            // the test as they are here.
            const QString name = QString::fromLatin1(kind);
            QTest::newRow(qPrintable(name + QStringLiteral(" day"))) << true << name << name;
            QTest::newRow(qPrintable(name + QStringLiteral(" night"))) << false << name << name;
        }
    }

    // Arena's planes with one element selected (its handles drawn), each
    // view at a fixed size; the pictures go to the review folder too.
    void viewsRenderByDayAndNight()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, kind);
        QFETCH(QString, selected);
        const TestSupport::ControlImageFont font;
        Fake().GetPreferences()->SetDayMode(dayMode);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        m_fixture->AddArenaPlanes();
        // All kinds but the triangle are added together, so the pictures of these rows differ in
        // what is selected. The triangle appears only in its own rows and leaves the other
        // pictures as they are.
        if (!kind.isEmpty())
        {
            m_fixture->AddCuboid(QStringLiteral("cuboid"), 6, 4, 3, Point(44, -26, 0));
            CircularPlane* arc = m_fixture->AddArc(QStringLiteral("arc"), 4, 8, 4, 8, 90, 180, Point(-2, 0, 0));
            arc->SetOuterZ(3.0);
            EllipsoidalPlane* ellipse =
                m_fixture->AddEllipse(QStringLiteral("superellipse"), 3, 6, 2, 4, 180, 180, 4.0, Point(22, -20, 0));
            ellipse->SetOuterZ(2.0);
            TrapezoidalPlane* stage = m_fixture->AddPlane(
                QStringLiteral("Stage"), {Point(48, 30, 1), Point(58, 30, 1), Point(58, 22, 1), Point(48, 22, 1)});
            m_fixture->Group({stage})->SetName(QStringLiteral("group"));
            if (kind == QLatin1String("triangle"))
                m_fixture->AddTriangle(QStringLiteral("triangle"), {Point(0, 0, 0), Point(10, 4, 2), Point(12, -6, 1)},
                    Point(4, -22, 0.5));
        }
        // The name in the row has to match one of the elements added above, or nothing would be
        // selected and the picture would lack its handles.
        RoomObject* chosen = m_fixture->Venue()->FindRoomObjectByName(selected);
        QVERIFY(chosen);
        // Gives day or night for the planes alone and, for example, arc_night for a further kind.
        // The names of the pictures are built from it.
        const QString look = (kind.isEmpty() ? QString() : kind + QLatin1Char('_'))
            + (dayMode ? QStringLiteral("day") : QStringLiteral("night"));
        // With a higher pixel ratio the pictures have more pixels, so they need control images of
        // their own, such as venue_top_arc_night_ratio2.
        const QString ratio = qApp->devicePixelRatio() > 1.0 ? QStringLiteral("_ratio2") : QString();
        RoomEditorView top;
        RoomProfileView profile;
        for (AbstractRoomObjectView* view :
            {static_cast<AbstractRoomObjectView*>(&top), static_cast<AbstractRoomObjectView*>(&profile)})
        {
            view->SetApplication(Application());
            view->SetVenueManager(m_fixture->Venue());
            view->resize(480, 320);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        top.Reset();
        profile.Reset();
        top.show();
        profile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QVERIFY(QTest::qWaitForWindowExposed(&profile));
        // The default view fits the venue to the viewport, so it is set when the window is shown
        // and has its final size. The selection follows, and the handles are drawn at that zoom.
        top.SetDefaultView();
        profile.SetDefaultView();
        top.SetSelectedRoomObjects({chosen});
        profile.SetSelectedRoomObjects({chosen});
        const QImage topImage = top.grab().toImage();
        const QImage profileImage = profile.grab().toImage();
        // Saved before the comparison, so the picture is at hand when the comparison fails.
        QVERIFY(topImage.save(TestSupport::ReviewPicture(QStringLiteral("top_%1%2.png").arg(look, ratio), "venue")));
        QVERIFY(profileImage.save(
            TestSupport::ReviewPicture(QStringLiteral("profile_%1%2.png").arg(look, ratio), "venue")));
        const QString topCheck =
            TestSupport::CheckControlImage(topImage, QStringLiteral("venue_top_%1%2").arg(look, ratio), 8, 400);
        // An empty text means that the picture agrees with its control image. Any other text
        // describes the difference and becomes the message of the failure.
        QVERIFY2(topCheck.isEmpty(), qPrintable(topCheck));
        const QString profileCheck =
            TestSupport::CheckControlImage(profileImage, QStringLiteral("venue_profile_%1%2").arg(look, ratio), 8, 400);
        QVERIFY2(profileCheck.isEmpty(), qPrintable(profileCheck));
    }

    void thePagePicturedByDayAndNight_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // Makes pictures of the whole page and the snapshot page to look at. Nothing is compared with
    // a control image: the test checks that the pages are shown and the pictures can be written.
    void thePagePicturedByDayAndNight()
    {
        QFETCH(bool, dayMode);
        // Palette and style sheet belong to the application object and would stay for the tests
        // that follow, so the palette is kept here and both are set back at the end.
        const QPalette palette = qApp->palette();
        qApp->setPalette(ApplicationStyle::Palette(dayMode));
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        Fake().GetPreferences()->SetDayMode(dayMode);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        m_fixture->AddArenaPlanes();
        std::unique_ptr<VenueView> page = Page();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // One selected plane fills the settings panel and marks a row, so the picture shows these
        // parts in use.
        page->OnVenueObjectListRoomObjectSelectionChanged(
            {m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Tribune"))});
        const QString ratio = qApp->devicePixelRatio() > 1.0 ? QStringLiteral("_ratio2") : QString();
        QVERIFY(page->grab().save(TestSupport::ReviewPicture(
            QStringLiteral("page_%1%2.png").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night"), ratio),
            "venue")));
        SnapshotView snapshots(Application(), nullptr);
        snapshots.resize(900, 500);
        snapshots.Activate();
        snapshots.show();
        QVERIFY(QTest::qWaitForWindowExposed(&snapshots));
        QVERIFY(snapshots.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("snapshots_%1%2.png").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night"), ratio),
            "venue")));
        qApp->setStyleSheet(QString());
        qApp->setPalette(palette);
    }

    // Snapshots.

    void addingMakesOnePendingEntry()
    {
        SnapshotView view(Application(), nullptr);
        view.Activate();
        const QStringList before = view.GetSnapshotNames();
        QTest::mouseClick(Button(view, "pbSnapshotView_Add"), Qt::LeftButton);
        // The button is disabled by now and a click on it would do nothing. The direct call
        // reaches the slot itself, which has to refuse a second entry as well.
        view.on_pbSnapshotView_Add_clicked(); // ignored while pending
        QCOMPARE(view.GetSnapshotNames(), before + QStringList{QStringLiteral("My snapshot")});
        QVERIFY(view.IsNewSnapshotPending());
        QVERIFY(!Button(view, "pbSnapshotView_Add")->isEnabled());
        QCOMPARE(
            view.findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"))->text(), QStringLiteral("My snapshot"));
        // The new entry exists in the view's list alone; the manager gets a snapshot when it is
        // stored.
        QCOMPARE(Snapshots()->GetSnapshots().size(), before.size()); // nothing stored yet
    }

    // A new snapshot dropped unstored (a click on another row) takes its
    // edit along on any application that answers the interface (here the
    // fake): unchanged again where nothing else was edited since, still
    // changed after another edit.
    void aDroppedNewSnapshotTakesItsEditAlong_data()
    {
        QTest::addColumn<bool>("editMeanwhile");
        QTest::newRow("nothing else edited") << false;
        QTest::newRow("an edit meanwhile") << true;
    }

    void aDroppedNewSnapshotTakesItsEditAlong()
    {
        QFETCH(bool, editMeanwhile);
        Snapshots()->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        SnapshotView view(Application(), nullptr);
        view.Activate();
        // Adding the first snapshot and activating the view come before this line, so the flag
        // afterwards reflects the new entry and the edit below, nothing earlier.
        Fake().SetChanged(false);
        view.on_pbSnapshotView_Add_clicked();
        QVERIFY(view.IsNewSnapshotPending());
        QVERIFY(Fake().m_changed);
        // The flag is set already, so its value does not change here. The application has to
        // notice the second edit in another way, or dropping the entry would clear the mark of
        // that edit as well.
        if (editMeanwhile)
            Fake().SetChanged(true);
        auto* list = view.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(list);
        const QList<QTableWidgetItem*> rows = list->findItems(QStringLiteral("Soundcheck"), Qt::MatchExactly);
        QVERIFY(!rows.isEmpty());
        // Making the other row current does what a click on it does: the view leaves the new
        // entry, and the entry is dropped with its edit.
        list->setCurrentItem(rows.first());
        QVERIFY(!view.IsNewSnapshotPending());
        QCOMPARE(Fake().m_changed, editMeanwhile);
    }

    void buttonsCarryTheirSigns_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // Add and both removes differ by their sign, the texts alone read alike.
    void buttonsCarryTheirSigns()
    {
        QFETCH(bool, dayMode);
        SnapshotView view(Application(), nullptr);
        // The icons' files carry the suffix _day by day and none by night. The button is told the
        // mode by the direct call below and has to load the matching one.
        const QString look = dayMode ? QStringLiteral("_day") : QString();
        // Both remove buttons share one sign, so the expected picture is the same for them and
        // different for Add.
        const QList<QPair<const char*, QString>> signs{{"pbSnapshotView_Add", QStringLiteral("kelvonOptionAdd")},
            {"pbSnapshotView_Remove", QStringLiteral("kelvonOptionRemove")},
            {"pbSystemSettingView_Remove", QStringLiteral("kelvonOptionRemove")}};
        for (const auto& sign : signs)
        {
            auto* button = view.findChild<PushButtonTrevalo*>(QLatin1String(sign.first));
            QVERIFY2(button, sign.first);
            button->OnDayModeChanged(dayMode);
            const QImage shown = button->icon().pixmap(16).toImage();
            const QImage expected =
                QIcon(QStringLiteral(":/Resources/%1%2.svg").arg(sign.second, look)).pixmap(16).toImage();
            // A file that is missing gives an empty picture, and two empty pictures are equal.
            // This check keeps the comparison after it from passing on nothing.
            QVERIFY2(!expected.isNull(), qPrintable(sign.second));
            QVERIFY2(shown == expected, sign.first);
        }
    }

    void storingThePendingEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("pending");
        // An answer of 0 means that no answer is queued, and an empty title that no message box
        // may appear. The casts to int in the rows below are needed because the type of a value
        // has to match the type of its column.
        QTest::newRow("a new name is stored") << QStringLiteral("Show") << 0 << QString() << 1 << false;
        QTest::newRow("the project snapshot's name is reserved")
            << QStringLiteral("<project>") << int(ApplicationExtended_Interface::ButtonOk)
            << QStringLiteral("Store snapshot") << 0 << true;
        // Declined, the new entry stays for another name, as a refused
        // name leaves it.
        QTest::newRow("an existing name answered No stores nothing")
            << QStringLiteral("Soundcheck") << int(ApplicationExtended_Interface::ButtonNo)
            << QStringLiteral("Replace snapshot") << 0 << true;
        // Nothing is added although the store succeeds: the existing snapshot takes the new
        // contents, and the new entry disappears from the list.
        QTest::newRow("an existing name answered Yes overwrites it")
            << QStringLiteral("Soundcheck") << int(ApplicationExtended_Interface::ButtonYes)
            << QStringLiteral("Replace snapshot") << 0 << false;
        // Refused names keep the entry pending for another name.
        QTest::newRow("an empty name is refused") << QString() << 0 << QStringLiteral("Snapshot name") << 0 << true;
        QTest::newRow("a name with an escape is refused")
            << QStringLiteral("Show\x1b") << 0 << QStringLiteral("Snapshot name") << 0 << true;
    }

    void storingThePendingEntry()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(int, added);
        QFETCH(bool, pending);
        Snapshot* soundcheck = Snapshots()->AddSnapshot();
        soundcheck->SetName(QStringLiteral("Soundcheck"));
        // The row cannot know the name of the project snapshot, so it carries a marker that is
        // replaced here, once the project exists.
        if (name == QLatin1String("<project>"))
            name = Snapshots()->GetProjectSnapshot()->GetName();
        // Counted after Soundcheck was added and before the new entry is made, so added is the
        // effect of storing alone.
        const int before = Snapshots()->GetSnapshots().size();
        SnapshotView view(Application(), nullptr);
        view.Activate();
        view.on_pbSnapshotView_Add_clicked();
        auto* edit = view.findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        edit->setText(name);
        // The fake keeps the titles of all boxes so far. Cut off at this length, the list holds
        // just those that storing brings up.
        const int boxes = Fake().m_messageBoxTitles.size();
        if (answer)
            Fake().m_messageBoxAnswers << answer;
        QTest::mouseClick(Button(view, "pbSnapshotView_Store"), Qt::LeftButton);
        QCOMPARE(Fake().m_messageBoxTitles.mid(boxes), title.isEmpty() ? QStringList() : QStringList{title});
        QCOMPARE(Snapshots()->GetSnapshots().size(), before + added);
        QCOMPARE(view.IsNewSnapshotPending(), pending);
        const QStringList names = view.GetSnapshotNames();
        // A refused name must not enter the list at all. In the other rows the name appears once:
        // as the newly stored snapshot, or as the one that had it already, but never twice.
        QCOMPARE(names.count(name), title == QLatin1String("Snapshot name") ? 0 : 1);
        // Declined, the list has the stored snapshots and the pending entry, so one more than
        // before. Overwritten, the pending entry is gone and the number is as before.
        if (name == QLatin1String("Soundcheck"))
            QCOMPARE(names.size(), before + (pending ? 1 : 0));
    }

    void replacingAskedWithYesAndNo_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Yes overwrites") << int(ApplicationExtended_Interface::ButtonYes) << true;
        QTest::newRow("No keeps it") << int(ApplicationExtended_Interface::ButtonNo) << false;
    }

    void replacingAskedWithYesAndNo()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        // Here an existing snapshot is selected and stored again, without a new entry. Its comment
        // shows whether it was overwritten: the view has the new text in both rows, but the
        // snapshot may take it only after a Yes.
        Snapshot* soundcheck = Snapshots()->AddSnapshot();
        soundcheck->SetName(QStringLiteral("Soundcheck"));
        soundcheck->SetComment(QStringLiteral("old"));
        SnapshotView view(Application(), nullptr);
        view.Activate();
        QVERIFY(view.SelectItem(QStringLiteral("Soundcheck")));
        QVERIFY(Button(view, "pbSnapshotView_Store")->isEnabled());
        view.findChild<QTextEdit*>(QStringLiteral("edSnapshotView_Comment"))->setPlainText(QStringLiteral("new"));
        Fake().m_messageBoxAnswers << answer;
        // One number serves for the titles and the texts below, which counts on the fake adding to
        // both lists for each box.
        const int boxes = Fake().m_messageBoxes.size();
        QTest::mouseClick(Button(view, "pbSnapshotView_Store"), Qt::LeftButton);
        QCOMPARE(Fake().m_messageBoxTitles.mid(boxes), QStringList{QStringLiteral("Replace snapshot")});
        QCOMPARE(Fake().m_messageBoxes.mid(boxes),
            QStringList{QStringLiteral(
                "Do you really want to overwrite the selected snapshot with the current project settings?")});
        QCOMPARE(soundcheck->GetComment(), replaced ? QStringLiteral("new") : QStringLiteral("old"));
    }

    void aRenameThatClashes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        // The expected names are in the order of the list. After a Yes one entry is left, named
        // Show, because the renamed snapshot takes the place of the one that had the name.
        QTest::newRow("No keeps the old name") << int(ApplicationExtended_Interface::ButtonNo)
                                               << QStringList{QStringLiteral("Soundcheck"), QStringLiteral("Show")};
        QTest::newRow("Yes replaces the other")
            << int(ApplicationExtended_Interface::ButtonYes) << QStringList{QStringLiteral("Show")};
    }

    void aRenameThatClashes()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        Snapshot* soundcheck = Snapshots()->AddSnapshot();
        soundcheck->SetName(QStringLiteral("Soundcheck"));
        Snapshot* show = Snapshots()->AddSnapshot();
        show->SetName(QStringLiteral("Show"));
        SnapshotView view(Application(), nullptr);
        view.Activate();
        QVERIFY(view.SelectItem(QStringLiteral("Soundcheck")));
        auto* edit = view.findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        // Setting the text in code does not finish the edit, so nothing happens until the slot is
        // called below.
        edit->setText(QStringLiteral("Show"));
        Fake().m_messageBoxAnswers << answer;
        const int boxes = Fake().m_messageBoxTitles.size();
        // The question takes the focus from the field, which finishes its
        // edit once more: it is asked once.
        Fake().m_whileMessageBoxShown = [edit] { emit edit->editingFinished(); };
        // While the box is open, the hook above emits the signal again with the clashing name
        // still in the field. Without a guard the slot would ask a second time from within the
        // first question, and two titles would be found.
        view.on_edSnapshotView_Name_editingFinished();
        // The hook holds a pointer to a field of this test's view, so it is taken away before
        // another box can run it.
        Fake().m_whileMessageBoxShown = nullptr;
        QCOMPARE(Fake().m_messageBoxTitles.mid(boxes), QStringList{QStringLiteral("Replace snapshot")});
        QStringList shown = view.GetSnapshotNames();
        // The project snapshot is listed as well but is not part of the expected names, so it is
        // removed before the comparison.
        shown.removeAll(Snapshots()->GetProjectSnapshot()->GetName());
        QCOMPARE(shown, names);
        // After a No the old name has to be back in both places: in the snapshot and in the field,
        // which still had the refused text when the question came.
        if (answer == ApplicationExtended_Interface::ButtonNo)
        {
            QCOMPARE(soundcheck->GetName(), QStringLiteral("Soundcheck"));
            QCOMPARE(edit->text(), QStringLiteral("Soundcheck"));
        }
    }

    // A name typed into the snapshot page's name field: a rename keeps the
    // time the settings were taken; a name the rule refuses keeps the old
    // one in the field and the list, and the user is told why.
    void snapshotNameField_data()
    {
        // The column kept is the name expected in the snapshot, the list and the field. The column
        // told is a part of the message, and empty where no message may come.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("a new name, the creation time kept") << "Encore"
                                                            << "Encore" << QString();
        QTest::newRow("empty") << ""
                               << "Soundcheck"
                               << "A name cannot be empty. Nothing was changed.";
        QTest::newRow("10 000 characters")
            << QString(10000, QLatin1Char('x')) << "Soundcheck"
            << "A name can have at most 64 characters; this one has 10000. Nothing was changed.";
        // Positions in the message count from 1: Sound has five letters, so the character after it
        // is at position 6. The code point is given with four digits.
        QTest::newRow("a bell") << "Sound\acheck"
                                << "Soundcheck"
                                << "(U+0007 at position 6)";
        QTest::newRow("a tab") << "Sound\tcheck"
                               << "Soundcheck"
                               << "(U+0009 at position 6)";
        QTest::newRow("a line break") << "Sound\ncheck"
                                      << "Soundcheck"
                                      << "(U+000a at position 6)";
        // The longest name that is accepted, just at the limit of 64. It is kept in full and
        // without a message.
        QTest::newRow("64 characters") << QString(64, QLatin1Char('y')) << QString(64, QLatin1Char('y')) << QString();
    }

    void snapshotNameField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, told);
        Snapshot* snapshot = Snapshots()->AddSnapshot();
        QVERIFY(snapshot);
        snapshot->SetName(QStringLiteral("Soundcheck"));
        // A fixed time that differs from the time of the run, so a rename that sets the creation
        // time to now would be noticed.
        const QDateTime taken(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);
        snapshot->SetCreatedOn(taken);
        SnapshotView view(Application(), nullptr);
        view.Activate();
        QVERIFY(view.SelectItem(QStringLiteral("Soundcheck")));
        auto* field = view.findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        QVERIFY(field);
        const int boxes = Fake().m_messageBoxes.size();
        field->setText(typed);
        // The box takes the focus from the field, which finishes its edit
        // once more.
        Fake().m_whileMessageBoxShown = [field] { emit field->editingFinished(); };
        // The Return key makes QLineEdit emit editingFinished, as a user's input does. The hook
        // emits it once more while the message is open, and still only one box may come up.
        QTest::keyClick(field, Qt::Key_Return);
        Fake().m_whileMessageBoxShown = nullptr;
        QCOMPARE(snapshot->GetName(), kept);
        QCOMPARE(snapshot->GetCreatedOn(), taken);
        QVERIFY(view.GetSnapshotNames().contains(kept));
        QCOMPARE(field->text(), kept);
        const QStringList shown = Fake().m_messageBoxes.mid(boxes);
        // For an accepted name the test ends here, after making sure that no box was shown. For a
        // refused one exactly one box is expected.
        if (told.isEmpty())
        {
            QCOMPARE(shown, QStringList());
            return;
        }
        QCOMPARE(shown.size(), 1);
        // Only a part of the text is looked for, so the rows with a control character need to give
        // no more than the code point and the position.
        QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
    }

    // The entry of the project can be selected and read, but removing, storing over it and
    // renaming are all switched off. The name stays visible in the disabled field.
    void theProjectSnapshotCannotBeChanged()
    {
        SnapshotView view(Application(), nullptr);
        view.Activate();
        QVERIFY(view.SelectItem(Snapshots()->GetProjectSnapshot()->GetName()));
        QVERIFY(!Button(view, "pbSnapshotView_Remove")->isEnabled());
        QVERIFY(!Button(view, "pbSnapshotView_Store")->isEnabled());
        auto* edit = view.findChild<QLineEdit*>(QStringLiteral("edSnapshotView_Name"));
        QVERIFY(!edit->isEnabled());
        QCOMPARE(edit->text(), Snapshots()->GetProjectSnapshot()->GetName());
    }

    // Selecting another snapshot ends the new entry without a question. The list loses its row,
    // and Add can be used again, which was disabled while the entry was pending.
    void movingAwayDropsThePendingEntry()
    {
        Snapshots()->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        SnapshotView view(Application(), nullptr);
        view.Activate();
        view.on_pbSnapshotView_Add_clicked();
        QVERIFY(view.SelectItem(QStringLiteral("Soundcheck")));
        QVERIFY(!view.GetSnapshotNames().contains(QStringLiteral("My snapshot")));
        QVERIFY(!view.IsNewSnapshotPending());
        QVERIFY(Button(view, "pbSnapshotView_Add")->isEnabled());
    }
};

// Provides main() with an application object and runs the class. Since the class with Q_OBJECT is
// declared in this source and not in a header, the generated meta-object code has to be included
// after it.
QTEST_MAIN(TestVenuePages)
#include "tst_venuepages.moc"
