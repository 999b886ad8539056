/*
 * Keeps a stored copy of a project and draws it as a scene of its own. The widget makes a
 * TrevaloProject, hands it to the base class to draw, and SetProject later overwrites the contents
 * of that object instead of replacing it, so pointers to it stay valid. Two sources of signals
 * drive the scene: the live view manager for the colour scale, connected once in construction, and
 * the copy's view manager for the camera, which is disconnected and connected again round a copy.
 * After a copy the layout is worked out anew.
 */
#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWheelEvent>

namespace
{
// The project comes back without an owner; the private constructor takes it over with setParent.
// The flag swaps the order in which the two managers are initialised: the print copy asks for the
// snapshots first, the memories of the page for the source groups first. Clear runs when both are
// ready.
TrevaloProject* NewEmptyProject(ApplicationExtended_Interface* application, bool snapshotsFirst)
{
    auto* project = new TrevaloProject(application, nullptr);
    // Drawn on the GUI thread alone: made, copied and cleared while a map
    // runs, it does not wait for the map's blocks.
    project->GetSourceGroupsManager()->SetSummedByCalculations(false);
    if (snapshotsFirst)
        project->GetSnapshotsManager()->Initialize();
    project->GetSourceGroupsManager()->Initialize();
    if (!snapshotsFirst)
        project->GetSnapshotsManager()->Initialize();
    project->Clear();
    return project;
}

// Yields null without an application or project, which is why ConnectLiveSignals tests the result
// before it connects.
ViewManager* LiveViewManager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetViewManager() : nullptr;
}

// Walks from the application over the project and its service provider to the settings and gives
// null at the first missing link, so a single test by the caller covers the whole chain.
QSharedPointer<ProjectSettings> LiveProjectSettings(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> provider =
        project ? project->GetProjectServiceProvider() : nullptr;
    return provider ? provider->GetProjectSettings() : nullptr;
}
} // namespace

// Delegates so that the project already exists when the base class, which takes it as an argument,
// is constructed.
C3dPlotMemoryWidget::C3dPlotMemoryWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : C3dPlotMemoryWidget(application, NewEmptyProject(application, false), parent)
{
}

C3dPlotMemoryWidget::C3dPlotMemoryWidget(
    ApplicationExtended_Interface* application, TrevaloProject* project, QWidget* parent)
    : C3dPlotMappingViewDiagramWidget(
        application, ViewPropertiesType::Plot3dTab, project, LiveViewManager(application), parent),
      m_ownProject(project)
{
    // Qt's parent ownership deletes the project together with the widget, so the destructor has
    // nothing to delete. The project goes during the destruction of the QWidget base, when the
    // members of this class are already gone.
    m_ownProject->setParent(this);
    m_secondLightAmbient = 0.2f;
    m_cabinetHighlight = false;
    ConnectLiveSignals();
}

// A QObject cannot be copied as such, so this builds a new widget through the private constructor
// and carries the state over by hand. A new member that affects the printed picture has to be
// added to this list.
C3dPlotMemoryWidget::C3dPlotMemoryWidget(const C3dPlotMemoryWidget& other)
    : C3dPlotMemoryWidget(other.m_app, NewEmptyProject(other.m_app, true), nullptr)
{
    // The name differs from those the page gives its memories, so the print project does not share
    // a connection name with the one it copies. It is in place before the copying starts.
    m_ownProject->SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabase3DPlotPrint"));
    *m_ownProject = *other.m_ownProject;
    m_backgroundColor = other.m_backgroundColor;
    m_title = other.m_title;
    m_subTitle = other.m_subTitle;
    m_lastMousePosition = other.m_lastMousePosition;
    m_printGridLabelFontSize = other.m_printGridLabelFontSize;
    m_airAbsorptionMismatch = other.m_airAbsorptionMismatch;
    m_printMode = other.m_printMode;
    m_panMode = other.m_panMode;
    m_viewport = other.m_viewport;
}

C3dPlotMemoryWidget::~C3dPlotMemoryWidget() = default;

// Meant to run once, from the constructor: these connections are not marked unique, so a second
// call would run both slots twice for one change.
void C3dPlotMemoryWidget::ConnectLiveSignals()
{
    if (ViewManager* live = LiveViewManager(m_app))
    {
        connect(live, &ViewManager::TopColorSplChanged, this, &C3dPlotMemoryWidget::OnAppProjectTopColorSplChanged);
        connect(live, &ViewManager::DbPerDivisionChanged, this, &C3dPlotMemoryWidget::OnAppProjectDbPerDivisionChanged);
    }
}

