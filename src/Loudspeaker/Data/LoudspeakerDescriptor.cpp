/*
 * Reads a loudspeaker model from a JSON file in the constructor and afterwards serves its values
 * from members. A file that cannot be opened or parsed leaves the members untouched and shows in
 * the read result, while an unknown type or splay link merely adds a warning. Many values can
 * differ by mounting: the getters list the possible keys from the most specific to "default" and
 * take the first one present. The cabinet has to be read before the source points, whose fallback
 * centre is derived from its size and shape.
 */
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"

#include "Loudspeaker/Controller/CabinetShapeCreator.h"
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtDebug>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace
{

// One row of the type table. The flags are a plain int so that a row can combine several of them
// with "|"; they are converted when a row matches.
struct TypeName
{
    const char* text;
    int flags;
};

// "type" texts of the descriptor JSON; compared exactly.
constexpr TypeName kTypeNames[] = {
    {"narrow dispersion", Trevalo::LoudspeakerNarrowDispersion},
    {"wide dispersion", Trevalo::LoudspeakerWideDispersion},
    {"Sub", Trevalo::LoudspeakerSub},
    {"Top", Trevalo::LoudspeakerTop},
    {"Point Source", Trevalo::LoudspeakerPointSource},
    {"Line Array Top, narrow dispersion", Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion},
    {"Line Array Top, wide dispersion", Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion},
};

// The last key tried in the lookups by mounting and by splay angle, and the one under which
// fallback values are inserted.
const QString kDefaultKey = QStringLiteral("default");

// The value of the first key present in map, or fallback.
template <typename T>
T FirstPresent(const QMap<QString, T>& map, const QStringList& keys, const T& fallback)
{
    // The order of the keys is their priority. Being present is enough: an empty value under an
    // early key still wins over a filled one under a later key.
    for (const QString& key : keys)
    {
        const auto it = map.constFind(key);
        if (it != map.constEnd())
            return it.value();
    }
    return fallback;
}

QString MountingWord(Trevalo::Mounting mounting)
{
    return Trevalo::MountingToJsonSuffix(mounting);
}

QString WithDefault(const QString& word)
{
    return QStringLiteral("%1_default").arg(word);
}

QString WithName(const QString& word, const QString& name)
{
    // Both texts go in with one call, so a "%1" or "%2" inside word is not replaced by name.
    return QStringLiteral("%1_%2").arg(word, name);
}

SourcePointDescriptor_Interface* AsSourcePoint(QObject* object)
{
    return object ? qobject_cast<SourcePointDescriptor_Interface*>(object) : nullptr;
}

// Only the first source point carries the controller switches of a model.
const SourcePointDescriptor_Interface* FirstSourcePoint(const QList<QObject*>& sourcePoints)
{
    // Null also if the first object does not implement the interface; later objects are not tried.
    return sourcePoints.isEmpty() ? nullptr : AsSourcePoint(sourcePoints.first());
}

} // namespace

// An empty path reads nothing and leaves the read result as it was initialized. Failures do not
// throw; ask IsValid or GetReadResult after construction.
LoudspeakerDescriptor::LoudspeakerDescriptor(const QString& path, QObject* parent) : QObject(parent)
{
    if (!path.isEmpty())
        m_readResult = ReadDescriptorFile(path);
}

LoudspeakerDescriptor::~LoudspeakerDescriptor() = default;

// The series is the QObject parent given to the constructor; there is no separate member for it.
QObject* LoudspeakerDescriptor::GetLoudspeakerSeries() const
{
    return parent();
}

Trevalo::ReturnData LoudspeakerDescriptor::GetReadResult() const
{
    return m_readResult;
}

bool LoudspeakerDescriptor::IsValid() const
{
    return !m_readResult.IsError();
}

// The position in this list is the index used by GetSplaylink and GetSplaylinks: 0 to 3 are the
// plain links, 4 to 7 the same corners under compression, so 5 is "rear, top, compression".
// Reordering the names changes what callers get for an index.
QStringList LoudspeakerDescriptor::GetSplaylinkNames()
{
    const QStringList plain = {QStringLiteral("front, top"), QStringLiteral("rear, top"),
        QStringLiteral("rear, bottom"), QStringLiteral("front, bottom")};
    QStringList names = plain;
    for (const QString& name : plain)
        names.append(name + QStringLiteral(", compression"));
    return names;
}

