/*
 * Holds a rigging diagram and has it laid out again whenever the arrays or the selection change.
 * Signals of the application and the source-groups manager, and those ConnectSignals ties to each
 * main array, all end in the base class's Relayout(). Arrays are connected when the manager adds
 * them and once more after an application reset. The colours live in the diagram and are passed
 * through, while the compressed-mode switch is kept here as well.
 */
#include "SharedViews/UI/RiggingViewHost.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/RiggingDiagramWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/ToolkitSettings.h"

RiggingViewHost::RiggingViewHost(
    ApplicationExtended_Interface* application, QWidget* parent, RiggingDiagramWidget* diagram)
    : DiagramHostWidget(application, parent, QMargins(45, 20, 15, 5)), m_riggingDiagram(diagram)
{
    // The diagram comes in already built; as a child widget it is deleted together with this host.
    diagram->setParent(this);
    SetDiagram(diagram);
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &RiggingViewHost::OnApplicationReset);
    // Without an application, project or manager the host still stands and draws, but follows no
    // arrays.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::MainArrayAdded, this, &RiggingViewHost::OnMainArrayAdded);
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &RiggingViewHost::OnSourcesSelected);
    }
}

void RiggingViewHost::Update()
{
    Relayout();
}

void RiggingViewHost::OnMainArrayChanged()
{
    Relayout();
}

void RiggingViewHost::OnSourcesSelected()
{
    Relayout();
}

void RiggingViewHost::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // Arrays that were connected before the reset may be met again here; the unique
        // connections in ConnectSignals keep them from relaying twice.
        for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
            ConnectSignals(mainArray.data());
    }
    Relayout();
}

void RiggingViewHost::OnMainArrayAdded(const QSharedPointer<MainArrayController>& pMainArray)
{
    ConnectSignals(pMainArray.data());
}

void RiggingViewHost::ConnectSignals(MainArrayController* mainArray) const
{
    if (!mainArray)
        return;
    // The method is const for its callers, but a slot needs a non-const receiver.
    auto* self = const_cast<RiggingViewHost*>(this);
    connect(mainArray, &SourceGroup_Abstract::MechanicsChanged, self, &RiggingViewHost::OnMainArrayChanged,
        Qt::UniqueConnection);
    connect(mainArray, &MainArrayController::FlyingFramePickpointsChanged, self, &RiggingViewHost::OnMainArrayChanged,
        Qt::UniqueConnection);
    connect(mainArray, &SourceGroup_Abstract::SelectionChanged, self, &RiggingViewHost::OnMainArrayChanged,
        Qt::UniqueConnection);
}

QColor RiggingViewHost::PickpointColor() const
{
    return m_riggingDiagram->PickpointColor();
}

void RiggingViewHost::SetPickpointColor(const QColor& color)
{
    m_riggingDiagram->SetPickpointColor(color);
}

QColor RiggingViewHost::CenterOfGravityColor() const
{
    return m_riggingDiagram->CenterOfGravityColor();
}

void RiggingViewHost::SetCenterOfGravityColor(const QColor& color)
{
    m_riggingDiagram->SetCenterOfGravityColor(color);
}

QColor RiggingViewHost::GetGrabLinkColor() const
{
    return m_riggingDiagram->GetGrabLinkColor();
}

void RiggingViewHost::SetGrabLinkColor(const QColor& color)
{
    m_riggingDiagram->SetGrabLinkColor(color);
}

void RiggingViewHost::SetCompressedModeSetup(bool on)
{
    // Both copies are written together: GetCompressedModeSetup() answers from this one, the
    // diagram draws by its own.
    m_compressedModeSetup = on;
    m_riggingDiagram->SetCompressedModeSetup(on);
}

bool RiggingViewHost::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

void RiggingViewHost::OnDiagramForegroundChanged(const QColor& color)
{
    m_riggingDiagram->SetForegroundColor(color);
}

DiagramFrame::Scales RiggingViewHost::MakeScales() const
{
    // Built anew on each call, so the measuring units are those set at that moment.
    return DiagramFrame::RiggingScales(
        m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, ToolkitSettings::Current().GetMeasuringUnits());
}
