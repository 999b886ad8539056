#pragma once

#include "Utility/Controller/XmlNumber.h"
#include "Utility/Data/Point.h"
#include "Venue/Data/ListeningPlane.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <map>
#include <optional>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class QDomElement;
class VenueElementRegistry;

// The common base of every venue element: name, colours, frame (origin in
// metres, rotation in degrees, scale) relative to its parent group, flags,
// plane type with its listener height, unique id, order index in the venue
// list, parent group and children, and the listening planes the shapes
// compute in venue coordinates.
//
// Element frame: x from the front towards the back, y across (positive to
// the left), z up; only the rotation about z enters the frame mapping. GUI
// thread only.
class RoomObject : public QObject
{
    Q_OBJECT

public:
    // The venue XML format this program writes.
    static constexpr int CurrentXmlVersion = 9;
    // Name and unique id of the venue manager's multiselection object.
    static const QString MultiselectionName;
    static constexpr quint64 MultiselectionId = ~quint64(0);
    static constexpr double DefaultListenerHeight = 1.7;
    // Listener height of obstacle and house-keeping elements (m).
    static constexpr double GroundListenerHeight = 0.01;
    // The highest listener height (m): the height of the modelling space,
    // z from -50 to 150 m (Point::ClipToBounds).
    static constexpr double MaximumListenerHeight = 200.0;

    RoomObject(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~RoomObject() override;

    kelvon::Venue::RoomObjectType GetObjectType() const;
    kelvon::Venue::PlaneType GetPlaneType() const;
    QString GetName() const;
    QColor GetColor() const;
    QColor GetPrintColor() const;
    double GetListenerHeight() const;
    double GetRotationX() const;
    double GetRotationY() const;
    double GetRotationZ() const;
    // Degrees about x, y and z.
    Point GetRotation() const;
    bool GetEnabled() const;
    bool GetTransparent() const;
    bool GetLocked() const;
    QList<QSharedPointer<ListeningPlane>> GetPlanes() const;
    RoomObject* GetParentRoomObject() const;
    QList<RoomObject*> GetChildRoomObjects() const;
    bool HasChildRoomObjects() const;
    Point GetScaleFactor() const;
    int GetOrderIndex() const;
    Point GetOrigin() const;
    quint64 GetUniqueId() const;
    quint64 GetParentId() const;

    void SetName(const QString& name);
    void SetColor(const QColor& color);
    void SetPrintColor(const QColor& color);
    void SetEnabled(bool enabled);
    void SetTransparent(bool transparent);
    void SetLocked(bool locked);
    void SetRotationX(double degrees);
    void SetRotationY(double degrees);
    void SetRotationZ(double degrees);
    void SetRotation(const Point& rotation);
    void SetScaleFactor(const Point& scale);
    // Clipped into the venue bounds; moves below 0.001 m change nothing.
    void SetOrigin(const Point& origin);
    // Kept between GroundListenerHeight and MaximumListenerHeight.
    void SetListenerHeight(double height);
    void SetParentId(quint64 id);
    void SetOrderIndex(int index);
    void SetParentRoomObject(RoomObject* parent);
    void SetChildRoomObjects(const QList<RoomObject*>& children);
    // Without copying the others: members leaving one by one take time
    // linear in their number.
    void RemoveFirstChildRoomObject();
    void SetUniqueId(quint64 id);
    // Gives the id back to the project while the element waits for a
    // later deletion: a project read meanwhile may register the same id
    // for an element of its own. Its planes are left as they are.
    void ReleaseUniqueId();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services);
    // The venue that holds the element (not owned); null while none.
    void SetVenueRegistry(VenueElementRegistry* registry);
    VenueElementRegistry* GetVenueRegistry() const;

    // Whether type may be set on this element; tells the user why not.
    bool CheckRestrictionOnVenueElement(kelvon::Venue::PlaneType type);
    void UpdateTransparency();

    // Adds a plane whose changes are announced by AboutToChange.
    void AppendListeningPlane(const QSharedPointer<ListeningPlane>& plane);
    void NotifyChanged();
    void NotifyGeometryChanged();
    void NotifyLockedChanged();
    void NotifyEnabledChanged();
    void NotifyTransparentChanged();
    void NotifyNameChanged();

    Point MapToParent(const Point& point) const;
    Point MapFromParent(const Point& point) const;

