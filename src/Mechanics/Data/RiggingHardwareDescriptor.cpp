/*
 * Loads the JSON description of one rigging part at construction and answers later queries from
 * memory. ReadDescriptorFile parses the file, ReadDescriptor spreads it over the members with
 * lengths in metres, and CheckData then looks for values that later calculations could not work
 * with. Problems never stop the object from answering: they are kept in two separate results, one
 * for reading and one for completeness. Queries that depend on mounting, cabinet or angle try keys
 * from the most specific to a general default.
 */
#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include "Mechanics/Data/RiggingJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <QtDebug>

namespace
{

const QString kDefaultKey = QStringLiteral("default");
const QString kCompressionSuffix = QStringLiteral(", compression");

// Keys of the four mechanical connection points, in the order of
// GetSplaylinks().
const QStringList& SplaylinkKeys()
{
    static const QStringList keys = {QStringLiteral("front, top"), QStringLiteral("rear, top"),
        QStringLiteral("rear, bottom"), QStringLiteral("front, bottom")};
    return keys;
}

// The point of the first key that table holds; the origin when none.
Point FirstPresent(const QMap<QString, Point>& table, const QStringList& keys)
{
    // Presence decides, not the value: a key holding a point at the origin still wins over the
    // later keys. The order of the keys is therefore the order of precedence.
    for (const QString& key : keys)
    {
        const auto it = table.constFind(key);
        if (it != table.constEnd())
            return it.value();
    }
    return Point();
}

// A mechanical connection point is either a point object or an object of
// points keyed by the name of the cabinet below, with a "default".
Point ConnectionPointFor(const QVariant& entry, const QString& cabinet)
{
    const QVariantMap map = entry.toMap();
    // The member "x" tells the two forms apart, so a single point has to state its x even when it
    // is 0; without it the entry is read as a table of cabinet names.
    if (map.contains(QStringLiteral("x")))
        return Point::fromVariant(entry);
    const auto it = map.constFind(cabinet);
    if (it != map.constEnd())
        return Point::fromVariant(it.value());
    return Point::fromVariant(map.value(kDefaultKey));
}

Size SizeInMetres(double widthMm, double heightMm, double depthMm)
{
    return Size(widthMm / 1000.0, heightMm / 1000.0, depthMm / 1000.0);
}

} // namespace

RiggingHardwareDescriptor::RiggingHardwareDescriptor(const QString& path, QObject* parent) : QObject(parent)
{
    // An empty path reads nothing and leaves both results and all values at their initial state.
    if (!path.isEmpty())
        m_readResult = ReadDescriptorFile(path);
}

RiggingHardwareDescriptor::~RiggingHardwareDescriptor() = default;

Trevalo::ReturnData RiggingHardwareDescriptor::GetReadResult() const
{
    return m_readResult;
}

Trevalo::ReturnData RiggingHardwareDescriptor::GetCompletenessResult() const
{
    return m_completenessResult;
}

Trevalo::ReturnData RiggingHardwareDescriptor::ReadDescriptorFile(const QString& path)
{
    QFile file(path);
    // Returning here skips ReadDescriptor altogether, so the values keep their initial state and
    // the completeness result is not set.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        qWarning().noquote() << QStringLiteral("Descriptor file not found: ") + path;
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QStringLiteral("Descriptor file not found: %1").arg(path));
    }
    QByteArray bytes = file.readAll();
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    // Removed before parsing, so the offset in an error message counts from the first byte after
    // the mark.
    if (bytes.startsWith(byteOrderMark))
        bytes.remove(0, byteOrderMark.size());

    // A file that is no JSON object is read as one without members, so that
    // every query still answers its default; the result says why.
    Trevalo::ReturnData result;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        result = Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("Rigging descriptor file is not valid JSON: %1 (%2 at offset %3)")
                .arg(path, parseError.errorString())
                .arg(parseError.offset));
    else if (!document.isObject())
        result = Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("Rigging descriptor file does not hold a JSON object: %1").arg(path));

    // A failed parse gives a null document, which is no object, so broken JSON and a valid array
    // both end up as the empty map.
    const QVariantMap json = document.isObject() ? document.object().toVariantMap() : QVariantMap();
    const QStringList missing = RiggingJson::MissingRequiredMembers(json);
    // Kept apart from the returned result: missing members show up in GetCompletenessResult and do
    // not make GetReadResult fail.
    if (!missing.isEmpty())
        m_completenessResult = Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("Rigging descriptor file %1 is incomplete: %2")
                .arg(path, missing.join(QStringLiteral(", "))));
    // Has to come before CheckData, which tests mostly the members set here and takes only the
    // cabinet shape from the map.
    ReadDescriptor(json);
    // Skipped after a content error, where the checks would only judge default values.
    if (!result.IsError())
        result += CheckData(json);
    return result;
}

