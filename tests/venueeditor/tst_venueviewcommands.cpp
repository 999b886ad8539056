// What the venue page and its 2D views turn into undo steps: the delete and
// clone keys, the tool panel's drops, the "Add" actions and the move of the
// origin.
#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/RenameCommand.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Venue/UI/VenueElementTableModel.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueView.h"

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace
{
QList<Point> Rectangle(double x0, double x1, double y0, double y1, double z = 0.0)
{
    return {Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)};
}

// The top view with its drop handlers within reach.
struct TopView : RoomEditorView
{
    using RoomEditorView::dragEnterEvent;
    using RoomEditorView::dropEvent;
};

// Only the drop handler is exposed, since the profile test sends no drag-enter event before its
// drop.
struct ProfileView : RoomProfileView
{
    using RoomProfileView::dropEvent;
};

// The page's parts by the names its form gives them.
struct PageParts
{
    // findChild searches the widgets that exist at this moment, so a page needs its SetupUi() call
    // before it is wrapped here. A name that matches nothing leaves a null pointer.
    explicit PageParts(VenueView& page)
        : top(page.findChild<RoomEditorView*>(QStringLiteral("gvRoom"))),
          table(page.findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"))),
          tools(page.findChild<EditorToolsWidget*>(QStringLiteral("venueToolsPanel")))
    {
    }
    // Looks the button up by object name on each call and yields null when the panel has none of
    // that name. The panel itself must have been found, as its pointer is used without a check.
    QPushButton* Tool(const char* name) const { return tools->findChild<QPushButton*>(QLatin1String(name)); }

    // Borrowed pointers into the page's widget tree: they are good only as long as the page lives.
    RoomEditorView* top;
    VenueElementTableView* table;
    EditorToolsWidget* tools;
};

// Lists the names in the venue's own order. Comparing two of these lists therefore also checks
// positions: an undo that brought an element back at another place in the list would fail.
QStringList Names(const VenueManager& venue)
{
    QStringList names;
    for (const RoomObject* element : venue.GetRoomObjects(true, false))
        names << element->GetName();
    return names;
}
} // namespace