// Rounds to the nearest whole degree, with halves going up on both sides of zero: 2.5 gives 3 and
// -2.5 gives -2. Returns false for NaN, infinity and angles beyond the limit, and leaves
// wholeDegrees alone then. The pointer may be null if only the check is wanted.
bool LoudspeakerDescriptor::RoundSplayAngle(double angle, int* wholeDegrees)
{
    // Beyond this no key can be written, and the conversions below would
    // leave the range of int.
    constexpr double kLimit = 1.0e6;
    if (!std::isfinite(angle) || std::fabs(angle) > kLimit)
        return false;
    int result = 0;
    if (angle >= 0.0)
    {
        result = static_cast<int>(angle + 0.5);
    }
    else
    {
        // A cast cuts towards zero, so negative angles are first shifted into the positive range
        // by a whole number k below them. For -2.5, k is -3, the shifted value 0.5 + 0.5 is cut to
        // 1, and 1 - 3 gives -2. For -2.6, 0.4 + 0.5 is cut to 0 and the result is -3.
        const int k = static_cast<int>(angle - 1.0);
        result = static_cast<int>(angle - k + 0.5) + k;
    }
    if (wholeDegrees)
        *wholeDegrees = result;
    return true;
}

// The failures return before a member is set. From there on reading goes through to the end, and
// the problems found are collected as warnings in the result.
Trevalo::ReturnData LoudspeakerDescriptor::ReadDescriptorFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        qWarning() << "LoudspeakerDescriptor file not found:" << path;
        return Trevalo::ReturnData(
            Trevalo::ReturnFailed, QStringLiteral("LoudspeakerDescriptor file not found: %1").arg(path));
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        const QString reason = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        qWarning() << "LoudspeakerDescriptor file is not valid JSON:" << path << reason;
        return Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("LoudspeakerDescriptor file is not valid JSON: %1 (%2)").arg(path, reason));
    }
    if (!document.isObject())
    {
        qWarning() << "LoudspeakerDescriptor file does not hold a JSON object:" << path;
        return Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("LoudspeakerDescriptor file does not hold a JSON object: %1").arg(path));
    }

    // Starts without a problem; the checks below add to it instead of returning, so one read can
    // report several.
    Trevalo::ReturnData result;
    const QVariantMap json = document.object().toVariantMap();

    m_name = json.value(QStringLiteral("name")).toString();
    m_partNumber = json.value(QStringLiteral("partNumber")).toString();
    // The name stands in if the key is missing, which is why it is read first. A part name that is
    // present but empty stays empty.
    m_partName = json.value(QStringLiteral("partName"), m_name).toString();

    const QString typeText = json.value(QStringLiteral("type")).toString();
    bool typeKnown = false;
    for (const TypeName& typeName : kTypeNames)
    {
        // Upper and lower case count here: "Sub" is known, "sub" is not.
        if (typeText == QLatin1String(typeName.text))
        {
            m_type = Trevalo::LoudspeakerTypeFlags(typeName.flags);
            typeKnown = true;
            break;
        }
    }
    // The type keeps its initial value, and the rest of the file is still read.
    if (!typeKnown)
    {
        qWarning() << "Unknown loudspeaker type:" << typeText;
        result += Trevalo::ReturnData(
            Trevalo::ReturnWarning, QStringLiteral("Unknown loudspeaker type \"%1\" in %2").arg(typeText, path));
    }

    // Sets the size and the shape that GetDefaultCenter reads on the next line, so the two must
    // not be swapped.
    ReadCabinet(json.value(QStringLiteral("cabinet")).toMap());
    const Point defaultCenter = GetDefaultCenter();

    m_mountingPoints = Point::fromVariantMap(json.value(QStringLiteral("mountingPoint")).toMap());
    m_centersOfGravity = Point::fromVariantMap(json.value(QStringLiteral("centerOfGravity")).toMap());
    // Kept as raw variants and not converted to points, since an entry can hold a vertical angle
    // next to its centre.
    m_centerOfAudio = json.value(QStringLiteral("centerOfAudio")).toMap();
    m_connectionPoints = Point::fromVariantMap(json.value(QStringLiteral("connectionPoint")).toMap());

    const QVariantMap nominalDispersion = json.value(QStringLiteral("nominalDispersion")).toMap();
    m_nominalDispersionHor = nominalDispersion.value(QStringLiteral("horizontal"), 0.0).toDouble();
    m_nominalDispersionVer = nominalDispersion.value(QStringLiteral("vertical"), 0.0).toDouble();

    // Millimetres in the file.
    m_frontEdgeOffset = json.value(QStringLiteral("frontEdgeOffset")).toDouble() / 1000.0;
    m_rearEdgeOffset = json.value(QStringLiteral("rearEdgeOffset")).toDouble() / 1000.0;
    m_canBeUsedInMainArrays = json.value(QStringLiteral("canBeUsedInMainArrays")).toBool();
    m_canBeUsedInSubArrays = json.value(QStringLiteral("canBeUsedInSubArrays")).toBool();
    m_showBeam = json.value(QStringLiteral("showBeam")).toBool();
    m_hasAlternateDispersionMode = json.value(QStringLiteral("hasAlternateDispersionMode")).toBool();
    m_hasFixedCabinetsPerSubArrayPosition = json.value(QStringLiteral("hasFixedCabinetsPerSubArrayPosition")).toBool();
    m_defaultCabinetsPerSubArrayPosition = json.value(QStringLiteral("defaultCabinetsPerSubArrayPosition"), 1).toInt();
    m_defaultCabinetsPerMixedSubArrayPosition =
        json.value(QStringLiteral("defaultCabinetsPerMixedSubArrayPosition"), 1).toInt();
    m_mixedSubArrayFilterMode =
        json.value(QStringLiteral("mixedSubArrayFilterMode"), int(Trevalo::MixedSubArrayFilterModeNone)).toInt();

    m_splayAngles = json.value(QStringLiteral("splayAngles")).toMap();
    // Guarantees at least one entry: a model without splay angles gets the single angle 0 under
    // "default".
    if (m_splayAngles.isEmpty())
        m_splayAngles.insert(kDefaultKey, QVariantList{0.0});

    m_mechanicalConnectionPoints = json.value(QStringLiteral("mechanicalConnectionPoints")).toMap();
    const QStringList linkNames = GetSplaylinkNames();
    // Only reports unknown links. They stay in the map, and GetSplaylinks passes over them.
    for (auto it = m_mechanicalConnectionPoints.constBegin(); it != m_mechanicalConnectionPoints.constEnd(); ++it)
    {
        if (!linkNames.contains(it.key()))
        {
            qWarning() << "Unknown splay link" << it.key() << "in" << path;
            result += Trevalo::ReturnData(Trevalo::ReturnWarning,
                QStringLiteral("Unknown splay link \"%1\" in %2; it is ignored").arg(it.key(), path));
        }
    }
    m_frontLink = json.value(QStringLiteral("frontLink"));

    const QVariantList sourcePoints = json.value(QStringLiteral("sourcePoints")).toList();
    for (const QVariant& entry : sourcePoints)
    {
        auto* sourcePoint = new SourcePointDescriptor(this);
        sourcePoint->Read(entry.toMap());
        QMap<QString, Point> centers = sourcePoint->GetCenterMap();
        // A source point without a centre of its own sits at the default centre of the cabinet.
        // The map is a local copy, so it has to be set again after the insertion.
        if (centers.isEmpty())
        {
            centers.insert(kDefaultKey, defaultCenter);
            sourcePoint->SetCenterMap(centers);
        }
        m_sourcePoints.append(sourcePoint);
    }

    return result;
}

