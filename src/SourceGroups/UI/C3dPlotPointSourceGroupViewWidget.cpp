/*
 * Shows the SPL view of one source group by pairing a render thread, which computes the map, with
 * a diagram, which draws it; the two meet in one view manager, where the map is stored under
 * m_type. A new group goes through Update(), which lays out the diagram, hands the group to both
 * children and starts a calculation if the automatic one is on. The thread's signals arrive queued
 * and are passed on as signals of this widget. Changes of settings, room or project end in a
 * start, an abort or an emptied map. For paper, the copy constructor builds a second widget, and
 * render() paints it into a page rectangle.
 */
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewDiagramWidget.h"
#include "SplMapping/Controller/SplRenderThread.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace
{
constexpr int PenWidthDpiDivisor = 150;
const QColor NightFrame(125, 125, 125);
} // namespace

// The order matters: the view manager is settled first because CreateChildren() hands it to both
// children, and ConnectSignals() comes last because it connects to the children and to the view
// manager.
C3dPlotPointSourceGroupViewWidget::C3dPlotPointSourceGroupViewWidget(
    ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent)
    : QWidget(parent), m_application(application), m_type(type)
{
    // Without an application no child is created and m_diagram and m_renderThread stay null, which
    // is why the methods below test them before use.
    if (!m_application)
        return;
    m_viewManager = viewManager;
    if (!m_viewManager && m_application->GetProject())
        m_viewManager = m_application->GetProject()->GetViewManager();
    CreateChildren();
    UpdateColors();
    ConnectSignals();
}

// Takes over the group, titles, view type and grid switch, but not the print mode, which starts as
// false. Call SetPrintMode(true, ...) before Update(), or Update() treats the copy as a screen
// view and may start a calculation that replaces the copied map.
C3dPlotPointSourceGroupViewWidget::C3dPlotPointSourceGroupViewWidget(
    const C3dPlotPointSourceGroupViewWidget& other, ViewManager* viewManager)
    : QWidget(nullptr), m_application(other.m_application), m_group(other.m_group), m_autoSize(other.m_autoSize),
      m_title(other.m_title), m_subTitleLine1(other.m_subTitleLine1), m_subTitleLine2(other.m_subTitleLine2),
      m_subTitleLine3(other.m_subTitleLine3), m_type(other.m_type)
{
    if (!m_application)
        return;
    m_viewManager = viewManager;
    QVector<Quad> liveMap;
    if (!m_viewManager && other.m_viewManager)
    {
        // Handing the group to the diagram empties the map of its view
        // manager: the live one's map belongs to the screen, so work on a
        // copy and keep the map in it.
        Project_Interface* project = m_application->GetProject();
        m_ownViewManager = new ViewManager(m_application,
            project ? project->GetProjectServiceProvider() : QSharedPointer<ProjectServiceProvider_Interface>());
        *m_ownViewManager = *other.m_viewManager;
        // Held aside before the diagram exists, because SetPointSourceGroup() below counts as a
        // change of group for the new diagram and empties the map in m_ownViewManager. The map is
        // put back right after that call.
        liveMap = other.m_viewManager->GetSplData(m_type);
        m_viewManager = m_ownViewManager;
    }
    if (!m_viewManager)
        m_viewManager = other.m_viewManager;
    CreateChildren();
    if (m_diagram)
    {
        m_diagram->SetPointSourceGroup(m_group);
        if (m_ownViewManager)
            m_ownViewManager->SetSplData(m_type, liveMap);
        m_diagram->SetTitle(m_title);
        m_diagram->SetSubTitleLine1(m_subTitleLine1);
        m_diagram->SetSubTitleLine2(m_subTitleLine2);
        m_diagram->SetSubTitleLine3(m_subTitleLine3);
        if (other.m_diagram)
            m_diagram->SetShowGrid(other.m_diagram->ShowGrid());
    }
    UpdateColors();
    ConnectSignals();
}

C3dPlotPointSourceGroupViewWidget::~C3dPlotPointSourceGroupViewWidget()
{
    // The worker and the diagram read the view manager: both go before a
    // view manager of our own does.
    delete m_renderThread;
    m_renderThread = nullptr;
    delete m_diagram;
    m_diagram = nullptr;
    delete m_ownViewManager;
}

// Both children get the same view manager, so that the diagram finds what the thread stores. They
// have this widget as parent, yet the destructor deletes them itself to control the order.
void C3dPlotPointSourceGroupViewWidget::CreateChildren()
{
    m_renderThread = new SplRenderThread(m_application, m_type, m_viewManager, this);
    m_diagram = new C3dPlotPointSourceGroupViewDiagramWidget(m_application, m_type, m_viewManager, this);
}