void RiggingHardwareDescriptor::ReadDescriptor(const QVariantMap& file)
{
    auto value = [&file](const char* key) { return file.value(QLatin1String(key)); };
    // Reads a table of named points; a member that is missing or no object gives an empty table,
    // and lookups in it fall through to the origin.
    auto points = [&value](const char* key) { return Point::fromVariantMap(value(key).toMap()); };

    m_name = value("name").toString();
    m_partNumber = value("partNumber").toString();
    m_shackleHeight = RiggingJson::Metres(value("shackleHeight"));
    m_pickpointDistance = RiggingJson::Metres(value("pickpointDistance"));
    m_loadAdapterXPinholes = RiggingJson::Metres(value("loadAdapterXPinholes"));
    // Stated in millimetres because it passes through the same conversion as a value from the
    // file. A file without the member thus gets 1 m, which satisfies the positive-resolution check
    // in CheckData.
    constexpr double kDefaultLoadAdapterResolutionMm = 1000.0;
    m_loadAdapterResolution =
        RiggingJson::Metres(file.value(QStringLiteral("loadAdapterResolution"), kDefaultLoadAdapterResolutionMm));
    // The file gives a single number, used as a shift along x only.
    m_shackleHoleOffset = Point(RiggingJson::Metres(value("shackleHoleOffset")), 0.0, 0.0);
    m_canUseTiltmark = value("canUseTiltmark").toBool();
    m_mountingPoints = points("mountingPoint");
    m_compressionSet = QVariant(value("compressionSet").toMap());
    ReadCabinet(value("cabinet").toMap());
    CreateShape(file);
    m_connectionPoints = points("connectionPoint");
    m_connectionPointOffsets = points("connectionPointOffsets");
    // Stored unconverted, since an entry may be one point or a table by cabinet; GetSplaylinks
    // resolves it once the cabinet name is known.
    m_mechanicalConnectionPoints = value("mechanicalConnectionPoints").toMap();
    m_frontLink = value("frontLink");
    m_centersOfGravity = points("centerOfGravity");
    m_pickPoints = value("pickPoints").toMap();
    m_compressionPullPoints = points("compressionPullPoint");
    m_loadBeamTypes = value("loadBeamTypes").toMap();
    m_automaticMountingDirectionCalculation = value("automaticMountingDirectionCalculation").toBool();
    m_mountingDirections = value("mountingDirection").toMap();
}

void RiggingHardwareDescriptor::ReadCabinet(const QVariantMap& cabinet)
{
    auto number = [&cabinet](const char* key) { return RiggingJson::Number(cabinet.value(QLatin1String(key))); };
    // Millimetres in the file; the outrigger boundary defaults to the raw
    // size before both are converted.
    const double width = number("width");
    const double height = number("height");
    const double depth = number("depth");
    auto boundary = [&cabinet](const char* key, double fallback) {
        return RiggingJson::Number(cabinet.value(QLatin1String(key), fallback));
    };
    // Each boundary dimension falls back on its own. With a width of 1200 and no
    // "outriggersBoundaryMaxWidth", 1200 is passed on and becomes 1.2 m; falling back on the
    // converted size would divide by 1000 twice.
    m_size = SizeInMetres(width, height, depth);
    m_outriggersBoundaryMaxSize = SizeInMetres(boundary("outriggersBoundaryMaxWidth", width),
        boundary("outriggersBoundaryMaxHeight", height), boundary("outriggersBoundaryMaxDepth", depth));
    // Weight and tilt angles are no lengths and are taken over without conversion.
    m_weight = number("weight");
    m_minimumTiltAngle = number("tilt, min");
    m_maximumTiltAngle = number("tilt, max");
    m_tiltAngleStepWidth = number("tilt, stepwidth");
    m_hasTriangulated3dView = cabinet.value(QStringLiteral("3D_triangulated")).toBool();
}

