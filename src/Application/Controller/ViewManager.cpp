/*
 * Keeps the display state of the application's views: one record per view type in a hash, plus
 * fields shared by the views such as mapping frequencies, signal level and comments. A single
 * mutex guards this state; getters copy values out under it, and setters store under it and emit
 * their signal once it is released, so a slot may call straight back in. ConnectSignals has to run
 * before change signals lead on to Modified and SimulatedSignalChanged. A new mapping frequency,
 * view or source selection also rebuilds the gain-reduction list from the fields that apply at
 * that moment.
 */
#include "Application/Controller/ViewManager.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/SourceSelection_Interface.h"

#include <QMetaMethod>

#include <cmath>
#include <mutex>

namespace
{
constexpr double Tolerance = 0.001;
// The smallest height or width that ApplyZoom leaves of the leading side of a display rectangle,
// in the rectangle's own units.
constexpr double MinimumVisibleExtent = 0.05;

// NaN on either side makes the comparison false, so NaN counts as different from every value,
// itself included. A setter that must not react to NaN over and over has to reject it beforehand.
bool Equal(double a, double b)
{
    return std::abs(a - b) < Tolerance;
}

// Each axis is compared by itself, so the distance between two equal points can exceed Tolerance a
// little: 0.0009 on all three axes is about 0.00156 apart.
bool EqualPoints(const Point& a, const Point& b)
{
    return Equal(a.x(), b.x()) && Equal(a.y(), b.y()) && Equal(a.z(), b.z());
}

// The order in which Clear creates the records.
const ViewPropertiesType ClearOrder[] = {Plot3dTab, Alignment, GeneralProperties, RiggingPlotArray,
    RiggingPlotCollision, SourcesTabMainArrays, SourcesTabPointSourceGroups, SourcesTabSubArray, Venue, Patch};
} // namespace

// The parent is more than a Qt owner: SourceSelection first tries to use it as the selection
// interface. The application may be null, and the methods here check for that before using it. The
// signals are not connected at this point; ConnectSignals is a separate step for the caller.
ViewManager::ViewManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // Queued connections can carry the enum as an argument only once its type is registered with
    // Qt's meta-type system.
    qRegisterMetaType<ViewPropertiesType>("ViewPropertiesType");
    Quad::RegisterMetaTypes();
    Clear();
}

ViewManager::~ViewManager() = default;

// Emits no signal, so whoever assigns has to refresh the listeners. Measuring points are held as
// pointers and meshes as shared pointers, so after the assignment both managers refer to the same
// objects, not to duplicates.
ViewManager& ViewManager::operator=(const ViewManager& other)
{
    if (&other == this)
        return *this;
    // Copy the other's fields first, then store them, so that the two
    // mutexes are never held together.
    std::unique_lock<std::mutex> otherLock(other.m_mutex);
    const Point testPoint = other.m_arrivalTimesTestPoint;
    const bool autocalculate3dPlot = other.m_autocalculate3dPlot;
    const bool autocalculatePointSources = other.m_autocalculatePointSources;
    const int weighting = other.m_broadbandWeighting;
    const QList<double> gainReductionFrequencies = other.m_gainReductionFrequencies;
    const double frequency3dPlot = other.m_mappingFrequency3dPlot;
    const double mainHigh = other.m_mappingFrequencyMainArraysHigh;
    const double mainLow = other.m_mappingFrequencyMainArraysLow;
    const double pointSources = other.m_mappingFrequencyPointSources;
    const double subArray = other.m_mappingFrequencySubArray;
    const MeasuringPoint murmora(other.m_murmoraReferencePoint);
    const bool murmoraPlaced = other.m_murmoraReferencePointPlaced;
    const bool gradients = other.m_showSplGradients;
    const double signalLevel = other.m_signalLevel;
    const QHash<int, SplMappingProperties> records = other.m_records;
    const QList<int> polar = other.m_subArrayPolarFrequencies;
    // Released before the own mutex is taken. With both held, one thread assigning a to b and
    // another assigning b to a could wait for each other for ever.
    otherLock.unlock();

    const std::lock_guard<std::mutex> lock(m_mutex);
    m_arrivalTimesTestPoint = testPoint;
    m_autocalculate3dPlot = autocalculate3dPlot;
    m_autocalculatePointSources = autocalculatePointSources;
    m_broadbandWeighting = weighting;
    m_gainReductionFrequencies = gainReductionFrequencies;
    m_mappingFrequency3dPlot = frequency3dPlot;
    m_mappingFrequencyMainArraysHigh = mainHigh;
    m_mappingFrequencyMainArraysLow = mainLow;
    m_mappingFrequencyPointSources = pointSources;
    m_mappingFrequencySubArray = subArray;
    m_murmoraReferencePoint = murmora;
    m_murmoraReferencePointPlaced = murmoraPlaced;
    m_showSplGradients = gradients;
    m_signalLevel = signalLevel;
    m_records = records;
    m_subArrayPolarFrequencies = polar;
    return *this;
}

