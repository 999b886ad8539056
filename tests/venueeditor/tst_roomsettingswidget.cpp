// The settings panel of the selected venue elements on a small venue built
// in the test: which page a selection shows, what the pages show in the
// project's units and venue coordinates, and the undo steps an entry or a
// step button makes.

#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../support/NextTurns.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "Application/UI/ApplicationStyle.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleIncrementDecrementButton.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/Controller/StringHelpers.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Venue/UI/RoomSettingsWidgetRelative.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using TestSupport::VenueEditorFixture;

// The tests drive a real settings panel through its child widgets, found by object name, and judge
// the result by the model, the undo stack and the collected message boxes. Each test builds its
// own venue fixture, adds elements, wraps them in a Panel and selects them before it types or
// clicks. Selecting several elements starts in relative editing, so tests of typed values click
// the toggle button first. Functions ending in _data feed rows to the test of the same name. The
// metatype declared here lets signal arguments of the focus enumeration be read back from a
// QVariant.
Q_DECLARE_METATYPE(RoomSettingsWidget::FocusedElement)

namespace
{
// A plane whose front edge P4-P1 is centred on (x, y) at height frontZ and
// whose back edge lies depth further along x at height backZ.
TrapezoidalPlane* AddLevelPlane(VenueEditorFixture& f, const QString& name, double x, double y, double frontWidth,
    double backWidth, double depth, double frontZ = 0.0, double backZ = 0.0)
{
    // The corners go round from the front edge's +y end: P1, P2, P3, P4. With x 10, y 5, widths 8
    // and 12 and depth 20 they are (10, 9), (30, 11), (30, -1) and (10, 1). Corner indexes in
    // these tests count from 0, so index 2 is P3.
    return f.AddPlane(name,
        {Point(x, y + frontWidth / 2, frontZ), Point(x + depth, y + backWidth / 2, backZ),
            Point(x + depth, y - backWidth / 2, backZ), Point(x, y - frontWidth / 2, frontZ)});
}

// Keeps a panel and the undo stack it writes to together. The widget holds on to the fixture's
// application, so the fixture has to be declared before the Panel and thereby outlive it.
struct Panel
{
    // The stack is handed to the widget while the members are being initialised. That works
    // because members are built in the order of their declaration, and the stack is declared
    // first.
    explicit Panel(VenueEditorFixture& f) : widget(&f.project.application, stack, nullptr)
    {
        // The window must really be shown, since isVisible() is false for every child of a hidden
        // window and the page checks rest on it. Activating it lets the fields take the keyboard
        // focus.
        widget.resize(460, 1400);
        widget.show();
        widget.activateWindow();
    }

    // Looks a child up by object name at any depth, so fields of the relative face are found
    // through the panel as well. The type defaults to LineEdit because that is what most fields
    // are; a widget of another class is not matched even if its name is right.
    template <class Widget = LineEdit>
    Widget* Get(const char* name) const
    {
        auto* found = widget.findChild<Widget*>(QLatin1String(name));
        // A missing widget ends the whole test program instead of failing one test, because a
        // helper that returns a value cannot use QVERIFY. Callers may therefore use the result
        // without checking it for null.
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QString Text(const char* name) const { return Get(name)->text(); }
    // Any state flag at all counts as marked; the tests use it for fields whose value differs
    // among the selected elements.
    bool Marked(const char* name) const { return Get(name)->GetStateFlags() != Trevalo::StateFlags(); }
    // True only if the widget and all its parents up to the window are shown, so a field on a
    // hidden page counts as not visible whatever its own state.
    bool Visible(const char* name) const { return Get<QWidget>(name)->isVisible(); }

    // Types text as the user does and confirms it with Return.
    void Type(const char* name, const QString& text)
    {
        // Selecting the old text first makes the first key replace it. An empty text sends no key
        // except Return, so the field would not count as typed into; a test that wants an emptied
        // field has to type something and delete it again.
        LineEdit* field = Get(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Declared before the widget, so it is destroyed after it and the widget never outlives the
    // stack it was given.
    QUndoStack stack;
    RoomSettingsWidget widget;
};

// The pages that show values themselves. The note for an empty selection and the relative face are
// left out, so ShownPage gives an empty string while one of those is up.
const char* const Pages[] = {"frmSelectedCuboidProperties", "frmSelectedCircularPlaneProperties",
    "frmSelectedElementsProperties", "frmSelectedEllipsoidalPlaneProperties", "frmSelectedTrapezoidalPlaneProperties",
    "frmSelectedTriangularPlaneProperties"};

// Joins the names of the visible pages with commas. Normally that is one name; if two pages were
// shown at once, the comparison with a single name would fail and print both.
QString ShownPage(const Panel& panel)
{
    QStringList shown;
    for (const char* page : Pages)
        if (panel.Visible(page))
            shown << QLatin1String(page);
    return shown.join(QLatin1Char(','));
}

// The plane keeps the corners its constructor gives it, which triangleCornerOneIsTheOrigin finds
// to be (0, 0), (10, 10) and (10, -10) relative to the origin. Name and origin are set before the
// venue gets the plane, so it is added in its final state.
TriangularPlane* AddTriangle(VenueEditorFixture& f, const QString& name, const Point& origin)
{
    auto* plane = new TriangularPlane(&f.project.application, f.project.project.GetProjectServiceProvider());
    plane->SetName(name);
    plane->SetOrigin(origin);
    f.Venue()->AddRoomObject(plane);
    return plane;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, so a new test also needs its line
// here. The picture test, which changes the palette and style sheet of the whole application,
// stands last.
class TestRoomSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so what it sets up holds for every panel
    // built later.
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariants and needs the enumeration registered at
        // run time for that. Without it focusedFieldsReportTheirElement could not read the
        // reported element.
        qRegisterMetaType<RoomSettingsWidget::FocusedElement>();
        ApplicationStyle::InitResources();
    }
    void aNewPanelShowsTheNote();
    void selectionsChooseTheirPage();
    void theMultiselectionShowsItsMembers();
    void theSameElementsInAnotherOrderChangeNothing();
    void destroyedElementsLeaveTheSelection();
    void spanBoxesHoldTheirAngles();
    void focusedFieldsReportTheirElement();
    void theQuadrangularPageShowsVenueValues();
    void severalPlanesMarkWhatDiffers();
    void lengthsFollowTheUnits();
    void aMemberOfAGroupShowsVenueCoordinates();
    void lockingDisablesTheValues();
    void earlyReflectionsCannotBeRotated();
    void typedValuesAreRead_data();
    void typedValuesAreRead();
    void smallMovesAreNoMoves();
    void anglesAreWrapped();
    void reenteringAShownValueInAGroupMovesNothing();
    void theShownValueAgainIsNoStep_data();
    void theShownValueAgainIsNoStep();
    void mixedHeightsAreVenueHeights_data();
    void mixedHeightsAreVenueHeights();
    void theMultiselectionIsLinedUpAndReformed();
    void cornerEditsKeepTheOrder();
    void cornerYEditsNeedUnturnedPlanes();
    void onlyTheFieldTypedIntoIsEdited();
    void returnThenFocusLossEditsOnce();
    void relativePageFollowsTheKind();
    void stepsAreFineOrCoarse_data();
    void stepsAreFineOrCoarse();
    void theMultiselectionMovesAsOneBody();
    void sizesAreSteppedUnrounded();
    void aSingleElementIsTurnedItself();
    void edgeHeightsAreVenueHeights();
    void edgeWidthsAndDepths();
    void triangleCornerOneIsTheOrigin();
    void relativeEdgeSteps();
    void namesAreUniqueAndOneStep();
    void nameFieldRefusesWhatNoNameHolds_data();
    void nameFieldRefusesWhatNoNameHolds();
    void listenerHeightsAreOneStep();
    void cuboidSizesAreOneStepEach_data();
    void cuboidSizesAreOneStepEach();
    void superellipticSpanChoices_data();
    void superellipticSpanChoices();
    void curvatureButtonsStayWithinTheirRange();
    void curvaturesAreTypedAsPlainNumbers();
    void relativeSuperellipticSteps();
    void arcSpansAreClamped_data();
    void arcSpansAreClamped();
    void arcCornersAreTypedInTheVenue();
    void captionsOfTheForms_data();
    void captionsOfTheForms();
    void everyStyleClassHasARuleInBothSheets();
    void pagesPicturedByDayAndNight_data();
    void pagesPicturedByDayAndNight();
};

// The state before the first selection: the note is up, and neither a page of values, nor the
// toggle button's frame, nor the relative face is visible.
void TestRoomSettingsWidget::aNewPanelShowsTheNote()
{
    VenueEditorFixture f;
    Panel panel(f);
    QVERIFY(panel.Visible("frmNoSelection"));
    QCOMPARE(panel.Get<QLabel>("lblNoSelectionMessage")->text(),
        QStringLiteral("Note: Detailed information can only be provided when a venue element (plane, obstacle, ...) "
                       "has been selected."));
    QCOMPARE(ShownPage(panel), QString());
    QVERIFY(!panel.Visible("frmRelativeEditing"));
    QVERIFY(!panel.widget.GetRelativeSettingsWidget()->isVisible());
}

// Walks through the rules of the choice. One element shows the page of its kind without a toggle;
// several start on the relative face with the toggle offered; switched to values, elements of one
// kind share that kind's page and mixed kinds get the common one.
void TestRoomSettingsWidget::selectionsChooseTheirPage()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = AddLevelPlane(f, QStringLiteral("A"), 0, 0, 8, 8, 10);
    TrapezoidalPlane* b = AddLevelPlane(f, QStringLiteral("B"), 20, 0, 8, 8, 10);
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(40, 0, 0));
    Panel panel(f);

    panel.widget.SetSelectedRoomObjects({a});
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedTrapezoidalPlaneProperties"));
    QVERIFY(!panel.Visible("frmRelativeEditing"));
    QVERIFY(!panel.widget.IsRelativeEditing());

    // Growing the selection from one to two switches relative editing on by itself. The toggle
    // must appear already checked, so that the first click leads to the values.
    panel.widget.SetSelectedRoomObjects({a, b});
    QVERIFY(panel.widget.IsRelativeEditing());
    QVERIFY(panel.Visible("frmRelativeEditing"));
    QVERIFY(panel.Get<QPushButton>("pbRelativeEditing")->isChecked());
    QVERIFY(panel.widget.GetRelativeSettingsWidget()->isVisible());
    QCOMPARE(ShownPage(panel), QString());

    // The checked button is switched off by this click. Both elements are quadrangular, so they
    // share the quadrangular page.
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedTrapezoidalPlaneProperties"));
    QVERIFY(Panel(f).Text("edtP0X").isEmpty());
    // A lies at x 0 and B at x 20, so P0's x differs between the two and the field must say so.
    QVERIFY(panel.Marked("edtP0X"));
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QVERIFY(panel.widget.GetRelativeSettingsWidget()->isVisible());

    // A new selection of several elements is in relative editing again, hence the click. A plane
    // and a cuboid have no page of their own kind in common.
    panel.widget.SetSelectedRoomObjects({a, box});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedElementsProperties"));

    // A group alone is edited by steps only.
    RoomObjectGroup* group = f.Group({a, b});
    // The toggle is hidden here although relative editing is on, because a group has no page of
    // values to switch to.
    panel.widget.SetSelectedRoomObjects({group});
    QVERIFY(panel.widget.IsRelativeEditing());
    QVERIFY(!panel.Visible("frmRelativeEditing"));
    QVERIFY(panel.widget.GetRelativeSettingsWidget()->isVisible());
}

// While elements are selected together the venue puts them under a temporary group object. The
// panel has to look through it: pages and displayed elements follow the members, and the relative
// face knows the group it may move as a whole.
void TestRoomSettingsWidget::theMultiselectionShowsItsMembers()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(0, 0, 0));
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(10, 0, 0));
    f.Venue()->UpdateMultiselectionGroup({a, b});
    RoomObject* multiselection = f.Venue()->GetMultiselectionGroupObject();
    // Being selected together changes the parent, so from here on the stored origins of both boxes
    // are relative to the multi-selection and no longer venue coordinates.
    QCOMPARE(a->GetParentRoomObject(), multiselection);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b});
    QCOMPARE(panel.widget.GetRelativeSettingsWidget()->GetMultiselectionGroup(), multiselection);
    QCOMPARE(panel.widget.GetRelativeSettingsWidget()->GetShownPage()->objectName(),
        QStringLiteral("frmSelectedCuboidRelative"));
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedCuboidProperties"));
    // The list holds the members and not their temporary parent. A stands at x 0 and B at x 10;
    // the field below shows the value of A, the first of the two.
    QCOMPARE(panel.widget.GetDisplayedRoomObjects(), (QList<RoomObject*>{a, b}));
    // Venue coordinates, not relative to the multi-selection's centre.
    QCOMPARE(panel.Text("edtCuboidPosX"), QStringLiteral("0.00 m"));
}

