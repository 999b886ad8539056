/*
 * Exercises the venue element table at three levels: the model with its cells, edits and drag
 * data, the view with its editors, selection and keys, and the row that edits several elements at
 * once. Tests act on elements, models or widgets directly and then read the result from the venue,
 * the undo stack or the fake application's recorded message boxes. The fixture and the undo stack
 * are shared members; both are made fresh before each test, so row numbers and step counts start
 * from a known state. Editors are deleted through posted events, so tests that count them must
 * deliver those events first.
 */
#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../widgets/WidgetTestSupport.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Venue/UI/VenueElementTableModel.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QKeyEvent>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QSet>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace TrevaloTables;

namespace
{
// The drag data is a plain run of 32-bit integers with no count in front, so reading goes on until
// the bytes end: eight bytes give two rows. Streaming a whole QList would put its size first and
// not match.
QList<qint32> Integers(const QByteArray& bytes)
{
    QList<qint32> values;
    QDataStream stream(bytes);
    while (!stream.atEnd())
    {
        qint32 value = 0;
        stream >> value;
        values << value;
    }
    return values;
}

// Answers the colour dialog without showing it; records the colour it
// starts from.
class AnsweredCommonEditor : public VenueElementsCommonEditor
{
public:
    using VenueElementsCommonEditor::VenueElementsCommonEditor;

    // A default QColor is invalid, which stands for a cancelled dialog. A test that sets nothing
    // here therefore answers with cancel.
    QColor answer;
    // One entry per opened dialog, in order, so the size also tells how often the row asked.
    QList<QColor> asked;

protected:
    QColor AskForColor(const QColor& start) override
    {
        asked << start;
        return answer;
    }
};

// The reverse of Integers(): the values follow each other without a count, four bytes each. The
// tests use it to write a drop's target row the way the view would.
QByteArray Bytes(const QList<qint32>& values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (qint32 value : values)
        stream << value;
    return bytes;
}
// Counts the selections made on a table and its scrolls.
class CountingSelectionModel : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    int selects = 0;

    // Overriding this overload hides the base class's other one, so the using declaration above
    // brings that back. The base class turns a selection of a single index into a call of this
    // overload, so that is counted too.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        ++selects;
        QItemSelectionModel::select(selection, command);
    }
};

class CountingTable : public VenueElementTableView
{
public:
    using VenueElementTableView::VenueElementTableView;
    // Counts calls from the base class as well as from the code under test. A test sets it to zero
    // right before the action it measures.
    int scrolls = 0;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        ++scrolls;
        VenueElementTableView::scrollTo(index, hint);
    }
};
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table for the slot of the same name without the ending, which then runs once per row,
// with init() and cleanup() around each run.
class TestVenueElementTable : public QObject
{
    Q_OBJECT

private:
    // Declared first, so it is constructed before the fixture and the undo stack and destroyed
    // after them.
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    // One stack serves the whole run and is handed to each model, view and editor row. Its count
    // shows whether an edit made a step, which only works because init() empties it.
    QUndoStack m_stack;