// Call it once per manager. The connections are not made unique, so a second call would deliver
// each signal twice. The application's signals and the selection are looked up now, and whichever
// is null at this moment stays unconnected.
void ViewManager::ConnectSignals()
{
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this,
            &ViewManager::OnGainReductionFrequenciesUpdateNeeded);
        connect(application, &ApplicationSignals::SelectedViewChanged, this,
            &ViewManager::OnGainReductionFrequenciesUpdateNeeded);
    }
    if (const SourceSelection_Interface* selection = SourceSelection())
    {
        if (QObject* notifier = selection->GetSourceSelectionNotifier())
        {
            // The notifier is known only as a QObject, so these connections go by signature text.
            // The text has to match the notifier's declarations exactly, as a mismatch shows up
            // only as a failed connection at run time. The slots take no arguments and ask the
            // selection for its current state instead.
            connect(notifier, SIGNAL(SourcesSelected(QList<QSharedPointer<SourceGroup_Abstract>>)), this,
                SLOT(OnSourceSelected()));
            connect(notifier, SIGNAL(SourceForAlignmentChanged(QSharedPointer<SourceGroup_Abstract>)), this,
                SLOT(OnSourceForAlignmentChanged()));
            connect(notifier, SIGNAL(LoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker>)), this,
                SLOT(OnLoudspeakerForAlignmentChanged()));
        }
    }
    // Links the four signals below to both targets. Qt runs connections in the order they were
    // made, so a new signal level, for example, raises SimulatedSignalChanged first and Modified
    // second.
    for (auto simulated : {&ViewManager::SimulatedSignalChanged, &ViewManager::Modified})
    {
        connect(this, &ViewManager::MappingFrequencyChanged, this, simulated);
        connect(this, &ViewManager::BroadBandSignalWeightingChanged, this, simulated);
        connect(this, &ViewManager::SignalLevelChanged, this, simulated);
        connect(this, &ViewManager::SubArrayPolarFrequencyChanged, this, simulated);
    }
    // From here on the signals lead to Modified alone: they leave the simulated signal as it is,
    // so listeners of SimulatedSignalChanged are not stirred.
    connect(this, &ViewManager::AutocalculateChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::DbPerDivisionChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::ShowInterferencesChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::ShowSourceDispersionChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::ShowSolidChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::ShowOrientationChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::TopColorSplChanged, this, &ViewManager::Modified);
    connect(this, &ViewManager::MeasuringPointsChanged, this, &ViewManager::Modified);
}

// Touches only the record it is given and takes no lock. Clear depends on that, because it calls
// this method with the mutex already held.
void ViewManager::SetDefaults(SplMappingProperties& record, ViewPropertiesType type) const
{
    record.type = type;
    record.dbPerDivision = 6;
    record.rotation = Point();
    record.translation = QPointF();
    record.topColorSpl = 120.0;
    record.showInterferences = false;
    record.showSolid = false;
    record.showSourceDispersion = false;
    record.showOrientation = false;
    // Zero is the neutral zoom: ApplyZoom subtracts the value from the rectangle's size instead of
    // multiplying by it.
    record.zoomFactor = 0.0;
    record.viewDirection = ApplicationExtended_Interface::Top;
    record.highestCalculatedSpl = 0.0;
    record.displayRect = QRectF();
    record.scaleX = 1.0;
    record.scaleY = 1.0;
    record.splData.clear();
    record.splMesh.reset();
    record.resolution = DefaultResolutionOf(type);
    record.measuringPoints.clear();
    record.scalingDirection = Trevalo::ScaleToWidth;
}

// The 3D plot has its own default; the other view types share DefaultResolution, which is also
// what GetResolution returns when a type has no record.
double ViewManager::DefaultResolutionOf(ViewPropertiesType type)
{
    return type == Plot3dTab ? DefaultResolution3dPlot : DefaultResolution;
}

// Puts the fields and records back to their starting values without emitting anything, so
// listeners have to be told by other means. The mutex is held throughout and is not recursive, so
// nothing called from here may lock it again.
void ViewManager::Clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_arrivalTimesTestPoint = Point();
    m_autocalculate3dPlot = false;
    m_autocalculatePointSources = false;
    m_broadbandWeighting = 0;
    m_gainReductionFrequencies.clear();
    m_mappingFrequency3dPlot = 1000.0;
    m_mappingFrequencyMainArraysHigh = 4000.0;
    m_mappingFrequencyMainArraysLow = 250.0;
    m_mappingFrequencyArcArraysHigh = 4000.0;
    m_mappingFrequencyArcArraysLow = 250.0;
    m_mappingFrequencyPointSources = 1000.0;
    m_mappingFrequencySubArray = 50.0;
    m_murmoraReferencePoint = MeasuringPoint(QStringLiteral("Murmora"), -1000.0, -1000.0, -1000.0);
    m_murmoraReferencePointPlaced = false;
    m_riggingComment.clear();
    m_signalLevel = 0.0;
    m_sourceForAlignmentId = 0;
    m_loudspeakerForAlignmentId = 0;
    // Fixes the length of this list at four. SetSubArrayPolarFrequency replaces entries but never
    // adds any, so valid indices run from 0 to 3.
    m_subArrayPolarFrequencies = {0, 1, 2, 3};
    m_showSplGradients = false;
    m_venueOrigin = Point();
    m_venueComment.clear();
    m_records.clear();
    // Records come into being only here. WriteRecord does not create missing ones, so a new view
    // type has to be added to ClearOrder as well; otherwise its setters do nothing and its getters
    // return their fallbacks.
    for (ViewPropertiesType type : ClearOrder)
    {
        // Value-initialised first, so that a field which SetDefaults does not name still has a
        // defined value.
        SplMappingProperties record{};
        SetDefaults(record, type);
        m_records.insert(type, record);
    }
}

void ViewManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_projectServiceProvider = provider;
}

QString ViewManager::ViewPropertiesTypeToString(ViewPropertiesType type)
{
    // There is no default label, so a compiler can warn when an enumerator has no text. A value
    // outside the enumeration drops through to the null string below.
    switch (type)
    {
    case Plot3dTab:
        return QStringLiteral("3D plot tab");
    case Alignment:
        return QStringLiteral("Alignment");
    case RiggingPlotArray:
        return QStringLiteral("Rigging plot: array");
    case RiggingPlotCollision:
        return QStringLiteral("Rigging plot: collision");
    case SourcesTabMainArrays:
        return QStringLiteral("SourcesTab: MainArrays");
    case SourcesTabPointSourceGroups:
        return QStringLiteral("SourcesTab: PointSourceGroups");
    case SourcesTabSubArray:
        return QStringLiteral("SourcesTab: SUB array");
    case GeneralProperties:
        return QStringLiteral("General properties");
    case Venue:
        return QStringLiteral("Venue");
    case Patch:
        return QStringLiteral("Patch");
    }
    return QString();
}

