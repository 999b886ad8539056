#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../support/ScopedDatabase.h"
#include "../support/NextTurns.h"
#include "../widgets/WidgetTestSupport.h"
#include "Utility/Controller/NextTurn.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/FollowedElements.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/VenueElementTableModel.h"
#include "Venue/UI/HeldElements.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/ReorderCommand.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Venue/UI/RoomSettingsWidgetRelative.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/VenueEditorGeometry.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "Venue/UI/VenueView.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <tuple>

// The venue page's steps over many elements, each held by what it did
// where the work is done: the element table made anew at most once a step,
// its rows taken in and out in proportion to the elements the step
// changed, the venue's change told at most once, and no element's handles
// made but those of the elements a step leaves selected themselves. The steps are found
// from the page: every button of its tool panel and every key its table
// maps to a step, each done, undone and redone.
// The pass, counted from the next one, in which each of the two views
// paints first from now on.
class FirstPaints
{
public:
    FirstPaints(const AbstractRoomObjectView& top, const AbstractRoomObjectView& profile)
        : m_topBefore(top.PaintsMade()), m_profileBefore(profile.PaintsMade()), m_passes([this, &top, &profile] {
              ++m_pass;
              if (m_top < 0 && top.PaintsMade() > m_topBefore)
                  m_top = m_pass;
              if (m_profile < 0 && profile.PaintsMade() > m_profileBefore)
                  m_profile = m_pass;
          })
    {
    }
    bool BothPainted() const { return m_top > 0 && m_profile > 0; }
    int Top() const { return m_top; }
    int Profile() const { return m_profile; }
    void Stop() { m_passes.Stop(); }

private:
    qint64 m_topBefore;
    qint64 m_profileBefore;
    int m_pass = 0;
    int m_top = -1;
    int m_profile = -1;
    TestSupport::EachPass m_passes;
};

class TestVenueLargeSteps : public QObject
{
    Q_OBJECT

private:
    static constexpr int Planes = 160;
    static constexpr int Selected = 48;

    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    QTemporaryDir m_folder;

    struct Counts
    {
        int rebuilds = VenueElementTableView::RebuildCount();
        qint64 rows = VenueElementTableView::RowsTouched();
        qint64 told = VenueManager::Counts().settingsTold;
        qint64 visited = VenueManager::Counts().elementsVisited;
        qint64 handles = AbstractRoomObjectItem::SubItemsMade();
        qint64 held = HeldElements::EntriesVisited();
    };

    // What one step did, as a text for a failure; empty when it stayed
    // within its bounds.
    static QString Excess(const Counts& before, const QString& step, int selected)
    {
        const Counts after;
        const int rebuilds = after.rebuilds - before.rebuilds;
        const qint64 rows = after.rows - before.rows;
        const qint64 told = after.told - before.told;
        const qint64 visited = after.visited - before.visited;
        // Handles only for the elements a step leaves selected themselves
        // (not as the multiselection's members), in each view.
        const qint64 handles = after.handles - before.handles;
        // The panels let go of each deleted element once.
        const qint64 held = after.held - before.held;
        if (rebuilds <= 1 && rows <= 4 * selected + 8 && told <= 1 && visited <= 16 * Planes && handles <= 2 * selected
            && held <= 8 * selected)
            return {};
        return QStringLiteral("%1: %2 rebuilds, %3 rows touched, told %4 times, %5 elements visited, handles of %6 "
                              "items made, %7 held entries looked at")
            .arg(step)
            .arg(rebuilds)
            .arg(rows)
            .arg(told)
            .arg(visited)
            .arg(handles)
            .arg(held);
    }

    // The venue page over the fixture's venue, shown.
    std::unique_ptr<VenueView> ShownPage()
    {
        auto page = std::make_unique<VenueView>(&m_fixture->project.application, nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        page->Reset();
        page->show();
        return page;
    }

    // Planes a metre by half a metre along y, their names numbered.
    QList<RoomObject*> AddPlanesAlongY(int planes)
    {
        QList<RoomObject*> added;
        for (int i = 0; i < planes; ++i)
            added << m_fixture->AddPlane(QStringLiteral("Plane %1").arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
        return added;
    }

    std::unique_ptr<VenueView> PageOverManyPlanes()
    {
        AddPlanesAlongY(Planes);
        return ShownPage();
    }

    // A shown page over planes along y, all of them selected by Select all
    // or, afterUndo, by the undo of Select all, Delete; null where the
    // selection is not all of them.
    std::unique_ptr<VenueView> PageWithAllSelected(int planes, bool afterUndo)
    {
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return {};
        page->SelectAll();
        if (afterUndo)
        {
            m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            auto* table = page->findChild<VenueElementTableView*>();
            table->setFocus();
            QTest::keyClick(table, Qt::Key_Delete);
            page->GetUndoStack()->undo();
        }
        if (m_fixture->Venue()->GetMultiselectionGroupObject()->GetChildRoomObjects().size() != planes)
            return {};
        return page;
    }

    // The elements the sweep's selection holds, at least the band's.
    int m_selectedCount = Selected;

    void SelectMany(VenueView& page)
    {
        page.OnMultiSelection(m_fixture->Venue()->GetRoomObjects(false, false).mid(0, Selected));
    }

    // The selections the sweeps take each step over: the rubber band's
    // first planes, one plane, a group (a member clicked), every third
    // plane (many runs of the table's rows) and all.
    static QStringList Selections()
    {
        return {QStringLiteral("band"), QStringLiteral("one"), QStringLiteral("group"), QStringLiteral("runs"),
            QStringLiteral("all")};
    }

    void Select(VenueView& page, const QString& selection)
    {
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        m_selectedCount = selection == QLatin1String("runs") ? int(elements.size() + 2) / 3
            : selection == QLatin1String("all")              ? int(elements.size())
                                                             : Selected;
        if (selection == QLatin1String("band"))
            SelectMany(page);
        else if (selection == QLatin1String("one"))
            page.OnVenueObjectListRoomObjectSelectionChanged({elements.at(1)});
        else if (selection == QLatin1String("group"))
            page.OnVenueObjectListRoomObjectSelectionChanged({m_fixture->Group(elements.mid(4, 3))});
        else if (selection == QLatin1String("runs"))
        {
            QList<RoomObject*> everyThird;
            for (int i = 0; i < elements.size(); i += 3)
                everyThird << elements.at(i);
            page.OnMultiSelection(everyThird);
        }
        else
            page.SelectAll();
    }

    static QStringList NamesOf(const QList<RoomObject*>& elements)
    {
        QStringList names;
        for (const RoomObject* element : elements)
            names << element->GetName();
        return names;
    }

    // The table's rows, by their names.
    static QStringList Rows(const VenueView& page)
    {
        const QAbstractItemModel* model = page.findChild<VenueElementTableView*>()->GetModel();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, TrevaloTables::VenueElementName).data().toString();
        return names;
    }

    // At each turn between the parts of a step, counted in turns: what is
    // out of step there, the table's rows against the venue's elements and
    // the top view painting (where paints is given).
    void WatchTurnsBetweenParts(
        const VenueView& page, QStringList& outOfStep, int& turns, const std::function<bool()>& paints = {})
    {
        m_fixture->project.application.m_progressShown = [this, &page, &outOfStep, &turns, paints](int) {
            if (!m_fixture->Venue()->IsBetweenParts())
                return;
            ++turns;
            QStringList listed;
            for (const RoomObject* element : m_fixture->Venue()->GetRoomObjects(false, false))
                listed << element->GetName();
            if (Rows(page) != listed)
                outOfStep << QStringLiteral("turn %1: the table is not the venue").arg(turns);
            if (paints && paints())
                outOfStep << QStringLiteral("turn %1: the top view paints").arg(turns);
        };
    }

    // What counter counted between two turns of the progress window as
    // step ran, the rest after its last turn included.
    QList<qint64> CountedBetweenTurns(const std::function<qint64()>& counter, const std::function<void()>& step)
    {
        qint64 last = counter();
        QList<qint64> betweenTurns;
        m_fixture->project.application.m_progressShown = [&](int) {
            betweenTurns << counter() - last;
            last = counter();
        };
        step();
        m_fixture->project.application.m_progressShown = {};
        betweenTurns << counter() - last;
        return betweenTurns;
    }

    // Does the step, then undoes and redoes what it pushed; each counted,
    // the venue and the table's rows after the undo as before the step.
    void CheckStep(VenueView& page, const QString& name, const std::function<void()>& step, QStringList& excesses)
    {
        QUndoStack* stack = page.GetUndoStack();
        const int steps = stack->index();
        const QString venueBefore = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(page);
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        const Counts beforeStep;
        step();
        excesses << Excess(beforeStep, name, m_selectedCount);
        m_fixture->project.application.m_messageBoxAnswers.clear();
        if (stack->index() == steps)
            return;
        // The undo key and button step back themselves.
        const int pushed = qMax(1, stack->index() - steps);
        const bool pushedSteps = stack->index() > steps;
        const Counts beforeUndo;
        for (int i = 0; i < pushed; ++i)
            stack->undo();
        excesses << Excess(beforeUndo, name + QStringLiteral(", undone"), m_selectedCount);
        if (pushedSteps && TestSupport::VenueState(*m_fixture->Venue()) != venueBefore)
            excesses << name + QStringLiteral(": the venue after the undo is not the one before");
        if (pushedSteps && Rows(page) != rowsBefore)
            excesses << name + QStringLiteral(": the table after the undo is not the one before");
        const Counts beforeRedo;
        for (int i = 0; i < pushed; ++i)
            stack->redo();
        excesses << Excess(beforeRedo, name + QStringLiteral(", redone"), m_selectedCount);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        qRegisterMetaType<QList<RoomObject*>>();
        TestSupport::KeepSettingsIn(m_folder, QStringLiteral("tst_venuelargesteps"));
    }

    void init()
    {
        QSettings().clear();
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
    }

    void cleanup() { m_fixture.reset(); }

    void everyButtonOfThePanelOverManyElements()
    {
        QStringList names;
        {
            std::unique_ptr<VenueView> page = PageOverManyPlanes();
            for (const QPushButton* button : page->findChild<EditorToolsWidget*>()->findChildren<QPushButton*>())
                if (!button->objectName().isEmpty())
                    names << button->objectName();
        }
        QVERIFY(names.contains(QStringLiteral("btnDelete")));
        QVERIFY(names.contains(QStringLiteral("btnJoinSplit")));
        QStringList excesses;
        for (const QString& selection : Selections())
            for (const QString& name : qAsConst(names))
            {
                cleanup();
                init();
                std::unique_ptr<VenueView> page = PageOverManyPlanes();
                Select(*page, selection);
                auto* button = page->findChild<EditorToolsWidget*>()->findChild<QPushButton*>(name);
                QVERIFY(button);
                if (!button->isEnabled())
                    continue;
                CheckStep(
                    *page, name + QStringLiteral(" on ") + selection, [button] { button->click(); }, excesses);
                QCOMPARE(page->findChild<VenueElementTableView*>()->GetModel()->rowCount(),
                    m_fixture->Venue()->GetRoomObjects(false, false).size());
            }
        excesses.removeAll(QString());
        QVERIFY2(excesses.isEmpty(), qPrintable(excesses.join(QStringLiteral("; "))));
    }

    void everyKeyOfTheTableOverManyElements()
    {
        // Each key the table takes for a step, with the modifiers it may
        // need: found through the page's one map of them.
        QList<QKeyEvent> keys;
        QSet<int> mapped;
        for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key)
            for (const Qt::KeyboardModifiers modifiers :
                {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                    Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
                keys << QKeyEvent(QEvent::KeyPress, key, modifiers);
        for (const int key : {Qt::Key_Delete, Qt::Key_Backspace})
            keys << QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier);
        QList<QKeyEvent> steps;
        for (const QKeyEvent& key : qAsConst(keys))
        {
            const int editorKey = int(EditorKeyOf(key));
            if (editorKey != int(EditorKey::None) && !mapped.contains(editorKey))
            {
                mapped.insert(editorKey);
                steps << key;
            }
        }
        QVERIFY(mapped.contains(int(EditorKey::Delete)));
        QVERIFY(mapped.contains(int(EditorKey::Duplicate)));
        QStringList excesses;
        for (const QString& selection : Selections())
            for (const QKeyEvent& key : qAsConst(steps))
            {
                cleanup();
                init();
                std::unique_ptr<VenueView> page = PageOverManyPlanes();
                Select(*page, selection);
                auto* table = page->findChild<VenueElementTableView*>();
                const QString name =
                    QKeySequence(int(key.modifiers()) | key.key()).toString() + QStringLiteral(" on ") + selection;
                CheckStep(
                    *page, name,
                    [table, &key] {
                        table->setFocus();
                        QTest::keyClick(table, Qt::Key(key.key()), key.modifiers());
                    },
                    excesses);
                QCOMPARE(table->GetModel()->rowCount(), m_fixture->Venue()->GetRoomObjects(false, false).size());
            }
        excesses.removeAll(QString());
        QVERIFY2(excesses.isEmpty(), qPrintable(excesses.join(QStringLiteral("; "))));
    }

    // The rows taken in and out keep the table's rows, in the venue's
    // order, its model sound, and the rows of a delete's undo where they
    // were.
    void theRowsFollowTheVenueThroughADeleteAndItsUndo()
    {
        std::unique_ptr<VenueView> page = PageOverManyPlanes();
        auto* table = page->findChild<VenueElementTableView*>();
        QAbstractItemModelTester tester(table->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto names = [table] {
            QStringList shown;
            for (int row = 0; row < table->GetModel()->rowCount(); ++row)
                shown << table->GetModel()->index(row, TrevaloTables::VenueElementName).data().toString();
            return shown;
        };
        const auto venueNames = [this] {
            QStringList listed;
            for (const RoomObject* element : m_fixture->Venue()->GetRoomObjects(false, false))
                listed << element->GetName();
            return listed;
        };
        const QStringList before = names();
        QCOMPARE(before, venueNames());
        // Every third plane, so that the rows go in many runs.
        QList<RoomObject*> chosen;
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        for (int i = 0; i < elements.size(); i += 3)
            chosen << elements.at(i);
        page->OnMultiSelection(chosen);
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), Planes - chosen.size());
        QCOMPARE(names(), venueNames());
        page->GetUndoStack()->undo();
        QCOMPARE(names(), before);
        QCOMPARE(venueNames(), before);
        page->GetUndoStack()->redo();
        QCOMPARE(names(), venueNames());
        QCOMPARE(names().size(), Planes - chosen.size());
    }