// Sets the colour only; the caller has to repaint. Print mode wins over night mode, so a printout
// started at night still gets a black frame.
void C3dPlotPointSourceGroupViewWidget::UpdateColors()
{
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    m_frameColor = (m_printMode || dayMode) ? QColor(0, 0, 0) : NightFrame;
}

void C3dPlotPointSourceGroupViewWidget::ConnectSignals()
{
    // The worker emits from its own thread, so these connections are queued and the lambdas run on
    // the GUI thread. The object given as context ends a connection when it is destroyed, so the
    // captured diagram pointer is not used after its deletion.
    C3dPlotPointSourceGroupViewDiagramWidget* diagram = m_diagram;
    connect(
        m_renderThread, &SplRenderThread::ProgressChanged, diagram,
        [diagram](double progress) { diagram->UpdateOnRendererThreadProgressChanged(progress); }, Qt::QueuedConnection);
    connect(
        m_renderThread, &SplRenderThread::HighestSplChanged, this, [this](double spl) { emit HighestSplChanged(spl); },
        Qt::QueuedConnection);
    connect(
        m_renderThread, &SplRenderThread::ProgressChanged, this,
        [this](double progress) { emit ProgressChanged(progress); }, Qt::QueuedConnection);
    connect(
        m_renderThread, &SplRenderThread::RecalculationNeededChanged, this,
        [this](bool needed) { emit RecalculationNeededChanged(needed); }, Qt::QueuedConnection);

    if (ApplicationSignals* concrete = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(concrete, &ApplicationSignals::AboutToReset, this, &C3dPlotPointSourceGroupViewWidget::OnAboutToReset);
        connect(concrete, &ApplicationSignals::ApplicationReset, this,
            &C3dPlotPointSourceGroupViewWidget::OnApplicationReset);
        connect(concrete, &ApplicationSignals::RoomSettingsChanged, this,
            &C3dPlotPointSourceGroupViewWidget::OnRoomSettingsChanged);
    }
    Project_Interface* project = m_application->GetProject();
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
        connect(groups, &SourceGroupsManager::MainArrayRemoved, this,
            &C3dPlotPointSourceGroupViewWidget::OnMainArrayRemoved);
    ToolkitSettings::HearLook(this, &C3dPlotPointSourceGroupViewWidget::OnDayModeChanged);
    if (m_viewManager)
    {
        // The new value in the signal is dropped because RenderOrAbort() reads the setting again
        // from the view manager. Switching automatic calculation off therefore aborts a running
        // calculation.
        connect(m_viewManager, &ViewManager::AutocalculateChanged, this,
            [this](ViewPropertiesType type, bool) { OnViewPropertyRequiresRecalcuation(type); });
        connect(m_viewManager, &ViewManager::BroadBandSignalWeightingChanged, this,
            [this](int) { OnBroadBandSignalWeightingChanged(); });
        connect(m_viewManager, &ViewManager::MappingFrequencyChanged, this,
            &C3dPlotPointSourceGroupViewWidget::OnViewPropertyRequiresRecalcuation);
        connect(m_viewManager, &ViewManager::ShowInterferencesChanged, this,
            [this](ViewPropertiesType type, bool) { OnViewPropertyRequiresRecalcuation(type); });
    }
}

void C3dPlotPointSourceGroupViewWidget::SetPointSourceGroup(QSharedPointer<PointSourceGroup> group)
{
    // Setting the same group again does nothing, so a running calculation goes on. A null group is
    // let through each time, so that the diagram and the thread are told to drop the former one.
    if (m_group && m_group == group)
        return;
    m_group = group;
    Update();
    if (!m_group)
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_group->GetLoudspeakers())
    {
        // The unique connection keeps a return to an earlier group from doubling the slot: after
        // groups A, B and A again, a cabinet of A is still connected once.
        if (cabinet)
            connect(cabinet.data(), &Loudspeaker::MuteChanged, this,
                &C3dPlotPointSourceGroupViewWidget::OnSourceGroupMuteChanged, Qt::UniqueConnection);
    }
}

void C3dPlotPointSourceGroupViewWidget::Update()
{
    if (!m_application || !m_diagram
        || m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateClearingProject)
        return;
    m_diagram->CalculateLayout();
    m_diagram->SetPointSourceGroup(m_group);
    m_diagram->update();
    // A printout draws the map it was given: recalculating would replace
    // it by the seeds of a new calculation.
    if (!m_printMode)
    {
        // The worker is stopped before its group changes, so that no calculation goes on with the
        // former group. With automatic calculation off nothing is started here, and the new group
        // waits for Recalculate().
        m_renderThread->Abort();
        m_renderThread->SetPointSourceGroup(m_group);
        if (m_viewManager && m_viewManager->GetAutocalculatePointSources())
            m_renderThread->Render();
    }
    update();
}