// Fills in size, weight and shape; missing numbers become 0. The return value is true in any case
// and carries no information about the content.
bool LoudspeakerDescriptor::ReadCabinet(const QVariantMap& cabinet)
{
    // Millimetres in the file.
    m_size = Size(cabinet.value(QStringLiteral("width")).toDouble() / 1000.0,
        cabinet.value(QStringLiteral("height")).toDouble() / 1000.0,
        cabinet.value(QStringLiteral("depth")).toDouble() / 1000.0);
    m_hasTriangulated3dView = cabinet.value(QStringLiteral("3D_triangulated")).toBool();
    m_weight = cabinet.value(QStringLiteral("weight")).toDouble();
    m_trapAngle = cabinet.value(QStringLiteral("trapAngle")).toDouble();
    CreateShape(cabinet);
    return true;
}

// A cabinet without a shape name counts as "Arbitrary". The name is kept because GetDefaultCenter
// treats one shape differently, and the outlines are stored under the keys that the view getters
// look up.
void LoudspeakerDescriptor::CreateShape(const QVariantMap& cabinet)
{
    m_cabinetShape = cabinet.value(QStringLiteral("cabinetShape"), QStringLiteral("Arbitrary")).toString();
    m_cabinetShapeData = CabinetShapeCreator::CreateCabinetShapeData(cabinet, m_cabinetShape);
}

