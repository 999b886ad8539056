/*
 * Checks that a venue comes back unchanged after it is written and read, as an XML venue file, an
 * XML project or an SQLite project file. It also checks how files of older layouts, broken files
 * and oversized files are read. FillVenue builds a sample venue, and two kinds of text are
 * compared: VenueText gives what a venue writes, LiveState what it holds in memory. Older database
 * files are built table by table in OldProjectFile, older XML inside the test itself. Tests that
 * await a log line register it before the read, because QTest matches messages only as they
 * arrive. The work counters are static and run on between tests, so their readings are taken as
 * differences.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/NextTurns.h"
#include "../support/XmlLint.h"
#include "VenueTestSupport.h"

#include "Application/Controller/ViewManager.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using TestSupport::ElementOf;
using TestSupport::IsClose;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;
using TestSupport::Text;

namespace
{

// The stalls in venue coordinates. The files that store local corners hold (0, 5), (10, 5), (10,
// -5), (0, -5) with the origin (5, 2); adding the origin gives (5, 7), (15, 7), (15, -3), (5, -3).
// Changing either side means changing the other.
const QList<Point> StallsPolygon{Point(5, 7, 0), Point(15, 7, 0), Point(15, -3, 0), Point(5, -3, 0)};
// The bottom face of a box 4 long and 2 wide whose origin (1, 1) is the middle of its front edge:
// x runs from 1 to 5 and y from 0 to 2.
const QList<Point> DeskBottom{Point(1, 2, 0), Point(5, 2, 0), Point(5, 0, 0), Point(1, 0, 0)};
// Local corners (0, 0), (10, 10), (10, -10) moved by the origin (2, 2). A triangular plane is
// expected to give four points with the first repeated at the end, while the rows written for it
// hold only the first three.
const QList<Point> WedgePolygon{Point(2, 2, 0), Point(12, 12, 0), Point(12, -8, 0), Point(2, 2, 0)};

// Corners of one plane of an element, in venue coordinates. A null element gives an empty list, so
// a failed lookup by name shows up as a difference in the corners and not as a crash. The element
// must have a plane of that index, since the entry is dereferenced without a check.
QList<Point> Floor(const RoomObject* object, int plane = 0)
{
    return object ? object->GetPlanes().value(plane)->GetPoints(false) : QList<Point>();
}

// Text that is empty when the lists agree within the tolerance. Callers compare it with QString(),
// so that a failing QCOMPARE prints which points differ. Expected corners rounded to three
// decimals need a wider tolerance than the default.
QString Differences(const QList<Point>& actual, const QList<Point>& expected, double tolerance = 1e-6)
{
    return TestSupport::PointDifferences(actual, expected, tolerance);
}

// The venue element as text; the ids by which nested members name their
// group differ between two venues and are blanked.
QString VenueText(VenueManager* venue)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Venue"));
    document.appendChild(element);
    venue->Write(element);
    QString text = document.toString();
    text.replace(QRegularExpression(QStringLiteral("ParentVenueObjectId=\"[0-9-]+\"")),
        QStringLiteral("ParentVenueObjectId=\"id\""));
    return text;
}

// A venue of every element kind, a group of two planes inside a group with
// a third, and two further elements selected together.
void FillVenue(VenueManager* venue)
{
    // The counts in the tests rest on what is made here: ten elements, of which two are groups.
    // The four trapezoidal planes, the triangular plane and the cuboid store corner points, 4 * 4
    // + 3 + 8 = 27 of them; the arc and the ring store none. Adding an element here changes the
    // expected 8, 10 and 27 further down.
    auto* stalls = venue->CreateTrapezoidalPlane(nullptr);
    stalls->SetName(QStringLiteral("Stalls"));
    stalls->SetPoints({Point(0, 6, 0), Point(20, 7, 1.5), Point(20, -7, 1.5), Point(0, -6, 0)});
    stalls->SetOrigin(Point(3, 1, 0));
    auto* wedge = venue->CreateTriangularPlane(nullptr);
    wedge->SetRotationZ(12);
    auto* arc = venue->CreateCircularPlane(nullptr);
    arc->SetInnerRadiusB(25);
    arc->SetOrigin(Point(0, -40, 2));
    auto* ring = venue->CreateEllipsoidalPlane(nullptr);
    ring->SetSpanAngle(120);
    ring->SetPlaneType(kelvon::Venue::HouseKeeping);
    auto* desk = venue->CreateCuboid(nullptr);
    desk->SetName(QStringLiteral("Desk"));
    desk->SetLength(2);
    desk->SetRotationZ(30);
    auto* left = venue->CreateTrapezoidalPlane(nullptr);
    left->SetOrigin(Point(-30, 10, 4));
    auto* right = venue->CreateTrapezoidalPlane(nullptr);
    right->SetOrigin(Point(-30, -20, 4));
    // The inner group is turned before it goes into the outer one, which is turned as well, so the
    // corners of "left" and "right" pass through two rotated frames. An error in either frame
    // changes the text that is compared.
    RoomObjectGroup* group = venue->CreateRoomObjectGroup(QList<RoomObject*>{left, right});
    group->SetRotationZ(25);
    auto* balcony = venue->CreateTrapezoidalPlane(nullptr);
    balcony->SetOrigin(Point(-60, 0, 8));
    RoomObjectGroup* outer = venue->CreateRoomObjectGroup(QList<RoomObject*>{group, balcony});
    outer->SetRotationZ(-15);
    // The selection has to be filled before it is turned, so that the rotation reaches the two
    // members. It stays in place when the function returns, which means that a test writes the
    // venue while elements are still selected.
    venue->UpdateMultiselectionGroup({wedge, desk});
    venue->GetMultiselectionGroupObject()->SetRotationZ(10);
}

// Every listed element as it stands, its own values and its planes' corners
// in venue coordinates, at full precision: what a write must leave as it
// found it.
QString LiveState(VenueManager* venue)
{
    // The result is only compared with another result of this function, taken before and after a
    // write. Any layout would do as long as it leaves out nothing a write could disturb.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("State"));
    document.appendChild(root);
    for (const RoomObject* element : venue->GetRoomObjects(true, true))
    {
        QDomElement line = document.createElement(QStringLiteral("Element"));
        root.appendChild(line);
        // The qualified call goes past any override in the group class, so the line holds the
        // group's own values as the base class writes them. Members have lines of their own in
        // this list, and their names are added to the group's line below.
        if (const auto* group = qobject_cast<const RoomObjectGroup*>(element))
            group->RoomObject::Write(line);
        else
            element->Write(line);
        // Seventeen significant digits identify a double exactly, so even a change in the last
        // bit, such as a member taken out of a frame and put back would leave, makes the texts
        // differ.
        QStringList corners;
        for (const auto& plane : element->GetPlanes())
            for (const Point& point : plane->GetPoints(false))
                corners << QString::number(point.x(), 'g', 17) + QLatin1Char(' ') + QString::number(point.y(), 'g', 17)
                        + QLatin1Char(' ') + QString::number(point.z(), 'g', 17);
        line.setAttribute(QStringLiteral("Corners"), corners.join(QLatin1Char(',')));
        // The order of the names counts too: a selection that kept its members but listed them in
        // another order would be noticed.
        QStringList members;
        for (const RoomObject* member : element->GetChildRoomObjects())
            members << member->GetName();
        line.setAttribute(QStringLiteral("Members"), members.join(QLatin1Char(',')));
    }
    return document.toString();
}

// The venue's rows of a project file, in the order of their ids.
QStringList VenueRows(const QString& path)
{
    // One text for each row, the elements first and their points after them. SQL promises no order
    // of rows without ORDER BY, so both statements sort; otherwise two equal files could compare
    // as different.
    SqlFile file(path);
    return file.Rows(QStringLiteral("SELECT * FROM VenueObjects ORDER BY VenueObjectId"))
        + file.Rows(QStringLiteral("SELECT * FROM VenueObjectPoints ORDER BY VenueObjectId, PointIndex"));
}

// A venue file of quadrangular planes side by side, one of each name, in
// that order.
QByteArray VenueFileOf(const QStringList& names)
{
    // The x of each origin is the index modulo 100, so it stays between 0 and 99. With the bare
    // index, a file of 5000 names would reach 4999, beyond the bound of 1800 at which a read
    // limits coordinates, and its warnings would mix with those about names. Names are escaped
    // because they stand inside an attribute.
    QString planes;
    for (int i = 0; i < names.size(); ++i)
        planes += QStringLiteral("<RoomObject Name=\"%1\" Shape=\"1\" PlaneType=\"1\" Enabled=\"1\" OrderIndex=\"%2\">"
                                 "<Origin x=\"%3\" y=\"0\" z=\"0\"/><P1 x=\"0\" y=\"5\" z=\"0\"/>"
                                 "<P2 x=\"10\" y=\"5\" z=\"0\"/><P3 x=\"10\" y=\"-5\" z=\"0\"/>"
                                 "<P4 x=\"0\" y=\"-5\" z=\"0\"/></RoomObject>")
                      .arg(names.at(i).toHtmlEscaped())
                      .arg(i + 1)
                      .arg(i % 100);
    return QStringLiteral("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>%1</Venue>"
                          "</Trevalo>\n")
        .arg(planes)
        .toUtf8();
}

// Names in list order without the groups, so that a comparison checks the order of the elements as
// well as their names.
QStringList ElementNames(VenueManager* venue)
{
    QStringList names;
    for (const RoomObject* element : venue->GetRoomObjects(false, false))
        names << element->GetName();
    return names;
}

// A read logs its first renames one by one and the others in one line
// at its end.
void ExpectRenameWarnings(int renames)
{
    // Must equal the number of renames the read logs singly. With 4999 renames this awaits 20
    // single lines and one that says 4979 more were renamed. QTest fails a test whose awaited
    // message does not arrive, so a number too high is noticed as well.
    constexpr int loggedOneByOne = 20;
    for (int i = 0; i < qMin(renames, loggedOneByOne); ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("was renamed to")));
    // At exactly 20 renames there is no closing line to wait for, hence the strict comparison.
    if (renames > loggedOneByOne)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^%1 more venue elements were renamed").arg(renames - loggedOneByOne)));
}

// One element to be stored by OldProjectFile. The type is the number as it stands in the file,
// which for a cuboid depends on the version. The map holds the columns that carry the shape in the
// layouts up to major version 2; newer layouts ignore it and take the shape from tables of their
// own.
struct ElementRow
{
    QString name;
    int type;
    Point origin;
    QVariantMap shape;
};

} // namespace

// Each private slot is run by QTest on its own, and a slot ending in _data supplies the rows for
// the slot of the same name. Between them the tests share nothing but the temporary directory.
class tst_VenuePersistence : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it. File names recur between the rows
    // of a test, so code that builds or saves a project file usually removes the old one first; a
    // venue file is opened with Truncate instead.
    QTemporaryDir m_dir;

    // A project file whose venue tables have the layout of that version of
    // "VenueObjects", holding a quadrangular plane, a cuboid, an arc
    // segment, a superelliptic plane, from 3.0 a triangular plane and from
    // 2.1 a group of the quadrangular plane.
    QString OldProjectFile(int major, int minor)
    {
        // The name depends on the version alone, and version 4.2 is built by two tests. Without
        // the removal the second build would open the first file, and its CREATE TABLE statements
        // would meet tables that exist.
        const QString path = m_dir.filePath(QStringLiteral("venue-%1-%2.db").arg(major).arg(minor));
        QFile::remove(path);
        SqlFile file(path);
        // An empty path tells the caller that the file could not be built. Both callers check it
        // before they read.
        if (!file.IsOpen())
            return QString();
        file.Exec(QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, VersionMajor "
                                 "INTEGER, VersionMinor INTEGER)"));
        // Adds one row to TableVersions. The venue's reader learns from these rows which layout to
        // expect, so they must fit the tables created below.
        const auto version = [&](const char* table, int tableMajor, int tableMinor) {
            file.Exec(QStringLiteral("INSERT INTO TableVersions VALUES(?, ?, ?)"),
                {QString::fromLatin1(table), tableMajor, tableMinor});
        };
        version("VenueObjects", major, minor);
        // The points table moves to version 2 together with major version 4 of the elements table,
        // from which on points are relative to the element's origin. Before that they are venue
        // coordinates.
        version("VenueObjectPoints", major >= 4 ? 2 : 1, 0);
        version("VenueObjectsCircular", 1, 0);
        version("VenueObjectsEllipsoidal", 1, 0);
        version("VenueObjectsCuboid", 1, 0);
        // Up to major version 2 the shape of an element stands in columns of VenueObjects itself;
        // from 3 on it stands in the tables for points, arcs, superelliptic planes and cuboids.
        const bool oldLayout = major <= 2;
        // The order matters: the loop over the rows takes the id column from the first place and
        // the type column from the third, whatever they are called in this version. New columns
        // therefore go at the end.
        QStringList columns{oldLayout ? "Id" : "VenueObjectId", "Name", major == 1 ? "Type" : "Shape", "Enabled",
            "Transparent", "Locked", "ListenerHeight", "Color", "PrintColor", "OriginX", "OriginY", "OriginZ",
            "RotationX", "RotationY", "RotationZ"};
        if (major >= 2)
            columns << "PlaneType";
        // Parent ids begin with 2.1 and stay in the later versions. Whether the file gets a group
        // row is decided further down by looking for this column.
        if (major > 2 || (major == 2 && minor >= 1))
            columns << "ParentVenueObjectId";
        if (oldLayout)
            columns << "FrontLeft"
                    << "FrontRight"
                    << "BackLeft"
                    << "BackRight"
                    << "FrontZ"
                    << "BackZ"
                    << "FrontDist"
                    << "BackDist"
                    << "InnerRadius"
                    << "OuterRadius"
                    << "InnerZ"
                    << "OuterZ"
                    << "SpanAngle"
                    << "StartAngle"
                    << "InnerA"
                    << "InnerB"
                    << "InnerN"
                    << "OuterA"
                    << "OuterB"
                    << "OuterN"
                    << "DimensionX"
                    << "DimensionY"
                    << "DimensionZ";
        // The order index begins with 4.1 and the scale factors with 4.2, so a 4.2 file has both
        // and a 4.0 file neither.
        if (major == 4 && minor >= 1)
            columns << "OrderIndex";
        if (major == 4 && minor >= 2)
            columns << "ScaleX"
                    << "ScaleY"
                    << "ScaleZ";
        // Typed like the tables of real files, so that bound ids compare.
        QStringList declarations;
        for (const QString& column : columns)
            declarations << column
                    + (column == QLatin1String("Name") ? QStringLiteral(" VARCHAR") : QStringLiteral(" NUMERIC"));
        file.Exec(QStringLiteral("CREATE TABLE VenueObjects(%1)").arg(declarations.join(QLatin1Char(','))));
        // The shape tables are created for each version, also for the old layouts, where they stay
        // empty because the loop over the rows goes on before it fills them.
        file.Exec(QStringLiteral("CREATE TABLE VenueObjectPoints(VenueObjectId INTEGER, PointIndex INTEGER, X REAL, "
                                 "Y REAL, Z REAL)"));
        file.Exec(
            QStringLiteral("CREATE TABLE VenueObjectsCircular(VenueObjectId INTEGER, StartAngle REAL, SpanAngle "
                           "REAL, InnerZ REAL, OuterZ REAL, InnerA REAL, OuterA REAL, InnerB REAL, OuterB REAL)"));
        file.Exec(QStringLiteral("CREATE TABLE VenueObjectsEllipsoidal(VenueObjectId INTEGER, StartAngle REAL, "
                                 "SpanAngle REAL, InnerZ REAL, OuterZ REAL, InnerA REAL, OuterA REAL, InnerB REAL, "
                                 "OuterB REAL, InnerN REAL, OuterN REAL)"));
        file.Exec(QStringLiteral("CREATE TABLE VenueObjectsCuboid(VenueObjectId INTEGER, DimensionX REAL, DimensionY "
                                 "REAL, DimensionZ REAL)"));

        // Stores the corners of one element with indices counted from 0, in the order of the list.
        // That order decides which corner is which when the plane is read.
        const auto points = [&](int id, const QList<Point>& list) {
            for (int i = 0; i < list.size(); ++i)
                file.Exec(QStringLiteral("INSERT INTO VenueObjectPoints VALUES(?, ?, ?, ?, ?)"),
                    {id, i, list.at(i).x(), list.at(i).y(), list.at(i).z()});
        };
        // The place in this list gives the id, 10 for the first row, and also the order index. The
        // group must stay last, because the parent id of the stalls is computed from the length of
        // the list.
        QList<ElementRow> rows;
        // In the old layout the plane is described by half widths and distances. FrontLeft and
        // FrontRight of 5 give a front edge from y = 5 to y = -5, BackDist of 10 puts the back
        // edge at x = 10, and the origin (5, 2) moves the result onto StallsPolygon.
        rows.append({"stalls", 1, Point(5, 2, 0),
            {{"FrontLeft", 5}, {"FrontRight", 5}, {"BackLeft", 5}, {"BackRight", 5}, {"BackDist", 10}}});
        // A cuboid is stored as type 100 up to major version 2 and as type 4 from 3 on. Both must
        // read as the same kind of element.
        rows.append(
            {"desk", major <= 2 ? 100 : 4, Point(1, 1, 0), {{"DimensionX", 4}, {"DimensionY", 2}, {"DimensionZ", 1}}});
        // No StartAngle is given, so the old layouts store 0 for it, while the newer ones store
        // 337.5 in the arc table. The same corners are expected from both: the span of 45 degrees
        // lies evenly on both sides of the x axis, from -22.5 to 22.5.
        rows.append({"arc", 2, Point(0, -40, 0),
            {{"InnerRadius", 20}, {"OuterRadius", 50}, {"SpanAngle", 45}, {"InnerZ", 0}, {"OuterZ", 0}}});
        rows.append({"ring", 3, Point(0, 100, 0),
            {{"StartAngle", 0}, {"SpanAngle", 360}, {"InnerA", 30}, {"InnerB", 20}, {"InnerN", 2}, {"OuterA", 50},
                {"OuterB", 30}, {"OuterN", 2}}});
        // Triangular planes appear only from major version 3 on, where their corners come from the
        // points table, so the map of old columns stays empty.
        if (!oldLayout)
            rows.append({"wedge", 6, Point(2, 2, 0), {}});
        // The group needs the parent column, without which no element could name it. It is thus
        // present in 2.1 but not in 2.0.
        const bool hasGroups = columns.contains(QStringLiteral("ParentVenueObjectId"));
        if (hasGroups)
            rows.append({"group", 5, Point(0, 0, 0), {}});
        for (int i = 0; i < rows.size(); ++i)
        {
            const ElementRow& row = rows.at(i);
            const int id = 10 + i;
            // The map may hold more than this version stores; only the columns listed above are
            // picked from it. In 2.1 there are five rows, so the stalls name 10 + 5 - 1 = 14 as
            // their parent, the id of the group; from 3 on the wedge makes it 15. The order
            // indices run backwards, 6 for the stalls down to 1 for the group in a 4.1 file, so
            // that a reader that ignored them would list the elements differently.
            QVariantMap values{{columns.first(), id}, {"Name", row.name}, {columns.at(2), row.type}, {"Enabled", 1},
                {"Transparent", 0}, {"Locked", 0}, {"ListenerHeight", 1.2}, {"Color", 0xFF112233u},
                {"PrintColor", 0xFF112233u}, {"OriginX", row.origin.x()}, {"OriginY", row.origin.y()},
                {"OriginZ", row.origin.z()}, {"RotationX", 0}, {"RotationY", 0}, {"RotationZ", 0},
                {"PlaneType", row.type == 4 || row.type == 100 ? 2 : 1}, {"OrderIndex", rows.size() - i}, {"ScaleX", 1},
                {"ScaleY", 1}, {"ScaleZ", 1},
                {"ParentVenueObjectId", hasGroups && row.name == QLatin1String("stalls") ? 10 + rows.size() - 1 : 0}};
            // Only the old layouts have these columns, so only there are the shape values added.
            if (oldLayout)
                values.insert(row.shape);
            QStringList names;
            QVariantList bound;
            // Names and values are gathered in the same loop, so that the placeholders, which are
            // bound by position, meet their own columns. A column with no value in the map, such
            // as FrontDist of the stalls, is stored as 0.
            for (const QString& column : columns)
            {
                names << column;
                bound << values.value(column, 0);
            }
            // The statement gets as many question marks as there are columns: three columns would
            // give "?,?,?". A row that cannot be stored makes the whole build fail with an empty
            // path.
            QSqlQuery insert(file.Database());
            insert.prepare(QStringLiteral("INSERT INTO VenueObjects(%1) VALUES(%2)")
                               .arg(names.join(QLatin1Char(',')),
                                   QString(names.size(), QLatin1Char('?'))
                                       .split(QString(), Qt::SkipEmptyParts)
                                       .join(QLatin1Char(','))));
            for (const QVariant& value : bound)
                insert.addBindValue(value);
            if (!insert.exec())
                return QString();
            // The old layouts are complete with this one row.
            if (oldLayout)
                continue;
            // From major version 4 on the corners are relative to the origin; version 3 stores the
            // same corners in venue coordinates. The cuboid differs as well: in version 4 it is
            // eight corners, the bottom four and then the four above them, in version 3 a row of
            // three dimensions. Arcs and superelliptic planes use their own tables in both, and a
            // group has no shape to store.
            const bool local = major >= 4;
            if (row.type == 1)
                points(id,
                    local ? QList<Point>{Point(0, 5, 0), Point(10, 5, 0), Point(10, -5, 0), Point(0, -5, 0)}
                          : StallsPolygon);
            else if (row.type == 6)
                points(id,
                    local ? QList<Point>{Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0)} : WedgePolygon.mid(0, 3));
            else if (row.type == 4 && local)
                points(id,
                    {Point(0, 1, 0), Point(4, 1, 0), Point(4, -1, 0), Point(0, -1, 0), Point(0, 1, 1), Point(4, 1, 1),
                        Point(4, -1, 1), Point(0, -1, 1)});
            else if (row.type == 4)
                file.Exec(QStringLiteral("INSERT INTO VenueObjectsCuboid VALUES(?, 4, 2, 1)"), {id});
            else if (row.type == 2)
                file.Exec(QStringLiteral("INSERT INTO VenueObjectsCircular VALUES(?, 337.5, 45, 0, 0, 20, 50, 20, 50)"),
                    {id});
            else if (row.type == 3)
                file.Exec(QStringLiteral("INSERT INTO VenueObjectsEllipsoidal VALUES(?, 0, 360, 0, 0, 30, 50, 20, 30, "
                                         "2, 2)"),
                    {id});
        }
        return path;
    }

private slots:
    void xmlRoundTripKeepsTheVenueAndTheSelection()
    {
        // The first project writes the file while two of its elements are selected and the
        // selection is turned by 10 degrees. Its members, origin and rotation are checked after
        // the write, since a write that released the selection and restored it badly would show
        // there.
        ProjectFixture first;
        VenueManager* venue = first.project.GetVenueManager();
        first.project.GetViewManager()->SetVenueComment(QStringLiteral("Saal 2 – Empore"));
        FillVenue(venue);
        RoomObjectGroup* selection = venue->GetMultiselectionGroupObject();
        const QList<RoomObject*> selected = selection->GetChildRoomObjects();
        const Point frame = selection->GetOrigin();
        const QString path = m_dir.filePath(QStringLiteral("round.kvjxv"));
        QCOMPARE(first.project.WriteVenueFile(path), 0);
        QCOMPARE(selection->GetChildRoomObjects(), selected);
        QVERIFY(IsClose(selection->GetOrigin(), frame));
        QCOMPARE(selection->GetRotationZ(), 10.0);

        ProjectFixture second;
        QCOMPARE(second.project.ReadVenueFile(path), 0);
        QCOMPARE(second.project.GetViewManager()->GetVenueComment(), QStringLiteral("Saal 2 – Empore"));
        VenueManager* read = second.project.GetVenueManager();
        // Eight of the ten elements FillVenue makes, as the call with false for its first argument
        // leaves out the two groups. Each group must hold two members: the inner one two planes,
        // the outer one the inner group and the balcony.
        QCOMPARE(read->GetRoomObjects(false, false).size(), 8);
        QCOMPARE(read->GetRoomObjectGroups().size(), 2);
        for (RoomObjectGroup* group : read->GetRoomObjectGroups())
            QCOMPARE(group->GetChildRoomObjects().size(), 2);
        // The first venue still has its turned selection here. Equal texts therefore mean that the
        // selected elements were written with their values in the venue, not relative to the
        // selection's frame.
        QCOMPARE(VenueText(read), VenueText(venue));
    }

    // A save writes each selected element as the selection's release would
    // leave it, and leaves the selection as it found it: taken apart and
    // read back member by member, each read told as an edit, a save of a
    // selection of thousands took the square of their number. The
    // selection holds every shape, a group of groups and a plane, turned
    // and resized.
    void aSaveWritesTheSelectionWithoutTouchingIt()
    {
        ProjectFixture fixture;
        VenueManager* venue = fixture.project.GetVenueManager();
        FillVenue(venue);
        RoomObjectGroup* selection = venue->GetMultiselectionGroupObject();
        QList<RoomObject*> selected;
        // Takes the elements at the top level and the current members of the selection: stalls,
        // wedge, arc, ring, desk and the outer group, which makes six. The inner group, its two
        // planes and the balcony have another parent and come along with the outer group.
        for (RoomObject* element : venue->GetRoomObjects(true, false))
            if (!element->GetParentRoomObject() || element->GetParentRoomObject() == selection)
                selected << element;
        QCOMPARE(selected.size(), 6);
        venue->UpdateMultiselectionGroup(selected);
        // A rotation together with unequal scale factors gives the selection a frame that changes
        // both position and shape of its members. If a save wrote values relative to that frame,
        // nearly each number would differ.
        selection->SetRotationZ(-35);
        selection->SetScaleFactor(Point(1.25, 0.8, 1.0));
        QCOMPARE(selection->GetChildRoomObjects().size(), selected.size());
        // Read again after the change, so that the comparison after the save uses the selection's
        // own order and not the order in which the elements were handed over.
        selected = selection->GetChildRoomObjects();
        const QString before = LiveState(venue);
        // The spies are set up only after the selection is complete, because building and turning
        // it may send the very signals that the save must not send.
        QSignalSpy settings(venue, &VenueManager::RoomSettingsChanged);
        QSignalSpy changed(venue, &VenueManager::RoomObjectChanged);
        QSignalSpy selections(venue, &VenueManager::MultiselectionChanged);
        // The counter is static and has run on since the start of the program, so only its growth
        // during the two writes counts.
        const qint64 read = RoomObjectGroup::SelectedMembersRead();

        // Both ways of writing run before the checks, the XML element and the project file, so the
        // checks cover them together.
        const QString written = VenueText(venue);
        const QString path = m_dir.filePath(QStringLiteral("selected.kvpr"));
        QFile::remove(path);
        QVERIFY(fixture.project.WriteToFile(path).IsSuccess());

        // No member may be read back into the selection, no signal sent and no value changed. The
        // comparison of LiveState is exact, so a member taken out and put back with a rounding
        // error would fail here too.
        QCOMPARE(RoomObjectGroup::SelectedMembersRead() - read, qint64(0));
        QCOMPARE(settings.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(selections.count(), 0);
        QCOMPARE(LiveState(venue), before);
        QCOMPARE(selection->GetChildRoomObjects(), selected);

        // What the venue writes once the selection let its members go.
        venue->ClearMultiSelection();
        // With the selection released, the elements stand in the venue with plain values. The XML
        // written now must equal the text written while they were selected, and the rows compared
        // below must do the same for the project file.
        QCOMPARE(VenueText(venue), written);
        const QString released = m_dir.filePath(QStringLiteral("released.kvpr"));
        QFile::remove(released);
        QVERIFY(fixture.project.WriteToFile(released).IsSuccess());
        const QStringList rows = VenueRows(released);
        // Ten rows of elements and 27 of points: four planes of four corners, the triangle with
        // three and the cuboid with eight. The fixed number guards the comparison after it, which
        // two empty lists would pass as well.
        QCOMPARE(rows.size(), 10 + 4 * 4 + 3 + 8);
        QCOMPARE(VenueRows(path), rows);
    }

    // A clear unlists the elements at once and deletes them in a later
    // turn (10 000 of them took a fifth of File > New's turn); their ids
    // are free at once for the project read in the clear's turn, and the
    // read's elements of the same ids keep theirs once the old ones go.
    void aClearDeletesTheElementsInALaterTurn()
    {
        ProjectFixture fixture;
        VenueManager* venue = fixture.project.GetVenueManager();
        FillVenue(venue);
        const QString path = m_dir.filePath(QStringLiteral("cleared.kvpr"));
        QFile::remove(path);
        QVERIFY(fixture.project.WriteToFile(path).IsSuccess());
        // A QPointer becomes null when its object is deleted, which is how the test sees when that
        // happens without touching a deleted element.
        QList<QPointer<RoomObject>> old;
        QList<quint64> ids;
        for (RoomObject* element : venue->GetRoomObjects(true, false))
        {
            old.append(element);
            ids.append(element->GetUniqueId());
        }
        QCOMPARE(old.size(), 10);
        // The registry is the project's own, so that it shows which ids are taken while the old
        // elements, already unlisted, still exist.
        const QSharedPointer<UniqueIdManager> registry =
            fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();

        venue->Clear();
        // Counts the elements deleted within Clear() itself. It must be none, as the deletion is
        // left to a later turn of the event loop.
        const int deletedInTheClear =
            int(std::count_if(old.cbegin(), old.cend(), [](const QPointer<RoomObject>& element) { return !element; }));
        QCOMPARE(deletedInTheClear, 0);
        // The one that remains is the multiselection object, which the venue keeps.
        QCOMPARE(venue->GetRoomObjectCount(true), 1);
        QVERIFY(venue->GetPlanes().isEmpty());
        for (const quint64 id : qAsConst(ids))
            QVERIFY2(!registry->IsUniqueIdInUse(Trevalo::DataTypeVenueObject, id), qPrintable(QString::number(id)));

        // The read has to come before the event loop runs, because the case of interest is new
        // elements taking the ids while the old owners are still waiting for their deletion.
        QVERIFY(!fixture.project.ReadDatabaseFile(path).IsError());
        QList<quint64> read;
        for (const RoomObject* element : venue->GetRoomObjects(true, false))
            read.append(element->GetUniqueId());
        // Both lists are sorted because only the set of ids matters here, not the order in which
        // the elements are listed.
        std::sort(read.begin(), read.end());
        std::sort(ids.begin(), ids.end());
        QCOMPARE(read, ids);
        // Now the waiting deletions run. QTRY_VERIFY keeps processing events until a pointer is
        // null or its time is up, so the test does not depend on the number of turns they take.
        TestSupport::EndTurn();
        for (const QPointer<RoomObject>& element : qAsConst(old))
            QTRY_VERIFY(!element);
        // The old elements carried the same ids. If their destruction gave up an id without regard
        // to its owner, the ids of the elements just read would be free here, and a later element
        // could get one of them a second time.
        for (const quint64 id : qAsConst(ids))
            QVERIFY2(registry->IsUniqueIdInUse(Trevalo::DataTypeVenueObject, id), qPrintable(QString::number(id)));
    }

    void projectFileRoundTripKeepsTheVenue()
    {
        ProjectFixture first;
        VenueManager* venue = first.project.GetVenueManager();
        FillVenue(venue);
        // Taken before the save, so a save that altered the venue would not alter the expected
        // text along with it.
        const QString expected = VenueText(venue);
        const QString path = m_dir.filePath(QStringLiteral("round.kvpr"));
        const Trevalo::ReturnData saved = first.project.WriteToFile(path);
        QVERIFY2(saved.code == 0, qPrintable(saved.message));
        QCOMPARE(venue->GetMultiselectionGroupObject()->GetChildRoomObjects().size(), 2);
        {
            // The inner block ends the helper's use of the file before the second project reads
            // it. Ten element rows also show that the multiselection object is not stored as an
            // element.
            SqlFile file(path);
            QCOMPARE(file.Value(QStringLiteral("SELECT COUNT(*) FROM VenueObjects")), QStringLiteral("10"));
            QCOMPARE(
                file.Value(QStringLiteral("SELECT COUNT(*) FROM VenueObjectPoints")), QString::number(4 * 4 + 3 + 8));
        }
        ProjectFixture second;
        QCOMPARE(second.project.ReadDatabaseFile(path).code, 0);
        QCOMPARE(VenueText(second.project.GetVenueManager()), expected);
    }

    void planeCornersSurviveTheProjectFile_data()
    {
        QTest::addColumn<QList<Point>>("given");
        QTest::addColumn<QList<Point>>("kept");
        const QList<Point> floor{Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)};
        QTest::newRow("front edge across the venue") << floor << floor;
        // The first and last corner form the front edge, the two between them the back edge. Here
        // the front edge runs along x at y = 20 and height 6, and the back edge lies at y = 26 and
        // height 9, so the plane rises 3 over a depth of 6.
        const QList<Point> balcony{Point(10, 20, 6), Point(10, 26, 9), Point(38, 26, 9), Point(38, 20, 6)};
        QTest::newRow("turned a quarter and rising") << balcony << balcony;
        // The four corners do not lie in one flat plane: along the front edge the height changes
        // by 0.5 over a width of 12, along the back edge by 0.5 over 14. The heights must not be
        // evened out.
        const QList<Point> twisted{Point(0, 6, 0), Point(20, 7, 1.5), Point(20, -7, 2), Point(0, -6, 0.5)};
        QTest::newRow("corners at heights of their own") << twisted << twisted;
        // The back edge lies behind the front edge: only the front edge stays.
        QTest::newRow("corners in the opposite order")
            << QList<Point>{Point(2, -15, 0), Point(40, -15, 0), Point(40, 15, 0), Point(2, 15, 0)}
            << QList<Point>{Point(2, -15, 0), Point(2, -15, 0), Point(2, 15, 0), Point(2, 15, 0)};
    }

    // A new plane handed corners (its frame is the venue's) keeps them in
    // its listening plane, in venue coordinates, through a save and a read.
    void planeCornersSurviveTheProjectFile()
    {
        QFETCH(QList<Point>, given);
        QFETCH(QList<Point>, kept);
        ProjectFixture first;
        auto* plane = first.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
        plane->SetName(QStringLiteral("Stand"));
        plane->SetPoints(given);
        // The corners are compared once on the new plane and once after the file was read. This
        // tells a change made by SetPoints from one made by the save or the read.
        QCOMPARE(Differences(Floor(plane), kept), QString());
        const QString path = m_dir.filePath(QStringLiteral("corners.kvpr"));
        QFile::remove(path);
        const Trevalo::ReturnData saved = first.project.WriteToFile(path);
        QVERIFY2(saved.code == 0, qPrintable(saved.message));
        ProjectFixture second;
        QCOMPARE(second.project.ReadDatabaseFile(path).code, 0);
        const RoomObject* read = second.project.GetVenueManager()->FindRoomObjectByName(QStringLiteral("Stand"));
        QVERIFY(read);
        QCOMPARE(Differences(Floor(read), kept), QString());
    }

    void olderProjectFilesReadIntoTheSameVenue_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("1.0") << 1 << 0;
        QTest::newRow("2.0") << 2 << 0;
        QTest::newRow("2.1") << 2 << 1;
        QTest::newRow("3.1 with points in venue coordinates") << 3 << 1;
        QTest::newRow("4.0") << 4 << 0;
        QTest::newRow("4.1") << 4 << 1;
        QTest::newRow("4.2") << 4 << 2;
    }

    void olderProjectFilesReadIntoTheSameVenue()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        const QString path = OldProjectFile(major, minor);
        QVERIFY(!path.isEmpty());
        // The services are declared before the venue that uses them, so they are destroyed after
        // it.
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        SqlFile file(path);
        // Has to run before the venue is read: the version stored in the file decides how the rows
        // are understood.
        QCOMPARE(services.services->GetTableVersions()->ReadDbTableVersions(file.Connection()).code, 0);
        const Trevalo::ReturnData result = venue.Read(file.Connection());
        QVERIFY2(result.code == 0, qPrintable(result.message));
        QCOMPARE(Differences(Floor(venue.FindRoomObjectByName(QStringLiteral("stalls"))), StallsPolygon), QString());
        RoomObject* desk = venue.FindRoomObjectByName(QStringLiteral("desk"));
        QVERIFY(desk);
        // The stored type 100 and the stored type 4 must both end here. The plane type comes from
        // the column from 2.0 on; a 1.0 file has no such column, so there it has to follow from
        // the cuboid itself.
        QCOMPARE(desk->GetObjectType(), kelvon::Venue::Cuboid);
        QCOMPARE(desk->GetPlaneType(), kelvon::Venue::Obstacle);
        QCOMPARE(Differences(Floor(desk), DeskBottom), QString());
        RoomObject* arc = venue.FindRoomObjectByName(QStringLiteral("arc"));
        // The first plane of the arc covers the half from 22.5 degrees down to 0. With the centre
        // at (0, -40) and an outer radius of 50, its corner is 50 * cos 22.5 = 46.194 and -40 + 50
        // * sin 22.5 = -20.866; the inner radius of 20 gives 18.478 and -32.346 in the same way.
        // The tolerance allows for the three decimals.
        QCOMPARE(
            Differences(Floor(arc),
                {Point(18.478, -32.346, 0), Point(46.194, -20.866, 0), Point(50, -40, 0), Point(20, -40, 0)}, 0.0005),
            QString());
        QCOMPARE(venue.FindRoomObjectByName(QStringLiteral("ring"))->GetPlanes().size(), 32);
        // The stored number is 0xFF112233, with the alpha value in the highest byte, followed by
        // red, green and blue.
        QCOMPARE(venue.FindRoomObjectByName(QStringLiteral("stalls"))->GetColor(), QColor(0x11, 0x22, 0x33));
        if (major >= 3)
            QCOMPARE(Differences(Floor(venue.FindRoomObjectByName(QStringLiteral("wedge"))), WedgePolygon), QString());
        // Of the versions tested, this leaves out 1.0 and 2.0, the two without a parent column.
        // The group stands at the venue's origin without rotation, so the stalls keep their
        // corners although they are a member.
        if (major > 2 || minor >= 1)
        {
            QCOMPARE(venue.GetRoomObjectGroups().size(), 1);
            QCOMPARE(venue.GetRoomObjectGroups().first()->GetChildRoomObjects(),
                QList<RoomObject*>{venue.FindRoomObjectByName(QStringLiteral("stalls"))});
        }
        // The rows were stored with descending order indices. The group has the lowest, 1, but
        // groups are listed after the elements, so the wedge with index 2 comes first. Without
        // regard to the index the stalls would be first.
        if (major == 4 && minor >= 1)
            QCOMPARE(venue.GetRoomObjects(true, false).first()->GetName(), QStringLiteral("wedge"));
    }

    void projectFileFailures_data()
    {
        // A setup is SQL statements divided by semicolons, followed by a bar and the major version
        // to be stored for VenueObjects. Semicolons and bars cannot be used inside a statement, as
        // the text is simply split at them.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::newRow("no venue table") << "" << 0;
        QTest::newRow("table version 5.0")
            << "CREATE TABLE VenueObjects(VenueObjectId INTEGER, Shape INTEGER)|5" << -10;
        QTest::newRow("element type 7")
            << "CREATE TABLE VenueObjects(VenueObjectId INTEGER, Shape INTEGER);INSERT INTO VenueObjects "
               "VALUES(3, 7)|4"
            << -13;
        // The recursive query makes one row more than a venue may hold, all of the valid type 1,
        // so that only their number can be the reason for the refusal.
        QTest::newRow("more rows than a venue may bring")
            << QStringLiteral("CREATE TABLE VenueObjects(VenueObjectId INTEGER, Shape INTEGER);WITH RECURSIVE n(i) AS "
                              "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO VenueObjects SELECT "
                              "i, 1 FROM n|4")
                   .arg(VenueManager::MaximumElements + 1)
            << Trevalo::ReturnTooLarge;
    }

    void projectFileFailures()
    {
        QFETCH(QString, setup);
        QFETCH(int, code);
        const QString path = m_dir.filePath(QStringLiteral("failure.db"));
        QFile::remove(path);
        SqlFile file(path);
        const QStringList parts = setup.split(QLatin1Char('|'));
        for (const QString& statement : parts.first().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QVERIFY(file.Exec(statement));
        TestSupport::VenueServices services;
        // Only a setup with a version part gets a version table.
        if (parts.size() > 1)
        {
            file.Exec(QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR, VersionMajor INTEGER, VersionMinor "
                                     "INTEGER)"));
            file.Exec(QStringLiteral("INSERT INTO TableVersions VALUES('VenueObjects', ?, 0)"), {parts.at(1).toInt()});
            // Some rows store a version this build does not know: the
            // venue read below is what must refuse it.
            (void)services.services->GetTableVersions()->ReadDbTableVersions(file.Connection());
        }
        VenueManager venue(&services.application, services.services);
        // Only the row with element type 7 expects this code. The warning is awaited for that row
        // alone, as waiting for it in the others would fail them.
        if (code == Trevalo::ReturnStatementFailed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unexpected venue object type 7")));
        QCOMPARE(venue.Read(file.Connection()).code, code);
        // Refused before any element was made.
        if (code == Trevalo::ReturnTooLarge)
            QCOMPARE(venue.GetRoomObjectCount(false), 0);
        // The venue is asked once more, now with a connection that does not exist. In each row
        // this must give a warning and -1, whatever the read before it returned.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown database connection")));
        QCOMPARE(venue.Read(QString()).code, -1);
    }

    void olderVenueElementsReadIntoTheSameVenue_data()
    {
        QTest::addColumn<int>("version");
        // Runs over each version up to the current one, so raising CurrentXmlVersion adds a row by
        // itself. The test then writes its newest form of the elements under that number.
        for (int version = 1; version <= RoomObject::CurrentXmlVersion; ++version)
            QTest::addRow("version %d", version) << version;
    }

    void olderVenueElementsReadIntoTheSameVenue()
    {
        QFETCH(int, version);
        // The attribute for the kind of element is called Type in versions 1 and 2 and Shape from
        // 3 on. The pieces below leave its name open as %1 and get it together at the end.
        const QString type = version < 3 ? QStringLiteral("Type") : QStringLiteral("Shape");
        QString stalls;
        if (version == 1)
            stalls =
                QStringLiteral("<RoomObject %1=\"1\" Name=\"stalls\" Enabled=\"1\" FrontLeft=\"5\" FrontRight=\"5\" "
                               "BackLeft=\"5\" BackRight=\"5\" BackDist=\"10\"><Origin x=\"5\" y=\"2\" "
                               "z=\"0\"/></RoomObject>");
        else
        {
            // Versions 2 to 6 store corners in venue coordinates, from 7 on they are relative to
            // the origin. The origin (5, 2) is written in both cases, so a reader that added it to
            // the older corners would put the first one at (10, 9) instead of (5, 7).
            const QList<Point> corners = version <= 6
                ? StallsPolygon
                : QList<Point>{Point(0, 5, 0), Point(10, 5, 0), Point(10, -5, 0), Point(0, -5, 0)};
            stalls =
                QStringLiteral("<RoomObject %1=\"1\" PlaneType=\"1\" Name=\"stalls\" Enabled=\"1\"><Origin x=\"5\" "
                               "y=\"2\" z=\"0\"/>");
            // Each corner is filled in before it is appended, so the only marker left in the text
            // is the %1 for the attribute's name.
            for (int i = 0; i < 4; ++i)
                stalls += QStringLiteral("<P%1 x=\"%2\" y=\"%3\" z=\"0\"/>")
                              .arg(i + 1)
                              .arg(corners.at(i).x())
                              .arg(corners.at(i).y());
            stalls += QStringLiteral("</RoomObject>");
        }
        QString desk = QStringLiteral("<RoomObject %1=\"100\" PlaneType=\"2\" Name=\"desk\" Enabled=\"1\"><Origin "
                                      "x=\"1\" y=\"1\" z=\"0\"/>");
        // Up to version 6 a cuboid is given by its dimensions, from 7 on by eight corners, the
        // bottom four first. Those four carry no z, and the expected bottom face shows that it
        // must be read as 0.
        if (version <= 6)
            desk += QStringLiteral("<Dimensions x=\"4\" y=\"2\" z=\"1\"/>");
        else
            desk += QStringLiteral("<P1 x=\"0\" y=\"1\"/><P2 x=\"4\" y=\"1\"/><P3 x=\"4\" y=\"-1\"/><P4 x=\"0\" "
                                   "y=\"-1\"/><P5 x=\"0\" y=\"1\" z=\"1\"/><P6 x=\"4\" y=\"1\" z=\"1\"/><P7 x=\"4\" "
                                   "y=\"-1\" z=\"1\"/><P8 x=\"0\" y=\"-1\" z=\"1\"/>");
        desk += QStringLiteral("</RoomObject>");
        // Before version 4 an arc has one inner and one outer radius and no start angle; later it
        // has a radius for each axis and the start angle 337.5. Both describe the segment from
        // -22.5 to 22.5 degrees and share the expected corners below.
        const QString arc = version < 4
            ? QStringLiteral("<RoomObject %1=\"2\" PlaneType=\"1\" Name=\"arc\" InnerRadius=\"20\" OuterRadius=\"50\" "
                             "SpanAngle=\"45\"><Origin x=\"0\" y=\"-40\" z=\"0\"/></RoomObject>")
            : QStringLiteral("<RoomObject %1=\"2\" PlaneType=\"1\" Name=\"arc\" StartAngle=\"337.5\" SpanAngle=\"45\" "
                             "InnerRadiusA=\"20\" InnerRadiusB=\"20\" OuterRadiusA=\"50\" OuterRadiusB=\"50\"><Origin "
                             "x=\"0\" y=\"-40\" z=\"0\"/></RoomObject>");
        // The inner arg() fills in the attribute's name and replaces each %1 in the three elements
        // at once. It has to run before the elements go into the venue text, where a marker left
        // in them would be taken for one of the outer text.
        const QString xml = QStringLiteral("<Venue Version=\"%2\"><Comments>note</Comments>%1</Venue>")
                                .arg((stalls + desk + arc).arg(type))
                                .arg(version);
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        QVERIFY(venue.Read(ElementOf(xml)));
        QCOMPARE(Differences(Floor(venue.FindRoomObjectByName(QStringLiteral("stalls"))), StallsPolygon), QString());
        RoomObject* read = venue.FindRoomObjectByName(QStringLiteral("desk"));
        QCOMPARE(read->GetObjectType(), kelvon::Venue::Cuboid);
        QCOMPARE(Differences(Floor(read), DeskBottom), QString());
        QCOMPARE(
            Differences(Floor(venue.FindRoomObjectByName(QStringLiteral("arc"))),
                {Point(18.478, -32.346, 0), Point(46.194, -20.866, 0), Point(50, -40, 0), Point(20, -40, 0)}, 0.0005),
            QString());
    }

    void venueElementFailures_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("elements");
        QTest::newRow("version 10") << "<Venue Version=\"10\"><RoomObject Shape=\"1\" PlaneType=\"1\"/></Venue>" << 0;
        QTest::newRow("version not a number") << "<Venue Version=\"x\"/>" << 0;
        // The first element is complete before the second one fails, and it stays in the venue: a
        // failed read of XML does not take back what it has made. That is why one element is
        // expected here.
        QTest::newRow("element without shape")
            << "<Venue Version=\"9\"><RoomObject Shape=\"1\" PlaneType=\"1\" Name=\"a\"/><RoomObject "
               "PlaneType=\"1\"/></Venue>"
            << 1;
        QTest::newRow("plane type 0") << "<Venue Version=\"9\"><RoomObject Shape=\"1\" PlaneType=\"0\"/></Venue>" << 0;
    }

    void venueElementFailures()
    {
        QFETCH(QString, xml);
        QFETCH(int, elements);
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        // The return value alone is not enough, so the count also fixes how much of the file had
        // been read when it was refused.
        QVERIFY(!venue.Read(ElementOf(xml)));
        QCOMPARE(venue.GetRoomObjectCount(false), elements);
    }

    void fileCannotTriggerTheSelectionRestore_data()
    {
        QTest::addColumn<QString>("groupAttributes");
        QTest::addColumn<int>("renames");
        // Two renames, as the group loses the reserved name and its member "stage" meets an
        // element of that name. In the second row the group's name "g" is free, and only the
        // member is renamed.
        QTest::newRow("group named like the selection") << "Name=\"kelvonMultiselectionRoomObject\"" << 2;
        QTest::newRow("group with the selection's parent id") << "Name=\"g\" ParentVenueObjectId=\"-1\"" << 1;
    }

    void fileCannotTriggerTheSelectionRestore()
    {
        QFETCH(QString, groupAttributes);
        QFETCH(int, renames);
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        // An element with the same name as the file's group member. If the read treated the group
        // as a saved selection and looked up members by name, this element could be pulled into it
        // or moved.
        RoomObject* existing = venue.CreateRoomObject(kelvon::Venue::Trapezoidal);
        existing->SetName(QStringLiteral("stage"));
        existing->SetOrigin(Point(7, 7, 0));
        const QString xml = QStringLiteral(
            "<Venue Version=\"9\"><RoomObject ObjectGroup=\"true\" Shape=\"5\" PlaneType=\"1\" %1><RoomObject "
            "Shape=\"1\" PlaneType=\"1\" Name=\"stage\"><Origin x=\"-50\" y=\"0\" z=\"0\"/></RoomObject>"
            "</RoomObject></Venue>")
                                .arg(groupAttributes);
        for (int i = 0; i < renames; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("renamed")));
        QVERIFY(venue.Read(ElementOf(xml)));
        // The existing element stays where it was, outside every group.
        QVERIFY(venue.GetRoomObjects(false, false).contains(existing));
        QVERIFY(!existing->GetParentRoomObject());
        QVERIFY(IsClose(existing->GetOrigin(), Point(7, 7, 0)));
        QVERIFY(!venue.GetMultiselectionGroupObject()->HasChildRoomObjects());
        QCOMPARE(venue.GetRoomObjectGroups().size(), 1);
        RoomObjectGroup* group = venue.GetRoomObjectGroups().first();
        // The group from the file is an ordinary one: without the reserved name, with 0 as its
        // parent id, which stands for no parent, and with its own member, renamed to "stage 1"
        // beside the existing "stage".
        QVERIFY(group->GetName() != RoomObject::MultiselectionName);
        QCOMPARE(group->GetParentId(), 0ULL);
        QCOMPARE(group->GetChildRoomObjects().size(), 1);
        QCOMPARE(group->GetChildRoomObjects().first()->GetName(), QStringLiteral("stage 1"));
    }

    void nestingOfGroupsInAFileIsBounded_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("read");
        QTest::newRow("ten groups deep") << 10 << true;
        // With n groups inside each other the innermost lies n - 1 groups deep. The bound plus 2
        // therefore puts one group a single level beyond the bound.
        QTest::newRow("deeper than the bound") << RoomObjectGroup::MaximumNestingDepth + 2 << false;
    }

    void nestingOfGroupsInAFileIsBounded()
    {
        QFETCH(int, depth);
        QFETCH(bool, read);
        // Built from the inside out: each turn wraps the text so far in another group. A depth of
        // 2 gives g1 around g0 around the floor, so the group with the highest number is the
        // outermost.
        QString xml = QStringLiteral("<RoomObject Shape=\"1\" PlaneType=\"1\" Name=\"floor\"/>");
        for (int level = 0; level < depth; ++level)
            xml = QStringLiteral("<RoomObject Shape=\"5\" PlaneType=\"1\" Name=\"g%1\">%2</RoomObject>")
                      .arg(level)
                      .arg(xml);
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        if (!read)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nested deeper")));
        QCOMPARE(venue.Read(ElementOf(QStringLiteral("<Venue Version=\"9\">%1</Venue>").arg(xml))), read);
        if (read)
            QCOMPARE(venue.GetRoomObjectGroups().size(), depth);
    }

    // A number of a venue file that is no finite number or lies outside
    // the venue is replaced (by the nearer bound, by 0, or by 1 for a
    // scale factor), and the import tells once which elements it changed.
    void fileNumbersOutsideTheVenueAreLimited_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("told");
        // How far the corners may lie outside the venue: the element's own
        // size beyond an origin on a bound (negative: only finite, for a
        // group's scale factor).
        QTest::addColumn<double>("reach");
        // A plane 10 deep and 10 wide, starting at its origin. The depth explains the reach of 10
        // in the rows that use it: with the origin limited to x = 1800 the back corners lie at
        // 1810.
        const QString corners = QStringLiteral("<P1 x=\"0\" y=\"5\" z=\"0\"/><P2 x=\"10\" y=\"5\" z=\"0\"/>"
                                               "<P3 x=\"10\" y=\"-5\" z=\"0\"/><P4 x=\"0\" y=\"-5\" z=\"0\"/>");
        const QString floor = QStringLiteral("<RoomObject Name=\"Floor\" Shape=\"1\" PlaneType=\"1\" Enabled=\"1\">%1"
                                             "</RoomObject>");
        // A plane's scale factors in y and z have 1 as both the lower and the upper bound, so a
        // value on either side ends at 1, with a message that names the side.
        QTest::newRow("origin and scale factors far out")
            << floor.arg(QStringLiteral("<Origin x=\"1e308\" y=\"0\" z=\"0\"/><Scaling x=\"1\" y=\"-1e300\" "
                                        "z=\"1e300\"/>")
                   + corners)
            << QStringList{QStringLiteral("\"x\" of the element \"Origin\" of the venue element \"Floor\" holds "
                                          "\"1e308\", which is above 1800; 1800 is used instead."),
                   QStringLiteral("\"y\" of the element \"Scaling\" of the venue element \"Floor\" holds \"-1e300\", "
                                  "which is below 1; 1 is used instead."),
                   QStringLiteral("\"z\" of the element \"Scaling\" of the venue element \"Floor\" holds \"1e300\", "
                                  "which is above 1; 1 is used instead.")}
            << 10.0;
        // The three ways of failing differ: "nan" has no nearer bound and becomes 0, -1e99 is a
        // finite number and goes to the lower bound of -50, and for the infinite corner only the
        // start of the message is checked.
        QTest::newRow("origin nan, corner inf")
            << floor.arg(QStringLiteral("<Origin x=\"nan\" y=\"0\" z=\"-1e99\"/>")
                   + QString(corners).replace(QStringLiteral("<P2 x=\"10\""), QStringLiteral("<P2 x=\"inf\"")))
            << QStringList{QStringLiteral("\"x\" of the element \"Origin\" of the venue element \"Floor\" holds "
                                          "\"nan\", which is no finite number; 0 is used instead."),
                   QStringLiteral("\"z\" of the element \"Origin\" of the venue element \"Floor\" holds \"-1e99\", "
                                  "which is below -50; -50 is used instead."),
                   QStringLiteral("\"x\" of the element \"P2\" of the venue element \"Floor\" holds \"inf\"")}
            << 10.0;
        // The element stands at the venue's origin, so its corners reach the bounds of 1800 and
        // 150 themselves. The reach of 0.01 leaves room for rounding only.
        QTest::newRow("arc segment radius and height far out")
            << QStringLiteral("<RoomObject Name=\"Balcony\" Shape=\"2\" PlaneType=\"1\" Enabled=\"1\" "
                              "StartAngle=\"0\" SpanAngle=\"90\" InnerRadiusA=\"10\" InnerRadiusB=\"10\" "
                              "InnerZ=\"0\" OuterRadiusA=\"1e300\" OuterRadiusB=\"20\" OuterZ=\"1e300\"/>")
            << QStringList{QStringLiteral("\"OuterRadiusA\" of the element \"RoomObject\" of the venue element "
                                          "\"Balcony\" holds \"1e300\", which is above 1800"),
                   QStringLiteral("\"OuterZ\" of the element \"RoomObject\" of the venue element \"Balcony\" holds "
                                  "\"1e300\", which is above 150")}
            << 0.01;
        // A group's scale factor may be as large as 3600, which carries the member's corners far
        // beyond the venue. The negative reach switches off the check of their place and leaves
        // the one for finite numbers.
        QTest::newRow("group member far out")
            << QStringLiteral("<RoomObject Name=\"Tier\" Shape=\"5\" PlaneType=\"1\" Enabled=\"1\">"
                              "<Scaling x=\"1e300\" y=\"1\" z=\"1\"/>%1</RoomObject>")
                   .arg(floor.arg(QStringLiteral("<Origin x=\"0\" y=\"-1e300\" z=\"0\"/>") + corners))
            << QStringList{QStringLiteral("\"y\" of the element \"Origin\" of the venue element \"Floor\" holds "
                                          "\"-1e300\", which is below -1800; -1800 is used instead."),
                   QStringLiteral("\"x\" of the element \"Scaling\" of the venue element \"Tier\" holds \"1e300\", "
                                  "which is above 3600; 3600 is used instead.")}
            << -1.0;
    }

    void fileNumbersOutsideTheVenueAreLimited()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, told);
        QFETCH(double, reach);
        const QString path = m_dir.filePath(QStringLiteral("far-out.kvjxv"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(
                QStringLiteral("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>"
                               "%1</Venue></Trevalo>\n")
                    .arg(element)
                    .toUtf8());
        }
        // One warning for each expected change, registered before the read. Each call covers a
        // single message.
        for (int i = 0; i < told.size(); ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The attribute ")));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadVenueFile(path), 0);
        const QList<RoomObject*> elements = fixture.project.GetVenueManager()->GetRoomObjects(true, false);
        QVERIFY(!elements.isEmpty());
        // The venue's bounds: 1800 to either side in x and y, and heights from -50 to 150, each
        // widened by the reach.
        const auto within = [](const Point& point, double reach) {
            return std::abs(point.x()) <= 1800 + reach && std::abs(point.y()) <= 1800 + reach
                && point.z() >= -50 - reach && point.z() <= 150 + reach;
        };
        for (const RoomObject* read : elements)
        {
            // An origin is limited itself, so it gets no extra reach, unlike the corners that lie
            // beyond it.
            QVERIFY2(within(read->GetOrigin(), 0.0), Text(read->GetOrigin()));
            const Point scale = read->GetScaleFactor();
            QVERIFY2(std::isfinite(scale.x()) && std::isfinite(scale.y()) && std::isfinite(scale.z()), Text(scale));
            for (const auto& plane : read->GetPlanes())
                for (const Point& corner : plane->GetPoints(false))
                {
                    // Checked apart from the bounds, because the row with a negative reach skips
                    // those and would otherwise accept an infinite corner.
                    QVERIFY2(std::isfinite(corner.x()) && std::isfinite(corner.y()) && std::isfinite(corner.z()),
                        Text(corner));
                    QVERIFY2(reach < 0.0 || within(corner, reach), Text(corner));
                }
        }
        // One box for the import, naming every change.
        QCOMPARE(fixture.application.m_messageBoxes.size(), 1);
        const QString box = fixture.application.m_messageBoxes.first();
        for (const QString& change : told)
            QVERIFY2(box.contains(change), qPrintable(box));
        // The loop above finds each expected change; the equal count shows that the box tells of
        // no others.
        QCOMPARE(box.count(QStringLiteral("The attribute ")), told.size());
    }

    // An XML project's venue is read the same way; its repairs come with
    // the read's result, which the application shows before it goes on.
    void xmlProjectTellsWhatItsVenueRepaired()
    {
        const QString path = m_dir.filePath(QStringLiteral("far-out.kvjx"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("<!DOCTYPE Trevalo><Trevalo Version=\"10.14.1\"><Project Name=\"Crafted\"/><Venue "
                       "Version=\"9\"><RoomObject Name=\"Floor\" Shape=\"1\" PlaneType=\"1\" Enabled=\"1\"><Origin "
                       "x=\"1e308\" y=\"0\" z=\"0\"/></RoomObject></Venue></Trevalo>");
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The attribute \"x\"")));
        ProjectFixture fixture;
        const Trevalo::ReturnData read = fixture.project.ReadXmlFile(path);
        // The code says that the read succeeded after a repair, so the element is still there,
        // with its origin on the bound of 1800.
        QCOMPARE(read.code, Trevalo::ReturnWarningResolved);
        QVERIFY2(read.message.contains(QStringLiteral("\"x\" of the element \"Origin\" of the venue element \"Floor\" "
                                                      "holds \"1e308\", which is above 1800; 1800 is used instead.")),
            qPrintable(read.message));
        const QList<RoomObject*> elements = fixture.project.GetVenueManager()->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), 1);
        QCOMPARE(elements.first()->GetOrigin().x(), 1800.0);
    }

    // Elements of a file that share a name are named as copies of the
    // first; the project file keeps those names. Thousands of them read,
    // and are cleared, in work linear in their count: each copy tries a
    // name or two rather than every number taken before, and no element's
    // read or removal walks the whole venue.
    void fileElementsOfOneNameReadAsCopies_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        const QString floor = QStringLiteral("Floor");
        QTest::newRow("three of one name") << QStringList{floor, floor, floor}
                                           << QStringList{floor, QStringLiteral("Floor 1"), QStringLiteral("Floor 2")};
        // "Floor 1" is already taken by the file's second element, so the third becomes "Floor 2"
        // and the fourth "Floor 3". Counting copies without a look at the names in use would give
        // "Floor 1" twice.
        QTest::newRow("a copy's name among them")
            << QStringList{floor, QStringLiteral("Floor 1"), floor, floor}
            << QStringList{floor, QStringLiteral("Floor 1"), QStringLiteral("Floor 2"), QStringLiteral("Floor 3")};
        // The first keeps the plain name and the others count from 1, so the last of 5000 is
        // "Floor 4999".
        QStringList many{floor};
        QStringList numbered{floor};
        for (int i = 1; i < 5000; ++i)
        {
            many << floor;
            numbered << QStringLiteral("Floor %1").arg(i);
        }
        QTest::newRow("5 000 of one name") << many << numbered;
    }

    void fileElementsOfOneNameReadAsCopies()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        const QString venuePath = m_dir.filePath(QStringLiteral("one-name.kvjxv"));
        {
            QFile file(venuePath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(VenueFileOf(names));
        }
        // A rename is a place where the expected name differs from the one in the file. This gives
        // 2 for each of the two short rows and 4999 for the long one.
        int renamed = 0;
        for (int i = 0; i < names.size(); ++i)
            renamed += names.at(i) != expected.value(i) ? 1 : 0;
        ExpectRenameWarnings(renamed);
        // The starting point for the limits at the end; the counters include the work of the tests
        // before this one.
        const VenueManager::WorkCounts before = VenueManager::Counts();
        ProjectFixture imported;
        QCOMPARE(imported.project.ReadVenueFile(venuePath), 0);
        QCOMPARE(ElementNames(imported.project.GetVenueManager()), expected);
        // The user is told what the read renamed, not the log alone.
        const QString told = renamed == 1 ? QStringLiteral("was renamed to \"%1\"").arg(expected.value(2))
                                          : QStringLiteral("%1 venue elements were renamed").arg(renamed);
        QCOMPARE(imported.application.m_messageBoxTitles, QStringList{QStringLiteral("Import venue")});
        QVERIFY2(imported.application.m_messageBoxes.value(0).contains(told),
            qPrintable(imported.application.m_messageBoxes.value(0)));

        const QString projectPath = m_dir.filePath(QStringLiteral("one-name.kvpr"));
        QFile::remove(projectPath);
        QCOMPARE(imported.project.WriteToFile(projectPath).code, 0);
        ProjectFixture reopened;
        // The code must be 0 and not a warning: the names stored are already different from each
        // other, so nothing is left to rename.
        QCOMPARE(reopened.project.ReadDatabaseFile(projectPath).code, 0);
        QCOMPARE(ElementNames(reopened.project.GetVenueManager()), expected);
        // Rows that share the name read as the file's elements did.
        {
            const SqlFile file(projectPath);
            QVERIFY(file.Exec(QStringLiteral("UPDATE VenueObjects SET Name = 'Floor'")));
        }
        // After the update each row is called "Floor", so all but the first are renamed. For the
        // row that brought its own "Floor 1" this is 3, one more than in the import.
        ExpectRenameWarnings(expected.size() - 1);
        ProjectFixture oneName;
        const Trevalo::ReturnData read = oneName.project.ReadDatabaseFile(projectPath);
        QCOMPARE(read.code, Trevalo::ReturnWarningResolved);
        QVERIFY2(read.message.contains(QStringLiteral("%1 venue elements were renamed").arg(expected.size() - 1)),
            qPrintable(read.message));
        QCOMPARE(ElementNames(oneName.project.GetVenueManager()), expected);
        // As the project is cleared for the next one.
        oneName.project.GetVenueManager()->Clear();
        QCOMPARE(oneName.project.GetVenueManager()->GetRoomObjectCount(true), 1);
        QVERIFY(oneName.project.GetVenueManager()->GetPlanes().isEmpty());
        // Two reads rename the copies; three reads, two replacements and
        // the clears each walk the venue a few times.
        const qint64 count = names.size();
        // For 5000 elements the limits are 20 008 names and 200 200 visits. Trying each number
        // taken before would need about 12.5 million names for a single read, and walking the
        // whole venue for each element 25 million visits, so quadratic work fails clearly while
        // small changes do not.
        const qint64 namesTried = VenueManager::Counts().namesTried - before.namesTried;
        const qint64 visited = VenueManager::Counts().elementsVisited - before.elementsVisited;
        QVERIFY2(namesTried <= 4 * count + 8, qPrintable(QStringLiteral("%1 names tried").arg(namesTried)));
        QVERIFY2(visited <= 40 * count + 200, qPrintable(QStringLiteral("%1 elements visited").arg(visited)));
    }

    // The elements a file brings go before the groups, wherever a group
    // stands in the list, and the order index of each element is its place;
    // a group of the file goes last.
    void readElementsGoBeforeTheGroups_data()
    {
        QTest::addColumn<bool>("groupMovedUp");
        QTest::addColumn<QStringList>("expected");
        // Before the read the list is A, B, G, with B a member of G. The file's X, M and Y go in
        // front of G and its group H to the end; M counts as an element of its own although H
        // holds it.
        QTest::newRow("groups last") << false << QStringList{"A", "B", "X", "M", "Y", "G", "H"};
        // With G moved up the list is A, G, B. The new elements go before the first group, which
        // puts them ahead of B as well.
        QTest::newRow("a group above an element") << true << QStringList{"A", "X", "M", "Y", "G", "B", "H"};
    }

    void readElementsGoBeforeTheGroups()
    {
        QFETCH(bool, groupMovedUp);
        QFETCH(QStringList, expected);
        // Gives the names in order and adds an extra entry wherever an order index is not the
        // element's place. A wrong index thus makes the comparison with the plain names fail and
        // shows its value.
        const auto listed = [](VenueManager* venue) {
            QStringList names;
            const QList<RoomObject*> elements = venue->GetRoomObjects(true, false);
            for (int i = 0; i < elements.size(); ++i)
            {
                names << elements.at(i)->GetName();
                // The multiselection object holds place 0.
                if (elements.at(i)->GetOrderIndex() != i + 1)
                    names << QStringLiteral("(order index %1)").arg(elements.at(i)->GetOrderIndex());
            }
            return names;
        };
        ProjectFixture fixture;
        VenueManager* venue = fixture.project.GetVenueManager();
        RoomObject* a = venue->CreateRoomObject(kelvon::Venue::Trapezoidal);
        a->SetName(QStringLiteral("A"));
        RoomObject* b = venue->CreateRoomObject(kelvon::Venue::Circular);
        b->SetName(QStringLiteral("B"));
        venue->CreateRoomObjectGroup(QList<RoomObject*>{b})->SetName(QStringLiteral("G"));
        // Place 0 belongs to the multiselection object, so A, B and G hold 1, 2 and 3. This moves
        // G from 3 to 2, in front of B.
        if (groupMovedUp)
            venue->MoveRoomObjectIndex(3, 2, true, true);
        const QString xml = QStringLiteral(
            "<Venue Version=\"9\"><RoomObject Shape=\"1\" PlaneType=\"1\" Name=\"X\"/>"
            "<RoomObject ObjectGroup=\"true\" Shape=\"5\" PlaneType=\"1\" Name=\"H\">"
            "<RoomObject Shape=\"1\" PlaneType=\"1\" Name=\"M\"><Origin x=\"5\" y=\"0\" z=\"0\"/></RoomObject>"
            "</RoomObject><RoomObject Shape=\"2\" PlaneType=\"1\" Name=\"Y\"/></Venue>");
        QVERIFY(venue->Read(ElementOf(xml)));
        QCOMPARE(listed(venue), expected);

        // The project file lists the groups after the elements.
        const QString path = m_dir.filePath(QStringLiteral("groups-last.kvpr"));
        QFile::remove(path);
        QCOMPARE(fixture.project.WriteToFile(path).code, 0);
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        // The expected order after saving: the elements keep their order and the two groups move
        // to the end. In the second row A, X, M, Y, G, B, H becomes A, X, M, Y, B, G, H.
        QStringList elementsFirst = expected;
        elementsFirst.removeAll(QStringLiteral("G"));
        elementsFirst.removeAll(QStringLiteral("H"));
        elementsFirst << QStringLiteral("G") << QStringLiteral("H");
        QCOMPARE(listed(reopened.project.GetVenueManager()), elementsFirst);
    }

    // The undo history finds elements by name: rows that share a name read
    // as elements of names of their own.
    void rowsOfOneNameReadUnderNamesOfTheirOwn()
    {
        // Version 4.2 is the newest layout this helper writes. The file may exist from another
        // test and is built anew, so the update below starts from the original names.
        const QString path = OldProjectFile(4, 2);
        QVERIFY(!path.isEmpty());
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("UPDATE VenueObjects SET Name = 'stalls' WHERE Name = 'desk'")));
        }
        TestSupport::VenueServices services;
        VenueManager venue(&services.application, services.services);
        SqlFile file(path);
        QCOMPARE(services.services->GetTableVersions()->ReadDbTableVersions(file.Connection()).code, 0);
        // The read tells the rename, as it tells its other repairs.
        const Trevalo::ReturnData read = venue.Read(file.Connection());
        QCOMPARE(read.code, Trevalo::ReturnWarningResolved);
        // Only the start of the new name is checked; which number is appended is left open.
        QVERIFY2(read.message.contains(QStringLiteral("The venue element \"stalls\" was renamed to \"stalls")),
            qPrintable(read.message));
        QStringList names;
        // This list takes in groups and the multiselection object too, so the check for duplicates
        // covers them as well.
        for (const RoomObject* element : venue.GetRoomObjects(true, true))
            names << element->GetName();
        QCOMPARE(names.count(QStringLiteral("stalls")), 1);
        // removeDuplicates() returns how many entries it removed, so 0 means that the names were
        // different from each other. It changes the list only in the failing case, which is why
        // the filter after it can still use it.
        QCOMPARE(names.removeDuplicates(), 0);
        // The plane and the box both stay, one of them renamed.
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^stalls( \\d+)?$"))).size(), 2);
        QCOMPARE(venue.GetCuboids().size(), 1);
    }

    void groupRowsThatNameEachOtherMakeNoCycle()
    {
        const QString path = m_dir.filePath(QStringLiteral("cycle.db"));
        QFile::remove(path);
        SqlFile file(path);
        QVERIFY(file.Exec(QStringLiteral("CREATE TABLE TableVersions(Name VARCHAR, VersionMajor INTEGER, VersionMinor "
                                         "INTEGER)")));
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO TableVersions VALUES('VenueObjects', 4, 2)")));
        QVERIFY(file.Exec(QStringLiteral(
            "CREATE TABLE VenueObjects(VenueObjectId INTEGER PRIMARY KEY, Name VARCHAR, Shape INTEGER, PlaneType "
            "INTEGER, Enabled BOOL, Transparent BOOL, Locked BOOL, ListenerHeight REAL, Color INTEGER, PrintColor "
            "INTEGER, OriginX REAL, OriginY REAL, OriginZ REAL, RotationX REAL, RotationY REAL, RotationZ REAL, ScaleX "
            "REAL, ScaleY REAL, ScaleZ REAL, OrderIndex INTEGER, ParentVenueObjectId INTEGER)")));
        // The last value of each row is the parent id: group 5 names 6, group 6 names 5, and group
        // 7 names itself. Followed without a check, each of these chains would go round for ever.
        QVERIFY(
            file.Exec(QStringLiteral("INSERT INTO VenueObjects VALUES(5, 'a', 5, 1, 1, 1, 0, 1.7, 0, 0, 1, 0, 0, 0, "
                                     "0, 0, 1, 1, 1, 1, 6)")));
        QVERIFY(
            file.Exec(QStringLiteral("INSERT INTO VenueObjects VALUES(6, 'b', 5, 1, 1, 1, 0, 1.7, 0, 0, 2, 0, 0, 0, "
                                     "0, 0, 1, 1, 1, 2, 5)")));
        QVERIFY(
            file.Exec(QStringLiteral("INSERT INTO VenueObjects VALUES(7, 'c', 5, 1, 1, 1, 0, 1.7, 0, 0, 3, 0, 0, 0, "
                                     "0, 0, 1, 1, 1, 3, 7)")));
        TestSupport::VenueServices services;
        QCOMPARE(services.services->GetTableVersions()->ReadDbTableVersions(file.Connection()).code, 0);
        VenueManager venue(&services.application, services.services);
        QCOMPARE(venue.Read(file.Connection()).code, 0);
        for (RoomObjectGroup* group : venue.GetRoomObjectGroups())
        {
            QVERIFY(!group->GetChildRoomObjects().contains(group));
            // The walk stops after four steps, so a cycle fails the test instead of hanging it.
            // With three groups a chain without a cycle has at most two parents above a group,
            // hence the limit below 3.
            int levels = 0;
            for (const RoomObject* parent = group->GetParentRoomObject(); parent && levels < 4;
                 parent = parent->GetParentRoomObject())
                ++levels;
            QVERIFY(levels < 3);
            // Mapping through the frames ends.
            QVERIFY(std::isfinite(group->MapToGlobal(Point(0, 0, 0)).x()));
        }
    }

    // A project file's groups are read from one statement over the venue's
    // rows, not one over the whole table for each group: ten thousand side
    // by side or inside each other read within the reads' step budget. A
    // group deeper than the bound leaves the group that holds it, and the
    // read tells.
    void groupsOfAProjectFileReadTogether_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("count");
        QTest::newRow("ten thousand side by side") << false << VenueManager::MaximumElements;
        QTest::newRow("ten thousand inside each other") << true << VenueManager::MaximumElements;
        // One group more than the bound puts the innermost exactly at the permitted depth, the
        // largest chain that reads without a warning.
        QTest::newRow("as deep as the bound") << true << RoomObjectGroup::MaximumNestingDepth + 1;
    }

    void groupsOfAProjectFileReadTogether()
    {
        QFETCH(bool, nested);
        QFETCH(int, count);
        // Starts from a project file written by the application's own code, so the tables have the
        // current layout and only the rows of the venue are replaced.
        const QString path =
            TestSupport::SaveFreshProject(m_dir.filePath(QStringLiteral("groups.kvpr")), QStringLiteral("Groups"));
        {
            const SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("DELETE FROM VenueObjects")));
            // Group i holds group i + 1 when they nest.
            QVERIFY(file.Exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO "
                "VenueObjects(VenueObjectId, Name, Shape, PlaneType, Enabled, Transparent, Locked, ListenerHeight, "
                "Color, PrintColor, OriginX, OriginY, OriginZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, "
                "ScaleZ, OrderIndex, ParentVenueObjectId) SELECT 1000 + i, 'g' || i, 5, 1, 1, 0, 0, 1.2, 0, 0, "
                "0, 0, 0, 0, 0, 0, 1, 1, 1, i, CASE WHEN %2 AND i > 1 THEN 999 + i ELSE 0 END FROM n")
                                  .arg(count)
                                  .arg(nested ? 1 : 0)));
        }
        // A chain is cut into pieces of the bound plus 1 groups, and each cut is one group that
        // leaves its holder. With a bound of 4, for example, 12 groups would give g1 to g5, g6 to
        // g10 and g11 to g12, so (12 - 1) / 5 = 2 cuts.
        const int tooDeep = nested ? (count - 1) / (RoomObjectGroup::MaximumNestingDepth + 1) : 0;
        const qint64 visitedBefore = VenueManager::Counts().elementsVisited;
        ProjectFixture fixture;
        const Trevalo::ReturnData read = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(read.code, tooDeep > 0 ? Trevalo::ReturnWarningResolved : Trevalo::ReturnSuccess);
        if (tooDeep > 0)
        {
            // The first group to leave is the one just beyond the first full piece, numbered the
            // bound plus 2; in the example with a bound of 4 that is g6.
            QVERIFY2(read.message.contains(QStringLiteral("The group \"g%1\" lay more than %2 groups deep")
                                               .arg(RoomObjectGroup::MaximumNestingDepth + 2)
                                               .arg(RoomObjectGroup::MaximumNestingDepth)),
                qPrintable(read.message.left(500)));
            // The box names a few and counts the others.
            QVERIFY(read.message.count(QLatin1Char('\n')) < 10);
        }
        VenueManager* venue = fixture.project.GetVenueManager();
        const QList<RoomObjectGroup*> groups = venue->GetRoomObjectGroups();
        QCOMPARE(groups.size(), count);
        int deepest = 0;
        int topLevel = 0;
        // Follows the parents of each group up to the top. A stored parent id of 0 must go
        // together with having no parent, also for a group that was taken out of its holder.
        for (const RoomObjectGroup* group : groups)
        {
            int depth = 0;
            for (const RoomObject* parent = group->GetParentRoomObject(); parent;
                 parent = parent->GetParentRoomObject())
                ++depth;
            deepest = qMax(deepest, depth);
            topLevel += depth == 0 ? 1 : 0;
            QCOMPARE(group->GetParentId() == 0, depth == 0);
        }
        // No piece is deeper than the bound, and a shorter chain is as deep as its length allows.
        // Each cut adds one group at the top level to the one that was there, hence tooDeep + 1.
        QCOMPARE(deepest, nested ? qMin(count - 1, RoomObjectGroup::MaximumNestingDepth) : 0);
        QCOMPARE(topLevel, nested ? tooDeep + 1 : count);
        const qint64 visited = VenueManager::Counts().elementsVisited - visitedBefore;
        // For ten thousand groups the limit is 400 200 visits; going over the whole venue for each
        // group would take 100 million.
        QVERIFY2(visited <= 40 * qint64(count) + 200, qPrintable(QStringLiteral("%1 elements visited").arg(visited)));
    }

    void controlCharactersAreNotWrittenIntoTheXml()
    {
        ProjectFixture fixture;
        VenueManager* venue = fixture.project.GetVenueManager();
        // U+0001 and U+001B may not stand in an XML 1.0 document, not even as character
        // references, so a writer has to replace them or the file cannot be parsed.
        const QString name = QStringLiteral("Stage") + QChar(0x1) + QStringLiteral("left") + QChar(0x1b);
        venue->CreateRoomObject(kelvon::Venue::Trapezoidal)->SetName(name);
        // The comment mixes characters XML forbids, U+000B and U+FFFE, with a tab and a line
        // break, which it permits. A writer that replaced each control character would lose the
        // latter two.
        fixture.project.GetViewManager()->SetVenueComment(QStringLiteral("line\x0b one\ttwo\nthree") + QChar(0xFFFE));
        fixture.project.SetComments(QStringLiteral("project\x02 note"));
        // 0xD800 is half of a surrogate pair and stands for no character on its own.
        fixture.project.SetAuthor(QStringLiteral("A\x7f") + QChar(0xD800));
        const QString path = m_dir.filePath(QStringLiteral("control.kvjxv"));
        QCOMPARE(fixture.project.WriteVenueFile(path), 0);
        QCOMPARE(TestSupport::XmlLint::Errors(path), QString());
        // The element keeps its name in the venue itself.
        QCOMPARE(venue->GetRoomObjects(false, false).first()->GetName(), name);

        ProjectFixture other;
        QCOMPARE(other.project.ReadVenueFile(path), 0);
        const QString replacement(QChar::ReplacementCharacter);
        // Each forbidden character comes back as one U+FFFD, so the length of the name stays the
        // same and the rest of it stays readable.
        QCOMPARE(other.project.GetVenueManager()->GetRoomObjects(false, false).first()->GetName(),
            QStringLiteral("Stage") + replacement + QStringLiteral("left") + replacement);
        // The tab and the line break survive, while U+000B and U+FFFE are replaced.
        QCOMPARE(other.project.GetViewManager()->GetVenueComment(),
            QStringLiteral("line") + replacement + QStringLiteral(" one\ttwo\nthree") + replacement);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; the message boxes checked above
// are recorded by the fixture's application. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_VenuePersistence)
#include "tst_venuepersistence.moc"