// A selection with the same members must not rebuild the page: that would throw away text being
// entered and fall back to relative editing, which a new selection of several elements starts
// with.
void TestRoomSettingsWidget::theSameElementsInAnotherOrderChangeNothing()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(0, 0, 0));
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(10, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    // The word serves as a marker. Any refresh of the page would overwrite it with a formatted
    // length, so finding it again proves that no refresh took place. Setting text from code does
    // not count as typing, so it is not taken as an entry.
    panel.Get("edtCuboidPosX")->setText(QStringLiteral("kept"));
    panel.widget.SetSelectedRoomObjects({b, a});
    QCOMPARE(panel.Text("edtCuboidPosX"), QStringLiteral("kept"));
    QVERIFY(!panel.widget.IsRelativeEditing());
}

// Goes through the ways an element can vanish while it is shown: deleted singly, removed by a
// clear of the venue, and deleted while the venue's signals are blocked. After each one both faces
// must have dropped their pointers, as the next refresh would otherwise read freed memory.
void TestRoomSettingsWidget::destroyedElementsLeaveTheSelection()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(0, 0, 0));
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(10, 0, 0));
    Cuboid* c = f.AddCuboid(QStringLiteral("C"), 2, 2, 2, Point(20, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b, c});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QVERIFY(!panel.widget.IsRelativeEditing());
    // Deleting a selected element shrinks the selection to A and C. That counts as a new
    // selection, which is why relative editing, switched off just before, is on again.
    delete b;
    QCOMPARE(panel.widget.GetDisplayedRoomObjects(), (QList<RoomObject*>{a, c}));
    QVERIFY(panel.widget.IsRelativeEditing());
    panel.widget.SetSelectedRoomObjects({a});
    delete a;
    QVERIFY(panel.widget.GetDisplayedRoomObjects().isEmpty());
    // With the last element gone the panel falls back to the note, as if nothing had ever been
    // selected.
    QVERIFY(panel.Visible("frmNoSelection"));
    // A clear of the venue, which tells no element's deletion, leaves
    // neither face holding one.
    Cuboid* d = f.AddCuboid(QStringLiteral("D"), 2, 2, 2, Point(30, 0, 0));
    panel.widget.SetSelectedRoomObjects({c, d});
    QVERIFY(panel.widget.IsRelativeEditing());
    QCOMPARE(panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects(), (QList<RoomObject*>{c, d}));
    f.Venue()->Clear();
    QVERIFY(panel.widget.GetDisplayedRoomObjects().isEmpty());
    QVERIFY(panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects().isEmpty());
    // An element deleted while the venue tells nothing (its signals
    // blocked, as its clear blocks them) is held by neither face after,
    // whether shown itself or as a member of the multiselection. A face
    // asked while the element is being deleted, before it is told (here
    // the panel is shown again from the deletion's start), reads the
    // others alone and asks the element nothing. The elements the clear
    // that follows deletes in a later turn, each showing the panel again
    // as it goes, are asked nothing either, once that turn has come.
    for (const bool asMembers : {false, true})
    {
        // Every round needs fresh boxes, since the clear at the end of the round before has taken
        // the old ones.
        Cuboid* e = f.AddCuboid(QStringLiteral("E"), 2, 2, 2, Point(40, 0, 0));
        Cuboid* g = f.AddCuboid(QStringLiteral("G"), 2, 2, 2, Point(50, 0, 0));
        Cuboid* h = f.AddCuboid(QStringLiteral("H"), 2, 2, 2, Point(60, 0, 0));
        if (asMembers)
        {
            // In this round the multi-selection object itself is selected instead of its members,
            // so the faces reach the boxes only through their parent.
            f.Venue()->UpdateMultiselectionGroup({e, g, h});
            panel.widget.SetSelectedRoomObjects({f.Venue()->GetMultiselectionGroupObject()});
        }
        else
            panel.widget.SetSelectedRoomObjects({e, g, h});
        QVERIFY(panel.widget.IsRelativeEditing());
        // Counts the deletions seen by the hook below: one after the box is deleted directly,
        // three once the clear has taken the other two.
        int shownWhileDeleting = 0;
        // What the faces answer during the deletion is stored and compared later. A QCOMPARE
        // inside the hook would return from the lambda alone and the test would run on.
        QList<RoomObject*> relativeWhileDeleting;
        QList<RoomObject*> displayedWhileDeleting;
        // Let go of whatever returns early, before what they read goes.
        QList<QMetaObject::Connection> hooks;
        // Local objects are destroyed in reverse order, so this guard, declared after the counter
        // and the lists, runs before they go. It also ends the hooks at the close of each round;
        // otherwise a later deletion could call a lambda whose references are dead.
        const auto unhook = qScopeGuard([&hooks] {
            for (const QMetaObject::Connection& hook : qAsConst(hooks))
                QObject::disconnect(hook);
        });
        for (Cuboid* element : {e, g, h})
            hooks << connect(element, &RoomObject::AboutToDelete, &panel.widget, [&, element] {
                // The lists are read for the first box only. The later deletions of the other two
                // would otherwise overwrite them.
                if (element == e)
                {
                    relativeWhileDeleting = panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects();
                    displayedWhileDeleting = panel.widget.GetDisplayedRoomObjects();
                }
                ++shownWhileDeleting;
                // Refreshing in the middle of the deletion is the hard case: the dying element may
                // still be in the selection, but its values must not be read any more.
                panel.widget.UpdateGui();
            });
        // The counter belongs to the class and runs on through the whole program, so the test
        // compares it with its value before the deletion and does not expect zero.
        const qint64 asked = RoomObject::AskedWhileDeleting();
        {
            // The inner block keeps the signals of the venue blocked for this one deletion. They
            // are free again before the checks and, above all, before the clear further down.
            const QSignalBlocker untold(f.Venue());
            delete e;
        }
        QCOMPARE(shownWhileDeleting, 1);
        QCOMPARE(relativeWhileDeleting, (QList<RoomObject*>{g, h}));
        // Checked only when the boxes were selected themselves. In the other round the selection
        // was the multi-selection object, and the members are checked through the relative face.
        if (!asMembers)
            QCOMPARE(displayedWhileDeleting, (QList<RoomObject*>{g, h}));
        QCOMPARE(RoomObject::AskedWhileDeleting(), asked);
        QCOMPARE(panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects(), (QList<RoomObject*>{g, h}));
        if (!asMembers)
            QCOMPARE(panel.widget.GetDisplayedRoomObjects(), (QList<RoomObject*>{g, h}));
        // Guarded pointers turn null when their object is destroyed, so they can be asked about
        // boxes that the clear deletes at a time of its own choosing.
        const QPointer<RoomObject> goingG = g;
        const QPointer<RoomObject> goingH = h;
        f.Venue()->Clear();
        QVERIFY(panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects().isEmpty());
        // The program's loop ends the turn; the deletion's turn comes then.
        TestSupport::EndTurn();
        // Waits while events are handled, because the boxes are not yet gone when the clear
        // returns. Checking the count straight away would find 1 instead of 3.
        QTRY_VERIFY(!goingG && !goingH);
        QCOMPARE(shownWhileDeleting, 3);
        QCOMPARE(RoomObject::AskedWhileDeleting(), asked);
        QVERIFY(panel.widget.GetRelativeSettingsWidget()->GetSelectedRoomObjects().isEmpty());
    }
}

// The entries carry their angle as item data beside the text, so the choice does not depend on
// reading the caption. The order matters too: superellipticSpanChoices picks entries by index,
// such as 1 for a start of 90 and 3 for a span of 360.
void TestRoomSettingsWidget::spanBoxesHoldTheirAngles()
{
    VenueEditorFixture f;
    Panel panel(f);
    auto* start = panel.Get<ComboBox>("cmbEllipsoidalPlaneSpanAngleStart");
    auto* span = panel.Get<ComboBox>("cmbEllipsoidalPlaneSpanAngle");
    const QChar degree(0x00B0);
    QCOMPARE(start->count(), 4);
    QCOMPARE(span->count(), 4);
    const QList<double> starts{0, 90, 180, 270};
    const QList<double> spans{90, 180, 270, 360};
    for (int i = 0; i < 4; ++i)
    {
        QCOMPARE(start->itemText(i), QString::number(starts[i]) + degree);
        QCOMPARE(start->itemData(i).toDouble(), starts[i]);
        QCOMPARE(span->itemText(i), QString::number(spans[i]) + degree);
        QCOMPARE(span->itemData(i).toDouble(), spans[i]);
    }
    // Filling the boxes moves their current index, which must not be mistaken for a choice by the
    // user and recorded as a step.
    QCOMPARE(panel.stack.count(), 0);
}

// Putting the cursor into a corner's field reports that corner, and moving on to a field that
// stands for none, such as the name, reports that nothing is focused.
void TestRoomSettingsWidget::focusedFieldsReportTheirElement()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = AddLevelPlane(f, QStringLiteral("A"), 0, 0, 8, 8, 10);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a});
    // Focus events reach a field only while its window is active, and the window system may take a
    // while to activate it. Without this wait the spy could stay empty.
    QVERIFY(QTest::qWaitForWindowActive(&panel.widget));
    QSignalSpy spy(&panel.widget, &RoomSettingsWidget::FocusedElementChanged);
    panel.Get("edtP2Y")->setFocus();
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().first().value<RoomSettingsWidget::FocusedElement>(), RoomSettingsWidget::FocusedTrapezoidalP2);
    // Fixes the number of the enumerator as well as its name, so putting a new one in front of it
    // would be noticed here.
    QCOMPARE(int(panel.widget.GetFocusedElement()), 7);
    spy.clear();
    panel.Get("edtTrapezoidalPlaneName")->setFocus();
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().first().value<RoomSettingsWidget::FocusedElement>(), RoomSettingsWidget::FocusedNone);
    // The triangular page's angle is filtered but stands for no element.
    QCOMPARE(int(panel.widget.GetFocusedElement()), 0);
}

// The plane's front edge is centred on (10, 5) at height 0.5, and its back edge lies 20 m further
// on at height 3. This separates fields that show positions from those that show distances.
void TestRoomSettingsWidget::theQuadrangularPageShowsVenueValues()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("Stage"), 10, 5, 8, 12, 20, 0.5, 3.0);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    QCOMPARE(panel.Text("edtP0X"), QStringLiteral("10.00 m"));
    QCOMPARE(panel.Text("edtP0Y"), QStringLiteral("5.00 m"));
    QCOMPARE(panel.Text("edtP0Z"), QStringLiteral("0.50 m"));
    QCOMPARE(panel.Text("ledFrontHeight"), QStringLiteral("0.50 m"));
    QCOMPARE(panel.Text("edtFrontWidth"), QStringLiteral("8.00 m"));
    // This is the depth from front to back, not a venue coordinate: the back edge stands at x 30,
    // which is what P2 shows. The y of P2 is 5 plus half the back width of 12, so 11.
    QCOMPARE(panel.Text("edtBackX"), QStringLiteral("20.00 m"));
    QCOMPARE(panel.Text("edtBackWidth"), QStringLiteral("12.00 m"));
    QCOMPARE(panel.Text("edtBackHeight"), QStringLiteral("3.00 m"));
    QCOMPARE(panel.Text("edtP2X"), QStringLiteral("30.00 m"));
    QCOMPARE(panel.Text("edtP2Y"), QStringLiteral("11.00 m"));
    QCOMPARE(panel.Text("edtHorizontalAngle"), QStringLiteral("0.0 ") + QChar(0x00B0));
    QCOMPARE(panel.Text("edtTrapezoidalPlaneName"), QStringLiteral("Stage"));
    QVERIFY(panel.Get("edtTrapezoidalPlaneName")->isEnabled());
    // The front height is shown a second time here for reading. It is entered through P0's z, so
    // this field stays disabled even for an unlocked plane.
    QVERIFY(!panel.Get("ledFrontHeight")->isEnabled());
    QVERIFY(!panel.Marked("edtP0X"));
    // The project's units change first and the panel is then told to show its values anew: 20 m /
    // 0.3048 gives 65.62 ft. The angle is in degrees under both systems.
    f.SetImperial(true);
    panel.widget.UpdateWidgetToMeasuringSystem(false);
    QCOMPARE(panel.Text("edtBackX"), QStringLiteral("65.62 ft"));
    QCOMPARE(panel.Text("edtHorizontalAngle"), QStringLiteral("0.0 ") + QChar(0x00B0));
}

