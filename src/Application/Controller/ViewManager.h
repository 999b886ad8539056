#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/ScalingDirection.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Measuring/Data/Quad.h"
#include "Measuring/Data/SplMesh.h"
#include "Utility/Data/Point.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>

#include <mutex>

class ProjectServiceProvider_Interface;
class SourceSelection_Interface;
class QDomElement;
class QSqlDatabase;
class QSqlQuery;
class QVariant;

// The views whose properties the view manager keeps apart; stored as the
// integer in the project file.
enum ViewPropertiesType : int
{
    Plot3dTab = 1,
    Alignment = 2,
    RiggingPlotArray = 3,
    RiggingPlotCollision = 4,
    SourcesTabMainArrays = 5,
    SourcesTabPointSourceGroups = 6,
    SourcesTabSubArray = 7,
    // No view: the project-wide signal settings in the project file.
    GeneralProperties = 8,
    Venue = 9,
    Patch = 10
};

Q_DECLARE_METATYPE(ViewPropertiesType)

// The view and simulation properties of one project. One mutex guards
// every field: the render threads publish their maps and read the
// settings from their own threads while the GUI thread edits them. The
// mutex is never held across a call into another object or an emission,
// so a slot reached directly may call back.
class ViewManager : public QObject
{
    Q_OBJECT

public:
    struct SplMappingProperties
    {
        int type = 0;
        int dbPerDivision = 0;
        // Camera angles about x, y and z, degrees.
        Point rotation;
        QPointF translation;
        // dB SPL.
        double topColorSpl = 0.0;
        bool showInterferences = false;
        bool showSolid = false;
        bool showSourceDispersion = false;
        bool showOrientation = false;
        // World units by which the display rectangle shrinks along the
        // fitted axis.
        double zoomFactor = 0.0;
        ApplicationExtended_Interface::ViewDirection viewDirection = ApplicationExtended_Interface::Top;
        double highestCalculatedSpl = 0.0;
        QRectF displayRect;
        double scaleX = 0.0;
        double scaleY = 0.0;
        QVector<Quad> splData;
        // splData as the scenes draw it; null only with an empty map.
        QSharedPointer<const SplMesh> splMesh;
        // Metres.
        double resolution = 0.0;
        // Not owned.
        QList<MeasuringPoint*> measuringPoints;
        int scalingDirection = Trevalo::ScaleToWidth;
    };

    static constexpr int MaximumMeasuringPoints = 5;
    // The venue's default mapping resolution (m) and the other views'.
    static constexpr double DefaultResolution3dPlot = 5.0;
    static constexpr double DefaultResolution = 1.0;
    // dBu.
    static constexpr double MinimumSignalLevel = -50.0;
    static constexpr double MaximumSignalLevel = 24.0;

    ViewManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~ViewManager() override;

    // Copies the settings and view records, not the alignment ids, comments,
    // venue origin or arc-array frequencies; emits nothing.
    ViewManager& operator=(const ViewManager& other);

    // Connects the application's page and reset signals, the project's
    // source-group selection and the manager's own change signals.
    void ConnectSignals();
    // The frequencies cabinets compute their gain reduction at: those of the
    // selected source group on the Sources page, the 3D-plot frequency on
    // the 3D plot page, none elsewhere.
    void UpdateGainReductionFrequencies();
    // Resets every view and simulation setting; emits nothing.
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // The settings of the project file; SPL maps, highest levels, display
    // rectangles, scales and measuring points are left alone. Emits
    // nothing.
    Trevalo::ReturnData Read(const QString& connectionName);
    // The view and simulation properties of an older XML project, from its
    // root element: -1 for a null element or a 3D-plot element without its
    // mapping widget.
    Trevalo::ReturnData ReadXml(const QDomElement& root);
    // Inserts one row set per view record; keys are those the written
    // connection gives.
    Trevalo::ReturnData Write(const QString& connectionName);
    // The camera and interference switch of an older XML view element; -1
    // for a null element.
    static int FillSplMappingPropertiesFromXml(const QDomElement& element, SplMappingProperties& properties);
    // One view's map of the legacy SplData table, for upgrades of old files.
    Trevalo::ReturnData ReadSplData(
        const QString& connectionName, quint64 simulationPropertiesId, ViewPropertiesType type);
    // The resolution a view falls back to when a stored one is unusable.
    static double DefaultResolutionOf(ViewPropertiesType type);

    static QString ViewPropertiesTypeToString(ViewPropertiesType type);

