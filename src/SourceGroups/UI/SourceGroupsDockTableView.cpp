#include "SourceGroups/UI/SourceGroupsDockTableView.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "Utility/UI/IconDelegate.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/ItemEditorFactory.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QVector>

using Column = TrevaloTables::SourceGroupColumn;
using View = ApplicationExtended_Interface;

namespace
{

bool IsPlainOrSourcesPage(View::ViewType view)
{
    return view == View::ViewHome || view == View::ViewSources || view == View::ViewAlignment
        || view == View::View3dPlot || view == View::ViewDevices;
}
} // namespace

SourceGroupsDockTableView::SourceGroupsDockTableView(
    ApplicationExtended_Interface* application, QMenu* contextMenu, QWidget* parent)
    : SourceGroupsTableView(application, parent)
{
    if (!m_application)
        return;
    m_contextMenu = contextMenu;
    SetMultiSelectionEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    SetDragAndDropEnabled(true);
    // The rows' editors are reached by a click, and Tab passes the list as
    // one control from its current cell; Up and Down walk the rows.
    m_rowEditorsOffTheTabWalk = true;
    setTabKeyNavigation(false);
    // The selected row's colour and its editors leave the view's own frame
    // of the current cell an edge at its left; the keys move by rows.
    FrameCurrentRow();

    auto* nameDelegate = new ItemDelegate(m_application, this);
    nameDelegate->setItemEditorFactory(ItemEditorFactory::SelectedRowEditors());
    setItemDelegateForColumn(int(Column::Name), nameDelegate);
    setItemDelegateForColumn(int(Column::Type), new ItemDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::BeamcraftState), new IconDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::GainReduction), new IconDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::FunctionGroupState), new IconDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::LoadState), new IconDelegate(m_application, this));
    setItemDelegateForColumn(int(Column::Spacer), new ItemDelegate(m_application, this));
    horizontalHeader()->setSectionResizeMode(int(Column::Spacer), QHeaderView::Fixed);
    // The rigging-plot page needs sections of one pixel; set from the
    // start, the columns keep one width on every visit of every page.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionHidden(int(Column::Color), true);
    horizontalHeader()->setSectionHidden(int(Column::Delay), true);
    UpdateToViewStyle(m_application->GetSelectedView());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::SelectedViewChanged, this, &SourceGroupsDockTableView::OnSelectedViewChanged);
}

void SourceGroupsDockTableView::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType)
{
    UpdateToViewStyle(viewType);
}

void SourceGroupsDockTableView::UpdateToViewStyle(ApplicationExtended_Interface::ViewType viewType)
{
    struct Layout
    {
        bool load, beamcraft, gainReduction, functionGroupState, mute, spacer, showSource, collision;
        int spacerWidth;
    };
    Layout layout{};
    switch (viewType)
    {
    case View::ViewHome:
        layout = {false, true, false, false, true, true, true, false, 24};
        break;
    case View::ViewSources:
    case View::ViewAlignment:
    case View::View3dPlot:
        layout = {true, true, true, true, true, true, false, false, 61};
        break;
    case View::ViewRiggingPlot:
        layout = {true, false, false, false, true, true, false, true, 31};
        break;
    case View::ViewDevices:
        layout = {false, false, false, false, false, false, false, false, -1};
        break;
    default:
        layout.spacerWidth = 0;
        break;
    }
    if (layout.spacerWidth != 0)
    {
        QHeaderView* header = horizontalHeader();
        // Every column shown again would size all columns to their contents
        // anew, row by row; fixed while they change, they are sized once
        // afterwards.
        QVector<QHeaderView::ResizeMode> modes;
        for (int column = 0; column < header->count(); ++column)
            modes << header->sectionResizeMode(column);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionHidden(int(Column::LoadState), !layout.load);
        header->setSectionHidden(int(Column::BeamcraftState), !layout.beamcraft);
        header->setSectionHidden(int(Column::GainReduction), !layout.gainReduction);
        header->setSectionHidden(int(Column::FunctionGroup), true);
        header->setSectionHidden(int(Column::FunctionGroupState), !layout.functionGroupState);
        header->setSectionHidden(int(Column::Mute), !layout.mute);
        header->setSectionHidden(int(Column::Spacer), !layout.spacer);
        if (layout.spacerWidth > 0)
            setColumnWidth(int(Column::Spacer), layout.spacerWidth);
        header->setSectionHidden(int(Column::ShowSource), !layout.showSource);
        header->setSectionHidden(int(Column::ShowInCollisionView), !layout.collision);
        for (int column = 0; column < modes.size(); ++column)
            header->setSectionResizeMode(column, modes.at(column));
    }
    // Additional amplifier groups are listed on the devices page only.
    if (viewType == View::ViewDevices)
        SetHiddenSourceGroupTypes({Trevalo::SourceGroupUnusedChannels});
    else
        SetHiddenSourceGroupTypes({Trevalo::SourceGroupUnusedChannels, Trevalo::SourceGroupAdditionalAmplifier});
    // A column shown now has its editors before the next paint.
    OpenEditorsInView();
}