// Two planes in the same place that differ in name and listener height. The second height must be
// marked and the equal values must not, since a mark on an equal value would hide that the
// elements agree.
void TestRoomSettingsWidget::severalPlanesMarkWhatDiffers()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = AddLevelPlane(f, QStringLiteral("A"), 0, 0, 8, 8, 10);
    TrapezoidalPlane* b = AddLevelPlane(f, QStringLiteral("B"), 0, 0, 8, 8, 10);
    b->SetListenerHeight(1.2);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QVERIFY(panel.Marked("edtListenerHeight"));
    for (const char* same : {"edtP0X", "edtP0Y", "edtP0Z", "edtFrontWidth", "edtBackX", "edtBackWidth", "edtP1X",
             "edtP3Y", "edtHorizontalAngle"})
        QVERIFY2(!panel.Marked(same), same);
    // Names are unique in a venue, so several elements cannot take one name. The field is emptied
    // and disabled instead of being marked.
    QVERIFY(panel.Text("edtTrapezoidalPlaneName").isEmpty());
    QVERIFY(!panel.Get("edtTrapezoidalPlaneName")->isEnabled());

    // An obstacle among them: no listener row.
    b->SetPlaneType(kelvon::Venue::Obstacle);
    // The type is changed on the element while it is selected, without selecting it again, so the
    // panel has to follow the change by itself. Changing it back brings the row up again.
    QVERIFY(!panel.Visible("edtListenerHeight"));
    QVERIFY(!panel.Visible("lblListener"));
    b->SetPlaneType(kelvon::Venue::Listening);
    QVERIFY(panel.Visible("edtListenerHeight"));
}

// The arc's first two lengths are its inner and outer radius along its own x axis, 5 and 12.5 m.
// In feet the outer one is 12.5 / 0.3048 = 41.01.
void TestRoomSettingsWidget::lengthsFollowTheUnits()
{
    VenueEditorFixture f;
    CircularPlane* arc = f.AddArc(QStringLiteral("Arc"), 5, 12.5, 5, 10, 0, 90);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({arc});
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedCircularPlaneProperties"));
    QCOMPARE(panel.Text("edtCircularPlaneOuterRadiusA"), QStringLiteral("12.50 m"));
    f.SetImperial(true);
    panel.widget.UpdateWidgetToMeasuringSystem(false);
    QCOMPARE(panel.Text("edtCircularPlaneOuterRadiusA"), QStringLiteral("41.01 ft"));
}

// An element inside a group stores its origin in the group's frame, but the user works with venue
// coordinates. Every page that shows a position has to convert, and they must agree.
void TestRoomSettingsWidget::aMemberOfAGroupShowsVenueCoordinates()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(0, 0, 0));
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("P"), 40, 0, 4, 4, 4);
    RoomObjectGroup* group = f.Group({box});
    // Both origins are set after the grouping, so the numbers are known whatever frame the
    // grouping chose. The box then stands at 10 + 2 = 12 in x and 5 + 0 = 5 in y.
    group->SetOrigin(Point(10, 5, 0));
    box->SetOrigin(Point(2, 0, 0));
    Panel panel(f);
    // The mixed page and the cuboid page show one position.
    panel.widget.SetSelectedRoomObjects({box, plane});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedElementsProperties"));
    QCOMPARE(panel.Text("edtVariousObjectsPosX"), QStringLiteral("12.00 m"));
    QCOMPARE(panel.Text("edtVariousObjectsPosY"), QStringLiteral("5.00 m"));
    panel.widget.SetSelectedRoomObjects({box});
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedCuboidProperties"));
    QCOMPARE(panel.Text("edtCuboidPosX"), QStringLiteral("12.00 m"));
    QCOMPARE(panel.Text("edtCuboidPosY"), QStringLiteral("5.00 m"));
}

// A lock keeps the geometry from being edited and leaves the name free. The panel must react while
// the element stays selected, and unlocking must give the fields back.
void TestRoomSettingsWidget::lockingDisablesTheValues()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("P"), 0, 0, 4, 4, 4);
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(10, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    plane->SetLocked(true);
    for (const char* field : {"edtP0X", "edtBackX", "edtP4Z", "edtListenerHeight", "edtHorizontalAngle"})
        QVERIFY2(!panel.Get(field)->isEnabled(), field);
    QVERIFY(panel.Get("edtTrapezoidalPlaneName")->isEnabled());
    // The tool tip explains a different case, elements whose type forbids turning. A field that is
    // disabled by a lock must not show that reason.
    QVERIFY(panel.Get("edtHorizontalAngle")->toolTip().isEmpty());
    plane->SetLocked(false);
    QVERIFY(panel.Get("edtHorizontalAngle")->isEnabled());

    panel.widget.SetSelectedRoomObjects({box});
    box->SetLocked(true);
    for (const char* field : {"edtCuboidPosX", "edtCuboidDimZ", "edtCuboidAngle"})
        QVERIFY2(!panel.Get(field)->isEnabled(), field);
}

// The type alone takes the rotation away, although the plane is not locked. The tool tip tells the
// user why the field cannot be used.
void TestRoomSettingsWidget::earlyReflectionsCannotBeRotated()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("P"), 0, 0, 4, 4, 4);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    plane->SetPlaneType(kelvon::Venue::EarlyReflectionsArea);
    QVERIFY(!panel.Get("edtHorizontalAngle")->isEnabled());
    const QString why = QStringLiteral("Venue elements of type Early reflections cannot be rotated.");
    QCOMPARE(panel.Get("edtHorizontalAngle")->toolTip(), why);

    // The relative panel of a selection that holds such an area.
    TrapezoidalPlane* other = AddLevelPlane(f, QStringLiteral("Q"), 20, 0, 4, 4, 4);
    // One element that cannot be turned is enough to disable turning for the whole selection, as
    // the other plane could not be turned together with it.
    panel.widget.SetSelectedRoomObjects({plane, other});
    DoubleSpinBox* entry = panel.widget.GetRelativeSettingsWidget()->GetRotationEntry();
    QVERIFY(!entry->GetLineEdit()->isEnabled());
    QVERIFY(!entry->GetIncrementButton()->isEnabled());
    QCOMPARE(entry->toolTip(), why);
}

void TestRoomSettingsWidget::typedValuesAreRead_data()
{
    // A cuboid at (7, 0, 1); the value of the typed axis afterwards, and
    // what the user is told.
    QTest::addColumn<bool>("imperial");
    // The name of the field also decides which element the test builds: names that start with
    // edtCuboid get a cuboid, the others a quadrangular plane.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("told");
    // The typed text is put in place of %1. The message repeats the entry exactly as it was typed,
    // so the empty entry gives a pair of quotes with nothing between them.
    const QString unreadable = QStringLiteral("\"%1\" is not a value this field can take. Nothing was changed.");
    QTest::newRow("centimetres") << false << "edtCuboidPosX"
                                 << "250 cm" << 2.5 << QString();
    QTest::newRow("bare metric") << false << "edtCuboidPosX"
                                 << "10" << 10.0 << QString();
    // A number without a unit is read in the units of the project, and the model keeps metres: 10
    // ft are 10 * 0.3048 = 3.048 m.
    QTest::newRow("bare imperial") << true << "edtCuboidPosX"
                                   << "10" << 3.048 << QString();
    // A unit that is typed wins over the units of the project, so this gives the same 3.048 m in a
    // metric one.
    QTest::newRow("feet in metric") << false << "edtCuboidPosX"
                                    << "10 ft" << 3.048 << QString();
    QTest::newRow("decimal comma") << false << "edtCuboidPosX"
                                   << "1,5" << 1.5 << QString();
    QTest::newRow("unreadable") << false << "edtCuboidPosX"
                                << "abc" << 7.0 << unreadable.arg("abc");
    QTest::newRow("empty") << false << "edtCuboidPosX"
                           << "" << 7.0 << unreadable.arg("");
    // Blanks around the number are no part of it.
    QTest::newRow("a space before the number") << false << "edtCuboidPosX"
                                               << " 2" << 2.0 << QString();
    // The entry is refused as a whole. Reading the 2 and dropping the unknown unit would move the
    // element to a place the user never named.
    QTest::newRow("an unknown unit") << false << "edtCuboidPosX"
                                     << "2 km" << 7.0 << unreadable.arg("2 km");
    // A value that can be read but lies too far out is taken at the nearest bound. Unlike an
    // unreadable entry it changes the element and makes an undo step, so the message names both
    // values.
    QTest::newRow("x beyond the venue's bounds")
        << false << "edtCuboidPosX"
        << "99999" << 1800.0 << QStringLiteral("99999.00 m lies outside the venue's bounds; 1800.00 m was taken.");
    QTest::newRow("y beyond the venue's bounds")
        << false << "edtCuboidPosY"
        << "-2000" << -1800.0 << QStringLiteral("-2000.00 m lies outside the venue's bounds; -1800.00 m was taken.");
    // The vertical range is not that of x and y, which end at 1800 m on either side: the lowest
    // height taken is -50 m.
    QTest::newRow("z below the venue's floor")
        << false << "edtCuboidPosZ"
        << "-999" << -50.0 << QStringLiteral("-999.00 m lies outside the venue's bounds; -50.00 m was taken.");
    QTest::newRow("unreadable z") << false << "edtCuboidPosZ"
                                  << "abc" << 1.0 << unreadable.arg("abc");
    // A quadrangular plane's P0 at (7, 0, 0) instead.
    QTest::newRow("plane P0 x beyond the venue's bounds")
        << false << "edtP0X"
        << "99999" << 1800.0 << QStringLiteral("99999.00 m lies outside the venue's bounds; 1800.00 m was taken.");
    QTest::newRow("plane P0 z below the venue's floor")
        << false << "edtP0Z"
        << "-999 m" << -50.0 << QStringLiteral("-999.00 m lies outside the venue's bounds; -50.00 m was taken.");
    QTest::newRow("plane P0 x unreadable") << false << "edtP0X"
                                           << "2 km" << 7.0 << unreadable.arg("2 km");
    // The element's own limits: the value taken is told, as the venue's
    // bounds are, and an angle of more than one turn is taken modulo 360.
    const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
    QTest::newRow("cuboid depth beyond the venue") << false << "edtCuboidDimX"
                                                   << "99999" << 1800.0 << limited.arg("99999.00 m", "1800.00 m");
    QTest::newRow("negative cuboid depth") << false << "edtCuboidDimX"
                                           << "-999" << 0.0 << limited.arg("-999.00 m", "0.00 m");
    QTest::newRow("negative cuboid width") << false << "edtCuboidDimY"
                                           << "-999" << 0.0 << limited.arg("-999.00 m", "0.00 m");
    QTest::newRow("negative plane front width") << false << "edtFrontWidth"
                                                << "-999" << 0.0 << limited.arg("-999.00 m", "0.00 m");
    // A listener stands within the modelling space's height, on the plane.
    QTest::newRow("plane listener height above the modelling space")
        << false << "edtListenerHeight"
        << "99999" << 200.0 << limited.arg("99999.00 m", "200.00 m");
    // The lower end is just above the plane, 0.01 m, and not zero.
    QTest::newRow("plane listener height below its ground") << false << "edtListenerHeight"
                                                            << "-5" << 0.01 << limited.arg("-5.00 m", "0.01 m");
    QTest::newRow("plane listener height on a stage") << false << "edtListenerHeight"
                                                      << "3.5" << 3.5 << QString();
    const QString turned = QString::fromUtf8("%1 is more than one full turn; %2, the same direction, was taken.");
    // 277 full turns are 99720 degrees, which leaves 279, and that is shown as 279 - 360 = -81.
    QTest::newRow("plane rotation of many turns")
        << false << "edtHorizontalAngle"
        << "99999" << -81.0 << turned.arg(QString::fromUtf8("99999.0 °"), QString::fromUtf8("-81.0 °"));
    // Three turns added to -999 give 81. The message speaks of the same direction because, unlike
    // a length cut off at a bound, the entry loses nothing.
    QTest::newRow("cuboid rotation of many turns back")
        << false << "edtCuboidAngle"
        << "-999" << 81.0 << turned.arg(QString::fromUtf8("-999.0 °"), QString::fromUtf8("81.0 °"));
    // Within one turn an angle is shown as the same direction, no word.
    QTest::newRow("cuboid rotation within a turn") << false << "edtCuboidAngle"
                                                   << "270" << -90.0 << QString();
}

