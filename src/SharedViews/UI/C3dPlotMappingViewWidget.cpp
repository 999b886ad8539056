/*
 * Turns project signals into redraws and recalculations of one 3D level map. Most model changes
 * end in Update, which lays out the scene, then passes through UpdateCalculation to Recalculate,
 * where the render thread is started and the subtitle rewritten; mere selection changes only
 * repaint. Edits of a main array still waiting for its placement are held back by
 * m_updateAfterPlacement and released by OnMainArrayCalculationChanged. The scene and the thread
 * are used without null checks throughout, so both constructors create them, while the
 * application, project and view manager may be null. Title, subtitle and view options live in the
 * scene, and the accessors here pass straight through to it.
 */
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <cmath>

// The scene and the thread must exist before ConnectSignals, which uses both as connection ends,
// and m_viewManager must be set by then or its signals are skipped. The view manager is fetched
// only here and not again on a reset. Source groups are not connected here: that happens in
// OnApplicationReset and OnSourceGroupAdded.
C3dPlotMappingViewWidget::C3dPlotMappingViewWidget(
    ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_app(application), m_viewPropertiesType(type)
{
    if (m_app && m_app->GetProject())
        m_viewManager = m_app->GetProject()->GetViewManager();
    m_diagram = new C3dPlotMappingViewDiagramWidget(m_app, type, this);
    m_autoSize = false;
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    m_renderThread = new C3dPlotRenderThread(m_app, type, this);
    m_diagram->SetRiggingBodiesKept(true);
    ConnectSignals();
}

// QObject has no copy constructor, so the base is built fresh and without a parent; the unique_ptr
// in the original widget owns the copy. It gets a render thread although it never starts one
// through Recalculate, because Abort and IsCalculating are called on m_renderThread without a null
// check.
C3dPlotMappingViewWidget::C3dPlotMappingViewWidget(const C3dPlotMappingViewWidget& other)
    : QWidget(nullptr), m_app(other.m_app), m_viewPropertiesType(other.m_viewPropertiesType), m_isPrintCopy(true)
{
    if (m_app && m_app->GetProject())
        m_viewManager = m_app->GetProject()->GetViewManager();
    m_diagram = new C3dPlotMappingViewDiagramWidget(m_app, m_viewPropertiesType, this);
    m_renderThread = new C3dPlotRenderThread(m_app, m_viewPropertiesType, this);
    m_diagram->SetRiggingBodiesKept(true);
    // Kept between printouts, the copy hears none of the model's changes:
    // each would lay out the shared view manager's display at the copy's
    // size or start a map of its own. A printout lays it out itself.
}

C3dPlotMappingViewWidget& C3dPlotMappingViewWidget::PrintCopy()
{
    // Plain new is needed as the copy constructor is private and out of reach for
    // std::make_unique. The reference returned stays valid as long as this widget lives.
    if (!m_printCopy)
        m_printCopy.reset(new C3dPlotMappingViewWidget(*this));
    m_printCopy->TakeLookOf(*this);
    return *m_printCopy;
}

void C3dPlotMappingViewWidget::TakeLookOf(const C3dPlotMappingViewWidget& other)
{
    // Title and subtitle are read from the other scene, not from the view manager, so a text set
    // by hand is printed as well.
    m_diagram->SetTitle(other.m_diagram->GetTitle());
    m_diagram->SetSubTitle(
        other.m_diagram->GetSubTitleLine1(), other.m_diagram->GetSubTitleLine2(), other.m_diagram->GetSubTitleLine3());
    m_frameColor = other.m_frameColor;
    m_scaleColor = other.m_scaleColor;
    m_autoSize = other.m_autoSize;
    // The cabinets may have moved since the last printout, unheard here.
    m_diagram->InvalidateRiggingBodies();
}

C3dPlotMappingViewWidget::~C3dPlotMappingViewWidget()
{
    // Stopping the worker reports a highest level of 0 from this thread, at
    // once: left to the children's deletion, that report would reach this
    // widget's listeners (the page that holds it) while they are being
    // destroyed. The worker goes first, unheard.
    disconnect(m_renderThread, nullptr, this, nullptr);
    // The scene is still alive at this point and is a direct listener of the thread, so its
    // connection has to be cut separately from the widget's.
    disconnect(m_renderThread, nullptr, m_diagram, nullptr);
    // Deleting a child takes it out of its parent's list of children, so the QWidget destructor
    // will not delete the thread a second time.
    delete m_renderThread;
    m_renderThread = nullptr;
}

// Each source of signals is looked up on its own and skipped when null, so a widget without
// application or project still gets its scene and thread connected. Call it once per widget: these
// connections are not unique, and a second call would run each slot twice per signal.
void C3dPlotMappingViewWidget::ConnectSignals()
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::AboutToReset, this, &C3dPlotMappingViewWidget::OnAboutToReset);
        connect(
            application, &ApplicationSignals::ApplicationReset, this, &C3dPlotMappingViewWidget::OnApplicationReset);
        connect(application, &ApplicationSignals::RoomSettingsChanged, this,
            &C3dPlotMappingViewWidget::OnRoomSettingsChanged);
    }
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &C3dPlotMappingViewWidget::OnSourcesSelected);
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &C3dPlotMappingViewWidget::OnSourceGroupAdded);
        connect(
            groups, &SourceGroupsManager::SourceGroupRemoved, this, &C3dPlotMappingViewWidget::OnSourceGroupRemoved);
        connect(
            groups, &SourceGroupsManager::MuteAllStateChanged, this, &C3dPlotMappingViewWidget::OnAllMuteStateChanged);
    }
    ToolkitSettings::HearLook(this, &C3dPlotMappingViewWidget::OnDayModeChanged);
    if (m_viewManager)
    {
        connect(m_viewManager, &ViewManager::MappingFrequencyChanged, this,
            &C3dPlotMappingViewWidget::OnViewPropertyRequiresRecalcuation);
        // The new value is dropped, since only the view type decides whether this widget is
        // concerned. Passing this as context ends the connection together with the widget.
        connect(m_viewManager, &ViewManager::ResolutionChanged, this,
            [this](ViewPropertiesType type, double) { OnViewPropertyRequiresRecalcuation(type); });
        connect(m_viewManager, &ViewManager::ShowInterferencesChanged, this,
            [this](ViewPropertiesType type, bool) { OnViewPropertyRequiresRecalcuation(type); });
    }
    // Qt serves receivers in the order they were connected, so the scene hears of a new highest
    // level before the listeners of this widget's own signal do.
    connect(m_renderThread, &C3dPlotRenderThread::HighestSplChanged, m_diagram,
        &C3dPlotMappingViewDiagramWidget::OnRendererThreadHighestSplChanged);
    connect(m_renderThread, &C3dPlotRenderThread::HighestSplChanged, this,
        [this](double spl, double progress) { emit HighestSplChanged(spl, progress); });
    const QSharedPointer<ProjectServiceProvider_Interface> provider =
        project ? project->GetProjectServiceProvider() : nullptr;
    // The shared pointer is held only while connecting. The connections do not keep the settings
    // alive; Qt drops them when the settings object is destroyed.
    if (const QSharedPointer<ProjectSettings> settings = provider ? provider->GetProjectSettings() : nullptr)
    {
        connect(settings.data(), &ProjectSettings::AirAbsorptionEnabledChanged, this,
            &C3dPlotMappingViewWidget::OnAirAbsorptionChanged);
        connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
            &C3dPlotMappingViewWidget::OnAirAbsorptionChanged);
    }
    connect(m_diagram, &C3dPlotMappingViewDiagramWidget::Selected, this, &C3dPlotMappingViewWidget::OnDiagramSelected);
    m_renderThread->ConnectSignals();
}