// Listens to the camera of the given project. With Qt::UniqueConnection a repeated call adds no
// second connection, so one turn of the view still runs the slot once.
void C3dPlotMemoryWidget::ConnectSignals(Project_Interface* project)
{
    ViewManager* manager = project ? project->GetViewManager() : nullptr;
    if (!manager)
        return;
    connect(manager, &ViewManager::ViewDirectionChanged, this, &C3dPlotMemoryWidget::OnViewPropertyChanged,
        Qt::UniqueConnection);
    connect(manager, &ViewManager::RotationChanged, this, &C3dPlotMemoryWidget::OnViewPropertyChanged,
        Qt::UniqueConnection);
}

// Has to name the same signals as ConnectSignals. One that was added there but forgotten here
// would keep firing while SetProject copies.
void C3dPlotMemoryWidget::DisconnectSignals(Project_Interface* project)
{
    ViewManager* manager = project ? project->GetViewManager() : nullptr;
    if (!manager)
        return;
    disconnect(manager, &ViewManager::ViewDirectionChanged, this, &C3dPlotMemoryWidget::OnViewPropertyChanged);
    disconnect(manager, &ViewManager::RotationChanged, this, &C3dPlotMemoryWidget::OnViewPropertyChanged);
}

// Carries a change of the live scale into the view manager of this scene. The signal names the
// view it belongs to, and a change for another view is dropped, as it must not shift this scale.
void C3dPlotMemoryWidget::OnAppProjectTopColorSplChanged(ViewPropertiesType type, double value)
{
    if (type != m_viewPropertiesType)
        return;
    m_viewManager->SetTopColorSpl(type, value);
    update();
}

void C3dPlotMemoryWidget::OnAppProjectDbPerDivisionChanged(ViewPropertiesType type, int dbPerDivision)
{
    if (type != m_viewPropertiesType)
        return;
    m_viewManager->SetDbPerDivision(type, dbPerDivision);
    update();
}

// Overwrites the contents of the own project between a saved and a restored application state. If
// the argument is not a TrevaloProject nothing is copied, but the later steps still run on the
// contents already there.
void C3dPlotMemoryWidget::SetProject(Project_Interface* project)
{
    if (!project || !m_ownProject)
        return;
    if (m_app)
        m_app->SetWaitCursor();
    // Cut off before the copy, so that direction and rotation changes raised during it do not
    // reach OnViewPropertyChanged while the project is half filled.
    DisconnectSignals(m_project);
    // Copying must not mark the live project changed.
    const bool changed = m_app && m_app->GetChanged();
    if (auto* source = dynamic_cast<TrevaloProject*>(project))
        *m_ownProject = *source;
    if (m_app)
        m_app->SetChanged(changed);
    // The first call of SetProject also makes the first camera connection, as the constructors of
    // this class do not connect it.
    ConnectSignals(m_project);
    if (m_app)
        m_app->UnsetWaitCursor();
    // The new venue and sources can have another extent than the old ones. CalculateLayout returns
    // early for a scene without planes and cabinets, hence the separate update that follows.
    CalculateLayout();
    update();
}

// Empties the project and the subtitle but keeps the title, the project object and the
// connections. It asks for no repaint itself.
void C3dPlotMemoryWidget::Clear()
{
    if (m_ownProject)
        m_ownProject->Clear();
    m_subTitle.clear();
}

bool C3dPlotMemoryWidget::IsEmpty() const
{
    // One of the three is enough to count as filled: a memory with sources but without a
    // calculated map is not empty, whereas venue planes alone do not count.
    const SourceGroupsManager* groups = m_project->GetSourceGroupsManager();
    return m_viewManager->GetSplData(m_viewPropertiesType).isEmpty() && groups->GetMainArrays(true).isEmpty()
        && groups->GetPointSourceGroups(true).isEmpty();
}

QString C3dPlotMemoryWidget::GenerateSubTitle() const
{
    QString text;
    if (!m_subTitle.isEmpty())
        text += m_subTitle + QStringLiteral(", ") + QString::number(m_viewManager->GetSignalLevel(), 'f', 1)
            + QStringLiteral(" dBu");
    if (m_viewManager->ShowInterferences(m_viewPropertiesType))
        text += QStringLiteral(", ") + tr("w/interf.");
    return text;
}

void C3dPlotMemoryWidget::SetSubTitle(const QString& subTitle)
{
    m_subTitle = subTitle;
    update();
}

Units::MeasuringUnits C3dPlotMemoryWidget::MeasuringUnits() const
{
    // Taken from the toolkit's current settings, not from the stored project, so a memory filled
    // under other units is still labelled in the present ones.
    return ToolkitSettings::Current().GetMeasuringUnits();
}