// Collects every finding as a warning instead of stopping at the first. It changes no member, so
// doubtful values stay in use as read.
Trevalo::ReturnData RiggingHardwareDescriptor::CheckData(const QVariantMap& file) const
{
    Trevalo::ReturnData result;
    auto warn = [&](const QString& what) {
        // Name and text are filled in by one call, so a percent sign followed by a digit in the
        // part name is not mistaken for a placeholder.
        result +=
            Trevalo::ReturnData(Trevalo::ReturnWarning, QStringLiteral("Rigging part \"%1\": %2").arg(m_name, what));
    };
    bool hasPickPoints = false;
    for (auto it = m_pickPoints.cbegin(); it != m_pickPoints.cend(); ++it)
    {
        const QVariantList holes = it.value().toList();
        if (holes.isEmpty())
            warn(QStringLiteral("the pick-point list \"%1\" is empty").arg(it.key()));
        for (const QVariant& hole : holes)
        {
            // A JSON object arrives as a QVariantMap, so numbers, strings and nested lists are
            // caught here. One warning per list is enough, hence the break.
            if (hole.userType() != QMetaType::QVariantMap)
            {
                warn(QStringLiteral("the pick-point list \"%1\" holds an entry that is no point").arg(it.key()));
                break;
            }
        }
        // One list with entries suffices, whatever those entries are. Parts without pick points
        // are spared the two spacing checks below.
        hasPickPoints = hasPickPoints || !holes.isEmpty();
    }
    // The single pick point is counted in holes of this spacing and
    // quantised to this resolution.
    if (hasPickPoints && m_pickpointDistance <= 0.0)
        warn(QStringLiteral("pick points without a positive \"pickpointDistance\""));
    if (hasPickPoints && m_loadAdapterResolution <= 0.0)
        warn(QStringLiteral("pick points without a positive \"loadAdapterResolution\""));
    // Readers of a 3D view take it face by face.
    const int faceSize = m_hasTriangulated3dView ? 3 : 4;
    // Counts points per face: a 3D view of 8 points makes two faces of 4, but as triangles it
    // leaves 2 over and is reported. An empty view passes, and views whose key does not start with
    // "3D" are not checked.
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
    {
        if (it.key().startsWith(QLatin1String("3D")) && it.value().size() % faceSize != 0)
            warn(QStringLiteral("the view \"%1\" is not made of whole faces of %2 points").arg(it.key()).arg(faceSize));
    }
    // A cart's tilt is snapped to whole steps of its range.
    if (m_maximumTiltAngle > m_minimumTiltAngle && m_tiltAngleStepWidth <= 0.0)
        warn(QStringLiteral("a tilt range without a positive \"tilt, stepwidth\""));
    const QVariantMap cabinet = file.value(QStringLiteral("cabinet")).toMap();
    if (cabinet.value(QStringLiteral("cabinetShape")).toString() == QLatin1String("Triangle") && m_size.width() <= 0.0)
        warn(QStringLiteral("a triangular frame without a positive width"));
    return result;
}

QString RiggingHardwareDescriptor::GetName() const
{
    return m_name;
}

// The map is handed out as read, so its lists may still be empty or hold the odd entries that
// CheckData only warns about.
QVariant RiggingHardwareDescriptor::GetPickPointsMap() const
{
    return m_pickPoints;
}

double RiggingHardwareDescriptor::GetShackleHeight() const
{
    return m_shackleHeight;
}

double RiggingHardwareDescriptor::GetPickpointDistance() const
{
    return m_pickpointDistance;
}

double RiggingHardwareDescriptor::GetLoadAdapterXPinholes() const
{
    return m_loadAdapterXPinholes;
}

double RiggingHardwareDescriptor::GetLoadAdapterResolution() const
{
    return m_loadAdapterResolution;
}

double RiggingHardwareDescriptor::GetWeight() const
{
    return m_weight;
}

Size RiggingHardwareDescriptor::GetSize() const
{
    return m_size;
}

Size RiggingHardwareDescriptor::GetOutriggersBoundaryMaxSize() const
{
    return m_outriggersBoundaryMaxSize;
}

Point RiggingHardwareDescriptor::GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const
{
    const QString word = Trevalo::MountingToJsonSuffix(mounting);
    // For a mounting word w and a name n the order is w_n, n, w_default, w, default. A cabinet's
    // own entry therefore beats the general entry of the mounting.
    return FirstPresent(m_mountingPoints,
        {QStringLiteral("%1_%2").arg(word, name), name, word + QStringLiteral("_default"), word, kDefaultKey});
}

QVariant RiggingHardwareDescriptor::GetCompressionPullPointMap() const
{
    // Wrapped as a map of Point values and not as a QVariantMap, so a reader has to extract
    // exactly that type.
    return QVariant::fromValue(m_compressionPullPoints);
}

Point RiggingHardwareDescriptor::GetCenterOfGravity() const
{
    // Only these two keys are considered here; entries under other names are reached through
    // GetCenterOfGravityMap.
    return FirstPresent(m_centersOfGravity, {QStringLiteral("standard"), kDefaultKey});
}