// Qt Test runs init() before and cleanup() after each data row, so each row starts with a fresh
// venue, an empty undo stack and no recorded message boxes. Tests of a single view use m_view with
// m_stack; tests of the whole page make a VenueView, which brings its own undo stack.
class TestVenueViewCommands : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is constructed before the other members and destroyed after them.
    TestSupport::ToolkitFixture m_toolkit;
    // Holds the venue and the fake application that views, pages and undo commands point to. It
    // therefore has to outlive all of them within a test.
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    // Shared by m_view and by the extra views some tests build, so that steps from any of these
    // views can be counted in one place.
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<TopView> m_view;
    QTemporaryDir m_folder;

    // Dereferences the fixture, so it may be called only between init() and cleanup().
    VenueManager& Venue() { return *m_fixture->Venue(); }
    // Gives null when no element has the name; the tests use that to show that an element is gone
    // or was never made.
    RoomObject* Find(const QString& name) { return Venue().FindRoomObjectByName(name); }
    // Stands in for the application's dialogs: a test queues its answers in m_messageBoxAnswers
    // and afterwards reads the titles and texts of the questions that were asked.
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }

    // Selects through the view and leaves the undo stack untouched. The tests rely on this when
    // they expect exactly one step after the key that follows.
    void Select(const QList<RoomObject*>& elements) { m_view->SetSelectedRoomObjects(elements); }

    // The venue and what the page has selected, as one text.
    QString PageState(const VenueView& page)
    {
        // A null entry in the selection is written out as "null" instead of crashing the test, so
        // a stale selection shows up as a difference between two states.
        QStringList selected;
        for (const RoomObject* element : page.GetSelectedRoomObjects())
            selected << (element ? element->GetName() : QStringLiteral("null"));
        // Venue and selection are joined into one string, so a single comparison after an undo or
        // redo covers both. The selected names keep the page's order.
        return TestSupport::VenueState(Venue()) + QStringLiteral("\nselected: ") + selected.join(QLatin1Char(','));
    }

    // A shown page on the fixture's venue, active, its top view focused.
    std::unique_ptr<VenueView> ShownPage()
    {
        // Callers own the page and must check it for null. Its steps go to page->GetUndoStack(),
        // not to m_stack.
        auto page = std::make_unique<VenueView>(&Fake(), nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        page->show();
        // Until the window is exposed, focus and positions in the views can't be relied on. A
        // timeout gives null, which the callers turn into a test failure.
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        // Only a widget in the active window can be QApplication::focusWidget(). Without this
        // line, the tests that send keys to the focused widget would find none.
        QApplication::setActiveWindow(page.get());
        PageParts(*page).top->setFocus();
        return page;
    }

private slots:
    void initTestCase()
    {
        // The settings are kept in this folder, so the run stops here if it could not be created.
        QVERIFY(m_folder.isValid());
        // QSignalSpy can record signal arguments only of types known to the meta-type system. The
        // list type has to be registered before a spy watches a signal that carries it.
        qRegisterMetaType<QList<RoomObject*>>();
        TestSupport::KeepSettingsIn(m_folder, QStringLiteral("tst_venueviewcommands"));
    }

    // Builds the venue first, then the stack, then the view that is given pointers to both.
    // cleanup() takes them down in the opposite order.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        // The three planes the tests refer to by name: Floor, Tribune and Balcony left. Expected
        // counts such as the 8 elements in thePagesAddActionsCreateOneElementEach start from these
        // three.
        m_fixture->AddArenaPlanes();
        m_stack = std::make_unique<QUndoStack>();
        // QUndoStack accepts a limit only while it is empty, so this has to come before the first
        // command.
        m_stack->setUndoLimit(10);
        m_view = std::make_unique<TopView>();
        m_view->SetApplication(&Fake());
        m_view->SetUndoStack(m_stack.get());
        m_view->SetVenueManager(m_fixture->Venue());
        m_view->resize(600, 400);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // A fixed scene rectangle keeps the mapping between scene and pixels from changing when
        // elements are added.
        m_view->setSceneRect(-10, -30, 80, 60);
        // Eight pixels per scene unit, with the y axis turned to point up. The 600 by 400 view
        // thus shows about 75 by 50 units around (30, 0), and one pixel is 0.125 units; the drop
        // tests take their tolerance of 0.2 from that.
        m_view->setTransform(QTransform::fromScale(8, -8));
        m_view->centerOn(30, 0);
    }

    void cleanup()
    {
        // The view goes first because it holds pointers to the stack and the venue. The stack's
        // commands refer to the venue's elements, so the fixture goes last.
        m_view.reset();
        m_stack.reset();
        m_fixture.reset();
    }

    // The key asks first; only Yes deletes, all of the selection in one step.
    void deleteAsksAndDeletesInOneStep_data()
    {
        // An empty "text" means that no undo step is expected. A "text" ending in "..." stands for
        // a step over several elements, of which only the beginning and the end are compared.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("text");
        const QStringList two{QStringLiteral("Floor"), QStringLiteral("Tribune")};
        QTest::newRow("declined") << int(Qt::Key_Delete) << int(ApplicationExtended_Interface::ButtonNo) << two
                                  << QString();
        QTest::newRow("two planes") << int(Qt::Key_Delete) << int(ApplicationExtended_Interface::ButtonYes) << two
                                    << QStringLiteral("Delete ...");
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(ApplicationExtended_Interface::ButtonYes)
                                   << QStringList{QStringLiteral("Tribune")} << QStringLiteral("Delete Tribune");
        // The question comes up even with an empty selection, in its plural wording, and answering
        // Yes still must not push a step.
        QTest::newRow("nothing selected")
            << int(Qt::Key_Delete) << int(ApplicationExtended_Interface::ButtonYes) << QStringList() << QString();
    }

    void deleteAsksAndDeletesInOneStep()
    {
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(QStringList, selected);
        QFETCH(QString, text);
        QList<RoomObject*> elements;
        for (const QString& name : selected)
            elements << Find(name);
        Select(elements);
        // Taken before the key press as the reference for both outcomes: a declined question must
        // leave this list unchanged, and an undo must restore it.
        const QStringList before = Names(Venue());
        // The answer has to be queued before the key press, as the question is asked and answered
        // while keyClick is still running.
        Fake().m_messageBoxAnswers << answer;
        QTest::keyClick(m_view.get(), Qt::Key(key));
        // One plane is named (theDeleteQuestionNamesWhatGoes).
        QCOMPARE(Fake().m_messageBoxTitles.size(), 1);
        // Covers the empty selection as well as two planes, since both get the plural title and
        // text.
        if (selected.size() != 1)
        {
            QCOMPARE(Fake().m_messageBoxTitles, QStringList{QStringLiteral("Delete planes")});
            QCOMPARE(Fake().m_messageBoxes,
                QStringList{QStringLiteral("Are you sure you want to delete all selected planes including all their "
                                           "settings?")});
        }
        // However many elements are selected, one confirmed deletion is one step. Deleting Floor
        // and Tribune gives a count of 1, not 2.
        QCOMPARE(m_stack->count(), text.isEmpty() ? 0 : 1);
        if (text.isEmpty())
        {
            QCOMPARE(Names(Venue()), before);
            return;
        }
        // The scene names its selection in no fixed order: any of the
        // elements may come first.
        if (text.endsWith(QLatin1String("...")))
            QVERIFY2(m_stack->text(0).startsWith(QLatin1String("Delete "))
                    && m_stack->text(0).endsWith(QLatin1String("...")),
                qPrintable(m_stack->text(0)));
        else
            QCOMPARE(m_stack->text(0), text);
        for (const QString& name : selected)
            QVERIFY(!Find(name));
        // A single undo has to bring all the deleted elements back, each at its old place in the
        // list.
        m_stack->undo();
        QCOMPARE(Names(Venue()), before);
    }

    // The multiselection goes first, then each of its members; undo brings
    // the members back and forms the multiselection again.
    void deletingTheMultiselectionDeletesItsMembers()
    {
        // Forms the multiselection directly in the venue and not by a command, so the deletion
        // below is the first and only step on the stack.
        Venue().UpdateMultiselectionGroup({Find(QStringLiteral("Floor")), Find(QStringLiteral("Balcony left"))});
        // The view follows the venue here: its scene reports the group object alone, not the two
        // members. That is the selection the Delete key then works on.
        QCOMPARE(m_view->GetRoomObjectScene()->GetSelectedRoomObjects(),
            QList<RoomObject*>{Venue().GetMultiselectionGroupObject()});
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(m_stack->count(), 1);
        // Named after what it does.
        QVERIFY2(
            m_stack->text(0).startsWith(QLatin1String("Delete ")) && m_stack->text(0).endsWith(QLatin1String("...")),
            qPrintable(m_stack->text(0)));
        QCOMPARE(Names(Venue()), QStringList{QStringLiteral("Tribune")});
        // The group object itself survives the deletion and is only emptied, which is why it can
        // still be asked for its children here and after the undo.
        QVERIFY(!Venue().GetMultiselectionGroupObject()->HasChildRoomObjects());
        m_stack->undo();
        QCOMPARE(Names(Venue()).size(), 3);
        QCOMPARE(Venue().GetMultiselectionGroupObject()->GetChildRoomObjects().size(), 2);
    }

    void cloneKeysCopyTheSelection_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // The origin expected for the copy of Tribune, worked out in each row from the source's
        // (42, 0, 1).
        QTest::addColumn<Point>("copyOrigin");
        // Tribune's origin is (42, 0, 1).
        QTest::newRow("duplicate") << int(Qt::ControlModifier) << int(Qt::Key_D) << QStringLiteral("Duplicating")
                                   << Point(52, -10, 1);
        // Mirroring at the xz plane negates y. Tribune's y is 0, so its copy has the same origin;
        // mirroring at yz in the next row negates x instead, turning 42 into -42. The duplicate
        // above is shifted by (10, -10, 0): 42 + 10 = 52 and 0 - 10 = -10, with z kept at 1.
        QTest::newRow("mirror at xz") << int(Qt::ControlModifier) << int(Qt::Key_R) << QStringLiteral("Mirroring")
                                      << Point(42, 0, 1);
        QTest::newRow("mirror at yz") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_R)
                                      << QStringLiteral("Mirroring") << Point(-42, 0, 1);
    }

    void cloneKeysCopyTheSelection()
    {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Point, copyOrigin);
        Select({Find(QStringLiteral("Tribune"))});
        QTest::keyClick(m_view.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), text);
        // A copy takes the source's name with a number appended, so the first copy of Tribune is
        // found as "Tribune 1".
        QVERIFY(Find(QStringLiteral("Tribune 1")));
        QCOMPARE(Find(QStringLiteral("Tribune 1"))->GetOrigin(), copyOrigin);
        // Unlike deleting, cloning goes ahead without a question.
        QVERIFY(Fake().m_messageBoxes.isEmpty());
    }

    // The window's own Ctrl+D (duplicate a source group) does not take the
    // key from the view.
    void theViewsKeysComeBeforeTheWindowsShortcuts_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::newRow("duplicate") << int(Qt::ControlModifier) << int(Qt::Key_D);
        QTest::newRow("mirror") << int(Qt::ControlModifier) << int(Qt::Key_R);
        QTest::newRow("delete") << int(Qt::NoModifier) << int(Qt::Key_Delete);
    }

    // Qt offers a key to the focused widget as a shortcut override before it triggers an action's
    // shortcut. The view has to claim its keys at that point. If it did not, the window's action
    // would fire and the view would never see the key press.
    void theViewsKeysComeBeforeTheWindowsShortcuts()
    {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The layout hands the view over to the window, which deletes it at the end of the test,
        // before cleanup() releases the stack and the venue.
        auto* view = new TopView();
        layout->addWidget(view);
        view->SetApplication(&Fake());
        view->SetUndoStack(m_stack.get());
        view->SetVenueManager(m_fixture->Venue());
        QAction shortcut(&window);
        shortcut.setShortcut(QKeySequence(modifiers | key));
        // The widest context there is: the action competes for the key whichever widget of the
        // application has the focus.
        shortcut.setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(&shortcut);
        QSignalSpy triggered(&shortcut, &QAction::triggered);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        view->setFocus();
        view->SetSelectedRoomObjects({Find(QStringLiteral("Tribune"))});
        // Needed only by the delete row. Duplicate and mirror ask nothing, so there the answer
        // stays unused in the queue.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Both checks are needed: a count of 0 shows that the window did not get the key, and the
        // single step shows that the view acted on it rather than the key being lost.
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(m_stack->count(), 1);
    }

    // Both members lead to the same group, which must be copied once and not once per selected
    // member.
    void cloningTwoMembersCopiesTheirGroupOnce()
    {
        RoomObjectGroup* group = m_fixture->Group({Find(QStringLiteral("Floor")), Find(QStringLiteral("Tribune"))});
        // Counted after the group was made, so the check below sees only the groups that cloning
        // adds.
        const int groups = Venue().GetRoomObjectGroups().size();
        Select({Find(QStringLiteral("Floor")), Find(QStringLiteral("Tribune"))});
        // A group's item may stand for its members: select the group then.
        if (m_view->GetRoomObjectScene()->GetSelectedRoomObjects().isEmpty())
            Select({group});
        m_view->CloneSelectedItems(ObjectCloneCommand::CloneOption);
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), QStringLiteral("Duplicating"));
        QCOMPARE(Venue().GetRoomObjectGroups().size(), groups + 1);
        QVERIFY(Find(QStringLiteral("Floor 1")) && Find(QStringLiteral("Tribune 1")));
        // A second copy of the group would have brought a second copy of its members, numbered 2.
        QVERIFY(!Find(QStringLiteral("Floor 2")));
    }

    // A tool button's drag makes the kind it names at the drop point.
    void aDropCreatesTheNamedKindWhereItFalls_data()
    {
        // The MIME formats offered by the drag, and the element type expected from them. A kind of
        // 0 marks a drag the view must refuse.
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("kind");
        QTest::newRow("triangular") << QStringList{QStringLiteral("trevalo/triangularplaneitem")}
                                    << int(kelvon::Venue::Triangular);
        QTest::newRow("quadrangular") << QStringList{QStringLiteral("trevalo/trapezoidalplaneitem")}
                                      << int(kelvon::Venue::Trapezoidal);
        QTest::newRow("arc segment") << QStringList{QStringLiteral("trevalo/circularplaneitem")}
                                     << int(kelvon::Venue::Circular);
        QTest::newRow("superelliptic") << QStringList{QStringLiteral("trevalo/ellipsoidalplaneitem")}
                                       << int(kelvon::Venue::Ellipsoidal);
        QTest::newRow("cuboid") << QStringList{QStringLiteral("trevalo/cuboiditem")} << int(kelvon::Venue::Cuboid);
        // With both formats on offer the quadrangular plane wins, although the triangular one is
        // added first. The choice follows the view's own order of checks, not the order of the
        // data.
        QTest::newRow("quadrangular before triangular") << QStringList{QStringLiteral("trevalo/triangularplaneitem"),
            QStringLiteral("trevalo/trapezoidalplaneitem")}
                                                        << int(kelvon::Venue::Trapezoidal);
        QTest::newRow("foreign") << QStringList{QStringLiteral("text/plain")} << 0;
    }

    void aDropCreatesTheNamedKindWhereItFalls()
    {
        QFETCH(QStringList, formats);
        QFETCH(int, kind);
        QMimeData data;
        // The data is empty on purpose: the name of the format alone tells the view what to
        // create.
        for (const QString& format : formats)
            data.setData(format, QByteArray());
        // Scene coordinates are turned into a position in the view, as a real drop would carry.
        // With the transform from init(), (24.5, -6.25) lies 44 pixels left of the centre and 50
        // pixels below it.
        const QPoint at = m_view->mapFromScene(QPointF(24.5, -6.25));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        m_view->dragEnterEvent(&enter);
        QCOMPARE(enter.isAccepted(), kind != 0);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Created before the drop, since a spy records only what is emitted after its
        // construction.
        QSignalSpy selected(m_view.get(), &AbstractRoomObjectView::Selected);
        const int before = Venue().GetRoomObjectCount(false);
        m_view->dropEvent(&drop);
        if (kind == 0)
        {
            QCOMPARE(m_stack->count(), 0);
            QCOMPARE(Venue().GetRoomObjectCount(false), before);
            return;
        }
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(selected.count(), 1);
        const QList<RoomObject*> elements = Venue().GetRoomObjects(false, false);
        // A new element is appended to the venue's list, so the last entry is the one just
        // dropped.
        RoomObject* created = elements.last();
        QCOMPARE(int(created->GetObjectType()), kind);
        // The position went through whole pixels of 0.125 units each, so it can't be compared
        // exactly; 0.2 leaves room for the rounding.
        QVERIFY(std::abs(created->GetOrigin().x() - 24.5) < 0.2);
        QVERIFY(std::abs(created->GetOrigin().y() + 6.25) < 0.2);
        // The top view has no height to offer, so z is exactly 0 and needs no tolerance.
        QCOMPARE(created->GetOrigin().z(), 0.0);
        m_stack->undo();
        QCOMPARE(Venue().GetRoomObjectCount(false), before);
    }

    // The profile shows x across and height upwards, so the scene point (12, 3) has to become x =
    // 12 and z = 3. The y that this view can't tell stays at exactly 0.
    void aProfileDropTakesTheHeight()
    {
        ProfileView profile;
        profile.SetApplication(&Fake());
        // The same stack as m_view's. The profile view is a local object and so is gone before
        // cleanup() deletes the stack and the venue.
        profile.SetUndoStack(m_stack.get());
        profile.SetVenueManager(m_fixture->Venue());
        profile.resize(600, 300);
        profile.setSceneRect(-10, -10, 80, 40);
        profile.setTransform(QTransform::fromScale(8, -8));
        profile.centerOn(30, 5);
        QMimeData data;
        data.setData(QStringLiteral("trevalo/cuboiditem"), QByteArray());
        QDropEvent drop(profile.mapFromScene(QPointF(12, 3)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        profile.dropEvent(&drop);
        RoomObject* cuboid = Find(QStringLiteral("Cuboid 1"));
        QVERIFY(cuboid);
        QVERIFY(std::abs(cuboid->GetOrigin().x() - 12) < 0.2 && std::abs(cuboid->GetOrigin().z() - 3) < 0.2);
        QCOMPARE(cuboid->GetOrigin().y(), 0.0);
    }

    void withoutAVenueADropMakesNothing()
    {
        // Takes the venue from the view only; the fixture still has it, so Find() below can look
        // for an element made by mistake.
        m_view->SetVenueManager(nullptr);
        QMimeData data;
        data.setData(QStringLiteral("trevalo/cuboiditem"), QByteArray());
        QDropEvent drop(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        m_view->dropEvent(&drop);
        QCOMPARE(m_stack->count(), 0);
        QVERIFY(!Find(QStringLiteral("Cuboid 1")));
    }

    // ---- The page -------------------------------------------------------------

    void thePagesAddActionsCreateOneElementEach()
    {
        // The page is not shown, because the actions are triggered directly and need neither focus
        // nor an exposed window.
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        const QList<QAction*> actions = page.GetAddActions();
        QCOMPARE(actions.size(), 5);
        // texts and steps run parallel to the actions: entry i of each belongs to action i. A
        // change in the order of the menu has to be made in both lists.
        const QStringList texts{QStringLiteral("&Triangular"), QStringLiteral("&Quadrangular"),
            QStringLiteral("&Arc segment"), QStringLiteral("&Superelliptic"), QStringLiteral("&Cuboid")};
        const QStringList steps{QStringLiteral("Create triangular plane"), QStringLiteral("Create trapezoidal plane"),
            QStringLiteral("Create circular plane"), QStringLiteral("Create ellipsoidal plane"),
            QStringLiteral("Create cuboid")};
        for (int i = 0; i < actions.size(); ++i)
        {
            QCOMPARE(actions.at(i)->text(), texts.at(i));
            actions.at(i)->trigger();
            // One step per action: the count rises from 1 to 5 in the course of the loop.
            QCOMPARE(page.GetUndoStack()->count(), i + 1);
            QCOMPARE(page.GetUndoStack()->text(i), steps.at(i));
        }
        // The 3 planes of the fixture and the 5 elements just created.
        QCOMPARE(Venue().GetRoomObjectCount(false), 8);
    }

    // Rows of the multi-selection selected in the page's element table:
    // Delete dissolves it and deletes them, and undoing that gives the venue
    // back as it was: list places, group membership and the multi-selection
    // included.
    void undoingATableDeleteOfTheMultiSelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        // When set, Tribune and Balcony left are put into a group beforehand, so that the undo
        // also has to restore which group an element belonged to.
        QTest::addColumn<bool>("grouped");
        QTest::newRow("two planes") << QList<int>{0, 1} << false;
        QTest::newRow("the first and the last plane") << QList<int>{0, 2} << false;
        QTest::newRow("all three planes") << QList<int>{0, 1, 2} << false;
        QTest::newRow("a plane and a member of a group") << QList<int>{0, 1} << true;
    }
    void undoingATableDeleteOfTheMultiSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, grouped);
        // Done on the fixture before the page exists, so the group is part of the starting state
        // and not a step on the page's stack.
        if (grouped)
            QVERIFY(m_fixture->Group({Find(QStringLiteral("Tribune")), Find(QStringLiteral("Balcony left"))}));
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        auto* table = page.findChild<VenueElementTableView*>();
        QVERIFY(table);
        table->SetVenueManager(&Venue());
        // The rows are collected first and selected in one call. Selecting them one at a time with
        // ClearAndSelect would keep only the last one.
        QItemSelection selection;
        for (int row : rows)
            selection.select(table->model()->index(row, 0), table->model()->index(row, 0));
        table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The multi-selection of those rows, as a view forms it.
        QList<RoomObject*> chosen;
        // Uses the same row numbers as the table above, so it relies on the table listing the
        // elements in the order of the venue.
        for (int row : rows)
            chosen << Venue().GetRoomObjects(false, false).at(row);
        // Pushing a command also executes it at once, so the multi-selection exists from here on.
        // The stack takes ownership of the command.
        page.GetUndoStack()->push(new ObjectMultiSelectionCommand(chosen, &Venue()));
        // Sorted, so that only membership is compared. Reads the venue anew on each call.
        const auto members = [this]() {
            QStringList names;
            for (const RoomObject* member : Venue().GetMultiselectionGroupObject()->GetChildRoomObjects())
                names << member->GetName();
            names.sort();
            return names;
        };
        const QStringList selected = members();
        // A multi-selection of fewer than two members would let the rest pass without testing
        // anything.
        QVERIFY2(selected.size() >= 2, qPrintable(selected.join(QLatin1Char(','))));
        QUndoStack* stack = page.GetUndoStack();
        // The stack already holds the selection step, so the deletion is counted relative to this
        // value.
        const int steps = stack->count();
        const QString before = TestSupport::VenueState(Venue());
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(stack->count(), steps + 1);
        const QString after = TestSupport::VenueState(Venue());
        QVERIFY(members().isEmpty());
        stack->undo();
        QCOMPARE(TestSupport::VenueState(Venue()), before);
        QCOMPARE(members(), selected);
        // The redo has to find its elements again after the undo put them back, and the second
        // undo shows that the command still works after a full round.
        stack->redo();
        QCOMPARE(TestSupport::VenueState(Venue()), after);
        stack->undo();
        QCOMPARE(TestSupport::VenueState(Venue()), before);
    }

    // A step that takes the elements of the multi-selection, or adds one
    // while it is open, dissolves it within that step: each undo and redo
    // gives back the venue and the selection of that point, and the copies
    // land where they did the first time.
    void stepsFromTheMultiSelectionUndoAndRedoOneByOne_data()
    {
        // The text says how the step is triggered: "view " or "table " followed by the keys to
        // send there, "add action", "drop", or else the object name of a button on the tool panel.
        QTest::addColumn<QString>("action");
        QTest::newRow("view duplicate") << "view Ctrl+D";
        QTest::newRow("view mirror at xz") << "view Ctrl+R";
        QTest::newRow("view mirror at yz") << "view Ctrl+Shift+R";
        QTest::newRow("panel duplicate") << "btnDuplicate";
        QTest::newRow("panel mirror y") << "btnMirrorY";
        QTest::newRow("panel mirror x") << "btnMirrorX";
        QTest::newRow("table duplicate") << "table Ctrl+D";
        QTest::newRow("table mirror") << "table Ctrl+R";
        QTest::newRow("panel add") << "btnAddCuboid";
        QTest::newRow("page add action") << "add action";
        QTest::newRow("drop on the view") << "drop";
        QTest::newRow("view delete") << "view Del";
        QTest::newRow("table delete") << "table Del";
        QTest::newRow("panel delete") << "btnDelete";
    }

    void stepsFromTheMultiSelectionUndoAndRedoOneByOne()
    {
        QFETCH(QString, action);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(page);
        PageParts parts(*page);
        QUndoStack& stack = *page->GetUndoStack();
        // One entry for each point in the history: 0 before anything is selected, 1 with all three
        // planes selected together, 2 after the action. The undo and redo calls at the end walk
        // along these entries.
        QStringList states{PageState(*page)};
        QTest::keyClick(parts.top, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Venue().GetMultiselectionGroupObject()->GetChildRoomObjects().size(), 3);
        states << PageState(*page);
        const int steps = stack.count();
        // Used by the three delete rows; the other actions ask nothing and leave it in the queue.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        if (action.startsWith(QLatin1String("view ")) || action.startsWith(QLatin1String("table ")))
        {
            // The casts give both branches the common type QWidget*, which the conditional
            // operator can't work out from two unrelated view classes.
            QWidget* target = action.startsWith(QLatin1String("view ")) ? static_cast<QWidget*>(parts.top)
                                                                        : static_cast<QWidget*>(parts.table);
            target->setFocus();
            // Everything after the first space: "view Ctrl+Shift+R" gives "Ctrl+Shift+R".
            const QKeySequence keys(action.section(QLatin1Char(' '), 1));
            QTest::keySequence(target, keys);
        }
        else if (action == QLatin1String("add action"))
            page->GetAddActions().at(1)->trigger();
        else if (action == QLatin1String("drop"))
        {
            QMimeData data;
            data.setData(QStringLiteral("trevalo/cuboiditem"), QByteArray());
            const QPoint at = parts.top->mapFromScene(QPointF(20, -20));
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // The events go to the viewport, where Qt delivers drags over a scroll area, and the
            // view passes them on to its handlers. The enter event comes first, as in a real drag.
            QApplication::sendEvent(parts.top->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(parts.top->viewport(), &drop);
        }
        else
        {
            QPushButton* button = parts.Tool(qPrintable(action));
            // The button must be enabled while a multi-selection is open, as a click on a disabled
            // one would do nothing.
            QVERIFY(button && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Dissolving the multi-selection belongs to the same step; a separate step for it would
        // make this steps + 2.
        QCOMPARE(stack.count(), steps + 1);
        states << PageState(*page);
        // Makes sure the action changed something. Without a change, the comparisons after undo
        // and redo would prove nothing.
        QVERIFY(states.at(2) != states.at(1));
        if (action.contains(QLatin1String("Ctrl+D")) || action == QLatin1String("btnDuplicate"))
        {
            // The copies are selected together: the copy's place in the venue
            // through the multiselection's frame.
            const RoomObject* copy = Venue().FindRoomObjectByName(QStringLiteral("Floor 1"));
            QCOMPARE(copy->GetParentRoomObject(), Venue().GetMultiselectionGroupObject());
            // A member's origin is relative to its group, so it is mapped through the
            // multiselection to get the place in the venue. Comparing GetOrigin() directly would
            // depend on where the group's own frame lies.
            QCOMPARE(copy->GetParentRoomObject()->MapToParent(copy->GetOrigin()), Point(12, -10, 0));
        }
        // The step is named after what it does.
        QVERIFY2(!stack.text(stack.count() - 1).startsWith(QLatin1String("MultiSelection")),
            qPrintable(stack.text(stack.count() - 1)));
        // Goes back from state 2 to 1 and 0, then forward again to 1 and 2, comparing venue and
        // selection at each stop.
        stack.undo();
        QCOMPARE(PageState(*page), states.at(1));
        stack.undo();
        QCOMPARE(PageState(*page), states.at(0));
        stack.redo();
        QCOMPARE(PageState(*page), states.at(1));
        stack.redo();
        QCOMPARE(PageState(*page), states.at(2));
    }

    // A Duplicate or a mirror of two or more elements ends with their copies
    // selected together, in the views, the table and the venue, and no
    // editor open: the next key is the page's (Delete asks to delete the
    // copies). Its undo gives the sources back selected, its redo the
    // copies.
    void theCopiesOfAStepAreSelectedTogether_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("selected");
        // Makes ten rows, two sizes of selection by five actions, with names such as "view Ctrl+D
        // of 2".
        for (const int selected : {2, 3})
            for (const char* action : {"view Ctrl+D", "table Ctrl+D", "btnDuplicate", "view Ctrl+R", "btnMirrorX"})
                QTest::addRow("%s of %d", action, selected) << QString::fromLatin1(action) << selected;
    }

    void theCopiesOfAStepAreSelectedTogether()
    {
        QFETCH(QString, action);
        QFETCH(int, selected);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(page);
        PageParts parts(*page);
        QUndoStack& stack = *page->GetUndoStack();
        // The first two or all three elements, in venue order. The names expected for the copies
        // are derived from this list.
        const QList<RoomObject*> sources = Venue().GetRoomObjects(false, false).mid(0, selected);
        if (selected == 3)
            QTest::keyClick(parts.top, Qt::Key_A, Qt::ControlModifier);
        else
            page->OnMultiSelection(sources);
        // The group object stays the same through cloning, undo and redo; only its members change.
        // That is why this pointer can be kept for the checks below.
        RoomObjectGroup* multiselection = Venue().GetMultiselectionGroupObject();
        QCOMPARE(multiselection->GetChildRoomObjects().size(), selected);
        const QString before = PageState(*page);
        if (action.startsWith(QLatin1String("view ")) || action.startsWith(QLatin1String("table ")))
        {
            QWidget* target = action.startsWith(QLatin1String("view ")) ? static_cast<QWidget*>(parts.top)
                                                                        : static_cast<QWidget*>(parts.table);
            target->setFocus();
            QTest::keySequence(target, QKeySequence(action.section(QLatin1Char(' '), 1)));
        }
        else
            QTest::mouseClick(parts.Tool(qPrintable(action)), Qt::LeftButton);
        QCOMPARE(Venue().GetRoomObjects(false, false).size(), 3 + selected);
        QStringList copies;
        for (const RoomObject* source : sources)
            copies << source->GetName() + QStringLiteral(" 1");
        // Run after the step and again after its redo. A failing check inside a lambda leaves only
        // the lambda, so the caller has to ask currentTestFailed() before it goes on.
        const auto check = [&] {
            QStringList members;
            for (const RoomObject* member : multiselection->GetChildRoomObjects())
                members << member->GetName();
            // The members are compared unsorted: the copies must stand in the order of their
            // sources. The table's rows are sorted on both sides, as the order there is not what
            // matters.
            QCOMPARE(members, copies);
            QCOMPARE(page->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
            QCOMPARE(parts.top->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
            QStringList rows;
            // Yields one index for each fully selected row, taken from the name column, so each
            // name appears once.
            for (const QModelIndex& row : parts.table->selectionModel()->selectedRows(TrevaloTables::VenueElementName))
                rows << row.data().toString();
            rows.sort();
            QStringList sorted = copies;
            sorted.sort();
            QCOMPARE(rows, sorted);
            // No editor of the table's cells holds the focus.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // A cell editor is a child of the table's viewport. One that was left open would have
            // the focus and swallow the next Delete key.
            QVERIFY2(!parts.table->viewport()->isAncestorOf(focus), focus->metaObject()->className());
        };
        check();
        if (QTest::currentTestFailed())
            return;
        const QString after = PageState(*page);
        // The next key in the view or the table is the page's: Delete asks
        // to delete the copies.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonNo;
        // The number of questions so far; exactly one more must follow the key press.
        const int asked = Fake().m_messageBoxes.size();
        QWidget* focus = QApplication::focusWidget();
        // After a click on the tool panel the focus may be on a button, which does nothing with
        // Delete. The key goes to the table in that case, otherwise to the widget that has the
        // focus.
        QTest::keyClick(qobject_cast<QAbstractButton*>(focus) ? parts.table : focus, Qt::Key_Delete);
        QCOMPARE(Fake().m_messageBoxes.size(), asked + 1);
        // Answering No must change neither the venue nor the selection, nor add a step: the undo
        // below has to hit the clone step.
        QCOMPARE(PageState(*page), after);
        stack.undo();
        QCOMPARE(PageState(*page), before);
        stack.redo();
        QCOMPARE(PageState(*page), after);
        check();
    }

    // Selecting merges into one step: after eleven changes of the selection
    // through the views and the page the rename before them still undoes.
    void selectingKeepsTheEditsOnTheStack()
    {
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(page);
        PageParts parts(*page);
        QUndoStack& stack = *page->GetUndoStack();
        // Pushing runs the rename at once. It lies at the bottom of the stack and would be the
        // first to go if each selection added a step of its own.
        stack.push(new RenameCommand(*Find(QStringLiteral("Floor")), QStringLiteral("Main floor"), &Venue()));
        QVERIFY(Find(QStringLiteral("Main floor")));
        // Empty space in the top view, off every element.
        const QPoint empty = parts.top->mapFromScene(QPointF(-8, -25));
        // Guards the choice of the point: a click on an element would select it instead of
        // clearing the selection.
        QVERIFY(!parts.top->itemAt(empty));
        for (int change = 0; change < 11; ++change)
        {
            // Selecting all, clearing, and leaving the page take turns. The eleven rounds run from
            // 0 to 10 and so end with a cleared selection, as 10 % 3 is 1.
            switch (change % 3)
            {
            case 0:
                QTest::keyClick(parts.top, Qt::Key_A, Qt::ControlModifier);
                QVERIFY(Venue().GetMultiselectionGroupObject()->HasChildRoomObjects());
                break;
            case 1:
                // Sent to the viewport because the position is in viewport coordinates.
                QTest::mouseClick(parts.top->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
                QVERIFY(!Venue().GetMultiselectionGroupObject()->HasChildRoomObjects());
                break;
            default:
                // Leaving the page with the venue selected and coming back
                // keeps the selection.
                QTest::keyClick(parts.top, Qt::Key_A, Qt::ControlModifier);
                page->hide();
                page->show();
                QVERIFY(Venue().GetMultiselectionGroupObject()->HasChildRoomObjects());
                // Hiding the page took the focus from the view; the next round's Ctrl+A is meant
                // for it again.
                parts.top->setFocus();
                break;
            }
        }
        // At most the rename and one merged selection step.
        QVERIFY2(stack.count() <= 2, qPrintable(QString::number(stack.count())));
        while (stack.canUndo())
            stack.undo();
        // With all steps undone the old name is back, which is possible only if the rename was
        // still on the stack.
        QVERIFY(Find(QStringLiteral("Floor")));
        QVERIFY(!Find(QStringLiteral("Main floor")));
    }

    // The undo and redo keys take one step of the page's stack wherever the
    // focus is: also on the tool panel's button just clicked, and on the
    // field the focus moves to when that button turns disabled.
    void theUndoKeysActWhereverTheFocusIs()
    {
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(page);
        PageParts parts(*page);
        QUndoStack& stack = *page->GetUndoStack();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(parts.Tool("btnAddCuboid"), Qt::LeftButton);
        // index() is the number of steps in effect and falls with each undo, whereas count() would
        // stay at 3. That makes it the measure of how many steps a key press took.
        QCOMPARE(stack.index(), 3);
        // Looks the focused widget up anew for each press, as the focus can move between them. The
        // key sequence is the platform's own for undo or redo.
        const auto press = [](const QKeySequence::StandardKey key) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keySequence(focus, QKeySequence(key));
        };
        QTest::mouseClick(parts.Tool("btnUndo"), Qt::LeftButton);
        QCOMPARE(stack.index(), 2);
        press(QKeySequence::Undo);
        QCOMPARE(stack.index(), 1);
        press(QKeySequence::Undo);
        QCOMPARE(stack.index(), 0);
        // The Undo button is disabled now and has passed the focus on.
        QVERIFY(!parts.Tool("btnUndo")->isEnabled());
        press(QKeySequence::Redo);
        QCOMPARE(stack.index(), 1);
        QTest::mouseClick(parts.Tool("btnRedo"), Qt::LeftButton);
        QCOMPARE(stack.index(), 2);
        press(QKeySequence::Redo);
        QCOMPARE(stack.index(), 3);
        press(QKeySequence::Undo);
        QCOMPARE(stack.index(), 2);
        // In the table and in the view: one step per press too.
        parts.table->setFocus();
        press(QKeySequence::Redo);
        QCOMPARE(stack.index(), 3);
        parts.top->setFocus();
        press(QKeySequence::Undo);
        QCOMPARE(stack.index(), 2);
    }

    // The delete question names what it deletes.
    void theDeleteQuestionNamesWhatGoes_data()
    {
        // "multi" is not the name of an element: it tells the test to select the multi-selection
        // of Box and Crate. One element is named in the text; several of one kind get that kind's
        // plural, and a mixture is called "elements" in the title.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("a cuboid") << QStringList{QStringLiteral("Box")} << QStringLiteral("Delete cuboid")
                                  << QStringLiteral(
                                         "Are you sure you want to delete \"Box\" including all its settings?");
        QTest::newRow("a plane") << QStringList{QStringLiteral("Tribune")} << QStringLiteral("Delete plane")
                                 << QStringLiteral(
                                        "Are you sure you want to delete \"Tribune\" including all its settings?");
        QTest::newRow("two planes") << QStringList{QStringLiteral("Floor"), QStringLiteral("Tribune")}
                                    << QStringLiteral("Delete planes")
                                    << QStringLiteral(
                                           "Are you sure you want to delete all selected planes including all their "
                                           "settings?");
        QTest::newRow("a plane and a cuboid")
            << QStringList{QStringLiteral("Floor"), QStringLiteral("Box")} << QStringLiteral("Delete elements")
            << QStringLiteral(
                   "Are you sure you want to delete all selected venue elements including all their settings?");
        QTest::newRow("the multi-selection of two cuboids")
            << QStringList{QStringLiteral("multi")} << QStringLiteral("Delete cuboids")
            << QStringLiteral("Are you sure you want to delete all selected cuboids including all their settings?");
    }

    void theDeleteQuestionNamesWhatGoes()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Both cuboids are added for each row, also where only planes are selected, so the wording
        // has to follow the selection and not the contents of the venue.
        m_fixture->AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(30, 25, 0));
        m_fixture->AddCuboid(QStringLiteral("Crate"), 2, 2, 2, Point(34, 25, 0));
        QList<RoomObject*> elements;
        if (selected == QStringList{QStringLiteral("multi")})
        {
            // Only the group object is handed to the view, so the plural "cuboids" has to come
            // from looking at its members.
            Venue().UpdateMultiselectionGroup({Find(QStringLiteral("Box")), Find(QStringLiteral("Crate"))});
            elements << Venue().GetMultiselectionGroupObject();
        }
        else
            for (const QString& name : selected)
                elements << Find(name);
        Select(elements);
        // No keeps the venue unchanged; only the wording is tested here, and the stack has to stay
        // empty.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonNo;
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(Fake().m_messageBoxTitles, QStringList{title});
        QCOMPARE(Fake().m_messageBoxes, QStringList{text});
        QCOMPARE(m_stack->count(), 0);
    }

    // The venue and the source groups move together, back on undo and
    // forward again on redo.
    void thePageMovesTheOriginInOneStep()
    {
        auto group =
            QSharedPointer<PointSourceGroup>::create(&Fake(), m_fixture->project.project.GetProjectServiceProvider());
        group->SetName(QStringLiteral("Delays"));
        // An origin other than zero, so that the group's move can be told from a reset to (0, 0,
        // 0).
        group->SetOrigin(Point(1.5, -2.0, 0.25));
        m_fixture->project.project.GetSourceGroupsManager()->AddSourceGroup(group);
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        // Copies of the values, not references, as the elements themselves are about to move.
        const Point origin = floor->GetOrigin();
        const Point groupOrigin = group->GetOrigin();
        // Moving the origin by this offset subtracts it from each position. The group goes from
        // (1.5, -2, 0.25) to (0, -2, 0.5): x falls by 1.5, y stays and z rises by 0.25.
        const Point offset(1.5, 0, -0.25);
        QVERIFY(page.MoveOrigin(offset));
        // Venue and source groups share one step, so a single undo can't leave them shifted
        // against each other.
        QCOMPARE(page.GetUndoStack()->count(), 1);
        QCOMPARE(page.GetUndoStack()->text(0), QStringLiteral("Move origin."));
        const QString moved = TestSupport::VenueState(Venue());
        QCOMPARE(floor->GetOrigin(), origin - offset);
        QCOMPARE(group->GetOrigin(), groupOrigin - offset);
        page.GetUndoStack()->undo();
        QCOMPARE(floor->GetOrigin(), origin);
        QCOMPARE(group->GetOrigin(), groupOrigin);
        page.GetUndoStack()->redo();
        // The whole venue is compared with its state after the first move, not just the floor; the
        // source group is checked separately below.
        QCOMPARE(TestSupport::VenueState(Venue()), moved);
        QCOMPARE(group->GetOrigin(), groupOrigin - offset);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestVenueViewCommands)
#include "tst_venueviewcommands.moc"