    // Points into the current fixture, so the pointer ends with it. A test that replaces the
    // fixture has to do so before it builds a model or view.
    ApplicationExtended_Interface* Application() { return &m_fixture->project.application; }
    // The same object as Application(), under its concrete type, so that a test can queue answers
    // to message boxes and read what was told.
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }
    // Looks the name up again on each call. After a test renames an element, the old name no
    // longer finds it.
    RoomObject* Element(const char* name) { return m_fixture->Venue()->FindRoomObjectByName(QLatin1String(name)); }

    // The model over Arena's three planes, rows in venue order.
    std::unique_ptr<VenueElementTableModel> Model()
    {
        auto model = std::make_unique<VenueElementTableModel>(Application(), m_stack, nullptr);
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        // Objects and rows are given separately: this call hands over the elements, while a row
        // names its element by unique id only.
        model->SetRoomObjects(elements);
        // Row i is inserted when i rows exist, so each one is appended and the order of the venue
        // is kept.
        for (int i = 0; i < elements.size(); ++i)
            model->InsertRow(i, elements.at(i)->GetUniqueId());
        return model;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy and QVariant can only store signal arguments whose types the meta-type system
        // knows. These are the pointer, list and column types that the table's signals carry.
        qRegisterMetaType<RoomObject*>();
        qRegisterMetaType<QList<RoomObject*>>();
        qRegisterMetaType<TrevaloTables::VenueElementColumn>();
    }

    // Runs before each test and before each data row. The tests rely on the order of the planes
    // added here: Floor is row 0 and Tribune is row 1.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        m_stack.clear();
        m_fixture->AddArenaPlanes();
    }

    // Runs after the test function has returned, so a model or view that is local to a test is
    // destroyed before the application it points to.
    void cleanup() { m_fixture.reset(); }

    // The model.

    void theModelPassesTheModelTester()
    {
        auto model = std::make_unique<VenueElementTableModel>(Application(), m_stack, nullptr);
        // The tester is attached while the model is still empty, so it follows all the inserts,
        // removals and the reset below. A broken rule of the item model interface is reported as a
        // test failure.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        model->SetRoomObjects(elements);
        QList<quint64> ids;
        for (const RoomObject* element : elements)
            ids << element->GetUniqueId();
        // Three ids are passed for two rows: the first two are used, and the third gets its own
        // row with the next call.
        QVERIFY(model->InsertRows(0, 2, ids));
        QVERIFY(model->InsertRow(2, ids.at(2)));
        // With three rows, row 5 lies beyond the end, and an insert of zero rows has nothing to
        // do. Both are refused and must leave the row count at 3.
        QVERIFY(!model->InsertRow(5, 1));
        QVERIFY(!model->InsertRows(0, 0, ids));
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->GetRowOfUniqueId(ids.at(1)), 1);
        QCOMPARE(model->GetRowOfUniqueId(12345678), -1);
        // The element list shrinks first and the row follows, so for a moment there are three rows
        // for two elements. After the removal only rows 0 and 1 are left, which is why removing
        // row 2 fails.
        model->SetRoomObjects({elements.at(0), elements.at(2)});
        QVERIFY(model->removeRow(1));
        QVERIFY(!model->removeRow(2));
        model->Reset();
        QCOMPARE(model->rowCount(), 0);
    }

    void cellsShowTheElements()
    {
        auto model = Model();
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(model->data(model->index(1, VenueElementName), Qt::DisplayRole).toString(), QStringLiteral("Tribune"));
        QCOMPARE(model->data(model->index(1, VenueElementType), Qt::EditRole).toInt(), int(kelvon::Venue::Listening));
        // The type cell has a value to edit but no text to draw, since the view lays a combo box
        // over it.
        QVERIFY(!model->data(model->index(1, VenueElementType), Qt::DisplayRole).isValid());
        QCOMPARE(model->data(model->index(0, VenueElementColor), Qt::ForegroundRole).value<QColor>(),
            Element("Floor")->GetColor());
        QCOMPARE(model->data(model->index(0, VenueElementShow), Qt::EditRole).toBool(), true);
        QVERIFY(!model->data(model->index(0, VenueElementShape), Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(model->data(model->index(0, VenueElementShape), Qt::TextAlignmentRole).toInt(),
            int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Transp."));
        // An element without a name must still be recognisable in the table, so its cell shows two
        // dashes instead of nothing.
        Element("Tribune")->SetName(QString());
        QCOMPARE(model->data(model->index(1, VenueElementName), Qt::DisplayRole).toString(), QStringLiteral("--"));

        // Without rows there is no cell 0, 0. data() has to answer with an invalid value and not
        // look for an element.
        VenueElementTableModel empty(Application(), m_stack, nullptr);
        QVERIFY(!empty.data(empty.index(0, 0), Qt::TextAlignmentRole).isValid());
    }

    // A name from a venue file that would read backwards shows what it
    // holds in its row; the editor takes it as it is.
    void nameShowsItsHiddenCharacters()
    {
        auto model = Model();
        // U+202E turns the text after it right to left until U+202C ends it. Drawn as it is,
        // "evil" would read "live", so the display text spells both characters out.
        const QString name = QStringLiteral("Hall \u202Eevil\u202C 1");
        Element("Tribune")->SetName(name);
        QCOMPARE(model->data(model->index(1, VenueElementName), Qt::DisplayRole).toString(),
            QStringLiteral("Hall <U+202E>evil<U+202C> 1"));
        // If the edit role held the spelled-out text too, closing the editor without a change
        // would rename the element to it.
        QCOMPARE(model->data(model->index(1, VenueElementName), Qt::EditRole).toString(), name);
    }

    void flagsFollowTheLock()
    {
        auto model = Model();
        QVERIFY(model->flags(model->index(0, VenueElementType)) & Qt::ItemIsEditable);
        // The lock closes the type cell but leaves the name editable. The shape cell takes no
        // edits, yet it must still start a drag, also for a locked element.
        Element("Floor")->SetLocked(true);
        QVERIFY(!(model->flags(model->index(0, VenueElementType)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, VenueElementName)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(0, VenueElementShape)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, VenueElementShape)) & Qt::ItemIsDragEnabled);
    }

    // Edits that cannot apply or change nothing make no step; a name the
    // element cannot take is told (told: a part of the text; empty for no
    // box), and the cell is set again from the element.
    void editsThatChangeNothingPushNothing_data()
    {
        // The column numbers are those of the table: 0 is the name, 2 the type, 3 the colour, 4
        // shown, 5 locked and 6 transparent. All values are written to row 0, Floor.
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("told");
        QTest::newRow("blanks only") << 0 << QVariant(QStringLiteral("   ")) << "A name cannot be empty.";
        // The blanks around the name are trimmed before the comparison, so this is Floor's present
        // name: no step and no message.
        QTest::newRow("its own name") << 0 << QVariant(QStringLiteral(" Floor ")) << QString();
        QTest::newRow("another element's name") << 0 << QVariant(QStringLiteral("Tribune"))
                                                << "The name \"Tribune\" is already in use by another venue element.";
        // The limit is 64 characters, and the message gives the real length so that the user can
        // tell how far off the name is.
        QTest::newRow("100 000 characters")
            << 0 << QVariant(QString(100000, QLatin1Char('n'))) << "at most 64 characters; this one has 100000.";
        // Positions count from 1: F is 1, l is 2 and the control character 3. The escape ends
        // after 01 because the next letter, o, is no hexadecimal digit.
        QTest::newRow("SOH") << 0 << QVariant(QStringLiteral("Fl\x01oor")) << "(U+0001 at position 3)";
        // Here the five letters come first, so the character is reported at 6. It stands at the
        // end of the name and must not be trimmed away like a blank.
        QTest::newRow("BEL") << 0 << QVariant(QStringLiteral("Floor\a")) << "(U+0007 at position 6)";
        QTest::newRow("ESC") << 0 << QVariant(QStringLiteral("\x1b[2JFloor")) << "(U+001b at position 1)";
        // From here on nothing is told: the value either cannot be set or is what Floor has
        // already. The last three rows depend on a new Floor being shown, unlocked and
        // transparent; with other defaults in the fixture they would become real edits.
        QTest::newRow("type 0") << 2 << QVariant(0) << QString();
        QTest::newRow("an invalid colour") << 3 << QVariant(QColor()) << QString();
        QTest::newRow("shown as it is") << 4 << QVariant(true) << QString();
        QTest::newRow("unlocked as it is") << 5 << QVariant(false) << QString();
        QTest::newRow("transparent as it is") << 6 << QVariant(true) << QString();
    }

    void editsThatChangeNothingPushNothing()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, told);
        auto model = Model();
        QSignalSpy refresh(model.get(), &VenueElementTableModel::EditorUpdateNecessary);
        // setData() answers true for refused and unchanged values as well, so its result does not
        // tell whether the element was edited. The step count does.
        QVERIFY(model->setData(model->index(0, column), value));
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(Element("Floor")->GetName(), QStringLiteral("Floor"));
        if (told.isEmpty())
        {
            QCOMPARE(Fake().m_messageBoxes, QStringList());
            return;
        }
        // A name that is refused gives exactly one message box, not one per check it fails.
        QCOMPARE(Fake().m_messageBoxes.size(), 1);
        QVERIFY2(Fake().m_messageBoxes.first().contains(told), qPrintable(Fake().m_messageBoxes.first()));
        // The refusal also sends one refresh signal. Its second argument is the column, which
        // tells the receiver which cell to set back to the element's value.
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.first().at(1).toInt(), int(VenueElementName));
        QCOMPARE(model->data(model->index(0, VenueElementName), Qt::EditRole).toString(), QStringLiteral("Floor"));
    }

    void theSameTypeRefreshesTheEditor()
    {
        auto model = Model();
        QSignalSpy refresh(model.get(), &VenueElementTableModel::EditorUpdateNecessary);
        // Tribune is of this type already, so no step is made. The signal goes out all the same,
        // with the element and the column, so that the cell's editor can take its value from the
        // element again.
        QVERIFY(model->setData(model->index(1, VenueElementType), int(kelvon::Venue::Listening)));
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.first().at(0).value<RoomObject*>(), Element("Tribune"));
        QCOMPARE(refresh.first().at(1).toInt(), int(VenueElementType));
        QCOMPARE(m_stack.count(), 0);
    }

    void dragPayloadAndRefusedDrops()
    {
        auto model = Model();
        QModelIndexList indexes;
        // Whole rows are dragged, so each row comes with seven indexes, fourteen in all. The data
        // must hold each row once and keep the order of the selection: 2 before 0.
        for (int row : {2, 0})
            for (int column = 0; column < 7; ++column)
                indexes << model->index(row, column);
        // mimeData() gives a new object that belongs to the caller, hence the owning pointer.
        std::unique_ptr<QMimeData> data(model->mimeData(indexes));
        QCOMPARE(Integers(data->data(QStringLiteral("application/x-roomObjectIndexFrom"))), (QList<qint32>{2, 0}));
        QCOMPARE(model->mimeTypes(),
            (QStringList{QStringLiteral("application/x-roomObjectIndexFrom"),
                QStringLiteral("application/x-roomObjectIndexTo")}));
        // The drag data has no target row at this point. Whether a drop is possible is decided by
        // the rows it comes from; the target is added later.
        QVERIFY(model->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
        QVERIFY(!model->canDropMimeData(nullptr, Qt::MoveAction, 0, 0, {}));

        // The model takes the target from this entry and not from the row and column arguments,
        // which are therefore -1 in all drops here. A target of -1 means no valid place.
        data->setData(QStringLiteral("application/x-roomObjectIndexTo"), Bytes({-1}));
        QVERIFY(!model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        // The rows are 0 to 2, so a move to row 3 would leave the table. It is refused before a
        // step is made.
        data->setData(QStringLiteral("application/x-roomObjectIndexTo"), Bytes({3}));
        QVERIFY(!model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        QCOMPARE(m_stack.count(), 0);

        // A row dropped onto itself moves nothing and makes no step.
        std::unique_ptr<QMimeData> one(model->mimeData({model->index(1, 0)}));
        one->setData(QStringLiteral("application/x-roomObjectIndexTo"), Bytes({1}));
        QVERIFY(model->dropMimeData(one.get(), Qt::MoveAction, -1, -1, {}));
        QCOMPARE(m_stack.count(), 0);
        // An ignored action counts as handled: the answer is true.
        QVERIFY(model->dropMimeData(one.get(), Qt::IgnoreAction, -1, -1, {}));
    }

    // Rows of 30 pixels; the cursor's y inside row h's rectangle.
    void dropTargets_data()
    {
        // s is the dragged row and h the row under the cursor, both counted from 0 in a table of
        // six rows. Row h covers y from 30 * h to 30 * h + 29. target is where the row ends up, -1
        // for no drop, and edge is the side of row h where the indicator is drawn.
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("edge");
        const int top = DropIndicatorTop, bottom = DropIndicatorBottom, none = DropIndicatorNone;
        QTest::newRow("onto its own row") << true << 2 << 2 << 75 << -1 << none;
        // y 65 is in the upper half of row 2 (60 to 89). Landing before row 2 would be the dragged
        // row's own place, so for a direct neighbour the two rows change places instead: target 2,
        // with the indicator at the bottom.
        QTest::newRow("onto the row below swaps") << true << 1 << 2 << 65 << 2 << bottom;
        QTest::newRow("onto the row above") << true << 2 << 1 << 35 << 1 << top;
        // y 121 is in the upper half of row 4 (120 to 149), so the row lands before it. Taking row
        // 1 out moves the rows after it up by one, and the place before row 4 becomes 3.
        QTest::newRow("upper half of a row further down") << true << 1 << 4 << 121 << 3 << top;
        // The lower half means after row 4. That would be 5, and less the row taken out it is 4.
        QTest::newRow("lower half of a row further down") << true << 1 << 4 << 148 << 4 << bottom;
        // y 58 is in the lower half of row 1 (30 to 59), so the place is after it. Row 4 is taken
        // out further down, which shifts nothing above it, and the target stays 2.
        QTest::newRow("lower half of a row further up") << true << 4 << 1 << 58 << 2 << bottom;
        QTest::newRow("below the last row") << true << 1 << 5 << -1 << 5 << bottom;
        // A copy takes no row out. The end of the table is therefore 6 here, while a move in the
        // same place ends at 5, the last of six rows.
        QTest::newRow("a copy below the last row goes to the end") << false << 1 << 5 << -1 << 6 << bottom;
        // A move onto its own row does nothing, but a copy may land right beside its source: here
        // before row 2.
        QTest::newRow("a copy onto its own upper half") << false << 2 << 2 << 62 << 2 << top;
        QTest::newRow("a copy onto the lower half of a row below") << false << 1 << 3 << 118 << 4 << bottom;
    }

    void dropTargets()
    {
        QFETCH(bool, move);
        QFETCH(int, s);
        QFETCH(int, h);
        QFETCH(int, y);
        QFETCH(int, target);
        QFETCH(int, edge);
        // y -1 stands for a cursor over no row: its rectangle is empty.
        const QRect rect = y < 0 ? QRect() : QRect(0, 30 * h, 600, 30);
        // Six rows of 30 pixels end at y 179, so y 200 lies below all of them. The last argument
        // is the number of rows.
        const auto drop = VenueElementTableView::ComputeDropTarget(move, s, h, rect, QPoint(10, y < 0 ? 200 : y), 6);
        QCOMPARE(drop.target, target);
        QCOMPARE(int(drop.edge), edge);
    }

    // The view.

    void theViewListsElementsWithTheirEditors()
    {
        // The view is not shown in this test. The rows and their editors must exist as soon as the
        // venue is set.
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        QCOMPARE(view.GetRoomObjects().size(), 3);
        QCOMPARE(view.model()->rowCount(), 3);
        QCOMPARE(view.columnWidth(0), 140);
        // Each row has one combo box, the one for its type, so the number of combo boxes found is
        // the number of rows with editors.
        const QList<ComboBox*> types = view.findChildren<ComboBox*>();
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.first()->count(), 3);
        QCOMPARE(types.first()->currentText(), QStringLiteral("Listening"));
        // The type called HouseKeeping in the code reads "Structure" in the table. The change is
        // made on the element itself, so the text follows only if the view listens to the element.
        Element("Floor")->SetPlaneType(kelvon::Venue::HouseKeeping);
        QCOMPARE(types.first()->currentText(), QStringLiteral("Structure"));
    }

    // A long venue: editors only in the rows near the view, those out of
    // sight after the rows in sight, and a row that comes into view shows
    // its own element's values.
    void onlyTheRowsNearTheViewHaveEditors()
    {
        for (int i = 0; i < 400; ++i)
            m_fixture->AddCuboid(QStringLiteral("box %1").arg(i), 1, 1, 1, Point());
        // The last box gets a type of its own. If its row came into view with the values of
        // another row, the text of its combo box would give that away.
        Element("box 399")->SetPlaneType(kelvon::Venue::HouseKeeping);
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.resize(700, 300);
        view.show();
        // Which rows are in sight depends on the size of the viewport, so the window must really
        // be on screen before the venue is set.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.SetVenueManager(m_fixture->Venue());
        const int rows = view.model()->rowCount();
        QCOMPARE(rows, 403);
        // Checks the same rules at the top and at the bottom of the table. A QVERIFY that fails in
        // here leaves only the lambda, but the failure is recorded and the test still fails.
        const auto check = [&view, rows]() {
            // Editors that are no longer used are deleted by a posted event. Without delivering
            // it, findChildren() would count them along with the current ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QList<int> open = view.GetRowsWithEditors();
            const int first = view.rowAt(0);
            const int last = view.rowAt(view.viewport()->height() - 1);
            // rowAt() answers -1 where there is no row. Without this check, the loop below could
            // pass without looking at a single row.
            QVERIFY(first >= 0 && last >= first);
            QVERIFY(open.size() < 100);
            // One combo box per open row: no editors are left over in rows the view no longer
            // lists.
            QCOMPARE(view.findChildren<ComboBox*>().size(), open.size());
            for (int row = first; row <= last; ++row)
            {
                QVERIFY2(open.contains(row), qPrintable(QString::number(row)));
                for (int column :
                    {VenueElementType, VenueElementColor, VenueElementShow, VenueElementLock, VenueElementTransparency})
                    QVERIFY(view.indexWidget(view.model()->index(row, column)));
            }
            // The mirrored row must be closed. At the top, first is 0 and its mirror is row 402;
            // if the first row in sight is 390, the mirror is row 12.
            QVERIFY(!open.contains(rows - 1 - first) || !open.contains(first));
        };
        check();
        QVERIFY(view.GetRowsWithEditors().contains(0));
        QVERIFY(!view.GetRowsWithEditors().contains(rows - 1));
        view.scrollToBottom();
        // In the scroll's own turn the rows in sight only; a page of rows
        // above them in a later pass.
        const int firstInSight = view.rowAt(0);
        // Right after the scroll, with no events handled in between, no row above the first one in
        // sight may have editors. Building those at once would slow the scroll down.
        for (int row : view.GetRowsWithEditors())
            QVERIFY2(row >= firstInSight, qPrintable(QString::number(row)));
        // At the bottom, rows - firstInSight is the number of rows in sight. With 393 as the first
        // there are 10, so row 383 must get its editors. The check repeats while events are
        // handled, since that happens in a later pass.
        QTRY_VERIFY(view.GetRowsWithEditors().contains(firstInSight - (rows - firstInSight)));
        check();
        QVERIFY(view.GetRowsWithEditors().contains(rows - 1));
        QVERIFY(!view.GetRowsWithEditors().contains(0));
        const QModelIndex lastType = view.model()->index(rows - 1, VenueElementType);
        QCOMPARE(view.model()->index(rows - 1, VenueElementName).data().toString(), QStringLiteral("box 399"));
        auto* type = qobject_cast<ComboBox*>(view.indexWidget(lastType));
        QVERIFY(type);
        QCOMPARE(type->count(), 3);
        QCOMPARE(type->currentText(), QStringLiteral("Structure"));
        // Transparency cannot be set for "Structure", so its switch is off in the last row. The
        // row before shows that this goes by the element and not by the table.
        QVERIFY(!view.indexWidget(view.model()->index(rows - 1, VenueElementTransparency))->isEnabled());
        QVERIFY(view.indexWidget(view.model()->index(rows - 2, VenueElementTransparency))->isEnabled());
        // A change reaches the editor of a row in view.
        Element("box 399")->SetPlaneType(kelvon::Venue::Obstacle);
        QCOMPARE(type->currentText(), QStringLiteral("Obstacle"));
    }

    // A table built again (a reset of the application, a new venue) keeps
    // following its elements, once each.
    void theRowsFollowTheirElementsAfterARebuild()
    {
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.resize(700, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.SetVenueManager(m_fixture->Venue());
        // Building the table twice in a row must neither double the rows nor connect an element
        // twice; the count below would then be 6 instead of 3.
        view.RecreateTable();
        view.OnApplicationReset();
        QCOMPARE(view.model()->rowCount(), 3);
        // Removes the editors of the earlier builds, so that what follows is about the widgets of
        // the last build only.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* type = qobject_cast<ComboBox*>(view.indexWidget(view.model()->index(0, VenueElementType)));
        QVERIFY(type);
        QCOMPARE(type->currentText(), QStringLiteral("Listening"));
        Element("Floor")->SetPlaneType(kelvon::Venue::HouseKeeping);
        QCOMPARE(type->currentText(), QStringLiteral("Structure"));
        QVERIFY(!view.indexWidget(view.model()->index(0, VenueElementTransparency))->isEnabled());
        // Going back to a listening plane must switch transparency on again; an editor that only
        // ever disabled its switch would fail here.
        Element("Floor")->SetPlaneType(kelvon::Venue::Listening);
        QVERIFY(view.indexWidget(view.model()->index(0, VenueElementTransparency))->isEnabled());
        Element("Floor")->SetName(QStringLiteral("Stalls"));
        QCOMPARE(view.model()->index(0, VenueElementName).data().toString(), QStringLiteral("Stalls"));
    }

    // Clearing the venue empties the table in one step, not row by row.
    void clearingTheVenueEmptiesTheTableAtOnce()
    {
        for (int i = 0; i < 50; ++i)
            m_fixture->AddCuboid(QStringLiteral("box %1").arg(i), 1, 1, 1, Point());
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        QCOMPARE(view.model()->rowCount(), 53);
        // Both spies are made after the table is filled, so they record only what clearing the
        // venue causes.
        QSignalSpy removed(view.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(view.model(), &QAbstractItemModel::modelReset);
        m_fixture->Venue()->Clear();
        QCOMPARE(view.model()->rowCount(), 0);
        QVERIFY(view.GetRoomObjects().isEmpty());
        QVERIFY(view.GetRowsWithEditors().isEmpty());
        // No row may be removed singly. How many resets there are is left open, as long as there
        // is at least one.
        QCOMPARE(removed.count(), 0);
        QVERIFY(!reset.isEmpty());
        // The editors of the 53 rows are deleted later; only after this must no combo box be left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view.findChildren<ComboBox*>().isEmpty());
        // The table goes on with the venue's next elements.
        m_fixture->AddCuboid(QStringLiteral("next"), 1, 1, 1, Point());
        QCOMPARE(view.model()->rowCount(), 1);
        QVERIFY(view.indexWidget(view.model()->index(0, VenueElementType)));
    }

    void theSpatialModeOffersMoreTypesToQuadrangularPlanes()
    {
        // A cuboid is added as the one element that is not a quadrangular plane.
        m_fixture->AddCuboid(QStringLiteral("box"), 2, 2, 2, Point());
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        // Switching the mode on while the table is filled makes the view build its editors again.
        m_fixture->project.project.GetProjectServiceProvider()->GetProjectSettings()->EnablePanorion(true);
        // The editors of the rows before are deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<ComboBox*> types = view.findChildren<ComboBox*>();
        QList<int> counts;
        for (const ComboBox* box : types)
            counts << box->count();
        // The order in which findChildren() returns the boxes is not that of the rows, so the
        // counts are sorted. The cuboid keeps 3 types, and the three planes offer 5 each.
        std::sort(counts.begin(), counts.end());
        QCOMPARE(counts, (QList<int>{3, 5, 5, 5}));
    }

    void selectingManyRowsIsOneSelectionAndOneScroll_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("ranges");
        // Rows 0 to 402 are adjacent and form a single range.
        QTest::newRow("every element") << 1 << 1;
        // Every other one of 403 rows gives 0, 2, up to 402, which are 202 rows. No two of them
        // touch, so each is a range of its own.
        QTest::newRow("every other element") << 2 << 202;
    }

    // A large venue's Select all: the rows are selected in one call of runs
    // of adjacent rows and the table scrolls once, to the last element.
    void selectingManyRowsIsOneSelectionAndOneScroll()
    {
        QFETCH(int, step);
        QFETCH(int, ranges);
        // With the three planes from init() this makes 403 elements. Each plane is half a unit
        // deep and starts one unit after the one before, so they do not overlap.
        for (int i = 0; i < 400; ++i)
            m_fixture->AddPlane(QStringLiteral("Plane %1").arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
        CountingTable view(Application(), m_stack, nullptr);
        view.resize(600, 300);
        view.SetVenueManager(m_fixture->Venue());
        // Replaces the view's own selection model, so it has to be built on the view's model and
        // set after the table is filled. The view is its parent and deletes it.
        auto* counting = new CountingSelectionModel(view.model(), &view);
        view.setSelectionModel(counting);
        const QList<RoomObject*> all = view.GetRoomObjects();
        QCOMPARE(all.size(), 403);
        QList<RoomObject*> chosen;
        QSet<int> expectedRows;
        for (int i = 0; i < all.size(); i += step)
        {
            chosen << all.at(i);
            expectedRows.insert(i);
        }
        // Filling the table may have scrolled it already; only the scrolls of the next call count.
        view.scrolls = 0;
        view.SelectRowsOfRoomObjects(chosen);

        QCOMPARE(counting->selects, 1);
        QCOMPARE(view.scrolls, 1);
        QSet<int> rows;
        for (const QModelIndex& index : counting->selectedRows())
            rows.insert(index.row());
        QCOMPARE(rows, expectedRows);
        QCOMPARE(counting->selection().size(), ranges);
        // The current row is the first chosen one, although the table scrolls to the last.
        QCOMPARE(counting->currentIndex().row(), 0);
        QCOMPARE(view.GetSelectedRoomObjectsIds().size(), chosen.size());
        // The last chosen element's row is in view.
        const QRect last = view.visualRect(view.model()->index(chosen.size() * step - step, 0));
        // Both data rows end at row 402: 403 * 1 - 1 and 202 * 2 - 2.
        QVERIFY(view.viewport()->rect().intersects(last));
    }

    void aMemberSelectsItsGroup()
    {
        m_fixture->Group({Element("Tribune"), Element("Balcony left")});
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        QSignalSpy reported(&view, &VenueElementTableView::MultiSelection);
        // Only Tribune is selected by hand; the view adds the row of the other member.
        view.selectRow(1);
        QCOMPARE(view.selectionModel()->selectedRows().size(), 2);
        QVERIFY(!reported.isEmpty());
        // Extending the selection can report more than once, so the last report counts. It holds
        // the group as one object instead of its two members.
        const auto last = reported.last().at(0).value<QList<RoomObject*>>();
        QCOMPARE(last.size(), 1);
        QCOMPARE(last.first()->GetObjectType(), kelvon::Venue::Group);
    }

    // The window's actions hold Ctrl+D and the like; the table takes its
    // keys first.
    void theTableTakesItsKeysFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true;
        // A key the table has no use for must stay free for the window's own action.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << false;
    }

    void theTableTakesItsKeysFirst()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        VenueElementTableView view(Application(), m_stack, nullptr);
        // Qt sends this event before it looks for a matching shortcut. If the widget accepts it,
        // the key arrives as a normal key press and the window's action does not run.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        // A new event counts as accepted. Without this call, a key the table does not touch would
        // look as if it had been taken.
        override.ignore();
        QApplication::sendEvent(&view, &override);
        QCOMPARE(override.isAccepted(), taken);
    }

    // A click on the name of the current row opens its editor, so that
    // the keys typed next rename it; the click that makes a row current
    // only selects it.
    void aClickOnTheCurrentNameEditsIt()
    {
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.resize(600, 300);
        view.SetVenueManager(m_fixture->Venue());
        view.show();
        view.activateWindow();
        // Only the active window has a focus widget, and the test finds the name editor through
        // the focus.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        const QModelIndex tribune = view.model()->index(1, TrevaloTables::VenueElementName);
        const QPoint name = view.visualRect(tribune).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, name);
        QTRY_COMPARE(view.currentIndex(), tribune);
        // Gives the line edit that has the focus, but only if it lies inside the view; otherwise
        // null, which means no name is being edited.
        const auto nameEditor = [&view] {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && view.isAncestorOf(editor) ? editor : nullptr;
        };
        QVERIFY(!nameEditor());
        // Past a double-click's interval: a second click, not a double one.
        QTest::mouseClick(
            view.viewport(), Qt::LeftButton, Qt::NoModifier, name, QApplication::doubleClickInterval() + 50);
        QTRY_VERIFY(nameEditor());
        QLineEdit* editor = nameEditor();
        // The typed text must replace the old name and not be added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Stage"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Stage")));
        // The two clicks made no step of their own; the rename is the only one.
        QCOMPARE(m_stack.count(), 1);
    }

    void deleteAsksFirst()
    {
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        view.selectRow(0);
        // The answer is queued before the key is sent, because the box opens while the key press
        // is handled.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonNo;
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(Fake().m_messageBoxTitles, QStringList{QStringLiteral("Delete plane")});
        QCOMPARE(Fake().m_messageBoxes,
            QStringList{QStringLiteral("Are you sure you want to delete \"Floor\" including all its settings?")});
        QCOMPARE(m_stack.count(), 0);
        QVERIFY(Element("Floor"));

        // Without a venue there is nothing selected, so Delete must not even ask. The number of
        // boxes stays at the one from before.
        VenueElementTableView empty(Application(), m_stack, nullptr);
        QTest::keyClick(&empty, Qt::Key_Delete);
        QCOMPARE(Fake().m_messageBoxTitles.size(), 1);
    }

    // The common editor row.

    void theRowIsEnabledForTwoOrMore_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one element") << QStringList{"Floor"} << false;
        // A group is one selected object, but its members are counted, so it is enough to enable
        // the row.
        QTest::newRow("a group of two") << QStringList{"group"} << true;
        QTest::newRow("two elements") << QStringList{"Floor", "Tribune"} << true;
    }

    void theRowIsEnabledForTwoOrMore()
    {
        QFETCH(QStringList, selection);
        QFETCH(bool, enabled);
        // The group is made for all data rows and gets a name, so that the selection can be looked
        // up by name below.
        m_fixture->Group({Element("Tribune"), Element("Balcony left")})->SetName(QStringLiteral("group"));
        QList<RoomObject*> elements;
        for (const QString& name : selection)
            elements << m_fixture->Venue()->FindRoomObjectByName(name);
        VenueElementsCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects(elements);
        QCOMPARE(row.isEnabled(), enabled);
        // Dimmed without a graphics effect, whose paint would lay out the
        // whole window first.
        QCOMPARE(row.findChild<PushButtonTrevalo*>(QStringLiteral("btnSetColor"))->IsDimmed(), !enabled);
        for (const char* name : {"btnSetEnabled", "btnSetLock", "btnSetTransparency"})
            QCOMPARE(row.findChild<TriStateButton*>(QLatin1String(name))->IsDimmed(), !enabled);
        for (const QWidget* widget : row.findChildren<QWidget*>())
            QVERIFY2(!widget->graphicsEffect(), qPrintable(widget->objectName()));
    }

    void theRowShowsSharedStates()
    {
        VenueElementsCommonEditor row(Application(), m_stack, nullptr);
        // The order matters: where the types differ, the row shows that of the last element, here
        // Tribune.
        row.SetRoomObjects({Element("Floor"), Element("Tribune")});
        auto* lock = row.findChild<TriStateButton*>(QStringLiteral("btnSetLock"));
        auto* type = row.findChild<ComboBox*>(QStringLiteral("cmbType"));
        QCOMPARE(lock->GetState(), Qt::Unchecked);
        QCOMPARE(type->GetStateFlags(), Trevalo::StateFlags(Trevalo::NoStateFlag));
        // The element changes after it was given to the row, so the row has to listen to its
        // elements. One locked and one unlocked element give the partly checked state.
        Element("Floor")->SetLocked(true);
        QCOMPARE(lock->GetState(), Qt::PartiallyChecked);
        Element("Floor")->SetPlaneType(kelvon::Venue::Obstacle);
        QCOMPARE(type->GetStateFlags(), Trevalo::StateFlags(Trevalo::DifferentValues));
        QCOMPARE(type->currentText(), QStringLiteral("Listening")); // the last element's type
        Element("Tribune")->SetColor(Qt::blue);
        QCOMPARE(row.findChild<PushButtonTrevalo*>(QStringLiteral("btnSetColor"))->GetStateFlags(),
            Trevalo::StateFlags(Trevalo::DifferentValues));
    }

    void positioningIsOfferedForQuadrangularPlanesWithTheSpatialMode()
    {
        m_fixture->project.project.GetProjectServiceProvider()->GetProjectSettings()->EnablePanorion(true);
        VenueElementsCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects({Element("Floor"), Element("Tribune")});
        auto* type = row.findChild<ComboBox*>(QStringLiteral("cmbType"));
        // The row offers the three usual types and "Positioning" as the fourth, at index 3.
        QCOMPARE(type->count(), 4);
        QCOMPARE(type->itemText(3), QStringLiteral("Positioning"));
        // One element that is not a quadrangular plane takes the extra type away for the whole
        // selection.
        m_fixture->AddCuboid(QStringLiteral("box"), 2, 2, 2, Point());
        row.SetRoomObjects({Element("Floor"), Element("box")});
        QCOMPARE(type->count(), 3);
    }

    // The dialog starts from the shared colour (red where the elements
    // differ); a cancelled dialog or the colour all have makes no step.
    void theColourGoesThroughTheDialog()
    {
        Element("Floor")->SetColor(Qt::green);
        Element("Tribune")->SetColor(Qt::green);
        AnsweredCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects({Element("Floor"), Element("Tribune")});
        // No answer is set yet, so this dialog is cancelled. The second one returns the green that
        // both elements have, and the third is cancelled after the colours differ. That gives
        // three start colours and no step.
        row.on_btnSetColor_clicked();
        row.answer = QColor(Qt::green);
        row.on_btnSetColor_clicked();
        Element("Tribune")->SetColor(Qt::blue);
        row.answer = QColor();
        row.on_btnSetColor_clicked();
        QCOMPARE(row.asked, (QList<QColor>{QColor(Qt::green), QColor(Qt::green), QColor(Qt::red)}));
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(Element("Floor")->GetColor(), QColor(Qt::green));
    }

    // Setting a switch to the state all elements have, or transparency
    // on "Structure" only, makes no step.
    void switchesThatChangeNothingPushNothing()
    {
        Element("Floor")->SetPlaneType(kelvon::Venue::HouseKeeping);
        Element("Tribune")->SetPlaneType(kelvon::Venue::HouseKeeping);
        const bool transparent = Element("Floor")->GetTransparent();
        VenueElementsCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects({Element("Floor"), Element("Tribune")});
        // Asks for the opposite of the present value. If no step is made, the reason is the type
        // of the elements and not that the value was the same.
        row.on_btnSetTransparency_StateChanged(transparent ? Qt::Unchecked : Qt::Checked);
        // Both elements are shown and unlocked from the start, so these two calls ask for what is
        // there already.
        row.on_btnSetEnabled_StateChanged(Qt::Checked);
        row.on_btnSetLock_StateChanged(Qt::Unchecked);
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(Element("Floor")->GetTransparent(), transparent);
    }

    // Each edit of a cell is one step that undo takes back completely.
    void editsPushOneStep_data()
    {
        // The values are real changes to Floor: the switches in columns 4 to 6 get the opposite of
        // what it starts with.
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // The step's text carries the trimmed name, and only the blanks around it are dropped.
        QTest::newRow("name, trimmed") << 0 << QVariant(QStringLiteral("  Stage ")) << "Rename Floor to Stage";
        QTest::newRow("type") << 2 << QVariant(int(kelvon::Venue::Obstacle)) << "Change PlaneType of Floor";
        QTest::newRow("colour") << 3 << QVariant(QColor(Qt::blue)) << "Change color of Floor";
        QTest::newRow("hidden") << 4 << QVariant(false) << "Hide Floor";
        QTest::newRow("locked") << 5 << QVariant(true) << "Lock Floor";
        QTest::newRow("opaque") << 6 << QVariant(false) << "Set transparency of Floor";
    }

    void editsPushOneStep()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        auto model = Model();
        // The state of the venue has to be taken before the edit, since undo is compared with it.
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        QVERIFY(model->setData(model->index(0, column), value));
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {text});
    }

    // B and C dragged onto row 4 of A to F land before F, in one step.
    void aMoveDropReordersInOneStep()
    {
        // The order of the rows is easier to follow with six planes of its own than with Arena's.
        // The old fixture is released first; a plain assignment would build the new one while the
        // old one still exists.
        m_fixture.reset();
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        const QStringList names{"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < names.size(); ++i)
            m_fixture->AddPlane(names.at(i), {Point(i, 1, 0), Point(i + 1, 1, 0), Point(i + 1, 0, 0), Point(i, 0, 0)});
        auto model = Model();
        // Reads the order from the venue, which the step changes, and not from the model, whose
        // rows Model() filled once.
        const auto rows = [this] {
            QStringList shown;
            for (const RoomObject* element : m_fixture->Venue()->GetRoomObjects(false, false))
                shown << element->GetName();
            return shown;
        };
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(1, 0), model->index(2, 0)}));
        // Row 4 is E. Moving B there gives A C D E B F, then moving C gives A D E B C F: both rows
        // stay together and in order, and the last one ends at row 4.
        data->setData(QStringLiteral("application/x-roomObjectIndexTo"), Bytes({4}));
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        QCOMPARE(rows(), (QStringList{"A", "D", "E", "B", "C", "F"}));
        // The text counts from 1: C goes from place 3 to place 5. There is one text in the list
        // because both moves belong to one step.
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {QStringLiteral("Move object at 3 to 5")});
        // The check leaves the step applied, so a single undo must bring the original order back.
        m_stack.undo();
        QCOMPARE(rows(), names);
    }

    // A copy drop makes the copies at the target in one step.
    void aCopyDropClonesInOneStep()
    {
        auto model = Model();
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(0, 0)}));
        data->setData(QStringLiteral("application/x-roomObjectIndexTo"), Bytes({1}));
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        QVERIFY(model->dropMimeData(data.get(), Qt::CopyAction, -1, -1, {}));
        // The source stays where it is, so three elements become four.
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 4);
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {QStringLiteral("Duplicating")});
    }

    void theKeysPushOneStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "Delete Floor";
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << "Duplicating";
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << "Mirroring";
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Mirroring";
    }

    void theKeysPushOneStep()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        VenueElementTableView view(Application(), m_stack, nullptr);
        view.SetVenueManager(m_fixture->Venue());
        view.selectRow(0);
        // Delete asks before it acts, and the answer must be ready when the key arrives.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {text});
    }

    // The row's type goes to all elements in one step; a locked one keeps
    // its type.
    void theRowsTypeChangeIsOneStepSkippingLocked()
    {
        // Only the second of three elements is locked, so the change has to go past it and still
        // reach the third.
        Element("Tribune")->SetLocked(true);
        VenueElementsCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects({Element("Floor"), Element("Tribune"), Element("Balcony left")});
        auto* type = row.findChild<ComboBox*>(QStringLiteral("cmbType"));
        // The position of a type in the list can change with what is offered, so it is looked up
        // by its value. The slot takes the index and not the type.
        const int obstacle = type->findData(int(kelvon::Venue::Obstacle));
        QVERIFY(obstacle >= 0);
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        row.on_cmbType_activated(obstacle);
        QCOMPARE(Element("Floor")->GetPlaneType(), kelvon::Venue::Obstacle);
        QCOMPARE(Element("Balcony left")->GetPlaneType(), kelvon::Venue::Obstacle);
        QCOMPARE(Element("Tribune")->GetPlaneType(), kelvon::Venue::Listening);
        // The step is named after the first element, and the dots stand for the others.
        TestSupport::CheckUndoRedo(
            m_stack, *m_fixture->Venue(), before, {QStringLiteral("Change PlaneType of Floor...")});
    }

    // Colour and switches: one step for all; transparency leaves
    // "Structure" as it is.
    void theRowsEditsAreOneStep()
    {
        Element("Balcony left")->SetPlaneType(kelvon::Venue::HouseKeeping);
        // Kept for comparison, so that the test holds whatever the value is for this type.
        const bool balconyTransparent = Element("Balcony left")->GetTransparent();
        AnsweredCommonEditor row(Application(), m_stack, nullptr);
        row.SetRoomObjects({Element("Floor"), Element("Tribune"), Element("Balcony left")});
        QString before = TestSupport::VenueState(*m_fixture->Venue());
        // Arena's planes are transparent: all but "Structure" turn opaque.
        row.on_btnSetTransparency_StateChanged(Qt::Unchecked);
        QVERIFY(!Element("Floor")->GetTransparent());
        QVERIFY(!Element("Tribune")->GetTransparent());
        QCOMPARE(Element("Balcony left")->GetTransparent(), balconyTransparent);
        TestSupport::CheckUndoRedo(
            m_stack, *m_fixture->Venue(), before, {QStringLiteral("Set transparency of Floor...")});
        // Each edit is checked as the only step on the stack, so the stack is emptied and the
        // state taken again. The venue keeps the edits made so far.
        m_stack.clear();
        before = TestSupport::VenueState(*m_fixture->Venue());
        row.answer = QColor(Qt::magenta);
        row.on_btnSetColor_clicked();
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {QStringLiteral("Change color of Floor...")});
        m_stack.clear();
        before = TestSupport::VenueState(*m_fixture->Venue());
        row.on_btnSetLock_StateChanged(Qt::Checked);
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {QStringLiteral("Lock Floor...")});
    }
};

// Provides main() and runs the slots of the class. The generated code is included below it because
// a class with Q_OBJECT in a source file has no header from which it could be built separately.
QTEST_MAIN(TestVenueElementTable)
#include "tst_venueelementtable.moc"