// Runs the getter under the mutex and builds the result before the lock is released, so no
// reference into a record gets out. The getter must not call a method that locks, as that would
// deadlock. T is deduced from the fallback, which therefore decides the type the field is
// converted to as well as the answer for a type without a record.
template <typename T, typename Getter>
T ViewManager::ReadRecord(ViewPropertiesType type, T fallback, Getter getter) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.constFind(type);
    return found == m_records.constEnd() ? fallback : T(getter(*found));
}

// Runs the change under the mutex and returns true only if the record exists and the change
// reports that it altered something. Callers emit on true, by which time the lock is gone. The
// change itself must therefore neither emit nor call a locking method. On a fresh record, setting
// dbPerDivision to 6 returns false and stays silent; setting it to 3 returns true.
template <typename Change>
bool ViewManager::WriteRecord(ViewPropertiesType type, Change change)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.find(type);
    return found != m_records.end() && change(*found);
}

// Copies the whole record under one lock, so its fields belong together, which a series of single
// getters cannot promise while another thread writes. A type without a record yields a
// value-initialised one that has not been through SetDefaults.
ViewManager::SplMappingProperties ViewManager::GetSplMappingProperties(ViewPropertiesType type) const
{
    return ReadRecord(type, SplMappingProperties{}, [](const SplMappingProperties& r) { return r; });
}

// Zero stands for a missing record; a fresh one holds 6.
int ViewManager::GetDbPerDivision(ViewPropertiesType type) const
{
    return ReadRecord(type, 0, [](const SplMappingProperties& r) { return r.dbPerDivision; });
}

// The model for the setters that signal: compare and store inside WriteRecord, then emit after it
// has returned. An unknown type and an unchanged value both end without a signal.
void ViewManager::SetDbPerDivision(ViewPropertiesType type, int dbPerDivision)
{
    if (WriteRecord(type, [&](SplMappingProperties& r) {
            // Different whole numbers are at least 1 apart, far beyond Tolerance, so this amounts
            // to an exact comparison.
            if (Equal(r.dbPerDivision, dbPerDivision))
                return false;
            r.dbPerDivision = dbPerDivision;
            return true;
        }))
        emit DbPerDivisionChanged(type, dbPerDivision);
}

QRectF ViewManager::GetDisplayRect(ViewPropertiesType type) const
{
    return ReadRecord(type, QRectF(), [](const SplMappingProperties& r) { return r.displayRect; });
}

// Stores without comparing or signalling, so the caller has to trigger any repaint.
// ApplyTranslation and ApplyZoom later alter this same rectangle in place.
void ViewManager::SetDisplayRect(ViewPropertiesType type, const QRectF& rect)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.displayRect = rect;
        return true;
    });
}

bool ViewManager::ShowInterferences(ViewPropertiesType type) const
{
    return ReadRecord(type, false, [](const SplMappingProperties& r) { return r.showInterferences; });
}

// The four display switches share one on-change rule.
#define TREVALO_VIEW_SWITCH(Setter, field, Signal)                                                                     \
    void ViewManager::Setter(ViewPropertiesType type, bool show)                                                       \
    {                                                                                                                  \
        if (WriteRecord(type, [&](SplMappingProperties& r) {                                                           \
                if (r.field == show)                                                                                   \
                    return false;                                                                                      \
                r.field = show;                                                                                        \
                return true;                                                                                           \
            }))                                                                                                        \
            emit Signal(type, show);                                                                                   \
    }

// Each line expands to a complete setter. Because the signal is emitted only when the switch
// flips, and ConnectSignals links these four signals to Modified, setting a switch to the value it
// already has does not raise Modified.
TREVALO_VIEW_SWITCH(SetShowInterferences, showInterferences, ShowInterferencesChanged)
TREVALO_VIEW_SWITCH(SetShowSolid, showSolid, ShowSolidChanged)
TREVALO_VIEW_SWITCH(SetShowSourceDispersion, showSourceDispersion, ShowSourceDispersionChanged)
TREVALO_VIEW_SWITCH(SetShowOrientation, showOrientation, ShowOrientationChanged)
#undef TREVALO_VIEW_SWITCH

bool ViewManager::ShowSolid(ViewPropertiesType type) const
{
    return ReadRecord(type, false, [](const SplMappingProperties& r) { return r.showSolid; });
}

bool ViewManager::ShowSourceDispersion(ViewPropertiesType type) const
{
    return ReadRecord(type, true, [](const SplMappingProperties& r) { return r.showSourceDispersion; });
}

bool ViewManager::ShowOrientation(ViewPropertiesType type) const
{
    return ReadRecord(type, false, [](const SplMappingProperties& r) { return r.showOrientation; });
}

double ViewManager::GetHighestCalculatedSpl(ViewPropertiesType type) const
{
    return ReadRecord(type, 0.0, [](const SplMappingProperties& r) { return r.highestCalculatedSpl; });
}

void ViewManager::SetHighestCalculatedSpl(ViewPropertiesType type, double spl)
{
    if (WriteRecord(type, [&](SplMappingProperties& r) {
            // Compared exactly, unlike the top colour level: even a difference below Tolerance is
            // stored and announced.
            if (r.highestCalculatedSpl == spl)
                return false;
            r.highestCalculatedSpl = spl;
            return true;
        }))
        emit HighestCalculatedSplChanged(type, spl);
}

double ViewManager::GetResolution(ViewPropertiesType type) const
{
    return ReadRecord(type, DefaultResolution, [](const SplMappingProperties& r) { return r.resolution; });
}

void ViewManager::SetResolution(ViewPropertiesType type, double resolution)
{
    // A map's grid needs a positive length. NaN in particular never equals
    // the stored value, so it would bounce between the 3D plot's record and
    // the preferences for ever.
    if (!std::isfinite(resolution) || resolution <= 0.0)
        return;
    // The record takes the new value before the preferences hear of it. Should they report the
    // change back through this setter, the comparison finds the value already stored and the
    // exchange ends there.
    if (!WriteRecord(type, [&](SplMappingProperties& r) {
            if (Equal(r.resolution, resolution))
                return false;
            r.resolution = resolution;
            return true;
        }))
        return;
    if (type == Plot3dTab && m_application)
    {
        Preferences* preferences = m_application->GetPreferences();
        // An exact comparison, finer than the one above, so the preferences receive precisely the
        // value the record now holds.
        if (preferences && preferences->Get3dPlotResolution() != resolution)
            preferences->Set3dPlotResolution(resolution);
    }
    // Comes after the preferences have been updated, so a listener that consults them is not ahead
    // of the change.
    emit ResolutionChanged(type, resolution);
}

