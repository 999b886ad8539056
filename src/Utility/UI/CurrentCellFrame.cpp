#include "Utility/UI/CurrentCellFrame.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTableView>

CurrentCellFrame::CurrentCellFrame(QAbstractItemView* view, bool currentOnKeyFocus)
    : QWidget(view->viewport()), m_view(view), m_viewport(view->viewport()), m_currentOnKeyFocus(currentOnKeyFocus)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &CurrentCellFrame::Place);
    if (auto* table = qobject_cast<QTableView*>(view))
    {
        for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()})
            connect(header, &QHeaderView::sectionResized, this, &CurrentCellFrame::Place);
    }
    FollowSelection();
}

void CurrentCellFrame::FollowSelection()
{
    disconnect(m_currentConnection);
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selection)
        return;
    m_currentConnection = connect(selection, &QItemSelectionModel::currentChanged, this, &CurrentCellFrame::Place);
    if (const QAbstractItemModel* model = selection->model())
    {
        // Rows, spans and cell widgets are laid out after the model's signal.
        m_modelConnections[0] = connect(model, &QAbstractItemModel::rowsInserted, this, &CurrentCellFrame::PlaceLater);
        m_modelConnections[1] = connect(model, &QAbstractItemModel::rowsRemoved, this, &CurrentCellFrame::PlaceLater);
        m_modelConnections[2] = connect(model, &QAbstractItemModel::layoutChanged, this, &CurrentCellFrame::PlaceLater);
        m_modelConnections[3] = connect(model, &QAbstractItemModel::modelReset, this, &CurrentCellFrame::PlaceLater);
    }
    Place();
}

bool CurrentCellFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view)
    {
        switch (event->type())
        {
        case QEvent::FocusIn:
            // After the view has taken the focus (and a click its cell).
            PlaceLater();
            break;
        case QEvent::FocusOut:
        case QEvent::Show:
            PlaceLater();
            break;
        default:
            break;
        }
    }
    else if (watched == m_viewport)
    {
        if (event->type() == QEvent::Resize)
            Place();
        // A cell widget added later lies above the frame until it is
        // raised; a column that a stretching header sizes anew (a table of
        // labels sized to its contents) says so only by a repaint.
        else if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::Paint) && isVisible())
            PlaceLater();
    }
    return QWidget::eventFilter(watched, event);
}

void CurrentCellFrame::SetOverEveryCell(bool over)
{
    m_overEveryCell = over;
    PlaceLater();
}

void CurrentCellFrame::SetRoundTheRow(bool row)
{
    m_roundTheRow = row;
    PlaceLater();
}

void CurrentCellFrame::PlaceLater()
{
    if (m_placePending)
        return;
    m_placePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_placePending = false;
            Place();
        },
        Qt::QueuedConnection);
}

void CurrentCellFrame::Place()
{
    const bool focused = m_view->hasFocus() || m_view->viewport()->hasFocus();
    // A view that holds the focus shows where the keys are, however it got
    // the focus (Tab, a shortcut, the page giving it) and after its rows
    // were built anew.
    if (m_currentOnKeyFocus && focused && !m_view->currentIndex().isValid() && m_view->model()
        && m_view->selectionModel())
    {
        const QModelIndex first = m_view->model()->index(0, 0, m_view->rootIndex());
        if (first.isValid())
            m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    }
    const QModelIndex current = m_view->currentIndex();
    const QWidget* cover = current.isValid() ? m_view->indexWidget(current) : nullptr;
    QRect cell = (cover && cover->isVisibleTo(m_view)) || (m_overEveryCell && current.isValid())
        ? m_view->visualRect(current)
        : QRect();
    // A view without rows has no cell to frame: its whole area is framed,
    // or nothing would tell that the keys went there.
    if (!current.isValid() && (!m_view->model() || m_view->model()->rowCount(m_view->rootIndex()) == 0))
        cell = m_view->viewport()->rect();
    const auto* table = qobject_cast<const QTableView*>(m_view);
    if (m_roundTheRow && table && !cell.isEmpty() && current.isValid())
    {
        for (int column = 0; column < m_view->model()->columnCount(current.parent()); ++column)
        {
            if (!table->isColumnHidden(column))
                cell |= m_view->visualRect(current.sibling(current.row(), column));
        }
        cell &= m_view->viewport()->rect();
    }
    if (!focused || cell.isEmpty())
    {
        hide();
        return;
    }
    // Nothing when nothing changed: the frame's own repaint repaints the
    // viewport beneath it, which places it again.
    if (geometry() != cell)
        setGeometry(cell);
    if (parentWidget()->children().constLast() != this)
        raise();
    show();
}

void CurrentCellFrame::paintEvent(QPaintEvent*)
{
    // The view's own focus frame of a cell, as its style and sheet draw it.
    QStyleOptionFocusRect option;
    option.initFrom(m_view);
    option.rect = rect();
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.backgroundColor = m_view->palette().color(QPalette::Window);
    QPainter painter(this);
    m_view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, m_view);
}