// Types one text into one field and checks the model, the undo stack, the text then shown and the
// message. The rows cover positions, sizes, angles and listener heights, so the test works out
// from the name of the field which value to read back.
void TestRoomSettingsWidget::typedValuesAreRead()
{
    QFETCH(bool, imperial);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, told);
    VenueEditorFixture f;
    f.SetImperial(imperial);
    const bool plane = !field.startsWith(QLatin1String("edtCuboid"));
    // The plane stands at (7, 0, 0) and the cuboid at (7, 0, 1), which is why an unreadable z
    // expects 1 and an unreadable x expects 7. The cast gives both branches one type.
    RoomObject* element = plane ? static_cast<RoomObject*>(AddLevelPlane(f, QStringLiteral("Stage"), 7, 0, 8, 8, 10))
                                : f.AddCuboid(QStringLiteral("Stage"), 2, 2, 2, Point(7, 0, 1));
    // The last letter names the axis. A name that ends in none of the three falls to 2, which does
    // no harm for angles, listener heights and the front width, as they are read without the axis.
    const int axis = field.endsWith(QLatin1Char('X')) ? 0 : field.endsWith(QLatin1Char('Y')) ? 1 : 2;
    const bool angle = field.endsWith(QLatin1String("Angle"));
    const bool listener = field.endsWith(QLatin1String("ListenerHeight"));
    const bool position = !angle && !listener && !field.startsWith(QLatin1String("edtCuboidDim"))
        && field != QLatin1String("edtFrontWidth");
    // In the venue, as the fields show them.
    const auto shownValue = [element, &field, axis, angle, listener, position]() {
        // The order of these tests matters: listener height and angle exist for both kinds and are
        // sorted out first, then the sizes of the kind, and what remains is a position.
        if (listener)
            return element->GetListenerHeight();
        if (angle)
            return element->GetRotationZ();
        if (auto* cuboid = qobject_cast<const Cuboid*>(element); cuboid && !position)
            return axis == 0 ? cuboid->GetLength() : axis == 1 ? cuboid->GetWidth() : cuboid->GetHeight();
        if (auto* trapezoid = qobject_cast<const TrapezoidalPlane*>(element); trapezoid && !position)
            return trapezoid->GetFrontWidth();
        // Positions are read in the venue, x and y from the origin. The height goes through its
        // own helper because that of a plane is the height of its front edge, which may differ
        // from that of its origin.
        const Point origin = RoomSettingsWidget::OriginInVenue(*element);
        return axis == 0 ? origin.x() : axis == 1 ? origin.y() : RoomObjectHelper::GetOriginZOfObject(*element);
    };
    const double was = shownValue();
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({element});
    const QByteArray name = field.toLatin1();
    const QString shown = panel.Text(name.constData());
    // Puts in a text the panel would never show. After the entry the field must end in a unit
    // again, which proves that it was rewritten from the model even when the entry was refused.
    panel.Get(name.constData())->setText(QStringLiteral("x"));
    // Typing nothing would not count as an entry. A letter followed by a backspace leaves the
    // field empty but typed into, which is the case the row is about.
    panel.Type(name.constData(), typed.isEmpty() ? QStringLiteral("a\b") : typed);
    const double now = shownValue();
    QVERIFY2(std::abs(now - value) < 1e-9, qPrintable(QString::number(now)));
    // The expected number of steps follows from the row: a value equal to the one at the start
    // means that the entry was refused and nothing may be recorded. Any other value is one step.
    QCOMPARE(panel.stack.count(), value == was ? 0 : 1);
    if (panel.stack.count() && !plane && position)
        QCOMPARE(panel.stack.text(0), QStringLiteral("Move Stage"));
    // The field shows the model again, before the user is told.
    const QString unit = angle ? QString::fromUtf8(" °") : imperial ? QStringLiteral(" ft") : QStringLiteral(" m");
    QVERIFY(panel.Text(name.constData()).endsWith(unit));
    if (value == was)
        QCOMPARE(panel.Text(name.constData()), shown);
    // Compares the whole list, so a second message for the same entry would fail as much as a
    // missing one.
    QCOMPARE(f.project.application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
}

// A difference of 0.0004 m is below what counts as a move: no step is made and the field goes back
// to its two decimals. Differences of 0.002 and 0.001 m do count.
void TestRoomSettingsWidget::smallMovesAreNoMoves()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(2, 0, 0));
    Cuboid* zero = f.AddCuboid(QStringLiteral("Zero"), 2, 2, 2, Point(0, 10, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    panel.Type("edtCuboidPosX", QStringLiteral("2.0004"));
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(panel.Text("edtCuboidPosX"), QStringLiteral("2.00 m"));
    panel.Type("edtCuboidPosX", QStringLiteral("2.002"));
    QCOMPARE(panel.stack.count(), 1);
    // The origin keeps the typed value in full although the field shows two decimals, so what is
    // displayed must not be taken for what is stored.
    QCOMPARE(box->GetOrigin().x(), 2.002);
    panel.widget.SetSelectedRoomObjects({zero});
    // The same question starting from zero, where a tolerance measured in proportion to the old
    // value would have nothing to go by.
    panel.Type("edtCuboidPosX", QStringLiteral("0.001"));
    QCOMPARE(panel.stack.count(), 2);
    QCOMPARE(zero->GetOrigin().x(), 0.001);
}

// Angles are stored as the same direction between -180 and 180: 270 becomes 270 - 360 = -90 and
// 400 becomes 400 - 360 = 40.
void TestRoomSettingsWidget::anglesAreWrapped()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(2, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    panel.Type("edtCuboidAngle", QStringLiteral("270"));
    QCOMPARE(box->GetRotationZ(), -90.0);
    panel.Type("edtCuboidAngle", QStringLiteral("400"));
    QCOMPARE(box->GetRotationZ(), 40.0);
    // The angle it has already is no step.
    panel.Type("edtCuboidAngle", QStringLiteral("40"));
    // Two steps for three entries, as the third one names the angle that the second had already
    // set.
    QCOMPARE(panel.stack.count(), 2);
    QVERIFY(panel.stack.text(0).startsWith(QStringLiteral("Rotate Box")));
}

// Inside a turned group a venue axis is a mix of the stored axes, so converting a shown value back
// could move the element by a rounding error or along the wrong axis. Entering the shown values
// must therefore leave the stored origin exactly as it was.
void TestRoomSettingsWidget::reenteringAShownValueInAGroupMovesNothing()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(0, 0, 0));
    RoomObjectGroup* group = f.Group({box});
    group->SetOrigin(Point(10, 5, 0));
    // A quarter turn makes the difference plain: the box at (2, 0) in the group lies at (0, 2)
    // from the group's origin, so at (10, 7) in the venue.
    group->SetRotationZ(90.0);
    box->SetOrigin(Point(2, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    panel.Get<QPushButton>("pbRelativeEditing");
    const QString shownX = panel.Text("edtCuboidPosX");
    const QString shownY = panel.Text("edtCuboidPosY");
    panel.Type("edtCuboidPosX", shownX);
    panel.Type("edtCuboidPosY", shownY);
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(box->GetOrigin(), Point(2, 0, 0));
    // A new venue x moves the box there; its stored origin stays in the
    // group's frame.
    panel.Type("edtCuboidPosX", QStringLiteral("13"));
    QCOMPARE(panel.Text("edtCuboidPosX"), QStringLiteral("13.00 m"));
    QCOMPARE(panel.Text("edtCuboidPosY"), shownY);
    // The box is moved within its group and not taken out of it to be placed.
    QCOMPARE(box->GetParentRoomObject(), static_cast<RoomObject*>(group));
}

// The fields were picked so that positions, sizes, edge heights, corners, angles and listener
// heights are all covered, as an unchanged value has to be noticed for each of these.
void TestRoomSettingsWidget::theShownValueAgainIsNoStep_data()
{
    // Two elements of one kind, selected together as the views select
    // them (the multi-selection), sharing the field's value.
    QTest::addColumn<bool>("cuboids");
    QTest::addColumn<QString>("field");
    QTest::newRow("x of two cuboids") << true << "edtCuboidPosX";
    QTest::newRow("rotation of two cuboids") << true << "edtCuboidAngle";
    QTest::newRow("length of two cuboids") << true << "edtCuboidDimX";
    QTest::newRow("height above the floor of two cuboids") << true << "edtCuboidPosZ";
    QTest::newRow("back distance of two planes") << false << "edtBackX";
    QTest::newRow("front width of two planes") << false << "edtFrontWidth";
    QTest::newRow("front height of two planes") << false << "edtP0Z";
    QTest::newRow("back height of two planes") << false << "edtBackHeight";
    QTest::newRow("corner P2 x of two planes") << false << "edtP2X";
    QTest::newRow("corner P4 z of two planes") << false << "edtP4Z";
    QTest::newRow("rotation of two planes") << false << "edtHorizontalAngle";
    QTest::newRow("listener height of two planes") << false << "edtListenerHeight";
}

// An entry equal to what is shown must do nothing whatsoever. Checking the undo stack alone would
// miss a multi-selection that was dissolved and formed again, so the venue's state and its change
// signal are watched too.
void TestRoomSettingsWidget::theShownValueAgainIsNoStep()
{
    QFETCH(bool, cuboids);
    QFETCH(QString, field);
    VenueEditorFixture f;
    QList<RoomObject*> elements;
    // The two elements of a pair differ in name and y only. Each tested field therefore has one
    // common value, and the panel shows it without a mark.
    if (cuboids)
        elements << f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(1, 0, 0))
                 << f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(1, 10, 0));
    else
        elements << AddLevelPlane(f, QStringLiteral("P"), 0, 0, 8, 6, 10, 0.5, 2)
                 << AddLevelPlane(f, QStringLiteral("Q"), 0, 20, 8, 6, 10, 0.5, 2);
    f.Venue()->UpdateMultiselectionGroup(elements);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects(elements);
    // The values themselves, not the steps of the relative page.
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    // The array needs a name of its own: constData() points into it, and the pointer is used in
    // several statements below. Taken from a temporary it would be dead after the first.
    const QByteArray name = field.toLatin1();
    QVERIFY(panel.Get(name.constData())->isVisible());
    const QString shown = panel.Text(name.constData());
    // Makes sure the row tests what it should. With differing values the entry would be a real
    // change for one of the two.
    QVERIFY2(!panel.Marked(name.constData()), qPrintable(shown));
    // A snapshot of the venue as text, compared after the entry and again after a real change. The
    // second comparison shows that the snapshot does notice a change.
    const QString before = TestSupport::VenueState(*f.Venue());
    // Every change of the venue marks the project changed.
    QSignalSpy changed(f.Venue(), &VenueManager::RoomSettingsChanged);
    panel.Type(name.constData(), shown);
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(TestSupport::VenueState(*f.Venue()), before);
    // Both elements must still be members; an entry that does nothing must not leave the user with
    // a dissolved selection.
    QCOMPARE(f.Venue()->GetMultiselectionGroupObject()->GetChildRoomObjects().size(), 2);
    QCOMPARE(panel.Text(name.constData()), shown);
    // Another value is one step.
    panel.Type(name.constData(), QStringLiteral("3"));
    QCOMPARE(panel.stack.count(), 1);
    QVERIFY(TestSupport::VenueState(*f.Venue()) != before);
}

// Lists for each kind the height field of its own page, so that the mixed page can be held against
// it.
void TestRoomSettingsWidget::mixedHeightsAreVenueHeights_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("ownField");
    QTest::addColumn<QString>("shown");
    // Each element stands 1 m above a group raised by 2 m; the planes'
    // edges lie 0.5 m above their origin.
    QTest::newRow("quadrangular") << int(kelvon::Venue::Trapezoidal) << "edtP0Z"
                                  << "3.50 m";
    QTest::newRow("arc segment") << int(kelvon::Venue::Circular) << "edtCircularPlaneP0Z"
                                 << "3.50 m";
    QTest::newRow("superelliptic") << int(kelvon::Venue::Ellipsoidal) << "edtEllipsoidalPlaneP0Z"
                                   << "3.50 m";
    // A cuboid has no edge height of its own on top of the origin, so its height is just 2 + 1 =
    // 3. The same holds for the triangle.
    QTest::newRow("cuboid") << int(kelvon::Venue::Cuboid) << "edtCuboidPosZ"
                            << "3.00 m";
    QTest::newRow("triangular") << int(kelvon::Venue::Triangular) << "edtTriangularPlaneP0Z"
                                << "3.00 m";
}