    virtual void SetPlaneType(kelvon::Venue::PlaneType type);
    // A local point in venue coordinates, through every enclosing group.
    virtual Point MapToGlobal(const Point& point) const;
    // Bakes the frames of the enclosing groups into the element's own
    // values; called while the element still belongs to its group.
    virtual void MapToGlobal();
    virtual bool HasNoSize() const;
    // The common "RoomObject" attributes and children of the given venue
    // XML version; false for an invalid plane type.
    virtual bool Read(const QDomElement& element, int version);
    // The statements that the reads of the elements of one file share (a
    // prepare costs more than the read of a row): each is prepared by the
    // first read that runs it, and serves the next. For the span of one
    // read of one file.
    struct SharedSelects
    {
        std::optional<QSqlQuery> common;
        // The shape's own rows, by element type.
        std::map<int, std::optional<QSqlQuery>> shapes;
        // The unique ids of each group's members in row order, read for
        // the whole venue at once; null while each group selects its own.
        const QHash<unsigned long long, QVector<unsigned long long>>* membersByParent = nullptr;
    };
    // Reads the element whose unique id was set beforehand.
    virtual bool Read(const QString& connectionName, SharedSelects& selects) = 0;
    virtual bool Write(QDomElement& element) const;
    // The "VenueObjects" row; the unique id, 0 on failure.
    virtual unsigned long long Write(const QString& connectionName);
    virtual void Calculate();
    virtual QRectF GetBoundingRectZ() const;
    virtual QRectF GetBoundingRectY() const;
    virtual void MirrorAtXZPlane();
    virtual void MirrorAtYZPlane();
    // Selects and applies the common row; the query stays on the row so a
    // subclass can read further columns of old layouts. Callers test
    // isValid() and isActive().
    virtual QSqlQuery ReadCommon(const QString& connectionName, SharedSelects& selects);
    // What the read from the project file or from the venue XML replaced
    // because it held no finite number there, or one outside the venue's
    // bounds; emptied by the call.
    QStringList TakeReadRepairs();
    // A name read from a file, cut to what the program keeps; a cut is kept
    // for TakeReadRepairs.
    QString ReadName(const QString& name) const;

    bool PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const;

    // Major version of a table of the opened project file.
    int GetTableMajor(const QString& tableName) const;
    int GetTableMinor(const QString& tableName) const;

