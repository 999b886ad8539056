/*
 * Shows one point-source group as a series name, a symmetry lamp and a table of its cabinets.
 * SetPointSourceGroup is the way in: it moves the signal connections from the old group to the new
 * one, hands the group to the table view and refreshes all three parts. After that the group's
 * signals update the name and the lamp singly, while a change of measuring units rebuilds the
 * table. The table view exists only once the constructor has run with an application, and its null
 * pointer is what the table-related methods test.
 */
#include "SourceGroups/UI/RiggingPlotPointSourceGroupSettingsWidget.h"

#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/SidewaysScrollArea.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableModel.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableView.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QHeaderView>

RiggingPlotPointSourceGroupSettingsWidget::RiggingPlotPointSourceGroupSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    if (!m_application)
        return;
    m_ui.setupUi(this);
    m_tableView = new RiggingPlotPointSourceGroupTableView(m_application, nullptr, m_ui.frmLayoutSettings);
    m_tableView->setObjectName(QStringLiteral("tvCabinetLayout"));
    // The hint is taken before the table enters the layout, so the table's own preferred width has
    // no part in it. Equal minimum and maximum then fix the table at that width.
    const int width = sizeHint().width();
    m_tableView->setMinimumWidth(width);
    m_tableView->setMaximumWidth(width);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.frmLayoutSettings->layout()->addWidget(m_tableView);
    // Where the dock is narrower than the table, it scrolls sideways by a
    // bar of its own.
    SidewaysScrollArea::Hold(m_ui.frmLayoutSettings);
    auto* rows = new FoldingRows(this);
    rows->AddRow(m_ui.horizontalLayout_2, {2});
    Project_Interface* project = m_application->GetProject();
    if (project && project->GetProjectServiceProvider())
    {
        ToolkitSettings::HearUnits(this, &RiggingPlotPointSourceGroupSettingsWidget::OnMeasuringUnitsChanged);
    }
    // No group is set yet, so these two calls put the lamp and the name into their empty state.
    UpdateSymmetric();
    UpdateSystem();
}

RiggingPlotPointSourceGroupSettingsWidget::~RiggingPlotPointSourceGroupSettingsWidget() = default;

void RiggingPlotPointSourceGroupSettingsWidget::SetPointSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    if (!m_tableView)
        return;
    using W = RiggingPlotPointSourceGroupSettingsWidget;
    // The old group must be let go before m_group is overwritten, as its pointer is needed to
    // disconnect. Otherwise a group still alive elsewhere would go on triggering updates here.
    // Setting the same group again disconnects and reconnects it, so the slots do not run twice
    // per signal.
    if (m_group)
    {
        disconnect(
            m_group.data(), &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &W::OnLoudspeakerSeriesChanged);
        disconnect(m_group.data(), &PointSourceGroup::SymmetricChanged, this, &W::OnSymmetricChanged);
    }
    m_group = group;
    m_tableView->SetSourceGroup(group);
    if (m_group)
    {
        connect(m_group.data(), &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &W::OnLoudspeakerSeriesChanged);
        connect(m_group.data(), &PointSourceGroup::SymmetricChanged, this, &W::OnSymmetricChanged);
    }
    else
    {
        // Without a group the table has nothing to rebuild from: clear it
        // here, closing its editors first.
        RiggingPlotPointSourceGroupTableModel* model = m_tableView->GetModel();
        // The editors are closed by model index, so this has to happen while the model still has
        // its rows; after Reset() there would be no index left to name them. Column X to column
        // Rotation is the range that flags() makes editable.
        for (int row = 0; row < model->rowCount(); ++row)
        {
            for (int column = RiggingPlotPointSourceGroupTableModel::ColumnX;
                 column <= RiggingPlotPointSourceGroupTableModel::ColumnRotation; ++column)
                m_tableView->closePersistentEditor(model->index(row, column));
        }
        model->Reset();
        // An empty table shrinks to its header and the frame above and below: a header of 24
        // pixels and a frame of 1 give 26.
        const int height = m_tableView->horizontalHeader()->height() + 2 * m_tableView->frameWidth();
        m_tableView->setMinimumHeight(height);
        m_tableView->setMaximumHeight(height);
    }
    m_tableView->RecreateTable();
    UpdateSymmetric();
    UpdateSystem();
}

void RiggingPlotPointSourceGroupSettingsWidget::UpdateCabinetLayout()
{
    if (m_tableView)
        m_tableView->RecreateTable();
}

void RiggingPlotPointSourceGroupSettingsWidget::UpdateSymmetric()
{
    // The lamp is a label whose enabled state means symmetric; without a group it is off.
    m_ui.lblSymmetricLed->setEnabled(m_group && m_group->IsSymmetric());
}

void RiggingPlotPointSourceGroupSettingsWidget::UpdateSystem()
{
    m_ui.edSystem->setText(m_group ? m_group->GetLoudspeakerSeriesName() : QString());
}

void RiggingPlotPointSourceGroupSettingsWidget::OnMeasuringUnitsChanged()
{
    // The model formats its texts with the units current at the time of reading, so rebuilding the
    // table is enough to show the new ones.
    UpdateCabinetLayout();
}

void RiggingPlotPointSourceGroupSettingsWidget::OnSymmetricChanged()
{
    UpdateSymmetric();
}

void RiggingPlotPointSourceGroupSettingsWidget::OnLoudspeakerSeriesChanged()
{
    UpdateSystem();
}