// The height shown for an element adds up the group, the origin and, for some kinds, an edge. The
// mixed page and the element's own page must use the same sum, and a typed height must be taken
// apart again the same way.
void TestRoomSettingsWidget::mixedHeightsAreVenueHeights()
{
    QFETCH(int, kind);
    QFETCH(QString, ownField);
    QFETCH(QString, shown);
    VenueEditorFixture f;
    RoomObject* element = nullptr;
    switch (kind)
    {
    case kelvon::Venue::Trapezoidal:
        element = AddLevelPlane(f, QStringLiteral("E"), 0, 0, 4, 4, 4);
        break;
    case kelvon::Venue::Circular:
        element = f.AddArc(QStringLiteral("E"), 5, 10, 5, 10, 0, 90);
        break;
    case kelvon::Venue::Ellipsoidal:
        element = f.AddEllipse(QStringLiteral("E"), 5, 10, 5, 10, 0, 90);
        break;
    case kelvon::Venue::Cuboid:
        element = f.AddCuboid(QStringLiteral("E"), 2, 2, 2, Point());
        break;
    default:
        element = AddTriangle(f, QStringLiteral("E"), Point());
        break;
    }
    // The partner has to be of another kind, or the selection would show the page of their common
    // kind instead of the mixed one.
    RoomObject* other = kind == kelvon::Venue::Cuboid
        ? static_cast<RoomObject*>(AddTriangle(f, QStringLiteral("Other"), Point(40, 0, 0)))
        : f.AddCuboid(QStringLiteral("Other"), 2, 2, 2, Point(40, 0, 0));
    // The partner stays outside the group. The two therefore store their heights in different
    // frames, and writing the typed number into both would put them at different heights.
    RoomObjectGroup* group = f.Group({element});
    group->SetOrigin(Point(10, 5, 2));
    // Only z is replaced. The x and y that came out of the grouping are kept.
    element->SetOrigin(Point(element->GetOrigin().x(), element->GetOrigin().y(), 1.0));
    // The setter depends on the kind: a quadrangular plane has a front edge, the two round kinds
    // an inner one. The remaining kinds pass through unchanged, which explains their 3.00 m in the
    // rows.
    if (auto* plane = qobject_cast<TrapezoidalPlane*>(element))
        plane->SetFrontZ(0.5);
    else if (auto* arc = qobject_cast<CircularPlane*>(element))
        arc->SetInnerZ(0.5);
    else if (auto* ellipse = qobject_cast<EllipsoidalPlane*>(element))
        ellipse->SetInnerZ(0.5);

    Panel panel(f);
    const QByteArray own = ownField.toLatin1();
    panel.widget.SetSelectedRoomObjects({element});
    QCOMPARE(panel.Text(own.constData()), shown);
    // The mixed page shows the height the element's own page shows.
    panel.widget.SetSelectedRoomObjects({element, other});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedElementsProperties"));
    QCOMPARE(panel.Text("edtVariousObjectsPosZ"), shown);

    const Point origin = element->GetOrigin();
    const double height = RoomObjectHelper::GetOriginZOfObject(*element);
    // The partner stands at another height and may move with this entry, so only the element that
    // already has the shown height is checked. Neither its origin nor its edge may change.
    panel.Type("edtVariousObjectsPosZ", shown);
    QCOMPARE(element->GetOrigin(), origin);
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*element), height);

    // One typed height puts both at that height in the venue.
    panel.Type("edtVariousObjectsPosZ", QStringLiteral("4.5"));
    QCOMPARE(panel.Text("edtVariousObjectsPosZ"), QStringLiteral("4.50 m"));
    // Both are compared at their height in the venue. The grouped element reaches 4.5 with its
    // group still raised by 2 m and still as its parent.
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*element), 4.5);
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*other), 4.5);
    QCOMPARE(element->GetParentRoomObject(), static_cast<RoomObject*>(group));
    panel.widget.SetSelectedRoomObjects({element});
    QCOMPARE(panel.Text(own.constData()), QStringLiteral("4.50 m"));
}

// Lines two boxes up on one venue x while they sit under the multi-selection. Their stored origins
// are relative to it, so all checks go through OriginInVenue.
void TestRoomSettingsWidget::theMultiselectionIsLinedUpAndReformed()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(1, 0, 0));
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(5, 10, 0));
    f.Venue()->UpdateMultiselectionGroup({a, b});
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    panel.Type("edtCuboidPosX", QStringLiteral("3"));
    // The dissolve and the forming again are parts of the one step.
    QCOMPARE(panel.stack.count(), 1);
    // A step that covers several elements bears the name of the first, followed by three dots.
    QCOMPARE(panel.stack.text(0), QStringLiteral("Move A..."));
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*a).x(), 3.0);
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*b).x(), 3.0);
    QCOMPARE(a->GetParentRoomObject(), static_cast<RoomObject*>(f.Venue()->GetMultiselectionGroupObject()));
    // One undo has to bring back both positions and the multi-selection as parent, so that the
    // selection stays usable after it.
    panel.stack.undo();
    QCOMPARE(a->GetParentRoomObject(), static_cast<RoomObject*>(f.Venue()->GetMultiselectionGroupObject()));
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*a).x(), 1.0);
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*b).x(), 5.0);
}

// The front corners must not pass behind the back ones. An entry that would do so is refused and
// the field returns to the old value, while a corner exactly level with its partner is allowed.
void TestRoomSettingsWidget::cornerEditsKeepTheOrder()
{
    VenueEditorFixture f;
    // P1 at x 0, P2 at x 10.
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("P"), 0, 0, 8, 8, 10);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    // P2 stands at x 10, so 10.01 would put P1 1 cm behind it.
    panel.Type("edtP1X", QStringLiteral("10.01"));
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(panel.Text("edtP1X"), QStringLiteral("0.00 m"));
    panel.Type("edtP1X", QStringLiteral("10"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Resize P"));
    QCOMPARE(panel.Text("edtP1X"), QStringLiteral("10.00 m"));
    // Puts P1 back to x 0, so the next entry starts from the plane as it was built.
    panel.stack.undo();
    // A corner typed in feet into a metric project.
    panel.Type("edtP3X", QStringLiteral("2 ft"));
    // 2 ft are 0.6096 m. The conversion is not exact in binary, hence the tolerance.
    QVERIFY(qAbs(RoomObjectHelper::GetGlobalCorner(*plane, 2).x() - 0.6096) < 1e-9);
}

// The y of a corner can be entered only while every selected plane stands unturned. The test tries
// a tiny rotation, then a turned plane beside an unturned one, and last an unturned plane alone.
void TestRoomSettingsWidget::cornerYEditsNeedUnturnedPlanes()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = AddLevelPlane(f, QStringLiteral("A"), 0, 0, 8, 8, 10);
    TrapezoidalPlane* b = AddLevelPlane(f, QStringLiteral("B"), 0, 20, 8, 8, 10);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a});
    // Too small to be seen in the field, which shows one decimal, but still a rotation, so the
    // entry must be refused.
    a->SetRotationZ(0.0001);
    panel.Type("edtP1Y", QStringLiteral("5"));
    QCOMPARE(panel.stack.count(), 0);
    a->SetRotationZ(0.0);
    // The first plane is straight again and only the second is turned. One turned plane is enough
    // to refuse the entry for both.
    b->SetRotationZ(15.0);
    panel.widget.SetSelectedRoomObjects({a, b});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    panel.Type("edtP1Y", QStringLiteral("5"));
    QCOMPARE(panel.stack.count(), 0);
    b->SetRotationZ(0.0);
    panel.widget.SetSelectedRoomObjects({a});
    // P1 starts at y 4, half the front width of 8, so 5 is a real change and now goes through.
    panel.Type("edtP1Y", QStringLiteral("5"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.Text("edtP1Y"), QStringLiteral("5.00 m"));
}

// A field that shows one of several differing values must not write it into all elements merely
// because the cursor leaves it. What counts is whether the user typed into that very field.
void TestRoomSettingsWidget::onlyTheFieldTypedIntoIsEdited()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(1, 0, 0));
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(5, 3, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a, b});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    QVERIFY(panel.Marked("edtCuboidPosX"));
    // Typing in the relative panel's rotation entry, then leaving a field
    // marked "different values": nothing is written into all.
    QLineEdit* rotation = panel.widget.GetRelativeSettingsWidget()->GetRotationEntry()->GetLineEdit();
    QTest::keyClicks(rotation, QStringLiteral("5"));
    // Sends the signal a line edit gives when it loses the focus. Nothing was typed into this
    // field, so the x of the second box has to stay 5 and not become 1.
    emit panel.Get("edtCuboidPosX")->editingFinished();
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*b).x(), 5.0);
    // Type and delete: the field was typed into.
    LineEdit* y = panel.Get("edtCuboidPosY");
    // Text set from code does not count as typing, but the two keys after it do. The field ends
    // with the same 3 it had before them, and that 3 is now meant for both boxes.
    y->setText(QStringLiteral("3"));
    QTest::keyClicks(y, QStringLiteral("4"));
    QTest::keyClick(y, Qt::Key_Backspace);
    QTest::keyClick(y, Qt::Key_Return);
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*a).y(), 3.0);
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*b).y(), 3.0);
}

// Return finishes the entry, and the loss of focus that normally follows reports the same field as
// finished once more. The second report must not make a second step.
void TestRoomSettingsWidget::returnThenFocusLossEditsOnce()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(1, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    panel.Type("edtCuboidDimZ", QStringLiteral("4"));
    emit panel.Get("edtCuboidDimZ")->editingFinished();
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(box->GetHeight(), 4.0);
    // Leaving a field without typing changes nothing.
    emit panel.Get("edtCuboidPosX")->editingFinished();
    QCOMPARE(panel.stack.count(), 1);
}

// Checks the relative face alone, handing it the selections directly. One kind gets its own page
// of step buttons, and a mix of kinds a common one.
void TestRoomSettingsWidget::relativePageFollowsTheKind()
{
    VenueEditorFixture f;
    TrapezoidalPlane* p = AddLevelPlane(f, QStringLiteral("P"), 0, 0, 8, 8, 10);
    TrapezoidalPlane* q = AddLevelPlane(f, QStringLiteral("Q"), 20, 0, 8, 8, 10);
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(40, 0, 0));
    CircularPlane* arc = f.AddArc(QStringLiteral("Arc"), 5, 10, 5, 10, 0, 90, Point(60, 0, 0));
    EllipsoidalPlane* ellipse = f.AddEllipse(QStringLiteral("Ell"), 5, 10, 5, 10, 0, 90, 2.0, Point(80, 0, 0));
    TriangularPlane* triangle = AddTriangle(f, QStringLiteral("Tri"), Point(100, 0, 0));
    Panel panel(f);
    RoomSettingsWidgetRelative* relative = panel.widget.GetRelativeSettingsWidget();
    const QList<QPair<QList<RoomObject*>, QString>> cases{
        {{p, q}, QStringLiteral("frmSelectedTrapezoidalPlaneRelative")},
        {{box, arc}, QStringLiteral("frmSelectedMixedRelative")},
        {{arc}, QStringLiteral("frmSelectedCircularPlaneRelative")},
        {{ellipse}, QStringLiteral("frmSelectedEllipsoidalPlaneRelative")},
        {{box}, QStringLiteral("frmSelectedCuboidRelative")},
        {{triangle}, QStringLiteral("frmSelectedTriangularPlaneRelative")}};
    for (const auto& c : cases)
    {
        relative->SetSelectedRoomObjects(c.first);
        QCOMPARE(relative->GetShownPage()->objectName(), c.second);
        // The panel itself has no selection, so the relative face as a whole is hidden. The page
        // is therefore asked whether it would be visible if its parent were.
        QVERIFY(relative->GetShownPage()->isVisibleTo(relative));
    }
    p->SetLocked(true);
    relative->SetSelectedRoomObjects({p, q});
    // One locked element disables the steps for the whole selection. The page follows the lock
    // without the elements being selected again.
    QVERIFY(!relative->GetShownPage()->isEnabled());
    p->SetLocked(false);
    QVERIFY(relative->GetShownPage()->isEnabled());
}

// From 1.234 a step of 0.1 gives 1.334, which is rounded to 1.33; with Ctrl the step is 1, so
// 2.234 becomes 2.23. In a project in feet the step is still 0.1 m.
void TestRoomSettingsWidget::stepsAreFineOrCoarse_data()
{
    QTest::addColumn<bool>("imperial");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<double>("x");
    QTest::newRow("plus") << false << false << false << 1.33;
    QTest::newRow("minus") << false << false << true << 1.13;
    QTest::newRow("ctrl plus") << false << true << false << 2.23;
    QTest::newRow("0.1 m in a feet project") << true << false << false << 1.33;
}