QVariant RiggingHardwareDescriptor::GetCenterOfGravityMap() const
{
    return QVariant::fromValue(m_centersOfGravity);
}

Point RiggingHardwareDescriptor::GetShackleHoleOffset() const
{
    return m_shackleHoleOffset;
}

// Returns eight points: 0 to 3 are the normal links and 4 to 7 the compression links in the same
// key order, so the partner of link i is i + 4. Callers index into this list, so neither half may
// be shortened.
QList<Point> RiggingHardwareDescriptor::GetSplaylinks(const QString& name) const
{
    QList<Point> links;
    QList<Point> compressionLinks;
    for (const QString& key : SplaylinkKeys())
    {
        const Point link = ConnectionPointFor(m_mechanicalConnectionPoints.value(key), name);
        links.append(link);
        const auto compression = m_mechanicalConnectionPoints.constFind(key + kCompressionSuffix);
        // Without a compression entry the normal link is repeated, which keeps the list at full
        // length. An entry that exists but does not name the cabinet uses its own "default" and
        // not the normal link.
        compressionLinks.append(compression == m_mechanicalConnectionPoints.constEnd()
                ? link
                : ConnectionPointFor(compression.value(), name));
    }
    return links + compressionLinks;
}

Point RiggingHardwareDescriptor::GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const
{
    const QString word = Trevalo::MountingToJsonSuffix(mounting);
    // Unlike GetMountingPoint this does not try the bare name, so an entry keyed by the cabinet
    // alone has no effect on connection points.
    return FirstPresent(m_connectionPoints,
        {QStringLiteral("%1_%2").arg(word, name), word + QStringLiteral("_default"), word, kDefaultKey});
}

Point RiggingHardwareDescriptor::GetConnectionPointOffset(double splayAngle) const
{
    // The angle is looked up as text with one decimal: 2 becomes "2.0" and 2.04 does too, so a key
    // written as "2" in the file would never match.
    return FirstPresent(m_connectionPointOffsets, {QString::number(splayAngle, 'f', 1), kDefaultKey});
}

QVariant RiggingHardwareDescriptor::GetViews() const
{
    return QVariant::fromValue(m_views);
}

QString RiggingHardwareDescriptor::GetPartNumber() const
{
    return m_partNumber;
}

QVariant RiggingHardwareDescriptor::GetFrontLinkDescriptor() const
{
    return m_frontLink;
}

bool RiggingHardwareDescriptor::GetAutomaticMountingDirectionCalculation() const
{
    return m_automaticMountingDirectionCalculation;
}

QString RiggingHardwareDescriptor::GetMountingDirection(int hole) const
{
    // Numbers in the list may be stored as another numeric type than int; QVariant equality
    // converts between them.
    const QVariant wanted(hole);
    // The map iterates in key order, not in the order of the file. If "a" lists holes 1 and 2 and
    // "b" lists none, hole 2 gives "a" and hole 5 gives "b"; were "a" the one without a list, it
    // would take every hole.
    for (auto it = m_mountingDirections.cbegin(); it != m_mountingDirections.cend(); ++it)
    {
        const QVariantMap direction = it.value().toMap();
        const auto holes = direction.constFind(QStringLiteral("singlePickPoint"));
        // A direction that names no holes takes every hole not claimed by a
        // direction before it.
        if (holes == direction.constEnd() || holes.value().toList().contains(wanted))
            return it.key();
    }
    // Reached when each direction has a list and none contains the hole, or when there are no
    // directions. An empty list claims nothing.
    return QString();
}

QVariant RiggingHardwareDescriptor::GetLoadBeamTypesMap() const
{
    // Holds the beam types by name as they stand in the file, with lengths not yet converted.
    return m_loadBeamTypes;
}

QVariant RiggingHardwareDescriptor::GetCompressionSetMap() const
{
    return m_compressionSet;
}

bool RiggingHardwareDescriptor::CanUseTiltmark() const
{
    return m_canUseTiltmark;
}

double RiggingHardwareDescriptor::GetMinimumTiltAngle() const
{
    return m_minimumTiltAngle;
}

double RiggingHardwareDescriptor::GetMaximumTiltAngle() const
{
    return m_maximumTiltAngle;
}

double RiggingHardwareDescriptor::GetTiltAngleStepWidth() const
{
    return m_tiltAngleStepWidth;
}

bool RiggingHardwareDescriptor::HasTriangulated3dView() const
{
    // Tells a reader of the 3D views whether to step through them by three points or by four, as
    // CheckData does.
    return m_hasTriangulated3dView;
}