// Hooks one source group to this widget according to its type. A null group is ignored, and
// calling it again for the same group is harmless, which OnApplicationReset relies on when it
// walks over groups that OnSourceGroupAdded may have connected before.
void C3dPlotMappingViewWidget::ConnectSignals(SourceGroup_Abstract* group) const
{
    if (!group)
        return;
    // The method is const, but connect needs a receiver whose slots may change it.
    auto* self = const_cast<C3dPlotMappingViewWidget*>(this);
    // Without this flag a group connected twice would trigger each slot twice, and so lay out and
    // restart the map twice per change. Qt can compare only member function slots for uniqueness,
    // so a lambda could not be used in these calls.
    const Qt::ConnectionType unique = Qt::UniqueConnection;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        // If the cast fails, only the signals special to a main array are left out; those of the
        // base class below are connected all the same.
        if (auto* mainArray = qobject_cast<MainArrayController*>(group))
        {
            connect(mainArray, &MainArrayController::MuteChanged, self, &C3dPlotMappingViewWidget::OnMuteStateChanged,
                unique);
            connect(mainArray, &MainArrayController::NextArrayAdded, self, &C3dPlotMappingViewWidget::OnNextArrayAdded,
                unique);
            connect(mainArray, &MainArrayController::CalculationChanged, self,
                &C3dPlotMappingViewWidget::OnMainArrayCalculationChanged, unique);
            // An array linked behind this one before the connection was made sends no
            // NextArrayAdded any more, so its selection is hooked up here. Later ones come through
            // OnNextArrayAdded.
            if (QSharedPointer<MainArrayController> next = mainArray->GetNext())
                connect(next.data(), &SourceGroup_Abstract::SelectionChanged, self,
                    &C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged, unique);
        }
        connect(group, &SourceGroup_Abstract::MechanicsChanged, self, &C3dPlotMappingViewWidget::OnMechanicsChanged,
            unique);
        connect(group, &SourceGroup_Abstract::SelectionChanged, self,
            &C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged, unique);
        break;
    case Trevalo::SourceGroupPointSource:
        if (auto* pointSources = qobject_cast<PointSourceGroup*>(group))
            connect(pointSources, &PointSourceGroup::MuteStateChanged, self,
                &C3dPlotMappingViewWidget::OnMuteStateChanged, unique);
        connect(group, &SourceGroup_Abstract::MechanicsChanged, self, &C3dPlotMappingViewWidget::OnMechanicsChanged,
            unique);
        connect(group, &SourceGroup_Abstract::SelectionChanged, self,
            &C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged, unique);
        break;
    // A sub array is not heard for MechanicsChanged; its changes reach the map through its mute
    // signal and SplRecalculationNeeded.
    case Trevalo::SourceGroupSubArray:
        if (auto* subArray = qobject_cast<SubArray*>(group))
            connect(subArray, &SubArray::MuteChanged, self, &C3dPlotMappingViewWidget::OnMuteStateChanged, unique);
        connect(group, &SourceGroup_Abstract::SelectionChanged, self,
            &C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged, unique);
        break;
    // Returns instead of breaking, so that other group types do not get the two common connections
    // below either.
    default:
        return;
    }
    connect(group, &SourceGroup_Abstract::SplRecalculationNeeded, self,
        &C3dPlotMappingViewWidget::OnSplRecalculationNeeded, unique);
    connect(group, &SourceGroup_Abstract::ShowInCollisionViewChanged, self,
        &C3dPlotMappingViewWidget::OnSourceGroupShowInCollisionViewChanged, unique);
}