void TestRoomSettingsWidget::stepsAreFineOrCoarse()
{
    QFETCH(bool, imperial);
    QFETCH(bool, control);
    QFETCH(bool, minus);
    QFETCH(double, x);
    VenueEditorFixture f;
    f.SetImperial(imperial);
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(1.234, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    // The panel shows the page of values for a single element, so the selection is given to the
    // relative face directly to try its buttons.
    panel.widget.GetRelativeSettingsWidget()->SetSelectedRoomObjects({box});
    auto* pair = panel.Get<DoubleIncrementDecrementButton>("incDecCuboidPosX");
    QWidget* button =
        minus ? static_cast<QWidget*>(pair->GetDecrementButton()) : static_cast<QWidget*>(pair->GetIncrementButton());
    QTest::mouseClick(button, Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(box->GetOrigin().x(), x);
    QCOMPARE(panel.stack.count(), 1);
}

// In x the multi-selection is moved by changing the origin of its group object alone, which keeps
// the distances between the members. A height step goes to every member instead.
void TestRoomSettingsWidget::theMultiselectionMovesAsOneBody()
{
    VenueEditorFixture f;
    QList<RoomObject*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes << f.AddCuboid(QStringLiteral("C%1").arg(i), 2, 2, 2, Point(i * 5.0, 0, 0));
    f.Venue()->UpdateMultiselectionGroup(boxes);
    RoomObject* group = f.Venue()->GetMultiselectionGroupObject();
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects(boxes);
    const double x = group->GetOrigin().x();
    auto* posX = panel.Get<DoubleIncrementDecrementButton>("incDecCuboidPosX");
    QTest::mouseClick(posX->GetIncrementButton(), Qt::LeftButton);
    QCOMPARE(panel.stack.count(), 1);
    // No child commands: the step is a single change of one origin, not three moves bundled
    // together.
    QCOMPARE(panel.stack.command(0)->childCount(), 0);
    QVERIFY(dynamic_cast<const OriginChangeCommand*>(panel.stack.command(0)));
    // The new position is rounded to two decimals, like that of a single element.
    QVERIFY(qFuzzyCompare(group->GetOrigin().x(), QString::number(x + 0.1, 'f', 2).toDouble()));
    auto* posZ = panel.Get<DoubleIncrementDecrementButton>("incDecCuboidPosZ");
    QTest::mouseClick(posZ->GetIncrementButton(), Qt::LeftButton);
    QCOMPARE(panel.stack.count(), 2);
    // One child command for each of the three boxes, still bundled as one step for the user.
    QCOMPARE(panel.stack.command(1)->childCount(), 3);
}

// Three clicks take the height from 3 over 3.1 and 3.2 to 3.3. The expected value is formed by the
// same additions, and each click stays a step of its own, not merged with the one before.
void TestRoomSettingsWidget::sizesAreSteppedUnrounded()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 3.0, Point(0, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({box});
    panel.widget.GetRelativeSettingsWidget()->SetSelectedRoomObjects({box});
    auto* height = panel.Get<DoubleIncrementDecrementButton>("incDecCuboidHeight");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(height->GetIncrementButton(), Qt::LeftButton);
    QCOMPARE(box->GetHeight(), 3.0 + 0.1 + 0.1 + 0.1);
    QCOMPARE(panel.stack.count(), 3);
}

// The venue may hold a multi-selection that has nothing to do with the element shown. Steps must
// go to the element, and neither read nor turn that other group.
void TestRoomSettingsWidget::aSingleElementIsTurnedItself()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(0, 0, 0));
    Cuboid* other = f.AddCuboid(QStringLiteral("Other"), 2, 2, 2, Point(10, 0, 0));
    Cuboid* third = f.AddCuboid(QStringLiteral("Third"), 2, 2, 2, Point(20, 0, 0));
    box->SetRotationZ(30.0);
    // Another multi-selection exists, turned by 10 degrees.
    f.Venue()->UpdateMultiselectionGroup({other, third});
    // Gives the group an angle that differs from the 30 degrees of the box, so the entry would
    // show 10 if the wrong object were read.
    f.Venue()->GetMultiselectionGroupObject()->SetRotationZ(10.0);
    Panel panel(f);
    RoomSettingsWidgetRelative* relative = panel.widget.GetRelativeSettingsWidget();
    relative->SetSelectedRoomObjects({box});
    DoubleSpinBox* entry = relative->GetRotationEntry();
    QCOMPARE(entry->GetStoredValue(), 30.0);
    // Loading the angle into the entry changes its value, which must not be taken for a rotation
    // by the user.
    QCOMPARE(panel.stack.count(), 0);
    QTest::mouseClick(entry->GetIncrementButton(), Qt::LeftButton);
    QVERIFY(qFuzzyCompare(box->GetRotationZ(), 30.1));
    QCOMPARE(f.Venue()->GetMultiselectionGroupObject()->GetRotationZ(), 10.0);
    const double before = box->GetOrigin().x();
    QTest::mouseClick(
        panel.Get<DoubleIncrementDecrementButton>("incDecCuboidPosX")->GetIncrementButton(), Qt::LeftButton);
    QVERIFY(qFuzzyCompare(box->GetOrigin().x(), before + 0.1));
}

// A plane stores the heights of its edges relative to its origin, while the fields show them in
// the venue: origin 1 plus front edge 0.5 is 1.50 m.
void TestRoomSettingsWidget::edgeHeightsAreVenueHeights()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane = AddLevelPlane(f, QStringLiteral("Stage"), 0, 0, 8, 8, 10);
    plane->SetOrigin(Point(plane->GetOrigin().x(), plane->GetOrigin().y(), 1.0));
    plane->SetFrontZ(0.5);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    QCOMPARE(panel.Text("edtP0Z"), QStringLiteral("1.50 m"));
    panel.Type("edtP0Z", QStringLiteral("1.5"));
    QCOMPARE(panel.stack.count(), 0);
    panel.Type("edtP0Z", QStringLiteral("2"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Change front Z of Stage"));
    // The entry of 2 m is turned back into an edge height by subtracting the origin: 2 - 1 = 1.
    QCOMPARE(plane->GetFrontZ(), 1.0);
    QCOMPARE(panel.Text("edtP0Z"), QStringLiteral("2.00 m"));
    // The back height it shows already is no step; another is.
    panel.Type("edtBackHeight", panel.Text("edtBackHeight"));
    QCOMPARE(panel.stack.count(), 1);
    panel.Type("edtBackHeight", QStringLiteral("3"));
    QCOMPARE(panel.stack.count(), 2);
    QCOMPARE(panel.stack.text(1), QStringLiteral("Change back Z of Stage"));
}

// Follows a width and a depth first on one plane, then on three selected together, where the depth
// also has to take the multi-selection apart and put it back.
void TestRoomSettingsWidget::edgeWidthsAndDepths()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane =
        f.AddPlane(QStringLiteral("P"), {Point(0, 3, 0), Point(10, 4, 0), Point(10, -4, 0), Point(0, -5, 0)});
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    panel.Type("edtFrontWidth", QStringLiteral("10"));
    QCOMPARE(plane->GetFrontWidth(), 10.0);
    // The mean y of the two front corners is still that of the origin, so the width grew evenly to
    // both sides.
    QCOMPARE(RoomObjectHelper::GetGlobalCorner(*plane, 0).y() + RoomObjectHelper::GetGlobalCorner(*plane, 3).y(),
        2 * plane->GetOrigin().y());
    panel.Type("edtFrontWidth", QStringLiteral("10"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Change front width of P"));
    panel.Type("edtBackX", QStringLiteral("-2"));
    // A back edge in front of the front edge is not possible, so the negative depth is cut off at
    // 0.
    QCOMPARE(plane->GetBackDist(), 0.0);

    // Three planes selected together: the depth's step dissolves the
    // multi-selection first and forms it again last.
    QList<RoomObject*> planes;
    for (int i = 0; i < 3; ++i)
        planes << AddLevelPlane(f, QStringLiteral("M%1").arg(i), 0, 20.0 + i * 10, 8, 8 + i, 10);
    f.Venue()->UpdateMultiselectionGroup(planes);
    panel.widget.SetSelectedRoomObjects(planes);
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    // The stack already holds steps of the first plane, so the new one is looked up by its
    // position and not as the first.
    const int before = panel.stack.count();
    panel.Type("edtBackX", QStringLiteral("15"));
    QCOMPARE(panel.stack.count(), before + 1);
    // Five parts: one to dissolve, one for each of the three planes and one to form the
    // multi-selection again.
    QCOMPARE(panel.stack.command(before)->childCount(), 5);
    QCOMPARE(panel.stack.text(before), QStringLiteral("Change back distance of M0..."));
    for (RoomObject* each : planes)
        QCOMPARE(qobject_cast<TrapezoidalPlane*>(each)->GetBackDist(), 15.0);
    QCOMPARE(
        planes.first()->GetParentRoomObject(), static_cast<RoomObject*>(f.Venue()->GetMultiselectionGroupObject()));
    // Two planes of different back widths take one.
    QVERIFY(panel.Marked("edtBackWidth"));
    // The three back widths are 8, 9 and 10 m. Once the entry has made them equal, the mark has to
    // go.
    panel.Type("edtBackWidth", QStringLiteral("2 m"));
    QVERIFY(!panel.Marked("edtBackWidth"));
}

// The corners of a triangle are stored relative to its origin, and P1 is that origin. Moving P1
// alone must therefore shift the origin and correct the other two corners, so that they stay where
// they are in the venue.
void TestRoomSettingsWidget::triangleCornerOneIsTheOrigin()
{
    VenueEditorFixture f;
    TriangularPlane* plane = AddTriangle(f, QStringLiteral("Tri"), Point(2, 0, 0));
    QCOMPARE(plane->GetPoints(), (QList<Point>{Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0)}));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({plane});
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedTriangularPlaneProperties"));
    panel.Type("edtTriangularPlaneP1X", QStringLiteral("4"));
    QCOMPARE(plane->GetOrigin(), Point(4, 0, 0));
    // The origin went from x 2 to 4, so the stored x of the other corners drops from 10 to 8. In
    // the venue they remain at 12, as the field of P2 shows.
    QCOMPARE(plane->GetPoints(), (QList<Point>{Point(0, 0, 0), Point(8, 10, 0), Point(8, -10, 0)}));
    QCOMPARE(panel.Text("edtTriangularPlaneP2X"), QStringLiteral("12.00 m"));
    QCOMPARE(panel.stack.count(), 1);
    panel.stack.undo();
    QCOMPARE(plane->GetOrigin(), Point(2, 0, 0));
    // Undo has to bring back the stored corners too. With the origin alone restored they would end
    // up 2 m off.
    QCOMPARE(plane->GetPoints().at(1), Point(10, 10, 0));

    plane->SetOrigin(Point(2, 0, 1));
    // 0.4 mm is too little to count as a move, as it is for cuboids.
    panel.Type("edtTriangularPlaneP0Z", QStringLiteral("1.0004"));
    QCOMPARE(plane->GetOrigin().z(), 1.0);
    panel.Type("edtTriangularPlaneP0Z", QStringLiteral("1.006"));
    QCOMPARE(panel.Text("edtTriangularPlaneP0Z"), QStringLiteral("1.01 m"));

    panel.Type("edtTriangularPlaneP3Y", QStringLiteral("-12"));
    // The third corner stood at y -10 in the venue. It can be moved without touching the origin.
    QCOMPARE(RoomObjectHelper::GetGlobalCorner(*plane, 2).y(), -12.0);
}

// A relative step adds to the width each plane has, so their difference stays: with Ctrl 8 becomes
// 9 and 6 becomes 7.
void TestRoomSettingsWidget::relativeEdgeSteps()
{
    VenueEditorFixture f;
    TrapezoidalPlane* p = AddLevelPlane(f, QStringLiteral("P"), 0, 0, 8, 8, 10);
    TrapezoidalPlane* q = AddLevelPlane(f, QStringLiteral("Q"), 20, 0, 6, 6, 10);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({p, q});
    auto* width = panel.Get<DoubleIncrementDecrementButton>("incDecTrapezoidalPlaneFrontWidth");
    QTest::mouseClick(width->GetIncrementButton(), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(p->GetFrontWidth(), 9.0);
    QCOMPARE(q->GetFrontWidth(), 7.0);
    QCOMPARE(panel.stack.count(), 1);
    // One part for each plane. No multi-selection was formed in the venue here, so there is none
    // to dissolve or restore.
    QCOMPARE(panel.stack.command(0)->childCount(), 2);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Change front width of P..."));
}

// Pairs object names with the captions the user reads. A name is no guide to its caption:
// lblPlaneName reads "Back:", and lblCircularPlaneSpanAngle reads "Start span" while
// lblCircularPlaneSpanStartAngle reads "Span".
void TestRoomSettingsWidget::captionsOfTheForms_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char*, const char*>> captions{{"lblP0", "P0 (front, cntr):"}, {"lblDepthCaption", "Depth"},
        {"lblFront", "Front:"}, {"lblBack", "Back:"}, {"lblListener", "Listener:"}, {"label_14", "Rotation"},
        {"lblTrapezoidalPlaneAngle", "Angle:"}, {"lblP4", "P4:"}, {"lblCircularPlaneX", "Depth (x)"},
        {"lblPlaneName", "Back:"}, {"lblCircularPlaneSpanAngle", "Start span"},
        {"lblCircularPlaneSpanStartAngle", "Span"}, {"label", "Minor axis:"},
        {"lblEllipsoidalPlaneP0", "P0 (cntr, cntr):"}, {"lblEllipsoidalPlaneListenerHeight", "Listener height:"},
        {"lblEllipsoidalPlaneLowerEdge", "Lower edge"}, {"lblEllipsoidalPlaneUpperEdgeCurvature", "Curvature:"},
        {"label_13", "P0 (front):"}, {"label_9", "Angle:"}, {"lblCuboidP0Caption", "P0 (frnt, lo. edge):"},
        {"label_51", "Dimensions:"}, {"label_52", "Height of lowest edge:"}, {"label_58", "P0:"},
        {"label_53", "Listener height:"}, {"lblCuboidAngle_2", "Angle:"}};
    for (const auto& caption : captions)
        QTest::newRow(caption.first) << QString::fromLatin1(caption.first) << QString::fromUtf8(caption.second);
}

void TestRoomSettingsWidget::captionsOfTheForms()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    VenueEditorFixture f;
    Panel panel(f);
    // Searched for directly and not with Get, so a missing label fails this row and the others
    // still run.
    auto* found = panel.widget.findChild<QLabel*>(label);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    QCOMPARE(panel.Get<QPushButton>("pbRelativeEditing")->text(), QStringLiteral("Relative"));
    QCOMPARE(panel.Get<QLabel>("lblP0")->toolTip(), QStringLiteral("P0 is located at the center of the front edge"));
    QCOMPARE(panel.Get<QLabel>("lblCuboidP0Caption")->toolTip(),
        QStringLiteral("P0 is located at the center of the bottom edge"));
}