void C3dPlotMemoryWidget::CalculateLayout()
{
    VenueManager* venue = m_project->GetVenueManager();
    const QList<QSharedPointer<ListeningPlane>> planes = venue->GetPlanes();
    const QList<QSharedPointer<Loudspeaker>> cabinets =
        m_project->GetSourceGroupsManager()->GetLoudspeakers(0, 0, false, true);
    // Without planes and cabinets there is no extent to fit, so the former rectangle and scales
    // stay as they are.
    if (planes.isEmpty() && cabinets.isEmpty())
        return;
    const QSizeF size(width(), height());
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    const QRectF rect =
        ViewRectangles::CalculateBoundingRect(planes, cabinets, size, UiUtilities::ViewDirection(direction));
    const bool toHeight = ViewRectangles::CalculateScalingDirection(
        venue->GetListeningPlanes(), cabinets, size, UiUtilities::ViewDirection(direction));
    m_viewManager->SetScalingDirection(m_viewPropertiesType, toHeight ? Trevalo::ScaleToHeight : Trevalo::ScaleToWidth);
    m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    // Follows SetDisplayRect so that the stored shift and zoom act on the new rectangle. The
    // scales set afterwards come from the rectangle as calculated, before shift and zoom.
    m_viewManager->ApplyTranslation(m_viewPropertiesType);
    m_viewManager->ApplyZoom(m_viewPropertiesType);
    m_viewManager->SetScaleX(m_viewPropertiesType, UiUtilities::CalculateScale(rect.width()));
    m_viewManager->SetScaleY(m_viewPropertiesType, UiUtilities::CalculateScale(rect.height()));
    update();
}

// Whether the point appears is decided by the live project's settings, but its position comes from
// this scene's view manager. Making the feature unavailable in the live project therefore hides
// the point in the memories as well.
void C3dPlotMemoryWidget::DrawMurmoraReferencePoint()
{
    const QSharedPointer<ProjectSettings> settings = LiveProjectSettings(m_app);
    if (!settings || !settings->IsMurmoraAvailable())
        return;
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    // Without the depth test the marker stays visible behind planes and cabinets. The test is
    // switched on again at the end, because OpenGL state outlives this call.
    glDisable(GL_DEPTH_TEST);
    if (!m_printMode)
    {
        // A black point of size 6 under a white one of 3.5 leaves a dark rim of 1.25 on either
        // side, which stands out on light and dark colours alike.
        glColor3d(0, 0, 0);
        SetPointSize(6.0f);
        glBegin(GL_POINTS);
        glVertex3d(point.x(), point.y(), point.z());
        glEnd();
        glColor3d(1, 1, 1);
        SetPointSize(3.5f);
        glBegin(GL_POINTS);
        glVertex3d(point.x(), point.y(), point.z());
        glEnd();
    }
    else
    {
        glColor3d(0, 0, 0);
        SetPointSize(16.0f);
        glBegin(GL_POINTS);
        glVertex3d(point.x(), point.y(), point.z());
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
}

void C3dPlotMemoryWidget::DrawTitlesAndHints()
{
    const QColor color = DayColorsUsed() ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QFont font = SceneFont(10);
    const QFont boldFont = SceneFont(11, QFont::Bold);
    const QString sub = GenerateSubTitle();
    // The subtitle starts at a fixed 20, not behind the measured title, which leaves 14 units from
    // the start at 6. That suits the single letters set by the page; a longer title would run into
    // the subtitle.
    RenderText(6, 15, m_title, boldFont, nullptr, &color);
    if (!sub.isEmpty())
        RenderText(20, 15, QStringLiteral(" (") + sub + QStringLiteral(")"), font, nullptr, &color);
    DrawHints(font, color, HasUnmutedLoudspeakersWithoutBalloonData(), HasUnmutedSubArray(), m_airAbsorptionMismatch);
}

void C3dPlotMemoryWidget::DrawScaleWithPainter(QPainter* painter, QRectF)
{
    // Metres; the memory's labels lie below the ground plane.
    constexpr double labelHeight = -4.0;
    const QColor textColor(20, 20, 20);
    // OpenGL takes colour components from 0 to 1, so 20 becomes 20 / 255, about 0.08.
    glColor3d(textColor.redF(), textColor.greenF(), textColor.blueF());
    DrawGridLabels(SceneFont(m_printGridLabelFontSize), textColor, labelHeight, painter);
}

void C3dPlotMemoryWidget::Render(QPainter* painter, const QRectF& rect)
{
    constexpr int subTitleGap = 20;
    RenderFramed(painter, rect, Qt::black, Qt::black, m_title, GenerateSubTitle(), subTitleGap);
}

// Does nothing, so that the base class's handling of a release does not run for a stored scene.
void C3dPlotMemoryWidget::mouseReleaseEvent(QMouseEvent*) {}

void C3dPlotMemoryWidget::wheelEvent(QWheelEvent* event)
{
    const double delta = event->angleDelta().y();
    const bool backOut = m_app && m_app->GetPreferences() && m_app->GetPreferences()->ScrollBackToZoomOut();
    constexpr double wheelDeltaPerMetre = 50.0;
    // A usual wheel notch reports 120, so Zoom receives -2.4, or 2.4 when the preference is set.
    // Without an application or preferences the first sign applies.
    Zoom(backOut ? delta / wheelDeltaPerMetre : -delta / wheelDeltaPerMetre);
    event->accept();
}