Point ViewManager::GetRotation(ViewPropertiesType type) const
{
    return ReadRecord(type, Point(), [](const SplMappingProperties& r) { return r.rotation; });
}

// Emits whenever the record exists, even if the rotation is the same as before. ResetView relies
// on this: its new zoom and translation have no signal of their own, and RotationChanged is what
// tells listeners to fetch the view again.
void ViewManager::SetRotation(ViewPropertiesType type, const Point& rotation)
{
    if (WriteRecord(type, [&](SplMappingProperties& r) {
            r.rotation = Point(rotation.x(), rotation.y(), rotation.z());
            return true;
        }))
        emit RotationChanged(type);
}

double ViewManager::GetScaleX(ViewPropertiesType type) const
{
    return ReadRecord(type, 1.0, [](const SplMappingProperties& r) { return r.scaleX; });
}

// Neither checked nor announced; the same holds for the vertical scale.
void ViewManager::SetScaleX(ViewPropertiesType type, double scale)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.scaleX = scale;
        return true;
    });
}

double ViewManager::GetScaleY(ViewPropertiesType type) const
{
    return ReadRecord(type, 1.0, [](const SplMappingProperties& r) { return r.scaleY; });
}

void ViewManager::SetScaleY(ViewPropertiesType type, double scale)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.scaleY = scale;
        return true;
    });
}

// QVector shares its storage implicitly, so the copy made under the mutex is cheap even for a
// large map. The elements are duplicated only if one of the holders writes to its vector.
QVector<Quad> ViewManager::GetSplData(ViewPropertiesType type) const
{
    return ReadRecord(type, QVector<Quad>(), [](const SplMappingProperties& r) { return r.splData; });
}

// The shared pointer keeps the mesh alive for the caller even if SetSplData replaces it in the
// meantime. It is null when the view has no data or no record.
QSharedPointer<const SplMesh> ViewManager::GetSplMesh(ViewPropertiesType type) const
{
    return ReadRecord(type, QSharedPointer<const SplMesh>(), [](const SplMappingProperties& r) { return r.splMesh; });
}

// Reads the top level and the step under one lock, so the pair belongs together. The fallback
// matches what GetTopColorSpl and GetDbPerDivision return for a missing record.
SplColourScale ViewManager::GetColourScale(ViewPropertiesType type) const
{
    return ReadRecord(type, SplColourScale{-1.0, 0}, [](const SplMappingProperties& r) {
        return SplColourScale{r.topColorSpl, r.dbPerDivision};
    });
}

// A mesh passed in is stored as it is. Without one, it is built from the data and the view's
// current colour scale. GetColourScale takes the mutex itself, which is another reason for doing
// this before WriteRecord.
void ViewManager::SetSplData(ViewPropertiesType type, const QVector<Quad>& data, QSharedPointer<const SplMesh> mesh)
{
    // Built outside the mutex: a large map takes a while.
    if (!mesh && !data.isEmpty())
        mesh = QSharedPointer<const SplMesh>::create(data, GetColourScale(type));
    // Empty data never keeps a mesh, not even one the caller supplied, so a view without data has
    // a null mesh.
    if (data.isEmpty())
        mesh.reset();
    // The replaced mesh is released after the mutex, and so the map it
    // holds when this was its last owner.
    QSharedPointer<const SplMesh> replaced;
    if (WriteRecord(type, [&](SplMappingProperties& r) {
            // Equal data leaves the record alone: the earlier mesh stays, the one passed in or
            // just built is dropped, and no signal follows.
            if (r.splData == data)
                return false;
            r.splData = data;
            replaced.swap(r.splMesh);
            r.splMesh = mesh;
            return true;
        }))
        emit SplDataChanged(type, data);
}

double ViewManager::GetTopColorSpl(ViewPropertiesType type) const
{
    return ReadRecord(type, -1.0, [](const SplMappingProperties& r) { return r.topColorSpl; });
}

void ViewManager::SetTopColorSpl(ViewPropertiesType type, double spl)
{
    if (WriteRecord(type, [&](SplMappingProperties& r) {
            // Moving from 120.0 to 120.0005 is no change; moving to 120.5 is stored and signalled.
            if (Equal(r.topColorSpl, spl))
                return false;
            r.topColorSpl = spl;
            return true;
        }))
        emit TopColorSplChanged(type, spl);
}

QPointF ViewManager::GetTranslation(ViewPropertiesType type) const
{
    return ReadRecord(type, QPointF(), [](const SplMappingProperties& r) { return r.translation; });
}

// Only remembers the offset. The display rectangle does not move until ApplyTranslation is called.
void ViewManager::SetTranslation(ViewPropertiesType type, const QPointF& translation)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.translation = translation;
        return true;
    });
}

ApplicationExtended_Interface::ViewDirection ViewManager::GetViewDirection(ViewPropertiesType type) const
{
    return ReadRecord(
        type, ApplicationExtended_Interface::Top, [](const SplMappingProperties& r) { return r.viewDirection; });
}

// Choosing the current direction again returns early and so keeps the zoom, translation and
// rotation the view has. A real change resets all three.
void ViewManager::SetViewDirection(ViewPropertiesType type, ApplicationExtended_Interface::ViewDirection direction)
{
    if (!WriteRecord(type, [&](SplMappingProperties& r) {
            if (r.viewDirection == direction)
                return false;
            r.viewDirection = direction;
            return true;
        }))
        return;
    // Has to follow the store above, because ResetView picks the rotation from the record's
    // direction. Going from Top to Side, listeners first get RotationChanged with (-90, 0, 0)
    // already stored, and then ViewDirectionChanged.
    ResetView(type);
    emit ViewDirectionChanged(type, direction);
}