// A style class is a property the sheets select by. Qt ignores a class without a rule silently, so
// the widget would just look plain; this test finds such a class by name.
void TestRoomSettingsWidget::everyStyleClassHasARuleInBothSheets()
{
    VenueEditorFixture f;
    Panel panel(f);
    QStringList classes;
    for (QWidget* widget : panel.widget.findChildren<QWidget*>())
    {
        const QString style = widget->property("customStyle").toString();
        if (!style.isEmpty() && !classes.contains(style))
            classes << style;
    }
    // Guards against an empty pass: if the property were renamed, no class would be found and the
    // loops below would check nothing.
    QVERIFY(classes.size() > 10);
    for (bool day : {true, false})
    {
        const QString sheet = ApplicationStyle::StyleSheet(day);
        for (const QString& style : classes)
            QVERIFY2(sheet.contains(QStringLiteral("customStyle=\"%1\"").arg(style)),
                qPrintable(QStringLiteral("%1 in the %2 sheet").arg(style, day ? "day" : "night")));
    }
}

void TestRoomSettingsWidget::pagesPicturedByDayAndNight_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::newRow("day") << true;
    QTest::newRow("night") << false;
}

// Takes a picture of each page for looking at, and holds two of them against a stored control
// image as well. Style and palette are set before the panel is built, so that it is laid out with
// them.
void TestRoomSettingsWidget::pagesPicturedByDayAndNight()
{
    QFETCH(bool, dayMode);
    // Palette and style sheet belong to the application and not to this panel, so the old palette
    // is kept and put back at the end.
    const QPalette palette = qApp->palette();
    qApp->setPalette(ApplicationStyle::Palette(dayMode));
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
    VenueEditorFixture f;
    TrapezoidalPlane* floor = AddLevelPlane(f, QStringLiteral("Floor"), 2, 0, 30, 30, 38);
    TrapezoidalPlane* tribune = AddLevelPlane(f, QStringLiteral("Tribune"), 42, 0, 36, 36, 18, 1, 10);
    CircularPlane* arc = f.AddArc(QStringLiteral("Arc"), 5, 12.5, 5, 10, 0, 90, Point(60, 0, 0));
    EllipsoidalPlane* ellipse = f.AddEllipse(QStringLiteral("Ellipse"), 5, 10, 4, 8, 0, 180, 2.5, Point(80, 0, 0));
    TriangularPlane* triangle = AddTriangle(f, QStringLiteral("Triangle"), Point(100, 0, 0));
    Cuboid* box = f.AddCuboid(QStringLiteral("Mixer desk"), 3, 2, 1.2, Point(20, 0, 0));
    Panel panel(f);
    panel.widget.resize(460, 900);
    QVERIFY(QTest::qWaitForWindowExposed(&panel.widget));
    // The pictures show no focus: the window's activation, which focuses
    // the first field, comes when the display gets to it, so it is waited
    // for and the focus then taken away before each picture.
    QVERIFY(QTest::qWaitForWindowActive(&panel.widget));
    const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
    // On a display with more than one device pixel per unit the picture has more pixels. It gets a
    // name of its own, so that it is not compared with one of the ordinary size.
    const QString ratio = qApp->devicePixelRatio() > 1.0 ? QStringLiteral("_ratio2") : QString();
    struct Shot
    {
        QList<RoomObject*> elements;
        // Says whether to leave relative editing, which matters only for several elements. A
        // single element shows its page of values anyway.
        bool absolute;
        QString name;
        // Says whether the picture is also compared with its control image.
        bool control;
    };
    const QList<Shot> shots{{{floor}, false, QStringLiteral("quadrangular"), true},
        {{floor, tribune}, true, QStringLiteral("quadrangular_marked"), false},
        {{arc}, false, QStringLiteral("arc"), false}, {{ellipse}, false, QStringLiteral("superelliptic"), false},
        {{triangle}, false, QStringLiteral("triangular"), false}, {{box}, false, QStringLiteral("cuboid"), false},
        {{box, arc}, true, QStringLiteral("mixed"), false},
        {{floor, tribune}, false, QStringLiteral("relative"), true}};
    for (const Shot& shot : shots)
    {
        // The empty selection in between makes the next one count as new, so every shot starts
        // from the same state whatever the one before had switched.
        panel.widget.SetSelectedRoomObjects({});
        panel.widget.SetSelectedRoomObjects(shot.elements);
        if (shot.absolute)
            panel.Get<QPushButton>("pbRelativeEditing")->click();
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // Lets the pending layout and focus changes take effect before the picture is taken.
        QApplication::processEvents();
        const QImage image = panel.widget.grab().toImage();
        // Saved before the comparison, so the picture is there to look at when the comparison
        // fails.
        QVERIFY(image.save(TestSupport::ReviewPicture(
            QStringLiteral("settings_%1_%2%3.png").arg(shot.name, look, ratio), "venuepanel")));
        if (shot.control)
        {
            const QString check = TestSupport::CheckControlImage(
                image, QStringLiteral("settings_%1_%2%3").arg(shot.name, look, ratio), 8, 400);
            QVERIFY2(check.isEmpty(), qPrintable(check));
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(palette);
}

// Renaming is one undoable step. Blanks in front of the name are dropped, a name in use is refused
// with one message, and the element's own name is accepted without doing anything.
void TestRoomSettingsWidget::namesAreUniqueAndOneStep()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(0, 0, 0));
    f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(10, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a});
    panel.Type("edtCuboidName", QStringLiteral("  Stage\t"));
    QCOMPARE(a->GetName(), QStringLiteral("Stage"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Rename A to Stage"));
    QVERIFY(f.project.application.m_messageBoxes.isEmpty());

    // A name another element bears is refused and said so; the element
    // keeps its name.
    panel.Type("edtCuboidName", QStringLiteral("B"));
    QCOMPARE(a->GetName(), QStringLiteral("Stage"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(f.project.application.m_messageBoxes.size(), 1);
    QVERIFY(f.project.application.m_messageBoxes.first().contains(QStringLiteral("\"B\"")));
    QCOMPARE(panel.Text("edtCuboidName"), QStringLiteral("Stage"));

    // Its own name again: nothing happens.
    panel.Type("edtCuboidName", QStringLiteral("Stage"));
    // Both counts are the same as before the entry. The search for a name in use must leave out
    // the element itself, or its own name would be refused.
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(f.project.application.m_messageBoxes.size(), 1);
    QCOMPARE(a->GetName(), QStringLiteral("Stage"));

    panel.stack.undo();
    QCOMPARE(a->GetName(), QStringLiteral("A"));
}

// The second column is a part of the message that must occur in it, not the whole text.
void TestRoomSettingsWidget::nameFieldRefusesWhatNoNameHolds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("blanks only") << "   "
                                 << "A name cannot be empty.";
    QTest::newRow("another element's name") << "B"
                                            << "The name \"B\" is already in use by another venue element.";
    // A line edit holds at most 32 767 characters.
    QTest::newRow("100 000 characters") << QString(100000, QLatin1Char('n')) << "at most 64 characters; this one has";
    // Positions are counted from 1 for the user, so the control character after the A is at
    // position 2 and one at the very start is at position 1.
    QTest::newRow("SOH") << "A\x01"
                         << "(U+0001 at position 2)";
    QTest::newRow("BEL") << "\aA"
                         << "(U+0007 at position 1)";
    QTest::newRow("ESC") << "A\x1b[0m"
                         << "(U+001b at position 2)";
}

// A name pasted into the panel's name field that no name may be: the
// element keeps its name, the field shows it, no step is made, and the
// user is told why.
void TestRoomSettingsWidget::nameFieldRefusesWhatNoNameHolds()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 2, 2, 2, Point(0, 0, 0));
    f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(10, 0, 0));
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({a});
    LineEdit* field = panel.Get("edtCuboidName");
    field->setFocus();
    field->selectAll();
    // Inserted as text in one go, as a paste would do. Sent as keys, the control characters might
    // be taken as commands and never reach the field.
    field->insert(typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(a->GetName(), QStringLiteral("A"));
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(panel.Text("edtCuboidName"), QStringLiteral("A"));
    const QStringList& shown = f.project.application.m_messageBoxes;
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
}

// The project is in feet, so the typed 5 means 5 * 0.3048 = 1.524 m for each of the three planes.
void TestRoomSettingsWidget::listenerHeightsAreOneStep()
{
    VenueEditorFixture f;
    f.SetImperial(true);
    QList<RoomObject*> planes;
    for (const char* name : {"A", "B", "C"})
        planes << AddLevelPlane(f, QLatin1String(name), 0, planes.size() * 20.0, 8, 8, 10);
    for (RoomObject* plane : planes)
        plane->SetListenerHeight(1.2);
    f.Venue()->UpdateMultiselectionGroup(planes);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects(planes);
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    panel.Type("edtListenerHeight", QStringLiteral("5"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Change listener height of A..."));
    // Three parts, one for each plane. Unlike the step of the back distance, this one has no parts
    // that dissolve and re-form the multi-selection.
    QCOMPARE(panel.stack.command(0)->childCount(), 3);
    for (RoomObject* plane : planes)
        QVERIFY(qFuzzyCompare(plane->GetListenerHeight(), 1.524));
    panel.stack.undo();
    for (RoomObject* plane : planes)
        QCOMPARE(plane->GetListenerHeight(), 1.2);
}

void TestRoomSettingsWidget::cuboidSizesAreOneStepEach_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QString>("text");
    QTest::newRow("length") << "edtCuboidDimX" << 0 << "Change length of A...";
    QTest::newRow("width") << "edtCuboidDimY" << 1 << "Change width of A...";
    QTest::newRow("height") << "edtCuboidDimZ" << 2 << "Change height of A...";
}

// Gives three boxes of different sizes one common size. The starting sizes differ so that undo has
// to restore each box's own value and not one shared by all.
void TestRoomSettingsWidget::cuboidSizesAreOneStepEach()
{
    QFETCH(QString, field);
    QFETCH(int, dimension);
    QFETCH(QString, text);
    VenueEditorFixture f;
    QList<Cuboid*> boxes{f.AddCuboid(QStringLiteral("A"), 2, 3, 4, Point(0, 0, 0)),
        f.AddCuboid(QStringLiteral("B"), 5, 6, 7, Point(10, 0, 0)),
        f.AddCuboid(QStringLiteral("C"), 2, 2, 2, Point(20, 0, 0))};
    const auto size = [dimension](const Cuboid* box) {
        return dimension == 0 ? box->GetLength() : dimension == 1 ? box->GetWidth() : box->GetHeight();
    };
    QList<double> before;
    QList<RoomObject*> selection;
    for (Cuboid* box : boxes)
    {
        before << size(box);
        selection << box;
    }
    f.Venue()->UpdateMultiselectionGroup(selection);
    // Read in the venue after the boxes have been taken into the multi-selection, because the
    // stored origin is relative to that group.
    const Point origin = RoomSettingsWidget::OriginInVenue(*boxes.first());
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects(selection);
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    panel.Type(field.toLatin1().constData(), QStringLiteral("8 ft"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), text);
    // 8 ft are 8 * 0.3048 = 2.4384 m, typed with the unit into a metric project.
    for (const Cuboid* box : boxes)
        QVERIFY(qFuzzyCompare(size(box), 2.4384));
    // The other two sizes and the origins stay.
    QCOMPARE(RoomSettingsWidget::OriginInVenue(*boxes.first()), origin);
    // The sum of all three sizes shows that the other two are untouched. For the length it is
    // 2.4384 + 3 + 4, since the old length of 2 is taken out of 2 + 3 + 4.
    QCOMPARE(boxes.first()->GetLength() + boxes.first()->GetWidth() + boxes.first()->GetHeight(),
        2.4384 + 2 + 3 + 4 - before.first());
    panel.stack.undo();
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(size(boxes[i]), before[i]);
}

void TestRoomSettingsWidget::superellipticSpanChoices_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("text");
    QTest::newRow("start 90") << "cmbEllipsoidalPlaneSpanAngleStart" << 1 << 90.0 << 120.0
                              << "Change start span angle of E...";
    // The first entry is a case of its own. A box that wrongly showed index 0 for an angle it does
    // not hold would see no change here, and 0 could not be chosen.
    QTest::newRow("start 0") << "cmbEllipsoidalPlaneSpanAngleStart" << 0 << 0.0 << 120.0
                             << "Change start span angle of E...";
    // The start stays at 45 although the start box has no entry for it. Choosing a span must not
    // write back what the other box happens to show.
    QTest::newRow("span 360") << "cmbEllipsoidalPlaneSpanAngle" << 3 << 45.0 << 360.0 << "Change span angle of E...";
    QTest::newRow("span 90") << "cmbEllipsoidalPlaneSpanAngle" << 0 << 45.0 << 90.0 << "Change span angle of E...";
}