    // A rubber band's selection of many planes moves with the arrow keys
    // as one plane does, in one step: with the scene's focus on a member's
    // item (the item moves the selection), and with the focus on no item,
    // as a band leaves it (the view moves the selection itself, or the
    // key would scroll it). The window is active, so that the scene's
    // focus item is its own, not one kept for its next activation.
    void theArrowKeysMoveAMultiselection_data()
    {
        QTest::addColumn<bool>("focusOnAnItem");
        QTest::newRow("the focus on a member's item") << true;
        QTest::newRow("the focus on no item, as after a band") << false;
    }
    void theArrowKeysMoveAMultiselection()
    {
        QFETCH(bool, focusOnAnItem);
        std::unique_ptr<VenueView> page = PageOverManyPlanes();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        SelectMany(*page);
        const QList<RoomObject*> members = m_fixture->Venue()->GetRoomObjects(false, false).mid(0, Selected);
        QList<Point> before;
        for (const RoomObject* member : members)
            before << member->MapToGlobal(member->MapFromParent(member->GetOrigin()));
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        top->setFocus();
        QTRY_VERIFY(top->hasFocus());
        RoomObjectScene* scene = top->GetRoomObjectScene();
        QVERIFY(scene->isActive());
        if (focusOnAnItem)
        {
            QVERIFY(AbstractRoomObjectItem::Of(scene->focusItem()));
        }
        else
        {
            scene->setFocusItem(nullptr);
            QVERIFY(!scene->focusItem());
        }
        const int steps = page->GetUndoStack()->index();
        QTest::keyClick(top, Qt::Key_Right);
        QCOMPARE(page->GetUndoStack()->index(), steps + 1);
        for (int i = 0; i < members.size(); ++i)
        {
            const Point now = members.at(i)->MapToGlobal(members.at(i)->MapFromParent(members.at(i)->GetOrigin()));
            QVERIFY2(now.x() > before.at(i).x(), qPrintable(members.at(i)->GetName()));
            QCOMPARE(now.y(), before.at(i).y());
        }
    }

    // Each of the top view's copy keys on a selection of one, of a group's
    // member, of many runs of the table's rows and of all, with the table
    // scrolled to its end: Qt moves the table's current index while rows
    // go, which scrolls; the editors that scroll opened or closed while Qt
    // walked its editors ended the program on the undo. The venue, the
    // table's rows and the top view's items after the undo are as before.
    void theUndoOfACopyLeavesThePageAsBefore_data()
    {
        QTest::addColumn<int>("planes");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int control = int(Qt::ControlModifier);
        const int controlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        for (const int planes : {2, 40})
            for (const QString& selection :
                {QStringLiteral("one"), QStringLiteral("member"), QStringLiteral("runs"), QStringLiteral("all")})
            {
                // Every other of two planes is one plane.
                if (selection == QLatin1String("runs") && planes < 4)
                    continue;
                for (const auto& [name, key, modifiers] : {std::make_tuple("Duplicate", int(Qt::Key_D), control),
                         std::make_tuple("Mirror y", int(Qt::Key_R), control),
                         std::make_tuple("Mirror x", int(Qt::Key_R), controlShift)})
                    QTest::addRow("%s of %s of %d planes", name, qPrintable(selection), planes)
                        << planes << selection << key << modifiers;
            }
    }