void C3dPlotMappingViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

// Empties the view before the project is reset. The subtitle is blanked last because
// ClearSplMapping runs pending events, and a text set by one of them would otherwise remain.
void C3dPlotMappingViewWidget::OnAboutToReset()
{
    m_diagram->InvalidateRiggingBodies();
    ClearSplMapping();
    m_diagram->SetSubTitle(QString(), QString(), QString());
}

// The reset project may hold groups that were never announced one by one, so all those returned
// are connected before Update computes the map.
void C3dPlotMappingViewWidget::OnApplicationReset()
{
    m_diagram->InvalidateRiggingBodies();
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
            ConnectSignals(group.data());
    }
    Update();
}

// Selection alters how the scene is drawn but not the levels, so a repaint is enough and a running
// calculation goes on undisturbed.
void C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged()
{
    m_diagram->update();
}

void C3dPlotMappingViewWidget::OnRoomSettingsChanged()
{
    UpdateCalculation();
}

// Only the selection of the new array is connected here. The kept rigging bodies are dropped, but
// no map is started from this slot.
void C3dPlotMappingViewWidget::OnNextArrayAdded(QSharedPointer<MainArrayController> pMainArray)
{
    m_diagram->InvalidateRiggingBodies();
    if (pMainArray)
        connect(pMainArray.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &C3dPlotMappingViewWidget::OnSourceGroupSelectionChanged, Qt::UniqueConnection);
}