// Starts the calculation whatever the automatic setting says, unlike RenderOrAbort().
void C3dPlotPointSourceGroupViewWidget::Recalculate()
{
    if (m_renderThread)
        m_renderThread->Render();
}

void C3dPlotPointSourceGroupViewWidget::RenderOrAbort()
{
    if (!m_renderThread)
        return;
    if (m_viewManager && m_viewManager->GetAutocalculatePointSources())
        m_renderThread->Render();
    else
        m_renderThread->Abort();
}

void C3dPlotPointSourceGroupViewWidget::UpdateCalculation()
{
    RenderOrAbort();
}

void C3dPlotPointSourceGroupViewWidget::StoreEmptyMap()
{
    if (m_viewManager)
        m_viewManager->SetSplData(m_type, QVector<Quad>());
}

void C3dPlotPointSourceGroupViewWidget::ClearSplMapping()
{
    if (!m_renderThread)
        return;
    m_renderThread->Abort();
    // Delivers what the worker queued before it stopped, so that its late signals are handled
    // before the map is emptied. User input is held back, but other events run inside this call,
    // so slots of this widget can be entered from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    StoreEmptyMap();
}

void C3dPlotPointSourceGroupViewWidget::ResetDiagram()
{
    if (!m_diagram || !m_viewManager)
        return;
    m_viewManager->ResetView(m_type);
    // Stored after the reset, so that the rectangle of the last layout stands whatever the reset
    // has set. The layout itself is not calculated again.
    m_viewManager->SetDisplayRect(m_type, m_diagram->GetLayoutRect());
    m_diagram->update();
}

void C3dPlotPointSourceGroupViewWidget::AdjustDiagramSize()
{
    if (m_diagram)
        m_diagram->setGeometry(5, 5, width() - 7, height() - 7);
}

void C3dPlotPointSourceGroupViewWidget::SetPrintMode(bool printMode, QPainter* painter)
{
    m_printMode = printMode;
    UpdateColors();
    if (m_diagram)
        m_diagram->SetPrintMode(printMode, painter);
}

// The titles are kept here as well as in the diagram, because render() draws them from these
// members and the copy constructor reads them.
void C3dPlotPointSourceGroupViewWidget::SetTitle(const QString& title)
{
    m_title = title;
    if (m_diagram)
        m_diagram->SetTitle(title);
}

void C3dPlotPointSourceGroupViewWidget::SetSubTitleLine1(const QString& line)
{
    m_subTitleLine1 = line;
    if (m_diagram)
        m_diagram->SetSubTitleLine1(line);
}

void C3dPlotPointSourceGroupViewWidget::SetSubTitleLine2(const QString& line)
{
    m_subTitleLine2 = line;
    if (m_diagram)
        m_diagram->SetSubTitleLine2(line);
}

void C3dPlotPointSourceGroupViewWidget::SetSubTitleLine3(const QString& line)
{
    m_subTitleLine3 = line;
    if (m_diagram)
        m_diagram->SetSubTitleLine3(line);
}

int C3dPlotPointSourceGroupViewWidget::PrintGridLabelFontSize() const
{
    return m_diagram ? m_diagram->PrintGridLabelFontSize() : 0;
}

void C3dPlotPointSourceGroupViewWidget::SetPrintGridLabelFontSize(int size)
{
    if (m_diagram)
        m_diagram->SetPrintGridLabelFontSize(size);
}

bool C3dPlotPointSourceGroupViewWidget::ShowGrid() const
{
    return m_diagram && m_diagram->ShowGrid();
}

void C3dPlotPointSourceGroupViewWidget::SetShowGrid(bool show)
{
    if (m_diagram)
        m_diagram->SetShowGrid(show);
}

void C3dPlotPointSourceGroupViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    if (m_diagram)
        m_diagram->SetBackgroundColor(color);
}

void C3dPlotPointSourceGroupViewWidget::OnDayModeChanged(bool /*dayMode*/)
{
    UpdateColors();
    update();
}

void C3dPlotPointSourceGroupViewWidget::OnAboutToReset()
{
    if (m_renderThread)
        m_renderThread->Abort();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The map goes before the project does, and the repaint below then shows the diagram without
    // it. Unlike ClearSplMapping(), this also empties the map when there is no thread.
    StoreEmptyMap();
    if (m_diagram)
        m_diagram->update();
}