    // Per view; a type without a record answers with the fallback and
    // ignores setters.
    int GetDbPerDivision(ViewPropertiesType type) const;
    void SetDbPerDivision(ViewPropertiesType type, int dbPerDivision);
    QRectF GetDisplayRect(ViewPropertiesType type) const;
    void SetDisplayRect(ViewPropertiesType type, const QRectF& rect);
    bool ShowInterferences(ViewPropertiesType type) const;
    void SetShowInterferences(ViewPropertiesType type, bool show);
    bool ShowSolid(ViewPropertiesType type) const;
    void SetShowSolid(ViewPropertiesType type, bool show);
    bool ShowSourceDispersion(ViewPropertiesType type) const;
    void SetShowSourceDispersion(ViewPropertiesType type, bool show);
    bool ShowOrientation(ViewPropertiesType type) const;
    void SetShowOrientation(ViewPropertiesType type, bool show);
    double GetHighestCalculatedSpl(ViewPropertiesType type) const;
    // Any thread.
    void SetHighestCalculatedSpl(ViewPropertiesType type, double spl);
    double GetResolution(ViewPropertiesType type) const;
    // Metres; a value that is not a positive finite number changes nothing.
    void SetResolution(ViewPropertiesType type, double resolution);
    Point GetRotation(ViewPropertiesType type) const;
    void SetRotation(ViewPropertiesType type, const Point& rotation);
    double GetScaleX(ViewPropertiesType type) const;
    void SetScaleX(ViewPropertiesType type, double scale);
    double GetScaleY(ViewPropertiesType type) const;
    void SetScaleY(ViewPropertiesType type, double scale);
    QVector<Quad> GetSplData(ViewPropertiesType type) const;
    // The stored map's triangles and colours, null for an empty map.
    QSharedPointer<const SplMesh> GetSplMesh(ViewPropertiesType type) const;
    // Any thread; signals only when the map differs from the stored one.
    // The mesh is the map's, built by the caller (a render thread) or,
    // when null, here in the view's colour scale.
    void SetSplData(ViewPropertiesType type, const QVector<Quad>& data, QSharedPointer<const SplMesh> mesh = nullptr);
    // The view's top-colour SPL and dB per division, read together.
    SplColourScale GetColourScale(ViewPropertiesType type) const;
    double GetTopColorSpl(ViewPropertiesType type) const;
    void SetTopColorSpl(ViewPropertiesType type, double spl);
    QPointF GetTranslation(ViewPropertiesType type) const;
    void SetTranslation(ViewPropertiesType type, const QPointF& translation);
    ApplicationExtended_Interface::ViewDirection GetViewDirection(ViewPropertiesType type) const;
    void SetViewDirection(ViewPropertiesType type, ApplicationExtended_Interface::ViewDirection direction);
    double GetZoomFactor(ViewPropertiesType type) const;
    void SetZoomFactor(ViewPropertiesType type, double zoom);
    Trevalo::ScalingDirection GetScalingDirection(ViewPropertiesType type) const;
    void SetScalingDirection(ViewPropertiesType type, Trevalo::ScalingDirection direction);
    QList<MeasuringPoint*> GetMeasuringPoints(ViewPropertiesType type) const;
    // Null makes a new point "Point n" at the origin, owned by the caller.
    // Null when the view has no record or already holds five points.
    MeasuringPoint* AddMeasuringPoint(ViewPropertiesType type, MeasuringPoint* point);
    // Null stands for the view's last point; the point is never deleted.
    void RemoveMeasuringPoint(ViewPropertiesType type, MeasuringPoint* point);
    // A copy of the record; a type without one gives a value-initialised
    // record.
    SplMappingProperties GetSplMappingProperties(ViewPropertiesType type) const;

    void ResetView(ViewPropertiesType type);
    void ApplyTranslation(ViewPropertiesType type);
    void ApplyZoom(ViewPropertiesType type);