// The centre used where the file gives none. For most shapes it lies half the height below the
// origin: a height of 0.3 m gives z = -0.15.
Point LoudspeakerDescriptor::GetDefaultCenter() const
{
    if (m_cabinetShape == QLatin1String("Monitor"))
    {
        // The monitor's outline stands on z = 0 and rises to its height.
        return Point(-m_size.depth() / 2.0, 0.0, (m_size.height() / 6.0 + m_size.height()) / 2.0);
    }
    return Point(0.0, 0.0, -m_size.height() / 2.0);
}

QString LoudspeakerDescriptor::GetName() const
{
    return m_name;
}

Trevalo::LoudspeakerTypeFlags LoudspeakerDescriptor::GetType() const
{
    return m_type;
}

double LoudspeakerDescriptor::GetWeight() const
{
    return m_weight;
}

Size LoudspeakerDescriptor::GetSize() const
{
    return m_size;
}

// For mounting word "w" and name "n" the keys are tried in the order w_n, n, w_default, w,
// default. If none is present the result is a default-constructed Point, which a caller cannot
// tell from a stored one of the same value.
Point LoudspeakerDescriptor::GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const
{
    const QString word = MountingWord(mounting);
    return FirstPresent(m_mountingPoints, {WithName(word, name), name, WithDefault(word), word, kDefaultKey}, Point());
}

Point LoudspeakerDescriptor::GetCenterOfGravity(Trevalo::Mounting mounting) const
{
    const QString word = MountingWord(mounting);
    return FirstPresent(m_centersOfGravity, {WithDefault(word), word, kDefaultKey}, Point());
}

// An outline made for the mounting goes before the general one; if neither exists the list is
// empty.
QList<Point> LoudspeakerDescriptor::GetSideView(Trevalo::Mounting mounting) const
{
    return FirstPresent(m_cabinetShapeData,
        {QStringLiteral("side_%1").arg(MountingWord(mounting)), QStringLiteral("side")}, QList<Point>());
}

QList<Point> LoudspeakerDescriptor::GetTopView() const
{
    return m_cabinetShapeData.value(QStringLiteral("top"));
}

QList<Point> LoudspeakerDescriptor::Get3dView(Trevalo::Mounting mounting) const
{
    return FirstPresent(m_cabinetShapeData, {QStringLiteral("3D_%1").arg(MountingWord(mounting)), QStringLiteral("3D")},
        QList<Point>());
}

bool LoudspeakerDescriptor::HasTriangulated3dView() const
{
    return m_hasTriangulated3dView;
}

double LoudspeakerDescriptor::GetNominalDispersionHor() const
{
    return m_nominalDispersionHor;
}

double LoudspeakerDescriptor::GetNominalDispersionVer() const
{
    return m_nominalDispersionVer;
}

double LoudspeakerDescriptor::GetTrapAngle() const
{
    return m_trapAngle;
}

QMap<QString, QVariant> LoudspeakerDescriptor::GetSplayAngles() const
{
    return m_splayAngles;
}

bool LoudspeakerDescriptor::GetShowBeam() const
{
    return m_showBeam;
}

QList<QObject*> LoudspeakerDescriptor::GetSourcePointDescriptors() const
{
    return m_sourcePoints;
}