void C3dPlotPointSourceGroupViewWidget::OnApplicationReset()
{
    // Emptied explicitly, because Update() may hand the diagram the group it already has, which
    // does not count as a change of group.
    StoreEmptyMap();
    Update();
}

void C3dPlotPointSourceGroupViewWidget::OnSourceGroupMuteChanged()
{
    if (m_diagram)
        m_diagram->update();
}

void C3dPlotPointSourceGroupViewWidget::OnViewPropertyRequiresRecalcuation(ViewPropertiesType type)
{
    // One view manager serves several view types, so changes meant for other views are ignored.
    // The weighting signal carries no type, and its slot below therefore reacts to each change.
    if (type == m_type)
        RenderOrAbort();
}

void C3dPlotPointSourceGroupViewWidget::OnBroadBandSignalWeightingChanged()
{
    RenderOrAbort();
}

void C3dPlotPointSourceGroupViewWidget::OnRoomSettingsChanged()
{
    if (m_viewManager && m_viewManager->GetAutocalculatePointSources())
    {
        if (m_renderThread)
            m_renderThread->Render();
        return;
    }
    // With automatic calculation off the old map no longer fits the room. RenderOrAbort() would
    // stop the worker but leave that map on display, so it is emptied instead.
    ClearSplMapping();
}

void C3dPlotPointSourceGroupViewWidget::OnMainArrayRemoved()
{
    // The layout covers the cabinets of the whole project, so removing an array can change the
    // fitted rectangle even though the group shown here stays the same.
    Update();
}

void C3dPlotPointSourceGroupViewWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(m_frameColor);
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than its width. In a widget 400
    // wide, the width 399 puts the frame on columns 0 and 399, and the diagram placed by
    // resizeEvent() fills columns 1 to 398.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void C3dPlotPointSourceGroupViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_diagram)
    {
        // The new geometry has to be set before CalculateLayout(), which fits the venue to the
        // diagram's size. The map is kept, as its calculation does not depend on this step.
        m_diagram->setGeometry(1, 1, width() - 2, height() - 2);
        m_diagram->CalculateLayout();
        m_diagram->update();
    }
    update();
}

void C3dPlotPointSourceGroupViewWidget::render(QPainter* painter, const QRectF& rect)
{
    if (!painter)
        return;
    const int fh = painter->fontMetrics().height();
    QFont titleFont(QStringLiteral("Arial"), 8);
    titleFont.setWeight(QFont::Bold);
    // Integer division: 600 dpi gives a border of 4 pixels, 96 dpi gives 0. With 0 the inner
    // rectangle below equals rect.
    const int penWidth = painter->device()->logicalDpiX() / PenWidthDpiDivisor;
    if (m_diagram)
        m_diagram->SetPenWidth(penWidth);

    const QPen pen(QBrush(Qt::black, Qt::SolidPattern), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);

    const QRectF inner = rect.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    if (m_diagram)
    {
        const QSize page(int(inner.width()), int(inner.height()));
        QPixmap pixmap = m_diagram->RenderPixmap(page.width(), page.height(), OpenGLWidget::PictureScaleFor(*painter));
        if (!pixmap.isNull())
        {
            // The labels in page pixels, on a picture that may be coarser.
            QPainter labels(&pixmap);
            // Maps page pixels to picture pixels. For a page 2000 wide and a picture 1000 wide the
            // factor is 0.5, so a label at 600 lands on 300 and returns to 600 when the picture is
            // stretched over the inner rectangle.
            labels.scale(double(pixmap.width()) / page.width(), double(pixmap.height()) / page.height());
            labels.setPen(pen);
            // Has to follow RenderPixmap(), because the labels are projected with the matrices of
            // the last paint.
            m_diagram->DrawScaleWithPainter(&labels, QRectF(QPointF(), QSizeF(page)));
            // The painter must let go of the pixmap before the pixmap is drawn onto the page.
            labels.end();
            painter->drawPixmap(inner, pixmap, QRectF(pixmap.rect()));
        }
    }

    painter->setFont(titleFont);
    const QString lines[] = {m_title, m_subTitleLine1, m_subTitleLine2, m_subTitleLine3};
    // Each baseline lies one line height below the last, and the text starts four line heights
    // left of the right edge. With fh 20 and a rectangle from x 100, y 50 and 800 wide, the lines
    // start at x 820 on y 70, 90, 110 and 130.
    for (int k = 1; k <= 4; ++k)
        painter->drawText(QPointF(int(rect.x() + rect.width() - 4 * fh), int(rect.y() + k * fh)), lines[k - 1]);
}