void C3dPlotMappingViewWidget::OnSourcesSelected()
{
    m_diagram->update();
}

// Connecting is enough here: the map is not recalculated by this slot but by the signals the group
// sends from now on.
void C3dPlotMappingViewWidget::OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> pSourceGroup)
{
    m_diagram->InvalidateRiggingBodies();
    ConnectSignals(pSourceGroup.data());
}

void C3dPlotMappingViewWidget::OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> pSourceGroup)
{
    m_diagram->InvalidateRiggingBodies();
    // A removed amplifier group leaves the map as it is, so the calculation is not restarted for
    // it.
    if (!pSourceGroup || pSourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        return;
    Update();
}

void C3dPlotMappingViewWidget::OnSourceGroupShowInCollisionViewChanged()
{
    m_diagram->InvalidateRiggingBodies();
    m_diagram->update();
}

// The view manager serves several view types and names the one that changed; changes for another
// type must not restart this map. The layout stays as it was, as only the calculation is affected.
void C3dPlotMappingViewWidget::OnViewPropertyRequiresRecalcuation(ViewPropertiesType type)
{
    if (type == m_viewPropertiesType)
        UpdateCalculation();
}

void C3dPlotMappingViewWidget::OnAirAbsorptionChanged()
{
    Update();
}

void C3dPlotMappingViewWidget::OnMuteStateChanged()
{
    Update();
}

void C3dPlotMappingViewWidget::OnAllMuteStateChanged(Qt::CheckState state)
{
    // A mixed state means that single groups differ, and their own mute signals already lead to
    // OnMuteStateChanged.
    if (state == Qt::PartiallyChecked)
        return;
    // Stops the thread before Update begins with the layout, whether autocalculate is on or off.
    m_renderThread->Abort();
    Update();
}

// UpdateAfterPlacement asks for sender(), so this slot must be run by the group's signal. Called
// directly, it would find no main array and update at once.
void C3dPlotMappingViewWidget::OnMechanicsChanged()
{
    m_diagram->InvalidateRiggingBodies();
    UpdateAfterPlacement();
}

void C3dPlotMappingViewWidget::OnSplRecalculationNeeded()
{
    m_diagram->InvalidateRiggingBodies();
    UpdateAfterPlacement();
}

// Only a main array can have a placement pending. For point sources, sub arrays or a missing
// sender the cast gives null and the map is updated immediately.
void C3dPlotMappingViewWidget::UpdateAfterPlacement()
{
    const auto* mainArray = qobject_cast<const MainArrayController*>(sender());
    if (mainArray && mainArray->IsPlacementPending())
    {
        // A map under way would read the cabinets as they are now, edited
        // but not yet placed: none of it is shown. The placement's end asks
        // for the map anew.
        if (m_renderThread->IsBusy())
            m_renderThread->Abort();
        // A flag, not a counter: ten edits before the placement ends still lead to a single
        // Update.
        m_updateAfterPlacement = true;
        m_diagram->update();
        return;
    }
    Update();
}

// Example: an edit with placement pending sets the flag; the signal with true drops the rigging
// bodies and returns, keeping the flag; the signal with false clears it and calls Update. A
// calculation that ends with no edit waiting leaves the map alone.
void C3dPlotMappingViewWidget::OnMainArrayCalculationChanged(bool calculating)
{
    m_diagram->InvalidateRiggingBodies();
    if (calculating || !m_updateAfterPlacement)
        return;
    // Cleared before Update, so that a signal arriving during it can set the flag anew without
    // being lost.
    m_updateAfterPlacement = false;
    Update();
}

void C3dPlotMappingViewWidget::OnDiagramSelected()
{
    emit Selected();
}

// While the project is being cleared, groups vanish one after the other and each removal arrives
// here. Returning early avoids laying out and computing a half emptied project.
void C3dPlotMappingViewWidget::Update()
{
    if (m_app && m_app->GetOperatingState() == ApplicationExtended_Interface::OperatingStateClearingProject)
        return;
    m_diagram->CalculateLayout();
    UpdateCalculation();
    update();
}

// With autocalculate off the subtitle is left alone too, since Recalculate sets it; it goes on
// describing the last map asked for.
void C3dPlotMappingViewWidget::UpdateCalculation()
{
    if (!m_viewManager)
        return;
    if (m_viewManager->GetAutocalculate3dPlot())
        Recalculate();
    else if (m_renderThread->IsCalculating())
        m_renderThread->Abort();
}

QStringList C3dPlotMappingViewWidget::SubTitleLines(
    const ViewManager* viewManager, ViewPropertiesType type, const QString& separator)
{
    // The list has three entries in every case, as callers read indexes 0 to 2 without checking
    // its size.
    if (!viewManager)
        return {QString(), QString(), QString()};
    const double frequency = viewManager->GetMappingFrequency3dPlot();
    QString line1;
    // A negative frequency stands for a broadband signal. Otherwise 1000 gives "1000 Hz", and a
    // level of 6 gives "6.0 dBu" in the second line.
    if (frequency < 0)
        line1 = QStringLiteral("%1").arg(viewManager->GetBroadbandTextShort(0)) + separator
            + viewManager->GetWeightingTextShort(-1);
    else
        line1 = tr("%1 Hz").arg(frequency);
    const QString line2 = QString::number(viewManager->GetSignalLevel(), 'f', 1) + QStringLiteral(" dBu");
    const QString line3 = viewManager->ShowInterferences(type) ? tr("w/interf.") : QString();
    return {line1, line2, line3};
}

// Starts the map without looking at autocalculate, so it also serves a calculation asked for by
// hand. The subtitle changes at once, before the thread has finished.
void C3dPlotMappingViewWidget::Recalculate()
{
    // A print copy draws the map its widget computed, under the subtitle
    // of the map it would compute.
    if (!m_isPrintCopy)
        m_renderThread->Render();
    const QStringList lines = SubTitleLines(m_viewManager, m_viewPropertiesType, QStringLiteral(" "));
    m_diagram->SetSubTitle(lines[0], lines[1], lines[2]);
}

// Rewrites the subtitle without computing, and joins the parts of a broadband signal with a comma
// where Recalculate uses a space.
void C3dPlotMappingViewWidget::UpdateSubTitle()
{
    const QStringList lines = SubTitleLines(m_viewManager, m_viewPropertiesType, QStringLiteral(", "));
    m_diagram->SetSubTitle(lines[0], lines[1], lines[2]);
}

// The order matters: the thread is stopped first, then events already queued are delivered, and
// only then is the empty map stored, so that a late result cannot refill it. User input stays
// queued, so no click or key press acts on the half cleared view. Other slots may run inside this
// call, so callers must not rely on unchanged state across it.
void C3dPlotMappingViewWidget::ClearSplMapping()
{
    m_renderThread->Abort();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_viewManager)
        m_viewManager->SetSplData(m_viewPropertiesType, QVector<Quad>());
    m_diagram->update();
}