double ViewManager::GetZoomFactor(ViewPropertiesType type) const
{
    return ReadRecord(type, 0.0, [](const SplMappingProperties& r) { return r.zoomFactor; });
}

// The value is a length to be cut from the display rectangle, not a multiplier. ApplyZoom carries
// it out and may write a smaller value back.
void ViewManager::SetZoomFactor(ViewPropertiesType type, double zoom)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.zoomFactor = zoom;
        return true;
    });
}

Trevalo::ScalingDirection ViewManager::GetScalingDirection(ViewPropertiesType type) const
{
    // The int fallback makes ReadRecord return an int, which the outer cast turns back into the
    // enumeration.
    return Trevalo::ScalingDirection(ReadRecord(
        type, int(Trevalo::ScaleToHeight), [](const SplMappingProperties& r) { return r.scalingDirection; }));
}

void ViewManager::SetScalingDirection(ViewPropertiesType type, Trevalo::ScalingDirection direction)
{
    (void)WriteRecord(type, [&](SplMappingProperties& r) {
        r.scalingDirection = direction;
        return true;
    });
}

// The list is a copy but its pointers are not: adding to it does not affect the record, whereas
// changing a point does.
QList<MeasuringPoint*> ViewManager::GetMeasuringPoints(ViewPropertiesType type) const
{
    return ReadRecord(type, QList<MeasuringPoint*>(), [](const SplMappingProperties& r) { return r.measuringPoints; });
}

// Passing null asks for a new point, named after the number already present, so the first one in
// an empty list is "Point 0". Returns null when the view has no record or its list is full, and
// otherwise the point that was added. The point gets no parent here.
MeasuringPoint* ViewManager::AddMeasuringPoint(ViewPropertiesType type, MeasuringPoint* point)
{
    QList<MeasuringPoint*> points;
    MeasuringPoint* added = point;
    if (!WriteRecord(type, [&](SplMappingProperties& r) {
            // Checked before the point is created, so a refused request allocates nothing.
            if (r.measuringPoints.size() >= MaximumMeasuringPoints)
                return false;
            if (!added)
                added = new MeasuringPoint(QStringLiteral("Point %1").arg(r.measuringPoints.size()), 0.0, 0.0, 0.0);
            r.measuringPoints.append(added);
            // Copied under the mutex, so that the signal below carries the list exactly as this
            // change left it. The signal does not name the view type, only the points.
            points = r.measuringPoints;
            return true;
        }))
        return nullptr;
    // From now on changes to the point's geometry or name are passed on by this manager, until
    // RemoveMeasuringPoint disconnects them.
    connect(added, &MeasuringPoint::GeometryChanged, this, &ViewManager::OnMeasuringPointGeometryChanged);
    connect(added, &MeasuringPoint::NameChanged, this, &ViewManager::OnMeasuringPointNameChanged);
    emit MeasuringPointsChanged(points);
    return added;
}

// Passing null removes the point at the end of the list. The point itself is not deleted, so a
// caller that still holds it can go on using it.
void ViewManager::RemoveMeasuringPoint(ViewPropertiesType type, MeasuringPoint* point)
{
    QList<MeasuringPoint*> points;
    MeasuringPoint* removed = point;
    if (!WriteRecord(type, [&](SplMappingProperties& r) {
            // Needed before the call to last(), which must not be used on an empty list.
            if (r.measuringPoints.isEmpty())
                return false;
            if (!removed)
                removed = r.measuringPoints.last();
            // Takes out every occurrence of the pointer, not just the first.
            r.measuringPoints.removeAll(removed);
            points = r.measuringPoints;
            return true;
        }))
        return;
    // Without this a removed point would go on raising this manager's geometry and name signals
    // for as long as it lived.
    disconnect(removed, &MeasuringPoint::GeometryChanged, this, &ViewManager::OnMeasuringPointGeometryChanged);
    disconnect(removed, &MeasuringPoint::NameChanged, this, &ViewManager::OnMeasuringPointNameChanged);
    emit MeasuringPointsChanged(points);
}

// Passes the point's own signal on, so listeners can follow the added points through the manager
// without connecting to each of them.
void ViewManager::OnMeasuringPointGeometryChanged(MeasuringPoint* measuringPoint)
{
    emit MeasuringPointGeometryChanged(measuringPoint);
}

void ViewManager::OnMeasuringPointNameChanged(MeasuringPoint* measuringPoint)
{
    emit MeasuringPointNameChanged(measuringPoint);
}

// Clears zoom and translation and chooses the rotation that belongs to the record's view
// direction. The display rectangle stays as it is.
void ViewManager::ResetView(ViewPropertiesType type)
{
    Point rotation;
    if (!WriteRecord(type, [&](SplMappingProperties& r) {
            r.zoomFactor = 0.0;
            r.translation = QPointF();
            switch (r.viewDirection)
            {
            case ApplicationExtended_Interface::Side:
                rotation = Point(-90.0, 0.0, 0.0);
                break;
            case ApplicationExtended_Interface::End:
                rotation = Point(-90.0, 0.0, -90.0);
                break;
            case ApplicationExtended_Interface::Iso:
                rotation = Point(-60.0, 0.0, 45.0);
                break;
            // Top keeps the default-constructed rotation, the same one SetDefaults gives a fresh
            // record.
            case ApplicationExtended_Interface::Top:
                break;
            }
            return true;
        }))
        return;
    // Called after WriteRecord has returned, because SetRotation takes the same mutex and then
    // emits.
    SetRotation(type, rotation);
}

void ViewManager::ApplyTranslation(ViewPropertiesType type)
{
    (void)WriteRecord(type, [](SplMappingProperties& r) {
        // The signs differ because x moves against the translation and y along with it; the size
        // is unchanged. A rectangle at (10, 20) with translation (3, 4) moves to (7, 24). The
        // translation stays stored, so a second call moves it on to (4, 28).
        r.displayRect.moveTo(r.displayRect.x() - r.translation.x(), r.displayRect.y() + r.translation.y());
        return true;
    });
}

