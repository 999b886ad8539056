/*
 * Gives the channel tables their common look and keyboard handling, and ties the row selection to
 * the selected flags of the channels. Derived classes supply the mapping between rows and
 * channels, and the reset itself. A user's selection change reaches OnTableSelectionChanged, which
 * writes the flags or, if nothing is left selected, picks the first channel again. Selections made
 * by code go through SelectRowsOfChannels, which keeps that handler from running.
 */
#include "Devices/UI/IoChannelTableView_Abstract.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Devices/Data/IoChannel.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/RowSelection.h"
#include "Utility/UI/UiUtilities.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

IoChannelTableView_Abstract::IoChannelTableView_Abstract(ApplicationExtended_Interface* application, QWidget* parent)
    : TableView(/*defaultStyle=*/false, parent), m_application(application)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonIOChannels"));
    // The selection handler below keeps a row selected itself.
    m_allowEmptySelection = true;
}

void IoChannelTableView_Abstract::SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    m_device = device;
    RecreateTable();
}

// The model must be set first and have at least as many columns as there are widths, because the
// header can only size sections that exist. The list must not be empty, since its last index is
// used below.
void IoChannelTableView_Abstract::SetupColumns(const QList<int>& widths)
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < widths.size(); ++column)
    {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, widths.at(column));
    }
    // Overrides the Fixed mode that the loop has just given the last column.
    header->setSectionResizeMode(widths.size() - 1, QHeaderView::Stretch);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setEnabled(false);
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Call this after setModel, and again after each later setModel: Qt then gives the view a new
// selection model, and a connection to the old one no longer reports anything.
void IoChannelTableView_Abstract::ConnectSelection()
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &IoChannelTableView_Abstract::OnTableSelectionChanged);
}

void IoChannelTableView_Abstract::ConnectApplicationReset()
{
    if (ApplicationSignals* object = m_application ? m_application->GetSignals() : nullptr)
        connect(object, &ApplicationSignals::ApplicationReset, this, &IoChannelTableView_Abstract::OnApplicationReset);
}

void IoChannelTableView_Abstract::SetMultiSelectionEnabled(bool enabled)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // In single selection one row has to be chosen at once. If FirstChannel returns null,
    // SelectRowsOfChannels does nothing.
    if (!enabled && m_device)
        SelectRowsOfChannels({FirstChannel()});
}

void IoChannelTableView_Abstract::SelectRowsOfChannels(const QList<IoChannel*>& channels)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || !model() || channels.isEmpty()
        || !channels.first())
        return;
    // Keeps OnTableSelectionChanged from running, which would otherwise be entered again when it
    // calls this method itself. The view misses the signal too, hence the explicit viewport update
    // at the end.
    const QSignalBlocker blocker(selectionModel());
    QList<int> rows;
    // Each channel keeps its place in the list, a null one as -1, so entry 0 is still the row of
    // the first channel.
    for (IoChannel* channel : channels)
        rows << (channel ? RowOfChannel(channel) : -1);
    RowSelection::Show(selectionModel(), rows, 0);
    viewport()->update();
}

QList<int> IoChannelTableView_Abstract::GetSelectedChannelsIds() const
{
    QList<int> ids;
    if (!selectionModel() || !model())
        return ids;
    for (const QModelIndex& index : selectionModel()->selectedRows())
    {
        // Rows without a channel are left out, so the result can be shorter than the selection.
        if (IoChannel* channel = ChannelOfRow(index.row()))
            ids << int(channel->GetChannelId());
    }
    return ids;
}

void IoChannelTableView_Abstract::OnTableSelectionChanged()
{
    const QList<int> selected = GetSelectedChannelsIds();
    // If there is no first channel the selection stays empty; TableSelectionChanged is emitted in
    // either case.
    if (selected.isEmpty())
        SelectRowsOfChannels({FirstChannel()});
    else
    {
        // Each flag is written anew from the selected ids, which also clears the channels that
        // have just been deselected.
        for (IoChannel* channel : FlaggedChannels())
            channel->SetSelected(selected.contains(int(channel->GetChannelId())));
    }
    emit TableSelectionChanged();
}

void IoChannelTableView_Abstract::UpdateRow(int row)
{
    for (int column = 0; model() && column < model()->columnCount(); ++column)
        UpdateEditorData(row, column);
}

void IoChannelTableView_Abstract::ClearAllLineEditorsSelection()
{
    for (int column = 0; model() && column < model()->columnCount(); ++column)
    {
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
        // The delegate is part of the loop condition, so columns with another kind of delegate, or
        // none, are passed over.
        for (int row = 0; delegate && row < model()->rowCount(); ++row)
        {
            if (auto* edit = qobject_cast<LineEdit*>(delegate->GetEditorAt(model()->index(row, column))))
                edit->deselect();
        }
    }
}

void IoChannelTableView_Abstract::keyPressEvent(QKeyEvent* event)
{
    if (UiUtilities::IsMetaTab(event))
    {
        // An ignored key event goes on to the parent widget, which lets the page handle it.
        event->ignore();
        return;
    }
    if (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace)
    {
        TableView::keyPressEvent(event);
        return;
    }
    // Accepted before the question, so the key goes no further even if the answer is No.
    event->accept();
    if (!m_application
        || m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Reset channels"),
               tr("Are you sure you want to reset the patch of all selected channels?"),
               ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
               ApplicationExtended_Interface::ButtonNo)
            != ApplicationExtended_Interface::ButtonYes)
        return;
    // Read after the answer, so the reset applies to the rows selected at that moment.
    const QList<int> ids = GetSelectedChannelsIds();
    if (!ids.isEmpty())
        ResetPatches(ids);
}