// Looks first under the mounting word with "_default", then under the bare word. The result is
// empty if "default" is missing too, and the callers then use their own fallbacks.
QVariantMap LoudspeakerDescriptor::GetCenterOfAudioEntry(Trevalo::Mounting mounting) const
{
    const QString word = MountingWord(mounting);
    QVariantMap entry;
    if (m_centerOfAudio.contains(WithDefault(word)))
        entry = m_centerOfAudio.value(WithDefault(word)).toMap();
    else if (m_centerOfAudio.contains(word))
        entry = m_centerOfAudio.value(word).toMap();
    // An empty entry under the mounting's own key falls through to
    // "default", not to the bare word.
    if (entry.isEmpty())
        entry = m_centerOfAudio.value(kDefaultKey).toMap();
    return entry;
}

// An entry may hold just an angle. The centre then comes from the size and shape of the cabinet
// and not from the "default" entry.
Point LoudspeakerDescriptor::GetCenterOfAudio(Trevalo::Mounting mounting) const
{
    const QVariantMap entry = GetCenterOfAudioEntry(mounting);
    const auto it = entry.constFind(QStringLiteral("center"));
    if (it != entry.constEnd())
        return Point::fromVariant(it.value());
    return GetDefaultCenter();
}

double LoudspeakerDescriptor::GetCenterOfAudioVerticalAngle(Trevalo::Mounting mounting) const
{
    return GetCenterOfAudioEntry(mounting).value(QStringLiteral("verticalAngle"), 0.0).toDouble();
}

// Unlike GetMountingPoint, this does not try the bare name, so a name counts only together with
// its mounting word.
Point LoudspeakerDescriptor::GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const
{
    const QString word = MountingWord(mounting);
    return FirstPresent(m_connectionPoints, {WithName(word, name), WithDefault(word), word, kDefaultKey}, Point());
}

// The next angle is taken as 0, so a link without a key for the previous angle may still be found
// under "next_0" before "default". An index outside the list is logged and gives a
// default-constructed Point.
Point LoudspeakerDescriptor::GetSplaylink(int index, double previousSplayAngle) const
{
    const QList<Point> links = GetSplaylinks(previousSplayAngle, 0.0);
    if (index < 0 || index >= links.size())
    {
        qWarning() << "LoudspeakerDescriptor::GetSplaylink: no splay link" << index << "on" << m_name;
        return Point();
    }
    return links.at(index);
}

// Returns one point per name of GetSplaylinkNames, in that order, so that an index means the same
// link for every model. Links the file does not describe stay default-constructed Points.
QList<Point> LoudspeakerDescriptor::GetSplaylinks(double previousSplayAngle, double nextSplayAngle) const
{
    const QStringList names = GetSplaylinkNames();
    QList<Point> links;
    for (int i = 0; i < names.size(); ++i)
        links.append(Point());

    // An angle without a whole-number key can only find the "default" entry.
    QStringList angleKeys;
    int wholeDegrees = 0;
    // The angles become keys in order of priority. A previous angle of 2.6 and a next one of 0
    // give "prev_3", "next_0", "default", and the first key present in a link decides.
    if (RoundSplayAngle(previousSplayAngle, &wholeDegrees))
        angleKeys.append(QStringLiteral("prev_%1").arg(wholeDegrees));
    if (RoundSplayAngle(nextSplayAngle, &wholeDegrees))
        angleKeys.append(QStringLiteral("next_%1").arg(wholeDegrees));
    angleKeys.append(kDefaultKey);

    for (auto it = m_mechanicalConnectionPoints.constBegin(); it != m_mechanicalConnectionPoints.constEnd(); ++it)
    {
        const int index = names.indexOf(it.key());
        // Reported when the file was read.
        if (index < 0)
            continue;
        const QVariantMap link = it.value().toMap();
        // A link with coordinates directly in it has one position for all angles; otherwise it
        // holds one position per angle key.
        if (link.contains(QStringLiteral("x")))
        {
            links[index] = Point::fromVariant(link);
            continue;
        }
        for (const QString& key : angleKeys)
        {
            const auto position = link.constFind(key);
            if (position != link.constEnd())
            {
                links[index] = Point::fromVariant(position.value());
                break;
            }
        }
    }
    return links;
}

