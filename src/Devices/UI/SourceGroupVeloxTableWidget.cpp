#include "Devices/UI/SourceGroupVeloxTableWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/UI/LoudspeakerPatchingColumn.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace TrevaloTables;

QStringList SourceGroupVeloxTableWidget::HeaderCaptions()
{
    return {tr("Cab."), tr("Type"), tr("Setup"), tr("Level/dB"), tr("Delay/ms"), tr("Filter"), QString(), QString(),
        tr("Link"), tr("Channel name"), tr("Input mode"), tr("Input src."), tr("Output mode"), tr("Ch."), tr("ID"),
        QString(), tr("Bridgeon"), tr("Output"), tr("Matrixon"), tr("Output"), tr("ID")};
}

SourceGroupVeloxTableWidget::SourceGroupVeloxTableWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QTableView(this);
    m_header->setObjectName(QStringLiteral("tvPatchingHeader"));
    m_header->setProperty("customStyle", QStringLiteral("tableViewKelvonPatchingHeader"));
    auto* captions = new QStandardItemModel(1, PatchingColumnCount, m_header);
    const QStringList texts = HeaderCaptions();
    for (int column = 0; column < PatchingColumnCount; ++column)
    {
        auto* item = new QStandardItem(texts.value(column));
        item->setTextAlignment(Qt::AlignCenter);
        item->setEditable(false);
        captions->setItem(0, column, item);
    }
    m_header->setModel(captions);
    m_header->setSpan(0, PatchingColumnSwitch1, 1, 3);
    m_header->horizontalHeader()->hide();
    m_header->verticalHeader()->hide();
    m_header->setSelectionMode(QAbstractItemView::NoSelection);
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < PatchingColumnCount; ++column)
    {
        m_header->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        m_header->horizontalHeader()->resizeSection(column, SourceGroupPatchingTableView::ColumnWidth(column));
    }
    m_header->setFixedHeight(m_header->rowHeight(0) + 2 * m_header->frameWidth());
    layout->addWidget(m_header);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("saPatchingTables"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    m_stack = new QWidget(m_scrollArea);
    m_stack->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    m_stackLayout = new QVBoxLayout(m_stack);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    m_stackLayout->setSpacing(6);
    m_stackLayout->addStretch(1);
    m_scrollArea->setWidget(m_stack);
    layout->addWidget(m_scrollArea, 1);

    Project_Interface* project = application ? application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &SourceGroupVeloxTableWidget::OnSourcesSelected);
        connect(groups, &SourceGroupsManager::SourceGroupAboutToBeRemoved, this,
            &SourceGroupVeloxTableWidget::OnSourceGroupAboutToBeRemoved);
        OnSourcesSelected(groups->GetSelectedSources());
    }
    if (project && project->GetProjectServiceProvider())
    {
        if (ProjectSettings* settings = project->GetProjectServiceProvider()->GetProjectSettings().data())
            connect(settings, &ProjectSettings::AudioNetworkingEnabledChanged, this,
                &SourceGroupVeloxTableWidget::UpdateHeaderColumns);
    }
    if (auto* object = dynamic_cast<QObject*>(application))
    {
        if (object->metaObject()->indexOfSignal("ApplicationReset()") >= 0)
            connect(object, SIGNAL(ApplicationReset()), this, SLOT(OnApplicationReset()));
    }
    UpdateHeaderColumns();
}

void SourceGroupVeloxTableWidget::UpdateHeaderColumns()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const ProjectSettings* settings = project && project->GetProjectServiceProvider()
        ? project->GetProjectServiceProvider()->GetProjectSettings().data()
        : nullptr;
    const bool networking = settings && settings->IsAudioNetworkingEnabled();
    for (int column = PatchingColumnBridgeon; column <= PatchingColumnMatrixonRemId; ++column)
        m_header->setColumnHidden(column, !networking);
    m_header->setColumnHidden(PatchingColumnFiller, networking);
    QHeaderView* sections = m_header->horizontalHeader();
    sections->setSectionResizeMode(PatchingColumnFiller, networking ? QHeaderView::Fixed : QHeaderView::Stretch);
    sections->setSectionResizeMode(PatchingColumnMatrixonRemId, networking ? QHeaderView::Stretch : QHeaderView::Fixed);
    m_header->setMinimumWidth(networking ? SourceGroupPatchingTableView::MinimumWidthWithNetwork
                                         : SourceGroupPatchingTableView::MinimumWidthWithoutNetwork);
}

void SourceGroupVeloxTableWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    OnSourcesSelected(groups ? groups->GetSelectedSources() : QList<QSharedPointer<SourceGroup_Abstract>>());
    UpdateHeaderColumns();
}

void SourceGroupVeloxTableWidget::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    QList<QSharedPointer<SourceGroup_Abstract>> shown;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (group && group->GetType() != Trevalo::SourceGroupUnusedChannels)
            shown.append(group);
    }
    QList<QSharedPointer<SourceGroup_Abstract>> current;
    for (SourceGroupPatchingTableView* table : m_tables)
        current.append(table->GetSourceGroup());
    // The same selection again keeps its tables and their editors.
    if (current == shown)
        return;
    qDeleteAll(m_tables);
    m_tables.clear();
    for (const QSharedPointer<SourceGroup_Abstract>& group : shown)
    {
        auto* table = new SourceGroupPatchingTableView(m_application, group, m_stack);
        table->setObjectName(QStringLiteral("tvPatching_%1").arg(group->GetName()));
        table->EnableMultiTabbing(true);
        connect(table, &SourceGroupPatchingTableView::IncrementReachedLastRow, this,
            &SourceGroupVeloxTableWidget::OnTableViewIncrementReachedLastRow);
        m_stackLayout->insertWidget(m_stackLayout->count() - 1, table);
        m_tables.append(table);
    }
}

void SourceGroupVeloxTableWidget::OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    for (int i = 0; i < m_tables.size(); ++i)
    {
        if (m_tables.at(i)->GetSourceGroup() == group)
        {
            delete m_tables.takeAt(i);
            return;
        }
    }
}

void SourceGroupVeloxTableWidget::OnTableViewIncrementReachedLastRow(
    AmplifierOutputChannel* startAmplifierChannel, bool reverse)
{
    auto* from = qobject_cast<SourceGroupPatchingTableView*>(sender());
    const int position = m_tables.indexOf(from);
    if (position < 0)
        return;
    SourceGroupPatchingTableView* next = m_tables.value(reverse ? position - 1 : position + 1);
    if (!next || next->GetModel()->rowCount() == 0)
        return;
    const int row = reverse ? next->GetModel()->rowCount() - 1 : 0;
    const int column = from->currentIndex().isValid() ? from->currentIndex().column() : PatchingColumnRemId;
    const QModelIndex index = next->GetModel()->index(row, column);
    next->setCurrentIndex(index);
    next->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    (void)next->GetModel()->IncrementRemId(row, startAmplifierChannel); // the next table reports nothing back
}