// Cuts the zoom amount off the leading side and a proportional amount off the other, half at each
// edge, so centre and aspect ratio are kept. A negative zoom enlarges the rectangle. Set a display
// rectangle with positive width and height first, since the leading side is used as a divisor.
void ViewManager::ApplyZoom(ViewPropertiesType type)
{
    (void)WriteRecord(type, [](SplMappingProperties& r) {
        const QRectF rect = r.displayRect;
        double zoom = r.zoomFactor;
        if (r.scalingDirection == Trevalo::ScaleToHeight)
        {
            // Written as a negated comparison so that a NaN zoom is caught too. With height 10 and
            // zoom 12 the zoom is limited to 9.95, which leaves a height of 0.05.
            if (!(rect.height() - zoom > MinimumVisibleExtent))
                zoom = rect.height() - MinimumVisibleExtent;
            // For a rectangle at (0, 0) of 20 by 10 and zoom 2, zoomX is 2 * 20 / 10 = 4. The
            // result starts at (2, 1) and measures 16 by 8, still twice as wide as high.
            const double zoomX = zoom * rect.width() / rect.height();
            r.displayRect =
                QRectF(rect.x() + zoomX / 2.0, rect.y() + zoom / 2.0, rect.width() - zoomX, rect.height() - zoom);
        }
        else
        {
            if (!(rect.width() - zoom > MinimumVisibleExtent))
                zoom = rect.width() - MinimumVisibleExtent;
            // The same with the width leading: 10 by 4 at the origin and zoom 2 gives zoomY = 0.8,
            // so the result starts at (1, 0.4) and measures 8 by 3.2.
            const double zoomY = zoom * rect.height() / rect.width();
            r.displayRect =
                QRectF(rect.x() + zoom / 2.0, rect.y() + zoomY / 2.0, rect.width() - zoom, rect.height() - zoomY);
        }
        // Writes back the amount really used, so GetZoomFactor reports the limited value. It is
        // not reset, so another call cuts the same amount again.
        r.zoomFactor = zoom;
        return true;
    });
}

// For the double members guarded by the mutex: the reference is read and written only under the
// lock, and the caller emits when the result is true. The comparison is with the stored value, not
// the last one offered, so a run of tiny steps is stored as soon as their sum reaches Tolerance.
bool ViewManager::StoreOnChange(double& field, double value)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (Equal(field, value))
        return false;
    field = value;
    return true;
}

double ViewManager::GetSignalLevel() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_signalLevel;
}

void ViewManager::SetSignalLevel(double levelDbu)
{
    // Limited before the comparison, so with the level already at MaximumSignalLevel a still
    // higher request changes nothing and emits nothing. The signal carries the limited level,
    // which may differ from the argument.
    const double level = qBound(MinimumSignalLevel, levelDbu, MaximumSignalLevel);
    if (StoreOnChange(m_signalLevel, level))
        emit SignalLevelChanged(level);
}

int ViewManager::GetBroadBandSignalWeighting() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_broadbandWeighting;
}

void ViewManager::SetBroadBandSignalWeighting(int weighting)
{
    {
        // The inner block ends the lock before the signal is emitted. A slot that reads the
        // weighting in the same thread would otherwise wait for a mutex its own caller holds. The
        // setters below with such a block work the same way.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_broadbandWeighting == weighting)
            return;
        m_broadbandWeighting = weighting;
    }
    emit BroadBandSignalWeightingChanged(weighting);
}

// The seven mapping frequencies share one rule: store on a change, then
// the gain-reduction list, then the frequency's own signal and the view's.
#define TREVALO_MAPPING_FREQUENCY(Name, field, viewType)                                                               \
    double ViewManager::GetMappingFrequency##Name() const                                                              \
    {                                                                                                                  \
        const std::lock_guard<std::mutex> lock(m_mutex);                                                               \
        return field;                                                                                                  \
    }                                                                                                                  \
    void ViewManager::SetMappingFrequency##Name(double frequency)                                                      \
    {                                                                                                                  \
        if (!StoreOnChange(field, frequency))                                                                          \
            return;                                                                                                    \
        UpdateGainReductionFrequencies();                                                                              \
        emit MappingFrequency##Name##Changed(frequency);                                                               \
        emit MappingFrequencyChanged(viewType);                                                                        \
    }

// Changing the 3D plot's frequency from 1000 to 2000 while that view is selected first makes the
// gain-reduction list [2000] and announces it, then emits MappingFrequency3dPlotChanged(2000) and
// MappingFrequencyChanged(Plot3dTab). Through ConnectSignals the last one raises
// SimulatedSignalChanged and Modified. Slots of both frequency signals can therefore already read
// the new list. The four main and arc array setters all report SourcesTabMainArrays, so that
// signal alone does not tell which of them changed.
TREVALO_MAPPING_FREQUENCY(3dPlot, m_mappingFrequency3dPlot, Plot3dTab)
TREVALO_MAPPING_FREQUENCY(MainArraysHigh, m_mappingFrequencyMainArraysHigh, SourcesTabMainArrays)
TREVALO_MAPPING_FREQUENCY(MainArraysLow, m_mappingFrequencyMainArraysLow, SourcesTabMainArrays)
TREVALO_MAPPING_FREQUENCY(ArcArraysHigh, m_mappingFrequencyArcArraysHigh, SourcesTabMainArrays)
TREVALO_MAPPING_FREQUENCY(ArcArraysLow, m_mappingFrequencyArcArraysLow, SourcesTabMainArrays)
TREVALO_MAPPING_FREQUENCY(PointSources, m_mappingFrequencyPointSources, SourcesTabPointSourceGroups)
TREVALO_MAPPING_FREQUENCY(SubArray, m_mappingFrequencySubArray, SourcesTabSubArray)
#undef TREVALO_MAPPING_FREQUENCY

bool ViewManager::GetAutocalculate3dPlot() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_autocalculate3dPlot;
}

void ViewManager::SetAutocalculate3dPlot(bool autocalculate)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_autocalculate3dPlot == autocalculate)
            return;
        m_autocalculate3dPlot = autocalculate;
    }
    // Both autocalculate flags use this signal, and the view type tells listeners which one it
    // concerns.
    emit AutocalculateChanged(Plot3dTab, autocalculate);
}