    // dBu, within [-50, +24].
    double GetSignalLevel() const;
    void SetSignalLevel(double levelDbu);
    // 0 linear, 1 A, 2 C.
    int GetBroadBandSignalWeighting() const;
    void SetBroadBandSignalWeighting(int weighting);
    // Hz; a negative value is a broadband code (-1 pink noise, -2 IEC).
    double GetMappingFrequency3dPlot() const;
    void SetMappingFrequency3dPlot(double frequency);
    double GetMappingFrequencyMainArraysHigh() const;
    void SetMappingFrequencyMainArraysHigh(double frequency);
    double GetMappingFrequencyMainArraysLow() const;
    void SetMappingFrequencyMainArraysLow(double frequency);
    double GetMappingFrequencyArcArraysHigh() const;
    void SetMappingFrequencyArcArraysHigh(double frequency);
    double GetMappingFrequencyArcArraysLow() const;
    void SetMappingFrequencyArcArraysLow(double frequency);
    double GetMappingFrequencyPointSources() const;
    void SetMappingFrequencyPointSources(double frequency);
    double GetMappingFrequencySubArray() const;
    void SetMappingFrequencySubArray(double frequency);
    bool GetAutocalculate3dPlot() const;
    void SetAutocalculate3dPlot(bool autocalculate);
    bool GetAutocalculatePointSources() const;
    void SetAutocalculatePointSources(bool autocalculate);
    QList<int> GetSubArrayPolarFrequencies() const;
    // -1 for an index outside the list.
    int GetSubArrayPolarFrequency(int index) const;
    void SetSubArrayPolarFrequency(int index, int frequencyIndex);
    MeasuringPoint GetMurmoraReferencePoint() const;
    void SetMurmoraReferencePoint(const MeasuringPoint& point);
    // Stores a point of the program's choosing for a project that holds
    // none: it is shown and used like a set one, but the project file keeps
    // the point unset until the point is set otherwise.
    void PlaceMurmoraReferencePoint(const MeasuringPoint& point);
    bool IsMurmoraReferencePointPlaced() const;
    Point GetArrivalTimesTestPoint() const;
    void SetArrivalTimesTestPoint(const Point& point);
    QString GetRiggingComment() const;
    void SetRiggingComment(const QString& comment);
    // Hz.
    QList<double> GetGainReductionFrequencies() const;
    void SetGainReductionFrequencies(const QList<double>& frequencies);
    // 0 stands for the 3D-plot frequency; -1 "BB pink", -2 "BB IEC",
    // otherwise empty.
    QString GetBroadbandTextShort(double frequency) const;
    // A negative weighting stands for the current one.
    QString GetWeightingText(int weighting) const;
    QString GetWeightingTextShort(int weighting) const;
    bool ShowSplGradients() const;
    void SetShowSplGradients(bool show);
    quint64 GetSourceForAlignmentId() const;
    void SetSourceForAlignmentId(quint64 id);
    // The cabinet of the alignment source chosen for alignment; 0 for none.
    quint64 GetLoudspeakerForAlignmentId() const;
    void SetLoudspeakerForAlignmentId(quint64 id);
    // The venue origin (m) that the venue bounds are taken around; moves
    // below 0.001 m in every axis are ignored.
    Point GetVenueOrigin() const;
    void SetVenueOrigin(const Point& origin);
    QString GetVenueComment() const;
    void SetVenueComment(const QString& comment);

signals:
    void BroadBandSignalWeightingChanged(int weighting);
    void GainReductionFrequenciesChanged();
    void Modified();
    void MappingFrequency3dPlotChanged(double frequency);
    void MappingFrequencyMainArraysHighChanged(double frequency);
    void MappingFrequencyMainArraysLowChanged(double frequency);
    void MappingFrequencyArcArraysHighChanged(double frequency);
    void MappingFrequencyArcArraysLowChanged(double frequency);
    void MappingFrequencyPointSourcesChanged(double frequency);
    void MappingFrequencySubArrayChanged(double frequency);
    void MappingFrequencyChanged(ViewPropertiesType type);
    void MeasuringPointsChanged(const QList<MeasuringPoint*>& measuringPoints);
    void MeasuringPointColorChanged(MeasuringPoint* measuringPoint);
    void MeasuringPointGeometryChanged(MeasuringPoint* measuringPoint);
    void MeasuringPointNameChanged(MeasuringPoint* measuringPoint);
    void MurmoraReferencePointChanged(const MeasuringPoint& point);
    void RiggingCommentChanged();
    void SubArrayPolarFrequencyChanged(int index, int frequencyIndex);
    void SignalLevelChanged(double level);
    void SimulatedSignalChanged();
    void ShowSplGradientsChanged(bool show);
    void VenueOriginChanged(Point venueOrigin);
    void VenueCommentChanged();
    void AutocalculateChanged(ViewPropertiesType type, bool doAutocalculate);
    void DbPerDivisionChanged(ViewPropertiesType type, int dbPerDiv);
    void HighestCalculatedSplChanged(ViewPropertiesType type, double value);
    void ResolutionChanged(ViewPropertiesType type, double resolution);
    void RotationChanged(ViewPropertiesType type);
    void ShowInterferencesChanged(ViewPropertiesType type, bool show);
    void SplDataChanged(ViewPropertiesType type, const QVector<Quad>& data);
    void ShowSourceDispersionChanged(ViewPropertiesType type, bool show);
    void ShowOrientationChanged(ViewPropertiesType type, bool show);
    void ShowSolidChanged(ViewPropertiesType type, bool show);
    void TopColorSplChanged(ViewPropertiesType type, double value);
    void ViewDirectionChanged(ViewPropertiesType type, ApplicationExtended_Interface::ViewDirection viewDirection);

public slots:
    void OnGainReductionFrequenciesUpdateNeeded();
    // The selection slots read the current selection from the project's
    // source groups, so they take none of the signals' arguments.
    void OnSourceSelected();
    void OnSourceForAlignmentChanged();
    void OnLoudspeakerForAlignmentChanged();
    void OnMeasuringPointGeometryChanged(MeasuringPoint* measuringPoint);
    void OnMeasuringPointNameChanged(MeasuringPoint* measuringPoint);

private:
    // Reads one field of a view's record under the mutex, or the fallback.
    template <typename T, typename Getter>
    T ReadRecord(ViewPropertiesType type, T fallback, Getter getter) const;
    // Stores into a view's record under the mutex when change(record) says
    // so; true when something was stored.
    template <typename Change>
    bool WriteRecord(ViewPropertiesType type, Change change);
    // Clamps the point into the venue's bounds and stores it when it moved
    // 0.001 m or more, as placed by the program or set.
    void StoreMurmoraReferencePoint(const MeasuringPoint& point, bool placed);
    // Stores a project-wide double on a change of 0.001 or more.
    bool StoreOnChange(double& field, double value);
    void SetDefaults(SplMappingProperties& record, ViewPropertiesType type) const;
    // Steps of Read and Write, on the manager's fields under the mutex.
    Trevalo::ReturnData ReadSimulationProperties(const QSqlDatabase& database, int major, int minor);
    // Its parts: the statement for the layout of that version (empty when
    // the view tables' layout is none this program reads); from one row,
    // the project-wide values of the view's type, and the view's record.
    QString SimulationPropertiesStatement(int major, int minor) const;
    void TakeProjectWideFields(const QSqlQuery& query, ViewPropertiesType type, int major, bool withMurmoraPoint);
    void TakeSimulationRecord(const QSqlQuery& query, ViewPropertiesType type, int major);
    Trevalo::ReturnData ReadViewProperties(const QSqlDatabase& database, int major);
    Trevalo::ReturnData ReadFrequencies(const QSqlDatabase& database);
    Trevalo::ReturnData ReadFrequenciesVersion1To3(const QSqlDatabase& database, int major);
    Trevalo::ReturnData WriteView(const QSqlDatabase& database, const SplMappingProperties& record);
    // The parts of WriteView, under the mutex it holds, each false when a
    // row was refused: the view's reference point (for the views that
    // keep one), its simulation row (whose key goes to simulationId) and
    // the frequencies kept with that row.
    bool WriteViewPoint(const QSqlDatabase& database, ViewPropertiesType type, const QVariant& viewId);
    bool WriteSimulationProperties(const QSqlDatabase& database, const SplMappingProperties& record,
        const QVariant& viewId, QVariant& simulationId);
    bool WriteFrequencies(const QSqlDatabase& database, ViewPropertiesType type, const QVariant& simulationId);
    int TableMajor(const QString& table, int* minor = nullptr) const;
    // Gives the test point just read to the application, its signals blocked.
    void HandOverArrivalTimesTestPoint();
    // The owning project's source-group selection, else the application's
    // project's; null without either.
    SourceSelection_Interface* SourceSelection() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Point m_arrivalTimesTestPoint;
    bool m_autocalculate3dPlot = false;
    bool m_autocalculatePointSources = false;
    int m_broadbandWeighting = 0;
    QList<double> m_gainReductionFrequencies;
    double m_mappingFrequency3dPlot = 1000.0;
    double m_mappingFrequencyMainArraysHigh = 4000.0;
    double m_mappingFrequencyMainArraysLow = 250.0;
    double m_mappingFrequencyArcArraysHigh = 4000.0;
    double m_mappingFrequencyArcArraysLow = 250.0;
    double m_mappingFrequencyPointSources = 1000.0;
    double m_mappingFrequencySubArray = 50.0;
    MeasuringPoint m_murmoraReferencePoint;
    bool m_murmoraReferencePointPlaced = false;
    QString m_riggingComment;
    double m_signalLevel = 0.0;
    QHash<int, SplMappingProperties> m_records;
    quint64 m_sourceForAlignmentId = 0;
    quint64 m_loudspeakerForAlignmentId = 0;
    QList<int> m_subArrayPolarFrequencies;
    bool m_showSplGradients = false;
    Point m_venueOrigin;
    QString m_venueComment;
    mutable std::mutex m_mutex;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
};
