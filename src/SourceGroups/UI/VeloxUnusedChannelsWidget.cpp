/*
 * Fills a one-column table with the texts of the amplifiers manager. A reset of the application
 * and a changed list both lead to the same slot, which replaces all rows. The constructor does not
 * fill the table, so it stays empty until the first of these signals or a direct call.
 */
#include "SourceGroups/UI/VeloxUnusedChannelsWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"

#include <QHeaderView>

namespace
{
// Follows the chain from application to amplifiers manager and yields null as soon as one link is
// missing.
AmplifiersManager* AmplifiersOf(const ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAmplifiersManager() : nullptr;
}
} // namespace

VeloxUnusedChannelsWidget::VeloxUnusedChannelsWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QTableWidget(parent), m_app(app)
{
    if (!app)
        return;
    SetupUi();
    if (ApplicationSignals* object = app ? app->GetSignals() : nullptr)
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &VeloxUnusedChannelsWidget::OnContentUpdateRequested);
    // Needs the manager to exist at construction; otherwise only a reset refills the table.
    if (AmplifiersManager* amplifiers = AmplifiersOf(app))
        connect(amplifiers, &AmplifiersManager::UnusedChannelsListChanged, this,
            &VeloxUnusedChannelsWidget::OnContentUpdateRequested);
}

void VeloxUnusedChannelsWidget::SetupUi()
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
    setShowGrid(false);
    // The refill writes to column 0, which has to exist by then.
    setColumnCount(1);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    // The single column takes the full width.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

void VeloxUnusedChannelsWidget::OnContentUpdateRequested()
{
    const AmplifiersManager* amplifiers = AmplifiersOf(m_app);
    // Without a manager the list is empty, which clears the table.
    const QStringList texts = amplifiers ? amplifiers->GetUnusedChannelsStrings() : QStringList();
    // Deletes the old items but keeps the rows; the row count then follows the new list, so going
    // from five texts to three drops two rows.
    clearContents();
    setRowCount(texts.size());
    for (int row = 0; row < texts.size(); ++row)
    {
        auto* item = new QTableWidgetItem(texts.at(row));
        item->setFlags(Qt::NoItemFlags);
        // The table takes ownership of the item and deletes it at the next refill.
        setItem(row, 0, item);
    }
}