bool ViewManager::GetAutocalculatePointSources() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_autocalculatePointSources;
}

void ViewManager::SetAutocalculatePointSources(bool autocalculate)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_autocalculatePointSources == autocalculate)
            return;
        m_autocalculatePointSources = autocalculate;
    }
    emit AutocalculateChanged(SourcesTabPointSourceGroups, autocalculate);
}

QList<int> ViewManager::GetSubArrayPolarFrequencies() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_subArrayPolarFrequencies;
}

int ViewManager::GetSubArrayPolarFrequency(int index) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // An index outside the list yields -1; with the usual four entries that is the answer for
    // index 4.
    return index >= 0 && index < m_subArrayPolarFrequencies.size() ? m_subArrayPolarFrequencies.at(index) : -1;
}

void ViewManager::SetSubArrayPolarFrequency(int index, int frequencyIndex)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The range test has to come first, as at() requires a valid index. An index out of range
        // is ignored rather than extending the list.
        if (index < 0 || index >= m_subArrayPolarFrequencies.size()
            || m_subArrayPolarFrequencies.at(index) == frequencyIndex)
            return;
        m_subArrayPolarFrequencies[index] = frequencyIndex;
    }
    emit SubArrayPolarFrequencyChanged(index, frequencyIndex);
}

MeasuringPoint ViewManager::GetMurmoraReferencePoint() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return MeasuringPoint(m_murmoraReferencePoint);
}

void ViewManager::SetMurmoraReferencePoint(const MeasuringPoint& point)
{
    StoreMurmoraReferencePoint(point, /*placed=*/false);
}

void ViewManager::PlaceMurmoraReferencePoint(const MeasuringPoint& point)
{
    StoreMurmoraReferencePoint(point, /*placed=*/true);
}

// Shared by setting and placing, which differ only in the flag. The point is limited to the
// application's bounds when there is an application, keeps its name, and is compared and announced
// in its limited form.
void ViewManager::StoreMurmoraReferencePoint(const MeasuringPoint& point, bool placed)
{
    // Done before locking, so the application's code never runs while this mutex is held.
    const Point clipped = m_application ? m_application->ClipPointToBounds(point, 0.0) : Point(point);
    MeasuringPoint stored(point.name(), clipped.x(), clipped.y(), clipped.z());
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A placement marks even the point it finds; a set point is the
        // project's once it moves.
        const bool same = EqualPoints(m_murmoraReferencePoint, stored);
        // Four cases follow. Placing on the stored position sets the flag without a signal;
        // setting the stored position leaves the flag as it was. Placing elsewhere sets the flag,
        // setting elsewhere clears it, and both of these emit. Coordinates alone decide whether
        // the position is the same.
        if (placed || !same)
            m_murmoraReferencePointPlaced = placed;
        if (same)
            return;
        m_murmoraReferencePoint = stored;
    }
    emit MurmoraReferencePointChanged(stored);
}

bool ViewManager::IsMurmoraReferencePointPlaced() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_murmoraReferencePointPlaced;
}

Point ViewManager::GetArrivalTimesTestPoint() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrivalTimesTestPoint;
}

// Stored without a comparison or a signal; readers fetch it when they need it.
void ViewManager::SetArrivalTimesTestPoint(const Point& point)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_arrivalTimesTestPoint = Point(point.x(), point.y(), point.z());
}

QString ViewManager::GetRiggingComment() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_riggingComment;
}

void ViewManager::SetRiggingComment(const QString& comment)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (comment == m_riggingComment)
            return;
        m_riggingComment = comment;
    }
    // Carries no text, so listeners read it through GetRiggingComment, which is free to lock by
    // now.
    emit RiggingCommentChanged();
}

Point ViewManager::GetVenueOrigin() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_venueOrigin;
}

void ViewManager::SetVenueOrigin(const Point& origin)
{
    const Point stored(origin.x(), origin.y(), origin.z());
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Coordinates within Tolerance on all three axes count as the same origin, so rounding
        // noise raises no signal.
        if (EqualPoints(origin, m_venueOrigin))
            return;
        m_venueOrigin = stored;
    }
    emit VenueOriginChanged(stored);
}

QString ViewManager::GetVenueComment() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_venueComment;
}

void ViewManager::SetVenueComment(const QString& comment)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (comment == m_venueComment)
            return;
        m_venueComment = comment;
    }
    emit VenueCommentChanged();
}

QList<double> ViewManager::GetGainReductionFrequencies() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_gainReductionFrequencies;
}

// Replaces the list outright, with order and exact values deciding whether it changed. It lasts
// only until UpdateGainReductionFrequencies next computes a different one.
void ViewManager::SetGainReductionFrequencies(const QList<double>& frequencies)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_gainReductionFrequencies == frequencies)
            return;
        m_gainReductionFrequencies = frequencies;
    }
    emit GainReductionFrequenciesChanged();
}

// A parent that offers the selection interface wins over the application's project. dynamic_cast
// turns a null pointer into null, so a missing parent or project needs no test of its own. Callers
// have to expect null.
SourceSelection_Interface* ViewManager::SourceSelection() const
{
    if (auto* owner = dynamic_cast<SourceSelection_Interface*>(parent()))
        return owner;
    return m_application ? dynamic_cast<SourceSelection_Interface*>(m_application->GetProject()) : nullptr;
}