    // How many times an element was asked for its look, its frame, its
    // planes or its members once its deletion had begun (AboutToDelete):
    // by then only its address may be used, and whatever showed it lets
    // go first. Counted for the tests that hold the views and panels to
    // it; GUI thread only; the count only grows.
    static qint64 AskedWhileDeleting();
    // From the start of the element's deletion (AboutToDelete) on.
    bool IsBeingDeleted() const { return m_deleting; }

signals:
    // Before a plane of the element changes or the planes are replaced.
    void AboutToChange();
    void AboutToDelete();
    void Changed();
    void GeometryChanged();
    void LockedChanged();
    void EnabledChanged();
    void TransparentChanged();
    void NameChanged(unsigned long long uniqueId, const QString& name);
    void ParentIdChanged(unsigned long long parentId);
    void ColorChanged();
    void PlaneTypeChanged();

public slots:
    void OnPlaneTypeChanged();

protected:
    // An element name with the attributes x, y and z, appended to parent.
    static void AppendXyz(QDomElement& parent, const QString& name, const Point& point);
    // What a number of the venue XML stands for, which decides the bounds
    // it is read within: those of the venue, as ClipPoint keeps points
    // and the setters keep lengths and heights (a length within the x
    // bounds, a height within the z bounds). An angle lies within
    // MaximumDegrees either way; another number is only finite. An
    // element's scale factor is 1 (only a group is resized), a group's
    // keeps a 1 m group within the venue's width and turns the width into
    // no less than 1 m.
    enum class XmlQuantity
    {
        Position,
        Length,
        Height,
        Angle,
        Unbounded,
        ScaleFactor,
    };
    // A million turns either way. The turns themselves are worked out in
    // radians: past some 5.7e307 degrees they overflow to infinity and
    // the element's geometry to nan, and far below that a degree is lost
    // in the number's precision.
    static constexpr double MaximumDegrees = 360.0e6;
    // A number of a project file's column (a finite one, as Number gives
    // it) within the bounds of quantity, as the XML reader takes it: a
    // value outside is moved to the nearer bound and kept for
    // TakeReadRepairs. columns names the x, y and z columns with "%1" in
    // place of the axis.
    double Stored(double value, XmlQuantity quantity, int axis, const QString& column) const;
    Point StoredXyz(const Point& point, XmlQuantity quantity, const QString& columns) const;
    // The x, y and z attributes of an element; a missing one reads as
    // missing. A value that is no finite number or lies outside its bounds
    // gives missing or the nearer bound, and is kept for TakeReadRepairs.
    Point XyzOf(const QDomElement& element, XmlQuantity quantity = XmlQuantity::Position, double missing = 0.0) const;
    // The attribute name of element read the same way.
    double XmlValue(const QDomElement& element, const QString& name, XmlQuantity quantity, double missing = 0.0) const;
    // The children "P1", "P2", ... of a shape, one per point (own
    // coordinates).
    static void AppendNumberedPoints(QDomElement& element, const QList<Point>& points);
    // The first count of them; a missing child reads as (0, 0, 0).
    QList<Point> NumberedPoints(const QDomElement& element, int count) const;
    // An attribute that is on unless it is missing or "0".
    static bool FlagOf(const QDomElement& element, const QString& name);
    // Shared statements of the point table of the flat shapes and the
    // cuboid.
    bool WritePointRows(const QString& connectionName, const QList<Point>& points, const char* file, int line) const;
    bool PreparePointSelect(QSqlQuery& query, unsigned long long id, bool acceptFirstMajor) const;
    Point ClipPoint(const Point& point) const;
    // Hands the listening plane the element's attributes after its points.
    void UpdatePlaneAttributes(ListeningPlane& plane) const;
    // Copies what operator= of the shapes copies of the common part; the
    // plane type only when the other is not an early-reflections area.
    void CopyCommon(const RoomObject& other);
    // rotation about z of the parent, 0 without one.
    double GetParentRotationZ() const;
    // The rotation about z of a group member after its group mirrored it;
    // the group has turned its own frame to 0 (xz) or -180 degrees (yz)
    // meanwhile, and the member mirrors across its local x axis.
    double MirroredRotationInGroup(bool atYz) const;
    int ShowMessage(int icon, const QString& title, const QString& text, int buttons, int defaultButton) const;
    // Runs the select of the shape's own rows that prepare sets up on the
    // connection, or the one selects holds for the element's type; false,
    // with the failure reported, when it cannot run.
    bool SelectShapeRows(const QString& connectionName, const std::function<bool(QSqlQuery&)>& prepare,
        QSqlQuery& query, SharedSelects& selects) const;
    // Inserts one row of a shape's own table: the statement's placeholders
    // take the unique id first, then values in order.
    bool InsertShapeRow(const QString& connectionName, const QString& statement, const QVariantList& values) const;
    // The (X, Y, Z) of every row of an executed point select.
    QList<Point> PointRows(QSqlQuery& query) const;
    // A number of a read row, finite: what no number is gives the fallback
    // and is kept for TakeReadRepairs.
    double Number(const QSqlQuery& query, int index, double fallback = 0.0) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QString m_name;
    Point m_origin;
    bool m_enabled = true;
    bool m_transparent = true;
    bool m_locked = false;
    QColor m_color = QColor(255, 170, 0, 255);
    QColor m_printColor = QColor(255, 170, 0, 255);
    double m_listenerHeight = DefaultListenerHeight;
    Point m_rotation;
    quint64 m_uniqueId = 0;
    quint64 m_parentId = 0;
    QList<QSharedPointer<ListeningPlane>> m_planes;
    kelvon::Venue::RoomObjectType m_objectType;
    kelvon::Venue::PlaneType m_planeType = kelvon::Venue::Listening;
    RoomObject* m_parentRoomObject = nullptr;
    QList<RoomObject*> m_children;
    Point m_scale{1.0, 1.0, 1.0};
    int m_orderIndex = 0;
    VenueElementRegistry* m_registry = nullptr;
    // What the last read from the project file or the XML repaired, as
    // sentences.
    mutable QStringList m_readRepairs;

private:
    void ApplyPlaneTypeConsequences();
    // Counts a getter's call for AskedWhileDeleting.
    void NoteAskedWhileDeleting() const;
    // Runs a select of the element's rows through shared, prepared by
    // prepare (which binds the unique id) where shared holds none yet.
    bool ExecSelect(const QString& connectionName, const std::function<bool(QSqlQuery&)>& prepare, QSqlQuery& query,
        std::optional<QSqlQuery>& shared) const;
    // The bounds of quantity on axis 0, 1, 2 (x, y, z), the same for the
    // XML reader and the project file's.
    XmlNumber::Bounds QuantityBounds(XmlQuantity quantity, int axis) const;
    // One attribute of XyzOf; axis 0, 1, 2 for x, y, z.
    double XyzValue(
        const QDomElement& element, const QString& name, XmlQuantity quantity, int axis, double missing) const;
    // Set as the deletion begins, before AboutToDelete.
    bool m_deleting = false;
};
