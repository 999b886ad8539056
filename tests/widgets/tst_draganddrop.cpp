/*
 * Tests a drag-and-drop list by calling its handlers directly, so no real system drag runs. The
 * scripted item ends a drag at once with a preset action, and the scripted container decides
 * whether an event counts as its own drag. Drop tests build a payload, send a move, check the
 * highlighted item, then send the drop and compare item texts and indices. Removed items go
 * through Qt's deferred deletion, which the tests flush by hand before checking the result.
 */
#include "WidgetTestSupport.h"

#include "Utility/UI/DragAndDropList/DragAndDropContainer.h"
#include "Utility/UI/DragAndDropList/DragAndDropItem.h"

#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
// An item whose drag ends at once with a chosen action, as a drop on the
// target would.
class ScriptedItem : public DragAndDropItem
{
public:
    // Passes index 0 for every item; the real index comes from inserting the item into a
    // container.
    ScriptedItem(const QString& text, QWidget* parent) : DragAndDropItem(0, parent) { setText(text); }
    Qt::DropAction m_result = Qt::IgnoreAction;
    int m_drags = 0;

protected:
    // Returns immediately, so a drag has already finished when the call that started it returns.
    // The counter tells a started drag from a plain click.
    Qt::DropAction ExecuteDrag(QDrag*) override
    {
        ++m_drags;
        return m_result;
    }
};

// A container that takes every drag as one of its own, or none; a
// synthesized drop event has no drag source.
class ScriptedContainer : public DragAndDropContainer
{
public:
    bool m_ownDrag = true;
    // Qt delivers drag events only inside a running drag: the handlers are
    // called directly.
    void Move(QDragMoveEvent* event) { dragMoveEvent(event); }
    void Drop(QDropEvent* event) { dropEvent(event); }

protected:
    bool IsOwnDrag(const QDropEvent*) const override { return m_ownDrag; }
};

// Writes a QString followed by a qint32, the same order and types that payloadOfTheDragObject
// reads back from a real drag. The caller owns the returned object.
QMimeData* Payload(const QString& mimeType, const QString& text, qint32 index)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << text << index;
    auto* mime = new QMimeData();
    mime->setData(mimeType, bytes);
    mime->setText(text);
    return mime;
}

QStringList Texts(const DragAndDropContainer& container)
{
    QStringList texts;
    for (DragAndDropItem* item : container.GetItems())
        texts.append(item->text());
    return texts;
}
} // namespace

class TestDragAndDrop : public QObject
{
    Q_OBJECT

private slots:
    void payloadOfTheDragObject();
    void dragStartsBeyondFivePixels_data();
    void dragStartsBeyondFivePixels();
    void dropPosition_data();
    void dropPosition();
    void foreignMimeTypeRefused();
    void movedItemIsDeletedAfterItsDrag();

private:
    // Inserts at the current size, so each text is appended and the list order equals the argument
    // order. Every item is a ScriptedItem, which the static_casts in
    // movedItemIsDeletedAfterItsDrag rely on.
    void Fill(DragAndDropContainer& container, const QStringList& texts)
    {
        for (const QString& text : texts)
            container.InsertItem(container.GetItems().size(), new ScriptedItem(text, &container));
    }

    TestSupport::ToolkitFixture m_fixture;
};

void TestDragAndDrop::payloadOfTheDragObject()
{
    DragAndDropContainer container;
    Fill(container, {QStringLiteral("Slot A"), QStringLiteral("Slot B")});
    DragAndDropItem* item = container.GetItems().at(1);
    QCOMPARE(item->GetIndex(), 1);
    QDrag* drag = item->GetDragObject();
    const QMimeData* mime = drag->mimeData();
    QCOMPARE(mime->text(), QStringLiteral("Slot B"));
    QByteArray bytes = mime->data(QStringLiteral("application/x-DragAndDropItem"));
    QDataStream stream(bytes);
    QString text;
    qint32 index = -1;
    stream >> text >> index;
    QCOMPARE(text, QStringLiteral("Slot B"));
    QCOMPARE(index, 1);
    QCOMPARE(container.GetIndexFromMimeData(mime), 1);
    QCOMPARE(drag->hotSpot(), QPoint(0, 0));
    QCOMPARE(drag->pixmap().toImage().pixelColor(0, 0), QColor(200, 200, 200));
    // The drag was never executed, so the test deletes it itself. QDrag owns its mime data, so
    // mime dangles from here on.
    delete drag;
}

// Distance is the sum of the horizontal and vertical offsets: (3, 2) gives 5 and stays a click,
// (3, 3) gives 6 and starts a drag. The straight-line length of (3, 3) is only about 4.2.
void TestDragAndDrop::dragStartsBeyondFivePixels_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("drags");
    QTest::newRow("5 pixels in total is a click") << QPoint(3, 2) << 0;
    QTest::newRow("6 pixels start the drag") << QPoint(3, 3) << 1;
}

void TestDragAndDrop::dragStartsBeyondFivePixels()
{
    QFETCH(QPoint, move);
    QFETCH(int, drags);
    ScriptedItem item(QStringLiteral("Slot"), nullptr);
    item.resize(100, 30);
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    const QPoint start(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&item, &press);
    QCOMPARE(item.GetMousePressPosition(), start);
    // A move event has no triggering button; the held left button is reported only in the buttons
    // argument.
    QMouseEvent moved(QEvent::MouseMove, start + move, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&item, &moved);
    QCOMPARE(item.m_drags, drags);
    QVERIFY(!item.GetDragAndDropState());
}