void SourceGroupsDockTableView::SetDropIndicator(int row, int edge)
{
    if (!GetSourceGroupsModel())
        return;
    for (int column = 0; column < int(Column::Count); ++column)
    {
        if (auto* delegate = qobject_cast<ItemDelegate*>(itemDelegateForColumn(column)))
            delegate->SetDropIndicator(row, static_cast<TrevaloTables::DropIndicatorDrawing>(edge));
    }
    viewport()->update();
}

void SourceGroupsDockTableView::ClearDropIndicator()
{
    SetDropIndicator(-1, -1);
}

void SourceGroupsDockTableView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_contextMenu && m_application && IsPlainOrSourcesPage(m_application->GetSelectedView()))
    {
        m_contextMenu->show();
        m_contextMenu->move(event->globalPos());
    }
    event->accept();
}

bool SourceGroupsDockTableView::eventFilter(QObject* watched, QEvent* event)
{
    // Tab in a row's editor (given the focus by a click) goes past the
    // list, as from the list itself.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWidget*>(watched)
        && viewport()->isAncestorOf(static_cast<QWidget*>(watched)))
    {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        {
            UiUtilities::FocusPast(this, key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return SourceGroupsTableView::eventFilter(watched, event);
}

bool SourceGroupsDockTableView::focusNextPrevChild(bool next)
{
    // Qt's Meta with Tab (an editor's page walk) stays the base's.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::MetaModifier))
        return SourceGroupsTableView::focusNextPrevChild(next);
    return UiUtilities::FocusPast(this, next) || SourceGroupsTableView::focusNextPrevChild(next);
}

void SourceGroupsDockTableView::focusInEvent(QFocusEvent* event)
{
    // The list is one control: however the keys reach it, the focus stays
    // on the list and its current row, never on a row's editor.
    QTableView::focusInEvent(event);
}

QModelIndex SourceGroupsDockTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Qt asks for the next cell where the list takes the focus without a
    // current one: the cell, not its editor, which would select its row.
    if (cursorAction == MoveNext || cursorAction == MovePrevious)
        return QTableView::moveCursor(cursorAction, modifiers);
    return SourceGroupsTableView::moveCursor(cursorAction, modifiers);
}

void SourceGroupsDockTableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The page walk of the main window takes Ctrl+Tab.
        if (event->modifiers() & (Qt::MetaModifier | Qt::ControlModifier))
        {
            event->ignore();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application))
        {
            QAction* remove = window->GetActionDeleteSelectedSources();
            if (remove && remove->isVisible() && remove->isEnabled())
                remove->trigger();
        }
        event->accept();
        return;
    default:
        break;
    }
    QAbstractItemView::keyPressEvent(event);
}

void SourceGroupsDockTableView::startDrag(Qt::DropActions supportedActions)
{
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!selectionModel() || !tableModel)
        return;
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return;
    QMimeData* data = tableModel->mimeData(indexes);
    if (!data)
        return;
    SourceGroupsUi::RunRowDrag(this, data, ToolkitSettings::Current().IsDayMode(), supportedActions);
    ClearDropIndicator();
}

bool SourceGroupsDockTableView::IsDragAccepted(
    int selectedRows, Qt::DropAction action, ApplicationExtended_Interface::ViewType page)
{
    if (selectedRows >= 2)
        return false;
    if (action != Qt::CopyAction)
        return true;
    return page == View::ViewHome || page == View::ViewSources || page == View::ViewAlignment
        || page == View::View3dPlot;
}

void SourceGroupsDockTableView::dragMoveEvent(QDragMoveEvent* event)
{
    QAbstractItemView::dragMoveEvent(event);
    SourceGroupsTableModel* tableModel = GetSourceGroupsModel();
    if (!selectionModel() || !tableModel || event->source() != this)
    {
        event->ignore();
        return;
    }
    const Qt::DropAction action = event->dropAction();
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (!IsDragAccepted(selected.size(), action, m_application->GetSelectedView()))
    {
        event->ignore();
        return;
    }
    const int dragged = selected.isEmpty() ? -1 : selected.first().row();
    const QPoint pointer = event->pos();
    const QModelIndex hoverIndex = indexAt(pointer);
    const int hovered = hoverIndex.isValid() ? hoverIndex.row() : tableModel->rowCount() - 1;
    const QRect rect = hoverIndex.isValid() ? visualRect(hoverIndex) : QRect();
    const SourceGroupsUi::DropTarget target =
        SourceGroupsUi::FindDropTarget(action, dragged, hovered, tableModel->rowCount(), rect, pointer);
    SetDropIndicator(hovered, target.edge);
    if (auto* data = const_cast<QMimeData*>(event->mimeData()))
        data->setData(QLatin1String(SourceGroupsTableModel::MimeTypeTo), SourceGroupsUi::PackTarget(target.row));
    event->acceptProposedAction();
}