// Both planes start at 45 degrees with a span of 120, and neither angle is offered by the boxes.
// Showing such values must not change them; only a choice may.
void TestRoomSettingsWidget::superellipticSpanChoices()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(QString, text);
    VenueEditorFixture f;
    EllipsoidalPlane* e = f.AddEllipse(QStringLiteral("E"), 4, 10, 3, 8, 45, 120);
    EllipsoidalPlane* g = f.AddEllipse(QStringLiteral("G"), 4, 10, 3, 8, 45, 120, 2.0, Point(30, 0, 0));
    f.Venue()->UpdateMultiselectionGroup({e, g});
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({e, g});
    panel.Get<QPushButton>("pbRelativeEditing")->click();
    // Filling the page sets the boxes from the model, and that must not come back as a step.
    QCOMPARE(panel.stack.count(), 0);
    auto* combo = panel.Get<ComboBox>(box.toLatin1().constData());
    // 45 degrees has no entry.
    if (box.endsWith(QStringLiteral("Start")))
        QCOMPARE(combo->currentIndex(), -1);
    combo->setCurrentIndex(index);
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), text);
    for (const EllipsoidalPlane* plane : {e, g})
    {
        QCOMPARE(plane->GetStartAngle(), start);
        QCOMPARE(plane->GetSpanAngle(), span);
    }
    // The box keeps the chosen entry after the page has been refreshed from the changed planes.
    QCOMPARE(combo->currentIndex(), index);
    panel.stack.undo();
    QCOMPARE(e->GetStartAngle(), 45.0);
    QCOMPARE(e->GetSpanAngle(), 120.0);
}

// Curvatures run from 2 to 20. A button at the end of the range makes no step at all, so the user
// does not have to undo steps that did nothing.
void TestRoomSettingsWidget::curvatureButtonsStayWithinTheirRange()
{
    VenueEditorFixture f;
    EllipsoidalPlane* e = f.AddEllipse(QStringLiteral("E"), 4, 10, 3, 8, 0, 90);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({e});
    QCOMPARE(ShownPage(panel), QStringLiteral("frmSelectedEllipsoidalPlaneProperties"));
    // The plane was built with a curvature of 2 for both edges, the lowest there is, so neither of
    // these two clicks may do anything.
    panel.Get<QPushButton>("btnEllipsoidalPlaneLowerEdgeDecCurvature")->click();
    panel.Get<QPushButton>("btnEllipsoidalPlaneUpperEdgeDecCurvature")->click();
    QCOMPARE(panel.stack.count(), 0);
    panel.Get<QPushButton>("btnEllipsoidalPlaneUpperEdgeIncCurvature")->click();
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), QStringLiteral("Change curvature of E"));
    QVERIFY(qFuzzyCompare(e->GetOuterN(), 2.1));
    QCOMPARE(e->GetInnerN(), 2.0);
    // Set on the plane itself and therefore no step. The next click would lead to 20.05 and is cut
    // off at 20; the one after it starts at the limit and is not counted.
    e->SetInnerN(19.95);
    panel.Get<QPushButton>("btnEllipsoidalPlaneLowerEdgeIncCurvature")->click();
    QCOMPARE(e->GetInnerN(), 20.0);
    panel.Get<QPushButton>("btnEllipsoidalPlaneLowerEdgeIncCurvature")->click();
    QCOMPARE(panel.stack.count(), 2);
    // The page follows the step.
    QCOMPARE(panel.Text("edtEllipsoidalPlaneLowerEdgeCurvature").toDouble(), 20.0);
}

// A curvature has no unit, so "3 m" is refused although a length field would read it. A value
// below the range is raised to its lower end, 2, and a decimal comma is understood.
void TestRoomSettingsWidget::curvaturesAreTypedAsPlainNumbers()
{
    VenueEditorFixture f;
    EllipsoidalPlane* e = f.AddEllipse(QStringLiteral("E"), 4, 10, 3, 8, 0, 90, 4.0);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({e});
    panel.Type("edtEllipsoidalPlaneLowerEdgeCurvature", QStringLiteral("3 m"));
    QCOMPARE(panel.stack.count(), 0);
    QCOMPARE(e->GetInnerN(), 4.0);
    panel.Type("edtEllipsoidalPlaneLowerEdgeCurvature", QStringLiteral("1"));
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(e->GetInnerN(), 2.0);
    QCOMPARE(panel.Text("edtEllipsoidalPlaneLowerEdgeCurvature").toDouble(), 2.0);
    panel.Type("edtEllipsoidalPlaneUpperEdgeCurvature", QStringLiteral("7,5"));
    QCOMPARE(e->GetOuterN(), 7.5);
    QCOMPARE(panel.stack.text(1), QStringLiteral("Change curvature of E"));
    // The semi-axes go one by one, the lower inside the upper.
    panel.Type("edtEllipsoidalPlaneLowerEdgeMajorAxis", QStringLiteral("12"));
    // The lower edge's semi-axis of 12 would reach beyond the upper one of 10 and is refused. The
    // 10 entered next, equal to the upper one, is allowed.
    QCOMPARE(panel.stack.count(), 2);
    panel.Type("edtEllipsoidalPlaneLowerEdgeMajorAxis", QStringLiteral("10"));
    QCOMPARE(panel.stack.count(), 3);
    QCOMPARE(panel.stack.text(2), QStringLiteral("Change major axis of E"));
    QCOMPARE(e->GetInnerA(), 10.0);
}

// The step buttons of the relative face treat the end of the range in their own way: a step that
// would go beyond it is not made at all, while the buttons on the page of values go as far as the
// limit.
void TestRoomSettingsWidget::relativeSuperellipticSteps()
{
    VenueEditorFixture f;
    EllipsoidalPlane* e = f.AddEllipse(QStringLiteral("E"), 4, 10, 3, 8, 0, 0, 19.9);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({e});
    panel.widget.GetRelativeSettingsWidget()->SetSelectedRoomObjects({e});
    const auto click = [&panel](const char* name, bool plus, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* stepper = panel.Get<DoubleIncrementDecrementButton>(name);
        QTest::mouseClick(
            plus ? stepper->GetIncrementButton() : stepper->GetDecrementButton(), Qt::LeftButton, modifiers);
    };
    click("incDecEllipsoidalPlaneLowerEdgeCurvature", true);
    // 19.9 plus 0.1 reaches the limit exactly and is still allowed.
    QCOMPARE(e->GetInnerN(), 20.0);
    QCOMPARE(panel.stack.count(), 1);
    click("incDecEllipsoidalPlaneLowerEdgeCurvature", true);
    e->SetOuterN(19.5);
    click("incDecEllipsoidalPlaneUpperEdgeCurvature", true, Qt::ControlModifier);
    // Neither of the last two clicks was a step: the lower edge was already at 20, and with Ctrl
    // the upper one would have gone from 19.5 to 20.5.
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(e->GetOuterN(), 19.5);
    click("incDecEllipsoidalPlaneUpperEdgeCurvature", false, Qt::ControlModifier);
    QCOMPARE(e->GetOuterN(), 18.5);
    QCOMPARE(panel.stack.count(), 2);

    // Angles have no limit here: the step is made, the plane keeps its
    // span within 0 to 360.
    click("incDecEllipsoidalPlaneSpan", false);
    QCOMPARE(panel.stack.count(), 3);
    QCOMPARE(panel.stack.text(2), QStringLiteral("Change span angle of E"));
    QCOMPARE(e->GetSpanAngle(), 0.0);
    click("incDecEllipsoidalPlaneSpanStart", true, Qt::ControlModifier);
    // With Ctrl an angle is stepped by one whole degree, from 0 to 1.
    QCOMPARE(e->GetStartAngle(), 1.0);
    QCOMPARE(panel.stack.text(3), QStringLiteral("Change start span angle of E"));
    click("incDecEllipsoidalPlaneLowerEdgeMajorAxis", true);
    QVERIFY(qFuzzyCompare(e->GetInnerA(), 4.1));
    QCOMPARE(panel.stack.text(4), QStringLiteral("Change major axis of E"));
}

// The arc starts at 30 degrees with a span of 90, and each row changes one of the two. A span is
// cut off at 0 and 360, as a longer one would overlap itself, while a start of 360 is the same
// direction as 0 and is stored as that.
void TestRoomSettingsWidget::arcSpansAreClamped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("text");
    QTest::newRow("span above") << "edtCircularPlaneSpanAngle"
                                << "400" << 30.0 << 360.0 << "Change span angle of A";
    QTest::newRow("span below") << "edtCircularPlaneSpanAngle"
                                << "-30" << 30.0 << 0.0 << "Change span angle of A";
    QTest::newRow("start 360") << "edtCircularPlaneStartSpanAngle"
                               << "360" << 0.0 << 90.0 << "Change start span angle of A";
    QTest::newRow("start 45") << "edtCircularPlaneStartSpanAngle"
                              << "45" << 45.0 << 90.0 << "Change start span angle of A";
}

// The angle that was not typed is checked too, so an entry for the start cannot quietly change the
// span or the other way round.
void TestRoomSettingsWidget::arcSpansAreClamped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(QString, text);
    VenueEditorFixture f;
    CircularPlane* arc = f.AddArc(QStringLiteral("A"), 4, 10, 4, 10, 30, 90);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({arc});
    panel.Type(field.toLatin1().constData(), typed);
    QCOMPARE(panel.stack.count(), 1);
    QCOMPARE(panel.stack.text(0), text);
    QCOMPARE(arc->GetStartSpanAngle(), start);
    QCOMPARE(arc->GetSpanAngle(), span);
}

// A corner of an arc is not stored but follows from radii and angles, here seen through a turned
// group. A typed venue coordinate has to be converted into the arc's frame and then into the
// radius it belongs to, leaving the span alone.
void TestRoomSettingsWidget::arcCornersAreTypedInTheVenue()
{
    VenueEditorFixture f;
    // A quarter ring from 0 to 90 degrees: P2, the outer corner at the end
    // of the span, lies on the y axis at (0, 10).
    CircularPlane* arc = f.AddArc(QStringLiteral("A"), 4, 10, 4, 10, 0, 90);
    RoomObjectGroup* group = f.Group({arc});
    group->SetOrigin(Point(10, 5, 0));
    group->SetRotationZ(90.0);
    Panel panel(f);
    panel.widget.SetSelectedRoomObjects({arc});
    QVERIFY(panel.Get("edtCircularPlaneP2X")->isEnabled());
    const Point shown = RoomObjectHelper::GetGlobalCorner(*arc, 1);
    // The expected text is made by the same formatting with two decimals, so the comparison does
    // not depend on how the value is rounded.
    QCOMPARE(panel.Text("edtCircularPlaneP2X"),
        StringHelpers::FormatMeasuringValueWithUnit(shown.x(), Units::Length, Units::Metric, 2, true));
    // The shown value again changes nothing inside the turned group.
    panel.Type("edtCircularPlaneP2X", panel.Text("edtCircularPlaneP2X"));
    panel.Type("edtCircularPlaneP2Y", panel.Text("edtCircularPlaneP2Y"));
    QCOMPARE(panel.stack.count(), 0);
    // Converting to a radius and back could bring in tiny errors, so both radii and the span are
    // checked after the repeated entries.
    QVERIFY(qFuzzyCompare(arc->GetOuterRadiusA(), 10.0));
    QVERIFY(qFuzzyCompare(arc->GetOuterRadiusB(), 10.0));
    QVERIFY(qFuzzyCompare(arc->GetSpanAngle(), 90.0));

    // The group turns the arc's y axis onto the venue's -x: a venue x 2 m
    // further out puts the corner 12 m from the arc's centre.
    panel.Type("edtCircularPlaneP2X", QString::number(shown.x() - 2.0));
    // P2 lies on the arc's own y axis, so it is the second outer radius that grows. The first
    // belongs to the x axis and stays 10.
    QVERIFY(qFuzzyCompare(arc->GetOuterRadiusB(), 12.0));
    QVERIFY(qFuzzyCompare(arc->GetOuterRadiusA(), 10.0));
    QVERIFY(qFuzzyCompare(arc->GetSpanAngle(), 90.0));
    QVERIFY(qFuzzyCompare(RoomObjectHelper::GetGlobalCorner(*arc, 1).x(), shown.x() - 2.0));
    panel.stack.undo();
    QVERIFY(qFuzzyCompare(arc->GetOuterRadiusB(), 10.0));

    arc->SetLocked(true);
    // Selecting the same arc again would change nothing, so the selection is emptied first to have
    // the page built anew for the locked arc.
    panel.widget.SetSelectedRoomObjects({});
    panel.widget.SetSelectedRoomObjects({arc});
    QVERIFY(!panel.Get("edtCircularPlaneP2X")->isEnabled());
}

// Makes the main function with a QApplication, which widgets need, and runs the test class. The
// moc file is included below because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestRoomSettingsWidget)
#include "tst_roomsettingswidget.moc"