// Derives the list from the selected view and, in the sources view, from the kind of source
// selected. With no application, or in a view that has no frequency here, the list becomes empty.
void ViewManager::UpdateGainReductionFrequencies()
{
    // View and selection are queried before the mutex is taken, so that code of other objects does
    // not run under it.
    const ApplicationExtended_Interface::ViewType view =
        m_application ? m_application->GetSelectedView() : ApplicationExtended_Interface::ViewHome;
    const SourceSelection_Interface* selection = SourceSelection();
    // The selected source counts only in the sources view. Elsewhere the kind is SelectedNone, so
    // a selection left over from that view adds no frequencies.
    const SourceSelection_Interface::SelectedSourceKind kind =
        view == ApplicationExtended_Interface::ViewSources && selection ? selection->GetSelectedSourceKind()
                                                                        : SourceSelection_Interface::SelectedNone;
    QList<double> frequencies;
    bool changed = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A negative high frequency is a broadband code and stands alone.
        const auto appendBand = [&frequencies](double high, double low) {
            // With the starting values a main array gives [4000, 250]; with a high frequency of -1
            // the list is just [-1].
            frequencies.append(high);
            if (high > 0.0)
                frequencies.append(low);
        };
        if (view == ApplicationExtended_Interface::View3dPlot)
            frequencies.append(m_mappingFrequency3dPlot);
        else if (kind == SourceSelection_Interface::SelectedArcArray)
            appendBand(m_mappingFrequencyArcArraysHigh, m_mappingFrequencyArcArraysLow);
        else if (kind == SourceSelection_Interface::SelectedMainArray)
            appendBand(m_mappingFrequencyMainArraysHigh, m_mappingFrequencyMainArraysLow);
        else if (kind == SourceSelection_Interface::SelectedPointSourceGroup)
            frequencies.append(m_mappingFrequencyPointSources);
        else if (kind == SourceSelection_Interface::SelectedSubArray)
            frequencies.append(m_mappingFrequencySubArray);
        // Compared and stored under the same lock, with the outcome kept for the signal below,
        // which must wait until the mutex is free.
        changed = frequencies != m_gainReductionFrequencies;
        if (changed)
            m_gainReductionFrequencies = frequencies;
    }
    if (changed)
        emit GainReductionFrequenciesChanged();
}

// Reached on an application reset and on a change of view, since the selected view decides which
// frequencies count.
void ViewManager::OnGainReductionFrequenciesUpdateNeeded()
{
    UpdateGainReductionFrequencies();
}

void ViewManager::OnSourceSelected()
{
    UpdateGainReductionFrequencies();
    // Emitted even if the list stayed the same, because another source of the same kind may now be
    // selected. Selecting a source does not raise Modified through the connections made here.
    emit SimulatedSignalChanged();
}

void ViewManager::OnSourceForAlignmentChanged()
{
    const SourceSelection_Interface* selection = SourceSelection();
    if (!selection)
        return;
    const quint64 sourceId = selection->GetSourceForAlignmentUniqueId();
    // Without a source the loudspeaker is not even asked for, and its id becomes 0.
    const quint64 cabinetId = sourceId ? selection->GetLoudspeakerForAlignmentUniqueId() : 0;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Without a source the last one's id stays for the file.
    if (sourceId)
        m_sourceForAlignmentId = sourceId;
    // Stored even when it is 0, unlike the source's id. After source 7 with loudspeaker 3, losing
    // the source leaves 7 and 0.
    m_loudspeakerForAlignmentId = cabinetId;
}

void ViewManager::OnLoudspeakerForAlignmentChanged()
{
    const SourceSelection_Interface* selection = SourceSelection();
    const quint64 cabinetId = selection ? selection->GetLoudspeakerForAlignmentUniqueId() : 0;
    // An id of 0 is ignored here, so the last loudspeaker stays recorded. A lost source clears it
    // through OnSourceForAlignmentChanged.
    if (!cabinetId)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_loudspeakerForAlignmentId = cabinetId;
}

// Returns a text only for the broadband codes -1 and -2; an ordinary frequency such as 1000 gives
// a null string. The mutex is not held here, which lets the getter below lock it.
QString ViewManager::GetBroadbandTextShort(double frequency) const
{
    // Zero stands for the 3D plot's current mapping frequency.
    if (frequency == 0.0)
        frequency = GetMappingFrequency3dPlot();
    if (frequency == -1.0)
        return QStringLiteral("BB pink");
    if (frequency == -2.0)
        return QStringLiteral("BB IEC");
    return QString();
}

// A negative argument means the stored weighting: -1 while 1 is stored gives "dBA". A number
// without a text, such as 3, gives a null string.
QString ViewManager::GetWeightingText(int weighting) const
{
    switch (weighting < 0 ? GetBroadBandSignalWeighting() : weighting)
    {
    case 0:
        return QStringLiteral("dB linear");
    case 1:
        return QStringLiteral("dBA");
    case 2:
        return QStringLiteral("dBC");
    default:
        return QString();
    }
}

// Takes a negative argument the same way, but an unknown number such as 3 is shown as "(linear)"
// instead of yielding a null string.
QString ViewManager::GetWeightingTextShort(int weighting) const
{
    switch (weighting < 0 ? GetBroadBandSignalWeighting() : weighting)
    {
    case 2:
        return QStringLiteral("(C)");
    case 1:
        return QStringLiteral("(A)");
    default:
        return QStringLiteral("(linear)");
    }
}

bool ViewManager::ShowSplGradients() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_showSplGradients;
}

void ViewManager::SetShowSplGradients(bool show)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_showSplGradients == show)
            return;
        m_showSplGradients = show;
    }
    if (m_application)
    {
        // The flag is already stored at this point. If the preferences pass the change back to
        // this setter, its first comparison returns and the exchange stops.
        Preferences* preferences = m_application->GetPreferences();
        if (preferences && preferences->ShowSplGradients() != show)
            preferences->SetShowSplGradients(show);
    }
    emit ShowSplGradientsChanged(show);
}

quint64 ViewManager::GetSourceForAlignmentId() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_sourceForAlignmentId;
}

// Takes any id, 0 included, and emits nothing, whereas OnSourceForAlignmentChanged keeps the old
// id when there is no source.
void ViewManager::SetSourceForAlignmentId(quint64 id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sourceForAlignmentId = id;
}

quint64 ViewManager::GetLoudspeakerForAlignmentId() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_loudspeakerForAlignmentId;
}

// Also accepts 0, which OnLoudspeakerForAlignmentChanged would ignore, so this can clear the id
// directly.
void ViewManager::SetLoudspeakerForAlignmentId(quint64 id)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_loudspeakerForAlignmentId = id;
}