bool LoudspeakerDescriptor::CanBeUsedInMainArrays() const
{
    return m_canBeUsedInMainArrays;
}

bool LoudspeakerDescriptor::CanBeUsedInSubArrays() const
{
    return m_canBeUsedInSubArrays;
}

bool LoudspeakerDescriptor::HasAlternateDispersionMode() const
{
    return m_hasAlternateDispersionMode;
}

bool LoudspeakerDescriptor::HasFixedCabinetsPerSubArrayPosition() const
{
    return m_hasFixedCabinetsPerSubArrayPosition;
}

int LoudspeakerDescriptor::GetDefaultCabinetsPerSubArrayPosition() const
{
    return m_defaultCabinetsPerSubArrayPosition;
}

int LoudspeakerDescriptor::GetDefaultCabinetsPerMixedSubArrayPosition() const
{
    return m_defaultCabinetsPerMixedSubArrayPosition;
}

double LoudspeakerDescriptor::GetFrontEdgeOffset() const
{
    return m_frontEdgeOffset;
}

double LoudspeakerDescriptor::GetRearEdgeOffset() const
{
    return m_rearEdgeOffset;
}

QString LoudspeakerDescriptor::GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const
{
    const SourcePointDescriptor_Interface* first = FirstSourcePoint(m_sourcePoints);
    return first ? first->GetSwitchDescription(switchNumber, mounting) : QString();
}

int LoudspeakerDescriptor::GetMixedSubArrayFilterMode() const
{
    return m_mixedSubArrayFilterMode;
}

// Takes the first object that implements the interface and passes over others, whereas
// GetSwitchDescription looks at the first object alone.
QString LoudspeakerDescriptor::GetDefaultAmplifier() const
{
    for (QObject* object : m_sourcePoints)
    {
        if (const SourcePointDescriptor_Interface* sourcePoint = AsSourcePoint(object))
            return sourcePoint->GetDefaultAmplifier();
    }
    return QString();
}

QString LoudspeakerDescriptor::GetPartNumber() const
{
    return m_partNumber;
}

QString LoudspeakerDescriptor::GetPartName() const
{
    return m_partName;
}

QVariant LoudspeakerDescriptor::GetFrontLinkDescriptor() const
{
    return m_frontLink;
}

// Collects the ids of all source points without duplicates, in the order of their first
// appearance: 1, 2 and 2, 3 give 1, 2, 3.
QList<int> LoudspeakerDescriptor::GetSpeakerIds() const
{
    QList<int> ids;
    for (QObject* object : m_sourcePoints)
    {
        // Needs the concrete class, so objects that merely implement the interface contribute no
        // ids.
        const auto* sourcePoint = qobject_cast<const SourcePointDescriptor*>(object);
        if (!sourcePoint)
            continue;
        const QList<int> sourcePointIds = sourcePoint->GetSpeakerIds();
        for (int id : sourcePointIds)
        {
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    return ids;
}

QString LoudspeakerDescriptor::GetCabinetShape() const
{
    return m_cabinetShape;
}

// A model without source points has no balloon data. Objects that do not implement the interface
// are passed over and do not count as missing data.
bool LoudspeakerDescriptor::HasBalloonData() const
{
    const QList<QObject*> sourcePoints = GetSourcePointDescriptors();
    if (sourcePoints.isEmpty())
        return false;
    for (QObject* object : sourcePoints)
    {
        const SourcePointDescriptor_Interface* sourcePoint = AsSourcePoint(object);
        if (sourcePoint && !sourcePoint->HasBalloonData())
            return false;
    }
    return true;
}

// Derived from the switch texts and not from a value of its own: switch 4 or 5 of the first source
// point has to begin with the prefix, in exactly this spelling. Renaming those texts in the
// descriptor data changes the answer.
bool LoudspeakerDescriptor::SupportsContourCpl(Trevalo::Mounting mounting) const
{
    const SourcePointDescriptor_Interface* first = FirstSourcePoint(m_sourcePoints);
    if (!first)
        return false;
    const QString prefix = QStringLiteral("CPL_5");
    return first->GetSwitchDescription(4, mounting).startsWith(prefix)
        || first->GetSwitchDescription(5, mounting).startsWith(prefix);
}