// The source and hovered columns are indices into A, B, C, D before the drop; a hovered value of
// -1 means the empty area under the last item.
void TestDragAndDrop::dropPosition_data()
{
    QTest::addColumn<bool>("ownDrag");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("back onto itself: the order stays")
        << true << 1 << 1 << "visualizeDragAndDropInsertAsWas" << QStringList{"A", "B", "C", "D"};
    // The drop inserts a second C, giving C, A, B, C, D. The dragged item has moved from index 2
    // to 3, and removing it there leaves C, A, B, D.
    QTest::newRow("third onto first goes above it")
        << true << 2 << 0 << "visualizeDragAndDropInsertAbove" << QStringList{"C", "A", "B", "D"};
    QTest::newRow("first onto third goes below it")
        << true << 0 << 2 << "visualizeDragAndDropInsertBelow" << QStringList{"B", "C", "A", "D"};
    QTest::newRow("below the last item appends")
        << true << 1 << -1 << "visualizeDragAndDropInsertBelow" << QStringList{"A", "C", "D", "B"};
    // Nothing is removed afterwards, so the list grows to five. The payload index 3 has no
    // influence on where X lands.
    QTest::newRow("a drag from elsewhere always goes below")
        << false << 3 << 0 << "visualizeDragAndDropInsertBelow" << QStringList{"A", "X", "B", "C", "D"};
}

void TestDragAndDrop::dropPosition()
{
    QFETCH(bool, ownDrag);
    QFETCH(int, source);
    QFETCH(int, hovered);
    QFETCH(QString, mark);
    QFETCH(QStringList, order);
    ScriptedContainer container;
    container.m_ownDrag = ownDrag;
    Fill(container, {"A", "B", "C", "D"});
    container.resize(120, 200);
    container.show();
    // The drop positions below are read from item geometry, which needs the shown and laid-out
    // container.
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // A copy taken before the drop, so items.at(source) still names the dragged item after the
    // insertion shifts the list.
    const QVector<DragAndDropItem*> items = container.GetItems();
    const QString text = ownDrag ? items.at(source)->text() : QStringLiteral("X");
    // Drag and drop events only point at the mime data, so it must outlive both of them.
    std::unique_ptr<QMimeData> mime(Payload(container.GetMimeType(), text, source));
    const QPoint position = hovered >= 0 ? items.at(hovered)->geometry().center() : QPoint(10, container.height() - 2);
    DragAndDropItem* marked = hovered >= 0 ? items.at(hovered) : items.last();

    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    container.Move(&move);
    QVERIFY(move.isAccepted());
    // Checked before the drop, because the drop clears the mark on every item.
    QCOMPARE(marked->property("dragAndDropStyle").toString(), mark);

    QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    container.Drop(&drop);
    for (DragAndDropItem* item : container.GetItems())
        QCOMPARE(item->property("dragAndDropStyle").toString(), QString());
    // The source item removes itself after a move, at its new index.
    if (ownDrag)
        container.OnItemDestroyed(items.at(source)->GetIndex());
    // Deferred deletions normally wait for the event loop, which this function does not return to
    // before its checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Texts(container), order);
    for (int i = 0; i < container.GetItems().size(); ++i)
        QCOMPARE(container.GetItems().at(i)->GetIndex(), i);
}

void TestDragAndDrop::foreignMimeTypeRefused()
{
    ScriptedContainer container;
    Fill(container, {"A", "B"});
    container.resize(120, 100);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // The bytes have the usual layout and the container treats the drag as its own, so only the
    // type name can cause the refusal.
    std::unique_ptr<QMimeData> mime(Payload(QStringLiteral("text/x-other"), QStringLiteral("Z"), 0));
    const QPoint position = container.GetItems().first()->geometry().center();
    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Fixes the starting state, so an accepted event can only come from the handler.
    move.setAccepted(false);
    container.Move(&move);
    QVERIFY(!move.isAccepted());
    QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    container.Drop(&drop);
    QCOMPARE(Texts(container), (QStringList{"A", "B"}));
    for (DragAndDropItem* item : container.GetItems())
        QCOMPARE(item->property("dragAndDropStyle").toString(), QString());
}

void TestDragAndDrop::movedItemIsDeletedAfterItsDrag()
{
    DragAndDropContainer container;
    Fill(container, {"A", "B", "C"});
    auto* moved = static_cast<ScriptedItem*>(container.GetItems().at(1));
    moved->m_result = Qt::MoveAction;
    QPointer<DragAndDropItem> guard(moved);
    bool aliveAtExit = false;
    // Liveness is recorded inside the slot, since the guard turns null once the item is deleted.
    connect(moved, &DragAndDropItem::ExitDragAndDropMode, this, [&]() { aliveAtExit = !guard.isNull(); });
    QSignalSpy destroyed(moved, &DragAndDropItem::Destroy);

    moved->StartDragAndDrop();
    QCOMPARE(destroyed.count(), 1);
    QVERIFY2(aliveAtExit, "the item still exists when it ends its drag");
    // The item has left the list but still exists: removal is immediate, deletion waits for the
    // posted event flushed below.
    QVERIFY(guard);
    QCOMPARE(Texts(container), (QStringList{"A", "C"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // A drag that ends without a move keeps the item.
    auto* kept = static_cast<ScriptedItem*>(container.GetItems().at(0));
    QSignalSpy exits(kept, &DragAndDropItem::ExitDragAndDropMode);
    kept->StartDragAndDrop();
    QCOMPARE(exits.count(), 1);
    QVERIFY(!kept->GetDragAndDropState());
    QCOMPARE(container.GetItems().size(), 2);
}

// The moc include that follows is required because a Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestDragAndDrop)
#include "tst_draganddrop.moc"