void C3dPlotMappingViewWidget::Render(QPainter* painter, const QRectF& rect)
{
    constexpr int subTitleGap = 30;
    m_diagram->RenderFramed(
        painter, rect, m_frameColor, m_scaleColor, m_diagram->GetTitle(), GetSubTitle(), subTitleGap);
}

QString C3dPlotMappingViewWidget::GetSubTitle() const
{
    return m_diagram->GetSubTitle();
}

// The middle of the displayed area in the plane z = 0. A rectangle at x -10, y 0 with width 40 and
// height 30 gives (10, 15, 0); without a view manager the origin is returned.
Point C3dPlotMappingViewWidget::GetCenterOfDiagram() const
{
    if (!m_viewManager)
        return Point(0, 0, 0);
    const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    return Point(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2, 0);
}

// Both colours are black by day and two different greys by night. It does not repaint, which
// OnDayModeChanged does afterwards, and it overwrites colours set through the properties, so those
// last only until the next change of mode.
void C3dPlotMappingViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

QColor C3dPlotMappingViewWidget::GetDiagramBackgroundColor() const
{
    return m_diagram->GetBackgroundColor();
}

void C3dPlotMappingViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_diagram->SetBackgroundColor(color);
}

QString C3dPlotMappingViewWidget::GetTitle() const
{
    return m_diagram->GetTitle();
}

void C3dPlotMappingViewWidget::SetTitle(const QString& title)
{
    m_diagram->SetTitle(title);
}