    void theUndoOfACopyLeavesThePageAsBefore()
    {
        QFETCH(int, planes);
        QFETCH(QString, selection);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QList<RoomObject*> elements = AddPlanesAlongY(planes);
        if (selection == QLatin1String("member"))
            m_fixture->Group(elements.mid(0, 2));
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* table = page->findChild<VenueElementTableView*>();
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        QVERIFY(table && top);
        QAbstractItemModelTester tester(table->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto rows = [table] {
            QStringList names;
            for (int row = 0; row < table->GetModel()->rowCount(); ++row)
                names << table->GetModel()->index(row, TrevaloTables::VenueElementName).data().toString();
            return names;
        };
        top->setFocus();
        if (selection == QLatin1String("all"))
            QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
        else if (selection == QLatin1String("runs"))
        {
            QList<RoomObject*> everyOther;
            for (int i = 0; i < elements.size(); i += 2)
                everyOther << elements.at(i);
            page->OnMultiSelection(everyOther);
        }
        else
        {
            // A click on a group's member selects its group.
            const RoomObject* element = elements.at(selection == QLatin1String("member") ? 1 : 0);
            const RoomObject* parent = element->GetParentRoomObject();
            top->GetRoomObjectItem(parent ? *parent : *element)->setSelected(true);
        }
        const QString venueBefore = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = rows();
        const int itemsBefore = top->scene()->items().size();
        QUndoStack* stack = page->GetUndoStack();
        const int steps = stack->index();
        QTest::keyClick(top, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const int pushed = stack->index() - steps;
        QVERIFY(pushed > 0);
        QVERIFY(m_fixture->Venue()->GetRoomObjects(true, true).size() > planes);
        const QString venueAfter = TestSupport::VenueState(*m_fixture->Venue());
        const auto undo = [&] {
            for (int i = 0; i < pushed; ++i)
            {
                table->scrollToBottom();
                QTest::keyClick(top, Qt::Key_Z, Qt::ControlModifier);
            }
        };
        undo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), venueBefore);
        QCOMPARE(rows(), rowsBefore);
        QCOMPARE(top->scene()->items().size(), itemsBefore);
        for (int i = 0; i < pushed; ++i)
            stack->redo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), venueAfter);
        undo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), venueBefore);
        QCOMPARE(rows(), rowsBefore);
    }

    // Select all, in the table or in the top view, is the page's one step:
    // the multiselection formed once, one item selected in the top view
    // (the multiselection's), the page told a few times, and the look at
    // the scene's items linear in them; its undo gives no multiselection,
    // and the click into the top view that leaves it likewise. Rows chosen
    // in the table (a range, a Ctrl click) stay a selection of their own
    // elements, told to each view once.
    void everySelectionOfManyIsTakenOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("multiselection");
        QTest::newRow("Select all in the table") << QStringLiteral("table all") << Planes << true;
        QTest::newRow("Select all in the top view") << QStringLiteral("top all") << Planes << true;
        QTest::newRow("a range of the table's rows") << QStringLiteral("table range") << Selected << false;
        QTest::newRow("Ctrl click in the table") << QStringLiteral("table control") << 2 << false;
    }

    void everySelectionOfManyIsTakenOnce()
    {
        QFETCH(QString, how);
        QFETCH(int, selected);
        QFETCH(bool, multiselection);
        std::unique_ptr<VenueView> page = PageOverManyPlanes();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* table = page->findChild<VenueElementTableView*>();
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(table && top && profile);
        const RoomObjectGroup* group = m_fixture->Venue()->GetMultiselectionGroupObject();
        const int sceneItems = top->scene()->items().size() + profile->scene()->items().size();
        table->setFocus();
        const QPoint firstRow =
            table->visualRect(table->GetModel()->index(0, TrevaloTables::VenueElementShape)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, firstRow);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QUndoStack* stack = page->GetUndoStack();
        const int steps = stack->index();
        const qint64 looked = AbstractRoomObjectView::ItemsLookedAt();
        const qint64 told = AbstractRoomObjectView::SelectionsTold();
        if (how == QLatin1String("table all"))
            QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        else if (how == QLatin1String("top all"))
        {
            top->setFocus();
            QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
        }
        else if (how == QLatin1String("table range"))
        {
            // As a Shift click or Shift+Down extend it.
            const QAbstractItemModel* model = table->GetModel();
            table->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(selected - 1, 0)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        else
        {
            const QPoint thirdRow =
                table->visualRect(table->GetModel()->index(2, TrevaloTables::VenueElementShape)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, thirdRow);
        }
        const QString counts = QStringLiteral("looked at %1 items, told %2 times")
                                   .arg(AbstractRoomObjectView::ItemsLookedAt() - looked)
                                   .arg(AbstractRoomObjectView::SelectionsTold() - told);
        QVERIFY2(AbstractRoomObjectView::ItemsLookedAt() - looked <= 8 * sceneItems, qPrintable(counts));
        QVERIFY2(AbstractRoomObjectView::SelectionsTold() - told <= 4, qPrintable(counts));
        QCOMPARE(table->selectionModel()->selectedRows().size(), selected);
        if (!multiselection)
        {
            QCOMPARE(stack->index(), steps);
            QVERIFY(!group->HasChildRoomObjects());
            QCOMPARE(top->scene()->selectedItems().size(), selected);
            return;
        }
        QCOMPARE(stack->index(), steps + 1);
        QCOMPARE(group->GetChildRoomObjects().size(), selected);
        QCOMPARE(top->scene()->selectedItems().size(), 1);
        stack->undo();
        QVERIFY(!group->HasChildRoomObjects());
        stack->redo();
        QCOMPARE(group->GetChildRoomObjects().size(), selected);
        // A click on no element leaves the multiselection.
        const qint64 lookedBeforeClick = AbstractRoomObjectView::ItemsLookedAt();
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!group->HasChildRoomObjects());
        QVERIFY(top->scene()->selectedItems().isEmpty());
        QVERIFY2(AbstractRoomObjectView::ItemsLookedAt() - lookedBeforeClick <= 8 * sceneItems,
            qPrintable(QString::number(AbstractRoomObjectView::ItemsLookedAt() - lookedBeforeClick)));
    }

    // A rubber band drawn over many planes selects them as it goes, with no
    // handles made and nothing told to the page; let go, it makes them the
    // multiselection in one step, the page told a few times.
    void aRubberBandIsTakenWhenLetGo()
    {
        // A square of planes, ten by ten, a metre each with a metre between.
        constexpr int Side = 10;
        for (int i = 0; i < Side; ++i)
            for (int j = 0; j < Side; ++j)
                m_fixture->AddPlane(QStringLiteral("Plane %1 %2").arg(i).arg(j),
                    {Point(2 * i, 2 * j, 0), Point(2 * i + 1, 2 * j, 0), Point(2 * i + 1, 2 * j + 1, 0),
                        Point(2 * i, 2 * j + 1, 0)});
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        // The view makes the items of a large venue over later turns.
        QTRY_COMPARE(top->GetRoomObjectItems().size(), Side * Side + 1);
        // Where the band finds the planes: their shapes in the scene.
        QRectF covered;
        for (const QGraphicsItem* item : top->scene()->items())
            if (AbstractRoomObjectItem::Of(item))
                covered |= item->mapToScene(item->shape()).boundingRect();
        covered.adjust(-1, -1, 1, 1);
        top->setSceneRect(covered.adjusted(-5, -5, 5, 5));
        top->fitInView(covered, Qt::KeepAspectRatio);
        const QRect band = top->mapFromScene(covered).boundingRect();
        QVERIFY2(top->viewport()->rect().contains(band), "the view shows every plane with room around them");
        const QPoint from = band.topLeft();
        const auto send = [top](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, top->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(top->viewport(), &event);
        };
        const qint64 told = AbstractRoomObjectView::SelectionsTold();
        const qint64 handles = AbstractRoomObjectItem::SubItemsMade();
        QUndoStack* stack = page->GetUndoStack();
        const int steps = stack->index();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        constexpr int Moves = 10;
        for (int i = 1; i <= Moves; ++i)
            send(QEvent::MouseMove, from + (band.bottomRight() - from) * i / Moves, Qt::LeftButton);
        const int banded = top->scene()->selectedItems().size();
        QVERIFY(banded > 2);
        QCOMPARE(AbstractRoomObjectView::SelectionsTold(), told);
        QCOMPARE(AbstractRoomObjectItem::SubItemsMade(), handles);
        send(QEvent::MouseButtonRelease, band.bottomRight(), Qt::NoButton);
        QCOMPARE(stack->index(), steps + 1);
        QCOMPARE(m_fixture->Venue()->GetMultiselectionGroupObject()->GetChildRoomObjects().size(), banded);
        QVERIFY2(AbstractRoomObjectView::SelectionsTold() - told <= 4,
            qPrintable(QString::number(AbstractRoomObjectView::SelectionsTold() - told)));
    }

    // The page's deletion is one step, built alike from the top view's
    // key, the table's key and the tool panel's button: over a selection
    // of one plane, of a group (a member's row in the table, the group's
    // item in the views) and of a multiselection holding a group, the
    // same step (its text and its parts) deletes the same elements, and
    // its undo gives the venue back as it was.
    void everyDeletionIsTheSameStep_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::newRow("one plane") << QStringLiteral("one");
        QTest::newRow("a group") << QStringLiteral("group");
        QTest::newRow("a multiselection with a group") << QStringLiteral("many");
    }

    void everyDeletionIsTheSameStep()
    {
        QFETCH(QString, selection);
        QStringList steps;
        QStringList venues;
        for (const QString& from : {QStringLiteral("top"), QStringLiteral("table"), QStringLiteral("button")})
        {
            cleanup();
            init();
            std::unique_ptr<VenueView> page = PageOverManyPlanes();
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
            RoomObjectGroup* group = m_fixture->Group(elements.mid(10, 3));
            QVERIFY(group);
            auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
            auto* table = page->findChild<VenueElementTableView*>();
            QVERIFY(top && table);
            if (selection == QLatin1String("one"))
                page->OnVenueObjectListRoomObjectSelectionChanged({elements.at(0)});
            else if (selection == QLatin1String("group"))
                page->OnVenueObjectListRoomObjectSelectionChanged({group});
            else
                page->OnMultiSelection(elements.mid(0, 20));
            table->SelectRowsOfRoomObjects(selection == QLatin1String("group") ? QList<RoomObject*>{elements.at(11)}
                                                                               : page->GetSelectedRoomObjects());
            const QString before = TestSupport::VenueState(*m_fixture->Venue());
            QUndoStack* stack = page->GetUndoStack();
            const int index = stack->index();
            m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            if (from == QLatin1String("top"))
            {
                top->setFocus();
                QTest::keyClick(top, Qt::Key_Delete);
            }
            else if (from == QLatin1String("table"))
            {
                table->setFocus();
                QTest::keyClick(table, Qt::Key_Delete);
            }
            else
                page->findChild<EditorToolsWidget*>()->findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
            QVERIFY2(stack->index() == index + 1, qPrintable(from));
            steps << QStringLiteral("%1 of %2 parts").arg(stack->text(index)).arg(stack->command(index)->childCount());
            // A new group's name is made of a new id each run.
            static const QRegularExpression groupName(QStringLiteral("RoomObjectGroup: \\{[^}]*\\}"));
            venues << TestSupport::VenueState(*m_fixture->Venue()).replace(groupName, QStringLiteral("group"));
            stack->undo();
            QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        }
        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps.at(1), steps.at(0));
        QCOMPARE(steps.at(2), steps.at(0));
        QCOMPARE(venues.at(1), venues.at(0));
        QCOMPARE(venues.at(2), venues.at(0));
    }

    // The undo of a deletion of the multiselection's members takes them
    // back into it as the deletion's own snapshots bring them: none of
    // their states is read again from the selection's snapshot (which
    // keeps their names alone), also where the selection was turned as a
    // whole or holds a group, and the venue is the one before.
    void theUndoOfADeletionOfTheSelectionReadsNoMemberAgain_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<double>("turn");
        QTest::newRow("a band") << QStringLiteral("band") << 0.0;
        QTest::newRow("a band, turned") << QStringLiteral("band") << 30.0;
        QTest::newRow("every third") << QStringLiteral("runs") << 0.0;
        QTest::newRow("all, turned") << QStringLiteral("all") << 45.0;
    }

    void theUndoOfADeletionOfTheSelectionReadsNoMemberAgain()
    {
        QFETCH(QString, selection);
        QFETCH(double, turn);
        AddPlanesAlongY(Planes);
        QVERIFY(m_fixture->Group(m_fixture->Venue()->GetRoomObjects(false, false).mid(1, 3)));
        std::unique_ptr<VenueView> page = ShownPage();
        Select(*page, selection);
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        QVERIFY(multiselection->GetChildRoomObjects().size() > 2);
        QUndoStack* stack = page->GetUndoStack();
        if (turn != 0.0)
            stack->push(new RotationZChangeCommand(*multiselection, turn, m_fixture->Venue()));
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(*page);
        const int members = multiselection->GetChildRoomObjects().size();
        auto* table = page->findChild<VenueElementTableView*>();
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(multiselection->GetChildRoomObjects().size(), 0);
        const qint64 read = RoomObjectGroup::SelectedMembersRead();
        stack->undo();
        QCOMPARE(RoomObjectGroup::SelectedMembersRead() - read, qint64(0));
        QCOMPARE(multiselection->GetChildRoomObjects().size(), members);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
        stack->redo();
        stack->undo();
        QCOMPARE(RoomObjectGroup::SelectedMembersRead() - read, qint64(0));
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
    }

    // The undo of a deletion of many elements has their snapshots read
    // ahead of it on the pool, not one after another by each element's
    // undo within the venue's change; a group's snapshot with its members
    // among them. The venue and the table are the ones before, on the
    // first undo and on one after a redo.
    void theUndoOfALargeDeletionReadsNoSnapshotItself_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::newRow("a band") << QStringLiteral("band");
        QTest::newRow("every third") << QStringLiteral("runs");
        QTest::newRow("all") << QStringLiteral("all");
    }

    void theUndoOfALargeDeletionReadsNoSnapshotItself()
    {
        QFETCH(QString, selection);
        AddPlanesAlongY(Planes);
        QVERIFY(m_fixture->Group(m_fixture->Venue()->GetRoomObjects(false, false).mid(0, 3)));
        std::unique_ptr<VenueView> page = ShownPage();
        Select(*page, selection);
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(*page);
        QUndoStack* stack = page->GetUndoStack();
        auto* table = page->findChild<VenueElementTableView*>();
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QVERIFY(TestSupport::VenueState(*m_fixture->Venue()) != before);
        const qint64 read = ObjectDeleteCommand::SnapshotsReadInUndo();
        stack->undo();
        QCOMPARE(ObjectDeleteCommand::SnapshotsReadInUndo() - read, qint64(0));
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
        stack->redo();
        stack->undo();
        QCOMPARE(ObjectDeleteCommand::SnapshotsReadInUndo() - read, qint64(0));
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
    }

    // A step over thousands of elements (Select all, Delete, its undo and
    // redo) runs in parts, its progress window answering between them. At
    // every turn between two parts the table's rows are the venue's
    // elements and the views do not paint; what the venue's other
    // listeners follow is told once, at the step's end; after the undo the
    // venue and the table are the ones before.
    void aStepOverThousandsRunsInPartsInStepAtEachTurn()
    {
        AddPlanesAlongY(2500);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        QStringList outOfStep;
        int turns = 0;
        WatchTurnsBetweenParts(*page, outOfStep, turns, [top] { return top->viewport()->updatesEnabled(); });
        page->SelectAll();
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(*page);
        auto* table = page->findChild<VenueElementTableView*>();
        QUndoStack* stack = page->GetUndoStack();
        const auto inParts = [&](const QString& name, const std::function<void()>& step) {
            turns = 0;
            const qint64 parts = VenueManager::Counts().partsEnded;
            const qint64 told = VenueManager::Counts().settingsTold;
            step();
            QVERIFY2(VenueManager::Counts().partsEnded - parts >= 3, qPrintable(name));
            QVERIFY2(turns >= 3, qPrintable(name));
            QVERIFY2(VenueManager::Counts().settingsTold - told == 1, qPrintable(name));
            // The views paint in passes after the step's.
            QTRY_VERIFY2(top->viewport()->updatesEnabled(), qPrintable(name));
        };
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        table->setFocus();
        inParts(QStringLiteral("delete"), [&] { QTest::keyClick(table, Qt::Key_Delete); });
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 0);
        const QString deleted = TestSupport::VenueState(*m_fixture->Venue());
        inParts(QStringLiteral("undo"), [&] { stack->undo(); });
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
        inParts(QStringLiteral("redo"), [&] { stack->redo(); });
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), deleted);
        stack->undo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(outOfStep, QStringList());
        // Within another change no turn comes between parts.
        stack->redo();
        int shown = 0;
        m_fixture->project.application.m_progressShown = [&shown](int) { ++shown; };
        {
            const VenueManager::ChangeScope outer(m_fixture->Venue());
            stack->undo();
        }
        QCOMPARE(shown, 0);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        m_fixture->project.application.m_progressShown = {};
    }

    // A step in parts that moves the elements (a drop of thousands of rows
    // in the table) has the table's rows in the venue's order at every
    // turn between its parts, as one that brings or takes elements.
    void aReorderInPartsKeepsTheRowsInStep()
    {
        constexpr int planes = 1200;
        constexpr int moved = 1100;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        QStringList outOfStep;
        int turns = 0;
        WatchTurnsBetweenParts(*page, outOfStep, turns);
        // The planes from the last on to the first place, one after the
        // other: they end at the front in the order they had.
        auto* step = new EditorParentCommand(m_fixture->Venue(), &m_fixture->project.application);
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        for (int i = 0; i < moved; ++i)
            new ReorderCommand(*elements.at(planes - 1 - i), planes, 1, step);
        const qint64 parts = VenueManager::Counts().partsEnded;
        page->GetUndoStack()->push(step);
        m_fixture->project.application.m_progressShown = {};
        QVERIFY(VenueManager::Counts().partsEnded - parts >= 2);
        QVERIFY(turns >= 1);
        QCOMPARE(outOfStep, QStringList());
        const QList<RoomObject*> reordered = elements.mid(planes - moved) + elements.mid(0, planes - moved);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false), reordered);
        QCOMPARE(Rows(*page).first(), reordered.first()->GetName());
    }

    // A Delete of thousands writes their snapshots behind its progress
    // window, a thousand at most between two of its turns, as its parts
    // run: no turn comes before the window with more than the question
    // and the first part. The step is the one it was.
    void aDeletionOfThousandsWritesItsSnapshotsBehindItsProgress()
    {
        AddPlanesAlongY(2500);
        std::unique_ptr<VenueView> page = ShownPage();
        page->SelectAll();
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        qint64 last = ObjectDeleteCommand::SnapshotsWritten();
        const qint64 first = last;
        QList<qint64> betweenTurns;
        m_fixture->project.application.m_progressShown = [&](int) {
            betweenTurns << ObjectDeleteCommand::SnapshotsWritten() - last;
            last = ObjectDeleteCommand::SnapshotsWritten();
        };
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        auto* table = page->findChild<VenueElementTableView*>();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        m_fixture->project.application.m_progressShown = {};
        QCOMPARE(ObjectDeleteCommand::SnapshotsWritten() - first, qint64(2500));
        QVERIFY(!betweenTurns.isEmpty());
        QCOMPARE(betweenTurns.first(), qint64(0));
        for (const qint64 written : qAsConst(betweenTurns))
            QVERIFY2(written <= 1000, qPrintable(QString::number(written)));
        QVERIFY(!m_fixture->project.application.m_progressVisible);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 0);
        page->GetUndoStack()->undo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
    }

    // A step that begins with the dissolve of a selection of thousands
    // keeps the selection for its undo behind the step's progress window, a
    // thousand members at most between two of its turns, none before the
    // window: its first part, the dissolve, wrote every member at once.
    // Its undo reads them again in parts as well, and forms the selection
    // again as it was.
    void aDissolveOfThousandsKeepsTheSelectionBehindItsProgress_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("Duplicate (Ctrl+D)") << QStringLiteral("duplicate");
        QTest::newRow("Delete") << QStringLiteral("delete");
        QTest::newRow("a new plane") << QStringLiteral("add");
    }

    void aDissolveOfThousandsKeepsTheSelectionBehindItsProgress()
    {
        QFETCH(QString, step);
        constexpr int planes = 2500;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        page->SelectAll();
        const RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        // By name: a Delete's undo makes its elements anew.
        const QStringList selected = NamesOf(multiselection->GetChildRoomObjects());
        QCOMPARE(selected.size(), planes);
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(*page);
        const qint64 first = RoomObjectGroup::MembersWritten();
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        auto* table = page->findChild<VenueElementTableView*>();
        table->setFocus();
        const QList<qint64> betweenTurns = CountedBetweenTurns(&RoomObjectGroup::MembersWritten, [&] {
            if (step == QLatin1String("duplicate"))
                QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
            else if (step == QLatin1String("delete"))
                QTest::keyClick(table, Qt::Key_Delete);
            else
                page->GetAddActions().at(1)->trigger();
        });
        m_fixture->project.application.m_messageBoxAnswers.clear();
        QVERIFY(RoomObjectGroup::MembersWritten() - first >= planes);
        QCOMPARE(betweenTurns.first(), qint64(0));
        for (const qint64 written : qAsConst(betweenTurns))
            QVERIFY2(written <= 1000, qPrintable(QStringLiteral("%1 members written in one turn").arg(written)));
        QVERIFY(!m_fixture->project.application.m_progressVisible);
        QCOMPARE(page->GetUndoStack()->count(), 2);
        // The undo reads the members again from what the dissolve kept (a
        // Delete's come back by name), a thousand at most between two
        // turns: it read them all in its last part.
        const qint64 firstRead = RoomObjectGroup::SelectedMembersRead();
        const QList<qint64> readBetweenTurns =
            CountedBetweenTurns(&RoomObjectGroup::SelectedMembersRead, [&page] { page->GetUndoStack()->undo(); });
        QCOMPARE(
            RoomObjectGroup::SelectedMembersRead() - firstRead, qint64(step == QLatin1String("delete") ? 0 : planes));
        for (const qint64 read : readBetweenTurns)
            QVERIFY2(read <= 1000, qPrintable(QStringLiteral("%1 members read in one turn").arg(read)));
        QVERIFY(!m_fixture->project.application.m_progressVisible);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
        QCOMPARE(NamesOf(multiselection->GetChildRoomObjects()), selected);
    }

    // A Duplicate of thousands ends with its copies formed into the
    // multiselection, its undo with the originals formed again: each
    // forming is a part of its own, each view's taking it in another after
    // it, the top view's first, and the step's end, which tells the venue's
    // change and walks the venue once, comes in a turn after them.
    // In the forming's turn both had held the window longest; the undo's
    // first part, the dissolve of the copies' selection, is a part of its
    // own as the step's first is. The views' pictures, the saved rows and
    // the selection after the undo are those before the step, after the
    // redo those after it.
    void aSelectionOfThousandsIsFormedInATurnOfItsOwn()
    {
        constexpr int planes = 2500;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->SelectAll();
        const RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        QUndoStack* stack = page->GetUndoStack();
        auto* table = page->findChild<VenueElementTableView*>();
        auto* top = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(table && top && profile);
        // What a user sees and what a save writes: each view's scene as it
        // shows it before the step, whatever the view scrolled to since.
        const auto shown = [](const AbstractRoomObjectView* view) {
            return std::make_pair(view->mapToScene(view->viewport()->rect()).boundingRect(), view->viewport()->size());
        };
        const auto picture = [](const AbstractRoomObjectView* view, const std::pair<QRectF, QSize>& region) {
            QImage image(region.second, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            view->scene()->render(&painter, QRectF(QPointF(), QSizeF(region.second)), region.first);
            return image;
        };
        const auto topRegion = shown(top);
        const auto profileRegion = shown(profile);
        const auto seen = [&] {
            TestSupport::EndTurn();
            return std::make_tuple(picture(top, topRegion), picture(profile, profileRegion),
                SavedRows(QStringLiteral("seen")), NamesOf(multiselection->GetChildRoomObjects()), Rows(*page));
        };
        const auto before = seen();
        QCOMPARE(std::get<3>(before).size(), planes);
        table->setFocus();
        std::tuple<QImage, QImage, QStringList, QStringList, QStringList> after;
        const QList<std::pair<QString, std::function<void()>>> steps = {
            {QStringLiteral("Duplicate (Ctrl+D)"), [table] { QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier); }},
            {QStringLiteral("its undo"), [stack] { stack->undo(); }},
            {QStringLiteral("its redo"), [stack] { stack->redo(); }}};
        for (const auto& [name, step] : steps)
        {
            // At each turn: the members formed since the last, and the
            // venue's changes told since the last.
            int members = multiselection->GetChildRoomObjects().size();
            qint64 told = VenueManager::Counts().settingsTold;
            QStringList turns;
            // After the first part: the selection's members and the venue's
            // elements.
            QString first;
            // What each view's item of the selection holds at each turn.
            QStringList taken;
            const auto held = [multiselection](const AbstractRoomObjectView* view) {
                const AbstractRoomObjectItem* item = view->GetRoomObjectItem(*multiselection);
                int members = 0;
                for (const QGraphicsItem* child : item ? item->childItems() : QList<QGraphicsItem*>())
                    members += dynamic_cast<const AbstractRoomObjectItem*>(child) ? 1 : 0;
                return members;
            };
            m_fixture->project.application.m_progressShown = [&](int) {
                taken << QStringLiteral("%1 selected, the top view %2, the profile view %3")
                             .arg(multiselection->GetChildRoomObjects().size())
                             .arg(held(top))
                             .arg(held(profile));
                const int now = multiselection->GetChildRoomObjects().size();
                if (turns.size() == 1)
                    first = QStringLiteral("%1 selected of %2")
                                .arg(now)
                                .arg(m_fixture->Venue()->GetRoomObjects(false, false).size());
                turns << QStringLiteral("%1 members formed, the change told %2 times")
                             .arg(now > members ? now : 0)
                             .arg(VenueManager::Counts().settingsTold - told);
                members = now;
                told = VenueManager::Counts().settingsTold;
            };
            step();
            m_fixture->project.application.m_progressShown = {};
            const QString formed = QStringLiteral("%1 members formed, the change told 0 times").arg(planes);
            const QString toldOnce = QStringLiteral("0 members formed, the change told 1 times");
            const QString turnsText = name + QStringLiteral(": ") + turns.join(QStringLiteral("; "));
            QVERIFY2(turns.contains(formed), qPrintable(turnsText));
            QVERIFY2(turns.indexOf(toldOnce) > turns.indexOf(formed), qPrintable(turnsText));
            const QString takenText = name + QStringLiteral(": ") + taken.join(QStringLiteral("; "));
            const int formedAlone =
                taken.indexOf(QStringLiteral("%1 selected, the top view 0, the profile view 0").arg(planes));
            QVERIFY2(formedAlone >= 0, qPrintable(takenText));
            QVERIFY2(taken.value(formedAlone + 1)
                    == QStringLiteral("%1 selected, the top view %1, the profile view 0").arg(planes),
                qPrintable(takenText));
            QVERIFY2(taken.value(formedAlone + 2)
                    == QStringLiteral("%1 selected, the top view %1, the profile view %1").arg(planes),
                qPrintable(takenText));
            QVERIFY2(turns.indexOf(toldOnce) > formedAlone + 2, qPrintable(turnsText));
            // The undo's first part dissolves the copies' selection alone:
            // with the deletions of the first copies it held the undo's
            // longest turn.
            if (name == QLatin1String("its undo"))
                QCOMPARE(first, QStringLiteral("0 selected of %1").arg(2 * planes));
            QVERIFY(!m_fixture->project.application.m_progressVisible);
            if (name.startsWith(QLatin1String("Duplicate")))
                after = seen();
            const auto now = seen();
            const auto& wanted = name == QLatin1String("its undo") ? before : after;
            QVERIFY2(std::get<0>(now) == std::get<0>(wanted), qPrintable(name + QStringLiteral(": the top view")));
            QVERIFY2(std::get<1>(now) == std::get<1>(wanted), qPrintable(name + QStringLiteral(": the profile view")));
            QCOMPARE(std::get<2>(now), std::get<2>(wanted));
            QCOMPARE(std::get<3>(now), std::get<3>(wanted));
            QCOMPARE(std::get<4>(now), std::get<4>(wanted));
        }
        QVERIFY(std::get<0>(after) != std::get<0>(before));
        QCOMPARE(std::get<3>(after).size(), planes);
        QVERIFY(std::get<3>(after) != std::get<3>(before));
    }

    // The leave of a selection of thousands after the undo of its Delete
    // drops the Delete, and with it the snapshot of the selection that the
    // Delete dissolved: its members are let go of in later turns, a
    // thousand in each, none in the turn of the step that dropped them. The
    // leave merges into the selection step below, and writes no snapshot
    // of its own that the merge would drop.
    void aDroppedSelectionIsLetGoOfInLaterTurns()
    {
        constexpr int planes = 2500;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        page->SelectAll();
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        auto* table = page->findChild<VenueElementTableView*>();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QUndoStack* stack = page->GetUndoStack();
        stack->undo();
        QCOMPARE(stack->index(), stack->count() - 1);
        // What the steps before left to later turns is gone first.
        const auto pending = [] { return int(ObjectMultiSelectionCommand::SnapshotMembersPending()); };
        int most = 0;
        QVERIFY(TestSupport::MostGoneInAPass(pending, most));
        const qint64 released = ObjectMultiSelectionCommand::SnapshotMembersReleased();
        page->OnMultiSelection({m_fixture->Venue()->GetRoomObjects(false, false).first()});
        QCOMPARE(stack->index(), stack->count());
        QCOMPARE(ObjectMultiSelectionCommand::SnapshotMembersReleased() - released, qint64(0));
        QCOMPARE(pending(), planes);
        QVERIFY(TestSupport::MostGoneInAPass(pending, most));
        QVERIFY2(most <= 1000, qPrintable(QString::number(most)));
        QCOMPARE(ObjectMultiSelectionCommand::SnapshotMembersReleased() - released, qint64(planes));
        // The selection step, the leave merged into it, undone to before
        // Select all and redone to the leave.
        const QString left = TestSupport::VenueState(*m_fixture->Venue());
        stack->undo();
        QCOMPARE(stack->index(), 0);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        stack->redo();
        QVERIFY(!m_fixture->Venue()->GetMultiselectionGroupObject()->HasChildRoomObjects());
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), left);
    }

    // A save with a selection of thousands writes each element's own state
    // and leaves the selection alone: no member is read back, nothing is
    // told, the table is not filled again, and the venue is walked a few
    // times, not once for each member.
    void aSaveWithASelectionLeavesTheSelection_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<double>("turn");
        QTest::newRow("all") << QStringLiteral("all") << 0.0;
        QTest::newRow("all, turned") << QStringLiteral("all") << 30.0;
        QTest::newRow("a third") << QStringLiteral("third") << 0.0;
    }

    void aSaveWithASelectionLeavesTheSelection()
    {
        QFETCH(QString, selection);
        QFETCH(double, turn);
        constexpr int planes = 3000;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        if (selection == QLatin1String("all"))
            page->SelectAll();
        else
            page->OnMultiSelection(m_fixture->Venue()->GetRoomObjects(false, false).mid(planes / 3, planes / 3));
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        const QList<RoomObject*> selected = multiselection->GetChildRoomObjects();
        QCOMPARE(selected.size(), selection == QLatin1String("all") ? planes : planes / 3);
        if (turn != 0.0)
            page->GetUndoStack()->push(new RotationZChangeCommand(*multiselection, turn, m_fixture->Venue()));
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QString path = m_folder.filePath(QStringLiteral("saved.kvpr"));
        QFile::remove(path);
        const Counts beforeSave;
        const qint64 read = RoomObjectGroup::SelectedMembersRead();
        QVERIFY(m_fixture->project.project.WriteToFile(path).IsSuccess());
        const Counts after;
        QCOMPARE(RoomObjectGroup::SelectedMembersRead() - read, qint64(0));
        QCOMPARE(after.rebuilds - beforeSave.rebuilds, 0);
        QCOMPARE(after.rows - beforeSave.rows, qint64(0));
        QCOMPARE(after.told - beforeSave.told, qint64(0));
        QCOMPARE(after.handles - beforeSave.handles, qint64(0));
        QVERIFY2(after.visited - beforeSave.visited <= 4 * planes,
            qPrintable(QString::number(after.visited - beforeSave.visited)));
        QCOMPARE(multiselection->GetChildRoomObjects(), selected);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
    }

    // What the page's settings panels show: what each holds, and which of
    // their named parts are shown and enabled, with the text of the shown
    // fields.
    static QString PanelsState(const VenueView& page)
    {
        const auto* settings = page.findChild<RoomSettingsWidget*>();
        const auto* relative = page.findChild<RoomSettingsWidgetRelative*>();
        const auto* common = page.findChild<VenueElementsCommonEditor*>();
        if (!settings || !relative || !common)
            return QStringLiteral("a panel is missing");
        QStringList state{QStringLiteral("held: %1 shown, %2 stepped, %3 in common")
                              .arg(settings->GetDisplayedRoomObjects().size())
                              .arg(relative->GetSelectedRoomObjects().size())
                              .arg(common->GetRoomObjects().size())};
        for (const QWidget* panel : {static_cast<const QWidget*>(settings), static_cast<const QWidget*>(common)})
            for (const QWidget* part : panel->findChildren<QWidget*>())
            {
                if (part->objectName().isEmpty() || part->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const bool shown = part->isVisibleTo(&page);
                QString line = part->objectName() + (shown ? QStringLiteral(" shown") : QStringLiteral(" hidden"))
                    + (part->isEnabled() ? QString() : QStringLiteral(" disabled"));
                if (const auto* field = qobject_cast<const QLineEdit*>(part); field && shown)
                    line += QStringLiteral(" \"%1\"").arg(field->text());
                state << line;
            }
        return state.join(QLatin1Char('\n'));
    }

    // A venue cleared (File > New, File > Open, an import in its place)
    // with thousands of its elements selected tells each settings panel
    // once of all that leave, and each lets go of them in one pass: told
    // one by one, each panel walked its whole selection for each element
    // (several seconds for 10 000 planes). Afterwards the panels show what
    // they show on a page opened anew.
    void aClearWithThousandsSelectedTellsThePanelsOnce_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Select all, cleared") << QStringLiteral("all") << false;
        QTest::newRow("the table's rows, cleared") << QStringLiteral("rows") << false;
        QTest::newRow("Select all, replaced by a venue read") << QStringLiteral("all") << true;
    }

    void aClearWithThousandsSelectedTellsThePanelsOnce()
    {
        QFETCH(QString, selection);
        QFETCH(bool, replaced);
        constexpr int planes = 3000;
        const QList<RoomObject*> elements = AddPlanesAlongY(planes);
        // A venue read in its place, as File > Open and an import bring
        // one: a plane of its own.
        VenueManager read(&m_fixture->project.application, m_fixture->project.project.GetProjectServiceProvider());
        auto* brought = new TrapezoidalPlane(
            &m_fixture->project.application, m_fixture->project.project.GetProjectServiceProvider());
        brought->SetName(QStringLiteral("Brought"));
        brought->SetPoints({Point(0, 0, 0), Point(2, 0, 0), Point(2, 1, 0), Point(0, 1, 0)});
        read.AddRoomObject(brought);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        if (selection == QLatin1String("all"))
            page->SelectAll();
        else
            page->OnVenueObjectListRoomObjectSelectionChanged(elements);
        const auto* settings = page->findChild<RoomSettingsWidget*>();
        const auto* relative = page->findChild<RoomSettingsWidgetRelative*>();
        const auto* common = page->findChild<VenueElementsCommonEditor*>();
        QVERIFY(settings && relative && common);
        QTRY_COMPARE(relative->GetSelectedRoomObjects().size(), planes);
        QTRY_COMPARE(common->GetRoomObjects().size(), planes);
        const Counts before;
        const qint64 toldBefore = FollowedElements::DeletionsTold();
        if (replaced)
            m_fixture->Venue()->ReplaceRoomObjects(read);
        else
            m_fixture->Venue()->Clear();
        const Counts after;
        // At most once to each of the three panels that follow elements.
        const qint64 told = FollowedElements::DeletionsTold() - toldBefore;
        QVERIFY2(told <= 3, qPrintable(QStringLiteral("the panels were told %1 times of deletions").arg(told)));
        QVERIFY2(after.held - before.held <= 4 * planes,
            qPrintable(QStringLiteral("%1 held entries looked at").arg(after.held - before.held)));
        TestSupport::EndTurn();
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), replaced ? 1 : 0);
        const QStringList cleared = PanelsState(*page).split(QLatin1Char('\n'));
        page.reset();
        std::unique_ptr<VenueView> fresh = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
        const QStringList anew = PanelsState(*fresh).split(QLatin1Char('\n'));
        QStringList differing;
        for (int line = 0; line < qMax(cleared.size(), anew.size()); ++line)
            if (cleared.value(line) != anew.value(line))
                differing << QStringLiteral("cleared: %1, anew: %2").arg(cleared.value(line), anew.value(line));
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    // Over thousands of planes all selected, a page switch (the page left
    // and shown again) does nothing to the venue or the table, and a
    // Duplicate of them, its undo and its redo are each told once, the
    // table made anew at most once and the venue walked a few times: the
    // listeners that follow the members' changes take the step's end.
    void aPageSwitchAndADuplicateOverThousandsAreLinear_data()
    {
        QTest::addColumn<int>("planes");
        QTest::newRow("1 500 planes") << 1500;
        QTest::newRow("3 000 planes") << 3000;
    }

    void aPageSwitchAndADuplicateOverThousandsAreLinear()
    {
        QFETCH(int, planes);
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->SelectAll();
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        const QList<RoomObject*> selected = multiselection->GetChildRoomObjects();
        QCOMPARE(selected.size(), planes);
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        const QStringList rowsBefore = Rows(*page);
        {
            const Counts beforeSwitch;
            page->hide();
            TestSupport::EndTurn();
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            TestSupport::EndTurn();
            const Counts after;
            QCOMPARE(after.rebuilds - beforeSwitch.rebuilds, 0);
            QCOMPARE(after.rows - beforeSwitch.rows, qint64(0));
            QCOMPARE(after.told - beforeSwitch.told, qint64(0));
            QCOMPARE(after.handles - beforeSwitch.handles, qint64(0));
            QVERIFY2(after.visited - beforeSwitch.visited <= 4 * planes,
                qPrintable(QString::number(after.visited - beforeSwitch.visited)));
        }
        QCOMPARE(multiselection->GetChildRoomObjects(), selected);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        // The step runs in parts of a thousand, its progress window
        // answering between them: at each part's end the table takes in
        // the rows of the elements that came and went in it, and what else
        // walks the whole venue (the opaque planes, the order's listeners,
        // the page's list, the scene's selection) waits for the step's end.
        // Walked at each part's end, a Duplicate of 3 000 planes visited 33
        // elements a plane; with the table's rows all taken at each part's
        // end, 24 (19 on 1 500 planes).
        auto* table = page->findChild<VenueElementTableView*>();
        table->setFocus();
        QUndoStack* stack = page->GetUndoStack();
        QString after;
        for (const QString& step : {QStringLiteral("Duplicate"), QStringLiteral("undo"), QStringLiteral("redo")})
        {
            const Counts beforeStep;
            if (step == QLatin1String("Duplicate"))
                QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
            else if (step == QLatin1String("undo"))
                stack->undo();
            else
                stack->redo();
            const Counts counted;
            const qint64 visited = counted.visited - beforeStep.visited;
            QVERIFY2(counted.rebuilds - beforeStep.rebuilds <= 1, qPrintable(step));
            QVERIFY2(counted.told - beforeStep.told == 1, qPrintable(step));
            QVERIFY2(counted.rows - beforeStep.rows <= 2 * planes, qPrintable(step));
            QVERIFY2(counted.handles - beforeStep.handles == 0, qPrintable(step));
            QVERIFY2(counted.held - beforeStep.held <= 2 * planes, qPrintable(step));
            // What a linear step visits at each size: the Duplicate and its
            // redo about 16 elements a plane, the undo 6.
            const int perPlane = step == QLatin1String("undo") ? 7 : 18;
            QVERIFY2(visited <= perPlane * planes, qPrintable(step + QStringLiteral(": %1 visited").arg(visited)));
            if (step == QLatin1String("Duplicate"))
                after = TestSupport::VenueState(*m_fixture->Venue());
            else
                QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), step == QLatin1String("undo") ? before : after);
        }
        QCOMPARE(Rows(*page).size(), 2 * planes);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 2 * planes);
        QCOMPARE(multiselection->GetChildRoomObjects().size(), planes);
        QVERIFY(!selected.contains(multiselection->GetChildRoomObjects().first()));
        stack->undo();
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        QCOMPARE(Rows(*page), rowsBefore);
        QCOMPARE(multiselection->GetChildRoomObjects(), selected);
    }

    // The page as a user sees it: the venue, the table's rows, the
    // selection in the venue and in the table.
    QString PageState(const VenueView& page) const
    {
        QStringList selected;
        for (const RoomObject* member : m_fixture->Venue()->GetMultiselectionGroupObject()->GetChildRoomObjects())
            selected << member->GetName();
        const auto* table = page.findChild<VenueElementTableView*>();
        return TestSupport::VenueState(*m_fixture->Venue()) + QStringLiteral("\nrows: ") + Rows(page).join(',')
            + QStringLiteral("\nselected: ") + selected.join(',')
            + QStringLiteral("\nrows selected: %1").arg(table->selectionModel()->selectedRows().size());
    }

    // The venue's rows in a project file the fixture's project saves, each
    // element's by its name: the file's ids and the order of its rows are
    // the save's own.
    QStringList SavedRows(const QString& name)
    {
        const QString path = m_folder.filePath(name + QStringLiteral(".kvpr"));
        QFile::remove(path);
        if (!m_fixture->project.project.WriteToFile(path).IsSuccess())
            return {SaveFailed()};
        const TestSupport::ScopedDatabase saved(path);
        return saved.Rows(QStringLiteral(
                   "SELECT o.Name, o.Shape, o.PlaneType, o.Enabled, o.Transparent, o.Locked, o.ListenerHeight, "
                   "o.Color, o.PrintColor, o.OriginX, o.OriginY, o.OriginZ, o.RotationX, o.RotationY, o.RotationZ, "
                   "o.ScaleX, o.ScaleY, o.ScaleZ, o.OrderIndex, p.Name FROM VenueObjects o LEFT JOIN VenueObjects p "
                   "ON o.ParentVenueObjectId = p.VenueObjectId ORDER BY o.OrderIndex, o.Name"))
            + saved.Rows(QStringLiteral("SELECT o.Name, q.PointIndex, q.X, q.Y, q.Z FROM VenueObjectPoints q JOIN "
                                        "VenueObjects o ON q.VenueObjectId = o.VenueObjectId ORDER BY o.Name, "
                                        "q.PointIndex"));
    }
    static QString SaveFailed() { return QStringLiteral("the save failed"); }

    // The undo stack and the page's Undo and Redo buttons.
    static QString StackState(const VenueView& page)
    {
        const QUndoStack& stack = *page.GetUndoStack();
        QString buttons;
        for (const char* name : {"btnUndo", "btnRedo"})
        {
            const auto* button = page.findChild<QAbstractButton*>(QLatin1String(name));
            buttons += button
                ? QStringLiteral(", %1 %2 \"%3\"").arg(name).arg(button->isEnabled()).arg(button->toolTip())
                : QStringLiteral(", no %1").arg(name);
        }
        return QStringLiteral("index %1 of %2, undo %3 \"%4\", redo %5 \"%6\"")
                   .arg(stack.index())
                   .arg(stack.count())
                   .arg(stack.canUndo())
                   .arg(stack.undoText())
                   .arg(stack.canRedo())
                   .arg(stack.redoText())
            + buttons;
    }

    // A Cancel taken between two parts of a step over thousands stops it
    // and takes back what its parts did: the page is the one before, the
    // step on the undo stack where it was, and a cancelled push leaves no
    // step. Done whole afterwards, the step ends where it ends without the
    // Cancel.
    void aCancelBetweenTheStepsPartsTakesItBack_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("checksBeforeTheCancel");
        for (const QString& step : {QStringLiteral("Delete"), QStringLiteral("Duplicate")})
            for (int runs = 1; runs <= 3; ++runs)
                for (int checks : {0, 1})
                {
                    const char* run = runs == 1 ? "" : runs == 2 ? ", its undo" : ", its redo";
                    const char* part = checks == 0 ? "after the first part" : "after a middle part";
                    QTest::newRow(qPrintable(QStringLiteral("%1%2 %3").arg(step, run, part))) << step << runs << checks;
                }
    }

    void aCancelBetweenTheStepsPartsTakesItBack()
    {
        QFETCH(QString, step);
        QFETCH(int, runs);
        QFETCH(int, checksBeforeTheCancel);
        constexpr int planes = 2200;
        // The step (a push by the table's key), its undo (the table's undo
        // key) and its redo (the Redo button), the last of them (of runs)
        // cancelled where cancel is set.
        const auto run = [&](VenueView& page, int which) {
            auto* table = page.findChild<VenueElementTableView*>();
            table->setFocus();
            if (which == 2)
                QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
            else if (which == 3)
                QTest::mouseClick(page.findChild<QAbstractButton*>(QStringLiteral("btnRedo")), Qt::LeftButton);
            else
            {
                m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
                if (step == QLatin1String("Delete"))
                    QTest::keyClick(table, Qt::Key_Delete);
                else
                    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
                m_fixture->project.application.m_messageBoxAnswers.clear();
            }
        };
        // Without a Cancel, on a venue of its own: the page and the stack
        // after the run.
        QString whole;
        QString stackAfter;
        {
            AddPlanesAlongY(planes);
            std::unique_ptr<VenueView> page = ShownPage();
            page->SelectAll();
            for (int which = 1; which <= runs; ++which)
                run(*page, which);
            whole = PageState(*page);
            stackAfter = StackState(*page);
        }
        // The fixture before gone first: it sets back the program's
        // application.
        m_fixture.reset();
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        auto& cancelling = m_fixture->project.application;
        AddPlanesAlongY(planes);
        std::unique_ptr<VenueView> page = ShownPage();
        page->SelectAll();
        for (int which = 1; which < runs; ++which)
            run(*page, which);
        const QString before = PageState(*page);
        const QString stackBefore = StackState(*page);
        const QStringList rowsBefore = SavedRows(QStringLiteral("before"));
        QVERIFY(!rowsBefore.contains(SaveFailed()));
        const qint64 parts = VenueManager::Counts().partsEnded;
        cancelling.m_cancelProgressAfter = checksBeforeTheCancel;
        run(*page, runs);
        cancelling.m_cancelProgressAfter = -1;
        // It ran in parts, the Cancel taken after the first or a middle
        // one, and the window closed.
        QCOMPARE(VenueManager::Counts().partsEnded - parts, qint64(checksBeforeTheCancel + 1));
        QVERIFY(!cancelling.m_progressVisible);
        QVERIFY(!cancelling.m_progressCancellable);
        QCOMPARE(PageState(*page), before);
        QCOMPARE(StackState(*page), stackBefore);
        QCOMPARE(SavedRows(QStringLiteral("cancelled")), rowsBefore);
        // Done whole now.
        run(*page, runs);
        QCOMPARE(PageState(*page), whole);
        QCOMPARE(StackState(*page), stackAfter);
    }

    // The click on the ground that leaves a selection of thousands, made
    // by Select all or brought back by the undo of its Delete, takes the
    // venue's extent (a walk through every plane) in a later pass, not in
    // its own turn: the scene then spans the venue as before the click.
    void aLeaveOfThousandsTakesTheVenuesExtentLater_data()
    {
        QTest::addColumn<bool>("afterUndo");
        QTest::newRow("Select all") << false;
        QTest::newRow("the undo of Select all, Delete") << true;
    }

    void aLeaveOfThousandsTakesTheVenuesExtentLater()
    {
        QFETCH(bool, afterUndo);
        constexpr int planes = 3000;
        std::unique_ptr<VenueView> page = PageWithAllSelected(planes, afterUndo);
        QVERIFY(page);
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        TestSupport::EndTurn();
        const QRectF extent = VenueEditorGeometry::TopViewRect(&m_fixture->project.application);
        QCOMPARE(top->scene()->sceneRect(), extent);
        const qint64 taken = VenueEditorGeometry::ExtentsTaken();
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!multiselection->HasChildRoomObjects());
        QCOMPARE(VenueEditorGeometry::ExtentsTaken() - taken, qint64(0));
        QTRY_COMPARE(VenueEditorGeometry::ExtentsTaken() - taken, qint64(1));
        QCOMPARE(top->scene()->sceneRect(), extent);
    }

    // The picture of a selection of thousands that a click left, or that
    // Select all formed, is painted after the turn of the click or the key
    // and the pass after it (where the window answers the input that came
    // meanwhile), the top view and the profile view each in a pass of its
    // own, neither left without its paints. A step in parts that dissolves
    // the selection (a Delete of it) paints at its end, as before.
    void theLeaveOfThousandsIsPaintedInPassesOfItsOwn_data()
    {
        QTest::addColumn<bool>("afterUndo");
        QTest::addColumn<bool>("forming");
        QTest::newRow("Select all") << false << false;
        QTest::newRow("the undo of Select all, Delete") << true << false;
        QTest::newRow("the forming of Select all") << false << true;
    }

    void theLeaveOfThousandsIsPaintedInPassesOfItsOwn()
    {
        QFETCH(bool, afterUndo);
        QFETCH(bool, forming);
        constexpr int planes = 3000;
        std::unique_ptr<VenueView> page = PageWithAllSelected(planes, afterUndo);
        QVERIFY(page);
        if (forming)
        {
            auto* view = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(!m_fixture->Venue()->GetMultiselectionGroupObject()->HasChildRoomObjects());
        }
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        QVERIFY(top && profile && profile->isVisible());
        RoomObjectGroup* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        // The Delete, in parts, dissolved the selection: the passes after
        // its end painted.
        QTRY_VERIFY(top->viewport()->updatesEnabled() && profile->viewport()->updatesEnabled());
        // Both views painted and nothing left to paint.
        const qint64 topBefore = top->PaintsMade();
        const qint64 profileBefore = profile->PaintsMade();
        top->viewport()->update();
        profile->viewport()->update();
        QTRY_VERIFY(top->PaintsMade() > topBefore && profile->PaintsMade() > profileBefore);
        TestSupport::EndTurn();
        const qint64 topPainted = top->PaintsMade();
        const qint64 profilePainted = profile->PaintsMade();
        // The pass in which each view paints first after the click.
        FirstPaints passes(*top, *profile);
        if (forming)
        {
            top->setFocus();
            QTest::keyClick(top->viewport(), Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(multiselection->GetChildRoomObjects().size(), planes);
        }
        else
        {
            QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(!multiselection->HasChildRoomObjects());
        }
        QCoreApplication::processEvents();
        QCOMPARE(top->PaintsMade(), topPainted);
        QCOMPARE(profile->PaintsMade(), profilePainted);
        QTRY_VERIFY(passes.BothPainted());
        passes.Stop();
        QVERIFY2(passes.Top() != passes.Profile(),
            qPrintable(QStringLiteral("both views painted in pass %1").arg(passes.Top())));
        // Neither view is left without its paints.
        QVERIFY(top->viewport()->updatesEnabled());
        QVERIFY(profile->viewport()->updatesEnabled());
    }

    // A step in parts over thousands of elements paints once it is whole,
    // each view in a pass of its own after the step's, the window
    // answering between them, and ahead of the work that the venue's other
    // listeners (the arrays' following of the venue) leave to later passes
    // as they hear the step's change: behind it, the views showed the
    // picture before the step for a second more.
    void aStepInPartsIsPaintedInPassesOfItsOwn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("Delete") << QStringLiteral("delete");
        QTest::newRow("its undo") << QStringLiteral("undo");
        QTest::newRow("the redo of a Duplicate") << QStringLiteral("duplicate");
    }

    void aStepInPartsIsPaintedInPassesOfItsOwn()
    {
        QFETCH(QString, step);
        constexpr int planes = 2500;
        std::unique_ptr<VenueView> page = PageWithAllSelected(planes, false);
        QVERIFY(page);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        auto* profile = page->findChild<RoomProfileView*>(QStringLiteral("gvRoomProfile"));
        auto* table = page->findChild<VenueElementTableView*>();
        QVERIFY(top && profile && table && profile->isVisible());
        QUndoStack* stack = page->GetUndoStack();
        table->setFocus();
        if (step == QLatin1String("undo"))
        {
            m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            QTest::keyClick(table, Qt::Key_Delete);
        }
        else if (step == QLatin1String("duplicate"))
        {
            QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
            stack->undo();
        }
        QTRY_VERIFY(top->viewport()->updatesEnabled() && profile->viewport()->updatesEnabled());
        TestSupport::EndTurn();
        // A listener of the venue's change that leaves its work to a later
        // pass: whether both views paint again by then.
        QObject listener;
        QStringList unpainted;
        bool followed = false;
        connect(m_fixture->Venue(), &VenueManager::RoomSettingsChanged, &listener, [&] {
            NextTurn::RunInPass(&listener, [&] {
                followed = true;
                if (!top->viewport()->updatesEnabled() || !profile->viewport()->updatesEnabled())
                    unpainted << QStringLiteral("a view paints after the listener's pass");
            });
        });
        const qint64 topPainted = top->PaintsMade();
        const qint64 profilePainted = profile->PaintsMade();
        FirstPaints passes(*top, *profile);
        if (step == QLatin1String("delete"))
        {
            m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
            QTest::keyClick(table, Qt::Key_Delete);
        }
        else if (step == QLatin1String("undo"))
            stack->undo();
        else
            stack->redo();
        m_fixture->project.application.m_messageBoxAnswers.clear();
        QVERIFY(!m_fixture->project.application.m_progressVisible);
        // Nothing painted in the step's turn.
        QCOMPARE(top->PaintsMade(), topPainted);
        QCOMPARE(profile->PaintsMade(), profilePainted);
        QTRY_VERIFY(passes.BothPainted() && followed);
        passes.Stop();
        QVERIFY2(passes.Top() != passes.Profile(),
            qPrintable(QStringLiteral("both views painted in pass %1").arg(passes.Top())));
        QVERIFY2(unpainted.isEmpty(), qPrintable(unpainted.join(QStringLiteral("; "))));
    }

    // A selection's step and its undo change no plane: the venue's
    // listeners (the arrays' aiming, the maps) hear nothing of them.
    void aSelectionTellsNoVenueChange()
    {
        std::unique_ptr<VenueView> page = PageOverManyPlanes();
        const qint64 told = VenueManager::Counts().settingsTold;
        SelectMany(*page);
        QCOMPARE(page->GetUndoStack()->count(), 1);
        page->GetUndoStack()->undo();
        page->GetUndoStack()->redo();
        QCOMPARE(m_fixture->Venue()->GetMultiselectionGroupObject()->GetChildRoomObjects().size(), Selected);
        QCOMPARE(VenueManager::Counts().settingsTold, told);
    }
};

QTEST_MAIN(TestVenueLargeSteps)
#include "tst_venuelargesteps.moc"