QString C3dPlotMappingViewWidget::GetSubTitleLine1() const
{
    return m_diagram->GetSubTitleLine1();
}

QString C3dPlotMappingViewWidget::GetSubTitleLine2() const
{
    return m_diagram->GetSubTitleLine2();
}

QString C3dPlotMappingViewWidget::GetSubTitleLine3() const
{
    return m_diagram->GetSubTitleLine3();
}

// A line set by hand lasts until the next Recalculate or UpdateSubTitle, which replace all three.
void C3dPlotMappingViewWidget::SetSubTitleLine1(const QString& line)
{
    m_diagram->SetSubTitleLine1(line);
}

void C3dPlotMappingViewWidget::SetSubTitleLine2(const QString& line)
{
    m_diagram->SetSubTitleLine2(line);
}

void C3dPlotMappingViewWidget::SetSubTitleLine3(const QString& line)
{
    m_diagram->SetSubTitleLine3(line);
}

void C3dPlotMappingViewWidget::SetSubTitle(const QString& line1, const QString& line2, const QString& line3)
{
    m_diagram->SetSubTitle(line1, line2, line3);
}

void C3dPlotMappingViewWidget::SetPrintMode(bool printMode)
{
    m_diagram->SetPrintMode(printMode);
}

int C3dPlotMappingViewWidget::GetPrintGridLabelFontSize() const
{
    return m_diagram->GetPrintGridLabelFontSize();
}

void C3dPlotMappingViewWidget::SetPrintGridLabelFontSize(int size)
{
    m_diagram->SetPrintGridLabelFontSize(size);
}

void C3dPlotMappingViewWidget::SetShowSplMapping(bool show)
{
    m_diagram->SetShowSplMapping(show);
}

void C3dPlotMappingViewWidget::SetShowListeningPlanes(bool show)
{
    m_diagram->SetShowListeningPlanes(show);
}

void C3dPlotMappingViewWidget::SetShowRigging(bool show)
{
    m_diagram->SetShowRigging(show);
}

void C3dPlotMappingViewWidget::SetAirAbsorptionMismatch(bool mismatch)
{
    m_diagram->SetAirAbsorptionMismatch(mismatch);
}

void C3dPlotMappingViewWidget::SetDisplayMode(C3dPlotMappingViewDiagramWidget::DisplayModes mode)
{
    m_diagram->SetDisplayMode(mode);
}

void C3dPlotMappingViewWidget::SetDrawMurmoraRefPoint(bool draw)
{
    m_diagram->SetDrawMurmoraRefPoint(draw);
}

// The layout alone: unlike Update it starts no calculation and does not check whether the project
// is being cleared.
void C3dPlotMappingViewWidget::CalculateLayout()
{
    m_diagram->CalculateLayout();
}

// Repaints the scene only; the frame line around it belongs to this widget and needs its own
// update().
void C3dPlotMappingViewWidget::UpdateDiagram()
{
    m_diagram->update();
}

void C3dPlotMappingViewWidget::ResetDiagram()
{
    m_diagram->ResetView();
}

void C3dPlotMappingViewWidget::ZoomIn()
{
    m_diagram->ZoomIn();
}

void C3dPlotMappingViewWidget::ZoomOut()
{
    m_diagram->ZoomOut();
}

void C3dPlotMappingViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_frameColor));
    painter.setBrush(Qt::NoBrush);
    const QRect scene = m_diagram->geometry();
    // With a pen one pixel wide, drawRect covers one pixel more than its width and height. In a
    // widget of 200 by 100 the scene is 198 by 98 at (1, 1), and the rectangle (0, 0, 199, 99)
    // marks pixels 0 to 199 and 0 to 99, just outside the scene.
    painter.drawRect(scene.x() - 1, scene.y() - 1, scene.width() + 1, scene.height() + 1);
}

void C3dPlotMappingViewWidget::resizeEvent(QResizeEvent*)
{
    // Leaves one pixel on each side for the frame drawn in paintEvent. The clamp keeps a widget
    // narrower than 2 pixels from giving the scene a negative size.
    m_diagram->setGeometry(1, 1, qMax(0, width() - 2), qMax(0, height() - 2));
    // Must follow setGeometry, so that the layout is made for the new size. Resizing does not
    // restart the map.
    m_diagram->CalculateLayout();
    update();
}
