/*
 * Turns one series' JSON sheet into checked and computed records for its acoustic models,
 * controller setups, cabinets, rigging parts, speakers, part numbers and constants. Load works
 * through the sections in an order that later look-ups depend on: acoustic models first, then
 * setups, which name them, then cabinets, which name both, and then the speaker list, which needs
 * the amplifiers collected from the cabinets. The helpers above it compute what the sheet gives in
 * short form, such as stacked points, splay-link holes, pick-point rows and stepped filters.
 * Faults go to the SheetChecker and reading mostly carries on, so one run can report several, and
 * the returned sheet may be incomplete after a failure.
 */
#include "SeriesSheet.h"

#include "SheetChecker.h"

#include "Devices/Data/FrequencyVector.h"
#include "Mechanics/Data/RiggingJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

// The names accepted in a source point's "amplifiers". They become the keys of its "devices" and
// the start of generated channel names, so the spelling has to match exactly, capitals included.
const QStringList SeriesSheet::AmplifierModels = {
    "Wren", "Linnet", "Finch", "Osprey", "Heron", "Curlew", "Plover", "Egret"};
const QStringList SeriesSheet::LoudspeakerTypes = {"narrow dispersion", "wide dispersion", "Sub", "Top", "Point Source",
    "Line Array Top, narrow dispersion", "Line Array Top, wide dispersion"};
// Two of these also steer computations in Load: "Monitor" puts the body above the origin, and
// "LineArray standing" turns the splay-link profile on its side. Renaming either here means
// changing those comparisons too.
const QStringList SeriesSheet::CabinetShapes = {"Arbitrary", "ArcArray", "ArcArray standing", "Cuboid",
    "Cuboid chamfered", "Cuboid trapped", "LineArray", "LineArray standing", "Monitor", "Trapezoidal",
    "Trapezoidal lying"};
// The values a rigging part may state as its "descriptor". A cabinet does not choose one; Load
// sets its descriptor to "Box".
const QStringList SeriesSheet::RiggingKinds = {
    "FlyingFrame", "FlyingAdapter", "CompressionFrame", "Cart", "RiggingAdapter"};

namespace
{

// Filter types whose section must also carry "Q". They are held as text, so CheckFilterList
// converts the type number before it looks here.
const QStringList SecondOrderTypes = {"2", "4", "6", "7", "8", "10", "12", "13", "14", "15"};

QJsonObject PointJson(double x, double y, double z)
{
    // Computed points are kept to a hundredth of a millimetre.
    auto rounded = [](double value) { return std::round(value * 100.0) / 100.0 + 0.0; };
    QJsonObject point;
    point["x"] = rounded(x);
    point["y"] = rounded(y);
    point["z"] = rounded(z);
    return point;
}

// Values of a variant entry replace those of its base; objects merge member
// by member, and a null member removes the base's member.
QJsonObject Merge(const QJsonObject& base, const QJsonObject& overrides)
{
    QJsonObject result = base;
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
    {
        // The base {"a": {"x": 1, "y": 2}} with the override {"a": {"y": null}} gives {"a": {"x":
        // 1}}. Merging goes deeper only where both sides hold an object. Arrays are replaced
        // whole, and an object that meets no object in the base is taken over as it stands, null
        // members included.
        if (it.value().isNull())
            result.remove(it.key());
        else if (it.value().isObject() && result.value(it.key()).isObject())
            result[it.key()] = Merge(result.value(it.key()).toObject(), it.value().toObject());
        else
            result[it.key()] = it.value();
    }
    return result;
}

// A failure is reported here and an empty document returned. Its object() is empty, so callers
// carry on with an empty object and need no separate error path.
QJsonDocument ReadJson(const QString& path, SheetChecker& checker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        checker.FailSheet(QString("cannot be opened: %1").arg(file.errorString()));
        return QJsonDocument();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A well-formed file whose top level is an array parses without error but is refused as well,
    // because the sections are looked up by name.
    if (error.error != QJsonParseError::NoError || !document.isObject())
    {
        checker.FailSheet(QString("is not a JSON object: %1 at offset %2").arg(error.errorString()).arg(error.offset));
        return QJsonDocument();
    }
    return document;
}

// Only checks: the point reaches the descriptor as the sheet spells it, without the rounding that
// PointJson applies to computed points. The limit holds for the three axes alike, in both
// directions.
void CheckPoint(SheetChecker& checker, const QJsonObject& parent, const QString& field, double limit)
{
    const QJsonObject point = checker.Object(parent, field, false);
    SheetFieldScope scope(checker, field);
    for (const QString& axis : {QString("x"), QString("y"), QString("z")})
        checker.Number(point, axis, -limit, limit, 0.0);
}

// The entry a part is rigged by when flown: "flown", else "default".
QJsonObject FlownPoint(const QJsonObject& table)
{
    // A table with neither entry yields an empty object, which AddStackedPoints takes as missing
    // points. A "flown" entry that is present is used even when it is empty; "default" does not
    // step in for it.
    return table.value(table.contains("flown") ? "flown" : "default").toObject();
}

// "stackedPoints" lists the stacked mountings ("stacked", "stacked_cart",
// "stacked_horizontal") in which a part stands on its bottom face; the
// points it has there follow from its height and its flown points, in the
// frame the parts are drawn in (body from z = -height up to z = 0).
//
// A vertical column is built upwards: each part stands with the x of its
// lower rigging point on its bottom face. A rigging part (frame, plate,
// cart) carries the next one on its top face; a cabinet carries it at its
// upper rigging point, at the pin spacing it has when flown, so that the
// column keeps the pitch of the flown one. Side by side (horizontal) the
// flown points only move down with the part onto its bottom face.
void AddStackedPoints(SheetChecker& checker, const QJsonObject& entry, double height, bool rigging, QJsonObject& json)
{
    static const QStringList words = {"stacked", "stacked_cart", "stacked_horizontal"};
    // The tables are taken from the output object and written back at the end, so the computed
    // mountings stand beside the ones the sheet states.
    QJsonObject mountingPoints = json.value("mountingPoint").toObject();
    QJsonObject connectionPoints = json.value("connectionPoint").toObject();
    const QJsonObject mounting = FlownPoint(mountingPoints);
    const QJsonObject connection = FlownPoint(connectionPoints);
    // A rigging part gets by with its connection point alone, since its stacked points follow from
    // that and its height. A cabinet needs both points because its pitch is the distance between
    // them.
    if (connection.isEmpty() || (!rigging && mounting.isEmpty()))
    {
        checker.Fail("stackedPoints", "needs the flown (or default) mounting and connection points");
        return;
    }
    auto at = [](const QJsonObject& point, double z) {
        return PointJson(point.value("x").toDouble(), point.value("y").toDouble(), z);
    };
    // Millimetres from the lower to the upper rigging point when flown.
    const double pitch = mounting.value("z").toDouble() - connection.value("z").toDouble();
    for (const QJsonValue& value : checker.Array(entry, "stackedPoints"))
    {
        const QString word = value.toString();
        if (!words.contains(word))
        {
            checker.Fail("stackedPoints", QString("\"%1\" is not a stacked mounting").arg(word));
            continue;
        }
        // Points added earlier in this loop count too, so a word listed twice is refused the
        // second time.
        if (mountingPoints.contains(word) || connectionPoints.contains(word))
        {
            checker.Fail("stackedPoints", QString("the sheet states the \"%1\" points as well").arg(word));
            continue;
        }
        if (rigging)
        {
            // Both points take x and y from the flown connection point, one on the bottom face and
            // one on the top face, so the next part stands straight above this one's lower point.
            mountingPoints[word] = at(connection, -height);
            connectionPoints[word] = at(connection, 0.0);
        }
        else if (word == "stacked_horizontal")
        {
            // With a height of 300, a flown mounting point at z = -10 and a connection point at z
            // = -290, the pitch is 280. The mounting point moves to -300 and the connection point
            // to -580: both go down by 290 and keep their own x.
            mountingPoints[word] = at(mounting, -height);
            connectionPoints[word] = at(connection, -height - pitch);
        }
        else if (!(pitch > 0.0))
        {
            // With a pitch of zero or less the upper point, at pitch - height, would lie on or
            // below the bottom face, and the next cabinet could not stand above this one.
            checker.Fail("stackedPoints", "the flown connection point does not lie below the mounting point");
        }
        else
        {
            // The two points swap roles, because the column grows upwards: the part stands on what
            // was its lower point and carries the next at its upper one. With a height of 300 and
            // a pitch of 280 they lie at z = -300 and z = -20, still 280 apart.
            mountingPoints[word] = at(connection, -height);
            connectionPoints[word] = at(mounting, pitch - height);
        }
    }
    json["mountingPoint"] = mountingPoints;
    json["connectionPoint"] = connectionPoints;
    // The list is an instruction to this function, and the computed points replace it.
    json.remove("stackedPoints");
}

// The pick-point rows of a frame with load beams, one per beam type and
// position ("long_front"), with the count and pitch of the frame's own row.
// Each row starts at the sheet's firstX and must lie on the beam where that
// position places it.
void AddLoadBeamPickPoints(
    SheetChecker& checker, const QJsonObject& entry, int count, double pitch, QJsonObject& pickPoints)
{
    // Adds its rows to pickPoints beside the "default" row the caller has put there. The beam
    // types themselves stay in the part's entry; they are read here to find where each beam lies.
    const QJsonObject rows = checker.Object(entry, "loadBeamHoles");
    const QJsonObject types = checker.Object(entry, "loadBeamTypes");
    SheetFieldScope scope(checker, "loadBeamHoles");
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
    {
        const QString key = it.key();
        // The first underscore separates type from position, so a type name cannot contain one
        // while a position name can: "long_front_low" means the type "long" and the position
        // "front_low".
        const int split = key.indexOf('_');
        const QJsonObject type = types.value(key.left(split)).toObject();
        const QJsonObject position = type.value("loadBeamPositions").toObject().value(key.mid(split + 1)).toObject();
        // The split is -1 without an underscore and 0 with nothing before it. Unknown types and
        // positions need no tests of their own, since a failed look-up gives an empty object that
        // runs through the chain to here.
        if (split <= 0 || position.isEmpty())
        {
            checker.Fail(key, "names no load-beam type and position of \"loadBeamTypes\"");
            continue;
        }
        const QJsonObject row = it.value().toObject();
        SheetFieldScope rowScope(checker, key);
        const double firstX = checker.Number(row, "firstX", -10000.0, 10000.0);
        const double z = checker.Number(row, "z", -10000.0, 10000.0, 0.0);
        // A position's front point is where the frame's front top sits on
        // the beam, so a point behind the frame's own front top moves the
        // beam forwards by as much.
        const double frameFront =
            entry.value("mechanicalConnectionPoints").toObject().value("front, top").toObject().value("x").toDouble();
        const double positionFront =
            position.value("mechanicalConnectionPoints").toObject().value("front").toObject().value("x").toDouble();
        // With the frame's front top at x = -20 and the position's front point at x = -120, the
        // point lies 100 behind, so the beam's front end reaches 100 ahead of the frame's front
        // top, to x = 80.
        const double beamFront = 2.0 * frameFront - positionFront;
        const double length = type.value("length").toDouble();
        constexpr double Tolerance = 1e-9;
        // The row runs backwards from firstX. On a beam of length 1000 whose front is at 80, the
        // holes may lie from 80 to -920: eleven holes at a pitch of 100 fit from firstX = 80 but
        // not from 60, where the last would be at -940. The tolerance admits a hole exactly at a
        // beam end despite rounding.
        if (firstX > beamFront + Tolerance || firstX - (count - 1) * pitch < beamFront - length - Tolerance)
            checker.Fail("firstX", "the holes do not lie on the load beam at this position");
        QJsonArray holes;
        for (int i = 0; i < count; ++i)
        {
            // Each hole is computed from firstX and its index instead of from the hole before it,
            // so rounding errors do not add up along the row. Numbering starts with 1 at the
            // front.
            QJsonObject hole = PointJson(firstX - i * pitch, 0.0, z);
            hole["description"] = i + 1;
            holes.append(hole);
        }
        pickPoints[key] = holes;
    }
}

// A filter list of the controller-setup format; each section is checked
// for what its type uses.
void CheckFilterList(SheetChecker& checker, const QJsonArray& list, const QString& field)
{
    // Reports faults and changes nothing, so callers store the list as they passed it in. The
    // index goes into the field scope to tell the sections of one list apart.
    for (int i = 0; i < list.size(); ++i)
    {
        SheetFieldScope scope(checker, QString("%1[%2]").arg(field).arg(i));
        if (!list.at(i).isObject())
        {
            checker.Fail("type", "a filter section must be an object");
            continue;
        }
        const QJsonObject section = list.at(i).toObject();
        const int type = checker.Integer(section, "type", 0, 15);
        // Type 0 is the one type without "fp"; it needs only "G".
        if (type != 0)
            checker.Number(section, "fp", 1.0, 40000.0);
        if (SecondOrderTypes.contains(QString::number(type)))
            checker.Number(section, "Q", 0.05, 50.0);
        // The conditions overlap: type 9 needs "fp" and "G" but no "Q", type 10 needs all three,
        // and type 15 needs "fp" and "Q" but no "G".
        if (type == 0 || (type >= 8 && type <= 14))
            checker.Number(section, "G", -40.0, 24.0);
        // Looks at the values together, after their separate range checks. The result is not used
        // for type 0, whose section has no "fp" or "Q" and would pass zeros here.
        const QString fault = CheckFilterSection(type, section.value("fp").toDouble(), section.value("Q").toDouble());
        if (!fault.isEmpty() && type != 0)
            checker.Fail("type", fault);
    }
}

// A switch as the setup file carries it. The sheet may spell the positions
// out ("values", "filters") or give a stepped filter: "positions" [first,
// last], "filter" (one section without "G") and "stepGain" (dB per
// position); position 0 is then neutral.
QJsonObject ResolveSwitch(SheetChecker& checker, const QJsonObject& spec, const QString& number)
{
    // The result is built anew instead of copied from the sheet, so "positions", "filter",
    // "stepGain" and "unit" do not reach the setup file; they are turned into "values" and
    // "filters".
    SheetFieldScope scope(checker, "switches." + number);
    QJsonObject result;
    result["description"] = checker.Text(spec, "description");
    if (spec.contains("positions"))
    {
        const QJsonArray range = checker.Array(spec, "positions");
        const QJsonObject filter = checker.Object(spec, "filter");
        const double step = checker.Number(spec, "stepGain", -12.0, 12.0);
        const QString unit = spec.value("unit").toString();
        // Without a proper range there is nothing to loop over, so the switch is returned with its
        // description alone. Equal bounds are allowed and give a single position.
        if (range.size() != 2 || !range.at(0).isDouble() || !range.at(1).isDouble()
            || range.at(0).toInt() > range.at(1).toInt())
        {
            checker.Fail("positions", "must be [first, last] with first <= last");
            return result;
        }
        // The sheet's filter has no "G" of its own, so it is checked with the gain of one step
        // filled in. One check serves for type, "fp" and "Q", which are the same at all positions.
        QJsonObject stepped = filter;
        stepped["G"] = step;
        CheckFilterList(checker, QJsonArray{stepped}, "filter");
        QJsonObject values;
        QJsonObject filters;
        // For positions [-2, 2], a stepGain of 1.5 and the unit "dB", the labels are "-3 dB",
        // "-1.5 dB", "0 dB", "1.5 dB" and "3 dB". Without a unit the label is the position number
        // itself.
        for (int position = range.at(0).toInt(); position <= range.at(1).toInt(); ++position)
        {
            const double gain = position * step;
            values[QString::number(position)] =
                unit.isEmpty() ? QString::number(position) : QString("%1 %2").arg(gain).arg(unit);
            QJsonArray list;
            // The neutral position gets an empty list, not a section with zero gain. Its key is
            // still written, so "values" and "filters" name the same positions.
            if (position != 0)
            {
                QJsonObject section = filter;
                section["G"] = gain;
                list.append(section);
            }
            filters[QString::number(position)] = list;
        }
        result["values"] = values;
        result["filters"] = filters;
    }
    else
    {
        // Here a position may have a label without a filter, but not a filter without a label,
        // since a filter under an unlisted position would belong to nothing the switch offers.
        const QJsonObject values = checker.Object(spec, "values");
        const QJsonObject filters = checker.Object(spec, "filters", false);
        for (auto it = filters.begin(); it != filters.end(); ++it)
        {
            if (!values.contains(it.key()))
                checker.Fail("filters." + it.key(), "names a position that \"values\" does not have");
            CheckFilterList(checker, it.value().toArray(), "filters." + it.key());
        }
        result["values"] = values;
        if (!filters.isEmpty())
            result["filters"] = filters;
    }
    // These optional members are carried over just as the sheet states them, for both ways of
    // writing a switch. A further member has to be added to this list to get into the setup file.
    for (const QString& member :
        {QString("dBGains"), QString("balloonData"), QString("presetText"), QString("polarity")})
        if (spec.contains(member))
            result[member] = spec.value(member);
    return result;
}

// A list can be spelled out as an array or given as an object with "from", "to" and "step". Both
// come back as a plain array of degrees, so the splay-link computation need not know which was
// used.
QJsonArray SplayAngleList(SheetChecker& checker, const QJsonValue& value, const QString& field)
{
    if (value.isArray())
    {
        for (const QJsonValue& angle : value.toArray())
            if (!angle.isDouble() || std::fabs(angle.toDouble()) > 90.0)
                checker.Fail(field, "splay angles must be numbers between -90 and 90 degrees");
        return value.toArray();
    }
    const QJsonObject range = value.toObject();
    SheetFieldScope scope(checker, field);
    const double from = checker.Number(range, "from", -90.0, 90.0);
    const double to = checker.Number(range, "to", -90.0, 90.0);
    const double step = checker.Number(range, "step", 0.1, 90.0);
    QJsonArray angles;
    if (from > to)
    {
        checker.Fail("from", "must not exceed \"to\"");
        return angles;
    }
    // The small addend makes up for division error: from 0 to 0.3 in steps of 0.1, the quotient
    // comes out just under 3 and would lose the last angle. A range that does not divide evenly
    // stops before its end: 0 to 10 in steps of 4 gives 0, 4 and 8.
    const int count = static_cast<int>(std::floor((to - from) / step + 1e-9)) + 1;
    for (int i = 0; i < count; ++i)
        angles.append(from + i * step);
    return angles;
}

// The whole-degree key the descriptor reader forms for an angle.
int WholeDegrees(double angle)
{
    // Exact halves go upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A rounding
    // function that sends halves away from zero would give -3 and so a different key.
    if (angle >= 0.0)
        return static_cast<int>(angle + 0.5);
    // The cast cuts towards zero, so a negative angle is first shifted into the positive range and
    // back afterwards. For -2.5, k is -3; -2.5 + 3 + 0.5 = 1, and 1 - 3 = -2. For -2.6, k is -3 as
    // well, 0.9 is cut to 0 and the result is -3.
    const int k = static_cast<int>(angle - 1.0);
    return static_cast<int>(angle - k + 0.5) + k;
}

// Splay-link holes from the link geometry. The front links are the pivot
// (front top of a cabinet on the front bottom of the one above); the rear
// link of fixed length joins the rear top of a cabinet to the rear bottom
// of the cabinet above, so its hole in the lower cabinet moves with the
// splay angle to that cabinet ("prev_<angle>"). Side profile as the
// "LineArray" outline: top and bottom close in towards the rear by
// |x|·tan(trapAngle/2). Millimetres, the cabinet frame.
QJsonObject SplayLinkPoints(SheetChecker& checker, const QJsonObject& links, const QJsonArray& angles, double height,
    double width, double trapAngle, bool standing)
{
    // The geometry is worked out in the x-z plane of a lying cabinet, whatever its position, and
    // converted when a point is written. Coordinates before that conversion must not be mixed with
    // those in the result.
    SheetFieldScope scope(checker, "splayLinks");
    const double frontX = checker.Number(links, "frontX", -2000.0, 0.0);
    const double rearX = checker.Number(links, "rearX", -2000.0, 0.0);
    const double inset = checker.Number(links, "rearInset", 0.0, 500.0);
    const double length = checker.Number(links, "length", 1.0, 500.0);
    // Half the trap angle belongs to the top and half to the bottom. With 10 degrees and a hole at
    // x = -500, each face has closed in by about 43.7 at that depth. A trap angle of 0 leaves both
    // faces level.
    const double slope = std::tan(trapAngle * 0.5 * M_PI / 180.0);
    // A standing cabinet lies on its side in the plan, so its width takes the place of the height
    // in the profile.
    const double h = standing ? width : height;
    // For a standing cabinet the profile lies in the plan: the lying
    // cabinet's point (x, 0, z) becomes (x, z + width/2, -height/2).
    auto point = [&](double x, double z) {
        // For a standing cabinet 300 wide and 600 high, the front top at z = 0 becomes y = 150 and
        // the front bottom at z = -300 becomes y = -150, both at half height, z = -300.
        return standing ? PointJson(x, z + width * 0.5, -height * 0.5) : PointJson(x, 0.0, z);
    };
    QJsonObject result;
    result["front, top"] = point(frontX, 0.0);
    result["front, bottom"] = point(frontX, -h);
    // rearX is zero or negative, so subtracting rearX * slope moves the hole up. With a height of
    // 300, a trap angle of 10, rearX = -500 and an inset of 20 it lies at about -236.3.
    const double rearBottomZ = -h - rearX * slope + inset;
    result["rear, bottom"] = point(rearX, rearBottomZ);

    QJsonObject rearTop;
    QSet<int> keys;
    for (const QJsonValue& value : angles)
    {
        const double angle = value.toDouble();
        const double a = angle * M_PI / 180.0;
        // The rear bottom hole of the cabinet above, seen from this cabinet:
        // rotate about the common front pivot by the splay angle.
        const double vx = rearX - frontX;
        // The vector from the upper cabinet's front pivot, at its z = -h, to its rear bottom hole.
        // That pivot sits on this cabinet's front top at z = 0, so the rotated vector needs no
        // further height added.
        const double vz = rearBottomZ + h;
        const double ax = frontX + vx * std::cos(a) - vz * std::sin(a);
        const double az = vx * std::sin(a) + vz * std::cos(a);
        const double dx = ax - rearX;
        // The link has to bridge dx sideways. If that takes up its whole length, no drop is left
        // and the root below would be zero or undefined, so this angle gets no hole.
        if (std::fabs(dx) >= length)
        {
            checker.Fail("length", QString("the rear link cannot reach at %1 degrees").arg(angle));
            continue;
        }
        // The hole hangs below the rotated one by what the link has left after dx. With frontX =
        // -20, rearX = -500, vz = 63.74 and a length of 120, it lies at about -56.3 for 0 degrees
        // and -98.3 for 5 degrees: a larger splay pulls the cabinets together at the rear and
        // needs a lower hole.
        const double z = az - std::sqrt(length * length - dx * dx);
        const double topZ = rearX * slope;
        // At rearX the body reaches from the sloping top face at rearX * slope down to the sloping
        // bottom face, not from 0 to -h. A hole outside is reported but still entered.
        if (z > topZ || z < -h - rearX * slope)
            checker.Fail("length", QString("the rear link hole for %1 degrees lies outside the cabinet").arg(angle));
        const int key = WholeDegrees(angle);
        // Keys are whole degrees while angles need not be: 0.5 and 1 both become 1, and the second
        // hole would overwrite the first.
        if (keys.contains(key))
            checker.Fail("length", QString("two splay angles share the link key prev_%1").arg(key));
        keys.insert(key);
        rearTop[QString("prev_%1").arg(key)] = point(rearX, z);
        // The hole for 0 degrees also serves as "default", so that entry exists only if the list
        // has an angle that rounds to 0.
        if (key == 0)
            rearTop["default"] = point(rearX, z);
    }
    result["rear, top"] = rearTop;
    if (links.value("compression").toBool())
    {
        // In compression mode the column is pushed together onto its front
        // pivots: the rear link stands straight, as at 0 degrees.
        for (const char* key : {"front, top", "front, bottom", "rear, bottom"})
            result[QString(key) + ", compression"] = result[key];
        // A single point, unlike "rear, top", which is a table by angle: in compression the hole
        // no longer depends on the splay.
        result["rear, top, compression"] = rearTop.value("default");
    }
    return result;
}

// Describes a plain block that reaches from the origin backwards to -depth and down to -height,
// centred across its width, in the same frame as the cabinets drawn below their origin.
QJsonObject BoxViews(double width, double height, double depth)
{
    auto p = [](double x, double y, double z) { return PointJson(x, y, z); };
    const double w = width * 0.5;
    QJsonArray top{p(0, w, 0), p(-depth, w, 0), p(-depth, -w, 0), p(0, -w, 0)};
    QJsonArray side{p(0, 0, 0), p(-depth, 0, 0), p(-depth, 0, -height), p(0, 0, -height)};
    // Corners 0 to 3 go round the top face, and corners 4 to 7 lie straight below them in the same
    // order. The face table relies on this numbering.
    const QJsonObject c[8] = {p(0, w, 0), p(-depth, w, 0), p(-depth, -w, 0), p(0, -w, 0), p(0, w, -height),
        p(-depth, w, -height), p(-depth, -w, -height), p(0, -w, -height)};
    // The six faces run round in the same sense, with right-hand normals pointing into the box.
    // Changing the order of one face would turn it against the others.
    const int faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {2, 1, 0, 3}, {7, 4, 5, 6}};
    QJsonArray solid;
    // The faces are written out one after another with shared corners repeated, so "3D" holds 24
    // points and four in a row form one face.
    for (const auto& face : faces)
        for (int index : face)
            solid.append(c[index]);
    QJsonObject views;
    views["top"] = top;
    views["side"] = side;
    views["3D"] = solid;
    return views;
}

// Reads on after a fault, so the model that comes back can hold unusable values; the checker has
// the report.
AcousticModel ReadAcoustics(SheetChecker& checker, const QString& name, const QJsonObject& spec)
{
    checker.SetItem("acoustic model", name);
    AcousticModel model;
    model.name = name;
    model.vented = checker.Choice(spec, "enclosure", {"vented", "closed"}) == "vented";
    model.tuning = checker.Number(spec, "tuning", 10.0, 1000.0);
    model.upperLimit = checker.Number(spec, "upperLimit", 50.0, 25000.0);
    if (model.upperLimit <= model.tuning)
        checker.Fail("upperLimit", "must lie above the tuning frequency");
    // Zero means no crossover. The checks after the radiator loop use this to compare the
    // frequency with the bands.
    model.crossover = checker.Number(spec, "crossover", 0.0, 10000.0, 0.0);
    model.sensitivity = checker.Number(spec, "sensitivity", 70.0, 120.0);
    model.impedance = checker.Number(spec, "impedance", 2.0, 16.0);
    model.maxSpl = checker.Number(spec, "maxSpl", 90.0, 160.0);
    if (model.maxSpl <= model.sensitivity)
        checker.Fail("maxSpl", "must lie above the sensitivity");
    model.powerRating = checker.Number(spec, "powerRating", 1.0, 20000.0);
    {
        const QJsonObject dispersion = checker.Object(spec, "dispersion");
        SheetFieldScope scope(checker, "dispersion");
        model.nominalHorizontal = checker.Number(dispersion, "horizontal", 1.0, 360.0);
        model.nominalVertical = checker.Number(dispersion, "vertical", 1.0, 360.0);
        model.horizontalControlFrom = checker.Number(dispersion, "horizontalFrom", 0.0, 20000.0, 0.0);
        model.verticalControlFrom = checker.Number(dispersion, "verticalFrom", 0.0, 20000.0, 0.0);
    }
    {
        const QJsonObject baffle = checker.Object(spec, "baffle");
        SheetFieldScope scope(checker, "baffle");
        // Lengths in the sheet are millimetres and the model keeps metres, so 600 becomes 0.6. The
        // limits apply to the sheet's figure, before the division; the same goes for the lengths
        // below.
        model.baffleWidth = checker.Number(baffle, "width", 10.0, 3000.0) / 1000.0;
        model.depth = checker.Number(baffle, "depth", 10.0, 3000.0) / 1000.0;
    }
    if (spec.contains("cardioid"))
    {
        const QJsonObject cardioid = checker.Object(spec, "cardioid");
        SheetFieldScope scope(checker, "cardioid");
        model.cardioid = true;
        model.cardioidSpacing = checker.Number(cardioid, "spacing", 10.0, 3000.0) / 1000.0;
        model.cardioidRearGain = checker.Number(cardioid, "rearGain", 0.0, 1.0);
        model.cardioidDelayRatio = checker.Number(cardioid, "delayRatio", 0.1, 1.0, 1.0);
    }
    const QJsonArray radiators = checker.Array(spec, "radiators");
    if (radiators.isEmpty())
        checker.Fail("radiators", "a source needs at least one radiator");
    bool hasLow = false;
    bool hasHigh = false;
    for (int i = 0; i < radiators.size(); ++i)
    {
        SheetFieldScope scope(checker, QString("radiators[%1]").arg(i));
        const QJsonObject entry = radiators.at(i).toObject();
        Radiator radiator;
        // Any text but "waveguide" ends up as a piston, a wrong one included, which Choice has
        // been given the chance to report. The size members read below depend on this decision.
        radiator.kind = checker.Choice(entry, "kind", {"piston", "waveguide"}) == "waveguide"
            ? Radiator::Kind::Waveguide
            : Radiator::Kind::Piston;
        const QString band = checker.Choice(entry, "band", {"full", "low", "high"});
        radiator.band = band == "low" ? Radiator::Band::Low
            : band == "high"          ? Radiator::Band::High
                                      : Radiator::Band::Full;
        // A "full" radiator sets neither flag, so it cannot stand in for a missing low or high one
        // in the crossover check.
        hasLow = hasLow || radiator.band == Radiator::Band::Low;
        hasHigh = hasHigh || radiator.band == Radiator::Band::High;
        if (radiator.kind == Radiator::Kind::Piston)
            radiator.diameter = checker.Number(entry, "diameter", 10.0, 1000.0) / 1000.0;
        else
        {
            radiator.width = checker.Number(entry, "width", 10.0, 2000.0) / 1000.0;
            radiator.height = checker.Number(entry, "height", 10.0, 2000.0) / 1000.0;
        }
        const QJsonObject position = checker.Object(entry, "position", false);
        {
            SheetFieldScope inner(checker, "position");
            radiator.x = checker.Number(position, "x", -3000.0, 3000.0, 0.0) / 1000.0;
            radiator.y = checker.Number(position, "y", -3000.0, 3000.0, 0.0) / 1000.0;
            radiator.z = checker.Number(position, "z", -3000.0, 3000.0, 0.0) / 1000.0;
        }
        radiator.gainDb = checker.Number(entry, "gainDb", -40.0, 20.0, 0.0);
        model.radiators.append(radiator);
    }
    // Together the two tests tie the bands to the frequency: with a crossover both "low" and
    // "high" must occur, and without one neither may. A "low" and a "full" radiator at a crossover
    // of 100 Hz fail the first test.
    if (model.crossover > 0.0 && !(hasLow && hasHigh))
        checker.Fail("crossover", "a crossover needs radiators of band \"low\" and \"high\"");
    if (model.crossover == 0.0 && (hasLow || hasHigh))
        checker.Fail("crossover", "radiators of band \"low\" or \"high\" need a crossover frequency");
    {
        const QJsonObject balloon = checker.Object(spec, "balloon");
        SheetFieldScope scope(checker, "balloon");
        model.balloon.file = checker.Text(balloon, "file");
        model.balloon.empty = checker.Flag(balloon, "empty", false);
        // An empty balloon needs no more than its file name; steps and frequencies are not asked
        // for.
        if (!model.balloon.empty)
        {
            model.balloon.thetaStep = checker.Number(balloon, "thetaStep", 1.0, 10.0);
            model.balloon.phiStep = checker.Number(balloon, "phiStep", 1.0, 10.0);
            // The grids of the delivered files: 2 or 5 degrees.
            if (model.balloon.thetaStep != 2.0 && model.balloon.thetaStep != 5.0)
                checker.Fail("thetaStep", "must be 2 or 5 degrees");
            if (model.balloon.phiStep != 2.0 && model.balloon.phiStep != 5.0)
                checker.Fail("phiStep", "must be 2 or 5 degrees");
            const QJsonArray range = checker.Array(balloon, "frequencies");
            // The bounds are the ends of a grid with 249 points, 24 to the octave: k = -140 is
            // about 17.5 Hz, k = 0 is 1000 Hz and k = 108 is about 22.6 kHz. Equal bounds are
            // allowed and select one frequency.
            if (range.size() != 2 || range.at(0).toInt() > range.at(1).toInt() || range.at(0).toInt() < -140
                || range.at(1).toInt() > 108)
                checker.Fail("frequencies", "must be [kFrom, kTo] of the grid 1000·2^(k/24) Hz, -140 <= k <= 108");
            else
            {
                model.balloon.kFrom = range.at(0).toInt();
                model.balloon.kTo = range.at(1).toInt();
            }
        }
    }
    return model;
}

} // namespace

SeriesSheet SeriesSheet::Load(const QString& path, SheetChecker& checker)
{
    SeriesSheet sheet;
    sheet.sheetPath = path;
    const QJsonObject root = ReadJson(path, checker).object();
    // Nothing can be looked up in an empty root, so the sheet goes back with just its path set and
    // without a string of follow-up faults.
    if (root.isEmpty())
        return sheet;

    checker.SetItem(QString(), QString());
    sheet.series = checker.Text(root, "series");
    // Other sheets refer to a series by name and find its file by adding ".json", as the rigging
    // section does with "from", so the two names have to agree.
    if (!sheet.series.isEmpty() && sheet.series != QFileInfo(path).completeBaseName())
        checker.Fail("series", "must equal the sheet's file name");
    sheet.seriesId = checker.Integer(root, "seriesId", 1, 99);

    // Read before the cabinets, so that their part numbers can be compared with the ones stated
    // here. Cabinets and rigging parts add to the same table later.
    const QJsonObject parts = checker.Object(root, "parts", false);
    for (auto it = parts.begin(); it != parts.end(); ++it)
    {
        if (!it.value().isString() || it.value().toString().isEmpty())
            checker.Fail("parts." + it.key(), "a part number must be a non-empty text");
        sheet.parts.insert(it.key(), it.value().toString());
    }
    const QJsonObject constants = checker.Object(root, "constants", false);
    for (auto it = constants.begin(); it != constants.end(); ++it)
        sheet.constants.insert(it.key(), checker.Number(constants, it.key(), -1e9, 1e9));
    const QJsonObject database = checker.Object(root, "database", false);
    sheet.firstDriverVersion = checker.Integer(database, "firstDriverVersion", 1, 15, 4);

    // Spectral desire: piecewise linear over the index of the 249-point grid.
    // Series that build no main arrays have none.
    if (root.contains("spectralDesire"))
    {
        const QJsonObject desire = checker.Object(root, "spectralDesire");
        SheetFieldScope scope(checker, "spectralDesire");
        sheet.spectralDesireFile = checker.Text(desire, "file");
        const QJsonArray anchors = checker.Array(desire, "anchors");
        QVector<QPair<int, double>> points;
        for (const QJsonValue& anchor : anchors)
        {
            const QJsonArray pair = anchor.toArray();
            if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
            {
                checker.Fail("anchors", "each anchor is [index, dB]");
                continue;
            }
            const int index = pair.at(0).toInt();
            // Rising indices also keep the divisor of the interpolation above zero.
            if (!points.isEmpty() && index <= points.last().first)
                checker.Fail("anchors", "indices must rise");
            points.append({index, pair.at(1).toDouble()});
        }
        // Fixing both ends places every grid index between two anchors. It also guarantees at
        // least two anchors, without which points[segment + 1] would not exist.
        if (points.isEmpty() || points.first().first != 0 || points.last().first != 248)
            checker.Fail("anchors", "must begin at index 0 and end at index 248");
        else
        {
            for (int i = 0; i < 249; ++i)
            {
                int segment = 0;
                // Moves to the last segment that begins at or before i, but no further than the
                // last pair of anchors, so index 248 is still computed from the segment that ends
                // there.
                while (segment + 1 < points.size() - 1 && points[segment + 1].first <= i)
                    ++segment;
                const auto& a = points[segment];
                const auto& b = points[segment + 1];
                // With the anchors [0, 0], [100, -5] and [248, -20], index 50 gives -2.5, index
                // 100 gives exactly -5 from the second segment, and index 174, halfway along it,
                // gives -12.5.
                const double value = a.second + (b.second - a.second) * (i - a.first) / double(b.first - a.first);
                // Two decimals, as the curve is reviewed in the sheet.
                sheet.spectralDesire.append(std::round(value * 100.0) / 100.0);
            }
        }
    }

    const QJsonObject acoustics = checker.Object(root, "acoustics");
    QSet<QString> balloonFiles;
    for (auto it = acoustics.begin(); it != acoustics.end(); ++it)
    {
        AcousticModel model = ReadAcoustics(checker, it.key(), it.value().toObject());
        if (balloonFiles.contains(model.balloon.file))
            checker.Fail("balloon.file", "two acoustic models write the same balloon file");
        balloonFiles.insert(model.balloon.file);
        sheet.acoustics.insert(it.key(), model);
    }

    // Reading the acoustic models left the last of them as the checker's current item. It is set
    // anew here, or a fault in the switch sets would be put down to that model.
    checker.SetItem(QString(), QString());
    const QJsonObject switchSets = checker.Object(root, "switchSets", false);

    // The speaker class and the owning series belong to the database, not the setup file. They are
    // kept by file name until the speaker list is built after the cabinets.
    QMap<QString, int> setupClasses;
    QMap<QString, QString> borrowedSpeakerSetups;
    // Setups of one loudspeaker in the amplifier (variants of one box) may
    // share its speaker id; the database holds it once.
    QMap<int, QString> speakerBoxes;
    for (const QJsonValue& value : checker.Array(root, "setups"))
    {
        const QJsonObject entry = value.toObject();
        SheetSetup setup;
        // Taken without a check at first, because the checker needs the name of the item before it
        // can report on it; the same field is checked right after.
        setup.file = entry.value("file").toString();
        checker.SetItem("setup", setup.file);
        checker.Text(entry, "file");
        setup.acoustics = checker.Text(entry, "acoustics");
        if (!setup.acoustics.isEmpty() && !sheet.acoustics.contains(setup.acoustics))
            checker.Fail("acoustics", QString("names no acoustic model of this sheet (\"%1\")").arg(setup.acoustics));
        // Built from nothing, so a member of the sheet that is not named below does not reach the
        // setup file. Cabinets and rigging parts work the other way round: they start as a copy
        // and have members removed.
        QJsonObject json;
        json["descriptor"] = "ControllerSetup";
        for (const QString& text :
            {QString("setupName"), QString("setupNameFull"), QString("displayName"), QString("boxName")})
            json[text] = checker.Text(entry, text);
        json["visible"] = checker.Flag(entry, "visible", true);
        // Optional: the setup's own version text, as the amplifier shows it.
        if (entry.contains("version"))
            json["version"] = checker.Text(entry, "version");
        const int speakerId = checker.Integer(entry, "speakerId", 1, 65535);
        // Two setups with the id 12 are accepted when both state the same "boxName" and refused
        // when the names differ.
        if (speakerBoxes.contains(speakerId) && speakerBoxes.value(speakerId) != json["boxName"].toString())
            checker.Fail("speakerId", QString("%1 is already used by a setup of another box").arg(speakerId));
        speakerBoxes.insert(speakerId, json["boxName"].toString());
        json["speakerId"] = speakerId;
        json["speakerType"] = checker.Integer(entry, "speakerType", 0, 10);
        setupClasses.insert(setup.file, checker.Integer(entry, "speakerClass", 0, 10));
        // A speaker the amplifier already knows from another series' sheet:
        // that sheet lists it in the database.
        if (entry.contains("speakerOf"))
        {
            const QString owner = checker.Text(entry, "speakerOf");
            if (owner == sheet.series)
                checker.Fail("speakerOf", "names this sheet's own series");
            borrowedSpeakerSetups.insert(setup.file, owner);
        }
        json["dBGain"] = checker.Number(entry, "dBGain", -20.0, 60.0);
        json["polarity"] = checker.Number(entry, "polarity", -1.0, 1.0, 1.0);
        // The range check lets values such as 0.5 through, so the magnitude is tested as well.
        if (std::fabs(json["polarity"].toDouble()) != 1.0)
            checker.Fail("polarity", "must be 1 or -1");
        json["delay"] = checker.Number(entry, "delay", 0.0, 100.0, 0.0);
        for (const QString& frequency : {QString("fMergeUSD"), QString("fLowOpt"), QString("fHighOpt")})
            json[frequency] = checker.Number(entry, frequency, 0.0, 25000.0, 0.0);

        QJsonObject switchSpecs;
        // A text names a shared entry of "switchSets"; otherwise the switches are written out in
        // the setup itself. An unknown name is reported and leaves the setup without switches.
        if (entry.value("switches").isString())
        {
            const QString set = entry.value("switches").toString();
            if (!switchSets.contains(set))
                checker.Fail("switches", QString("names no switch set of this sheet (\"%1\")").arg(set));
            switchSpecs = switchSets.value(set).toObject();
        }
        else
            switchSpecs = checker.Object(entry, "switches", false);
        QJsonObject switches;
        for (auto it = switchSpecs.begin(); it != switchSpecs.end(); ++it)
        {
            // Switches are stored under their number as text, so the key has to be a whole number
            // before its range can be tested.
            bool number = false;
            const int switchNumber = it.key().toInt(&number);
            if (!number || switchNumber < 1 || switchNumber > 5)
                checker.Fail("switches." + it.key(), "switch numbers are 1 to 5");
            switches[it.key()] = ResolveSwitch(checker, it.value().toObject(), it.key());
        }
        json["switches"] = switches;
        const QJsonObject filters = checker.Object(entry, "filters", false);
        for (auto it = filters.begin(); it != filters.end(); ++it)
            CheckFilterList(checker, it.value().toArray(), "filters." + it.key());
        json["filters"] = filters;
        setup.json = json;
        sheet.setups.append(setup);
    }
    QMap<QString, SheetSetup> setupsByFile;
    for (const SheetSetup& setup : sheet.setups)
        setupsByFile.insert(setup.file, setup);
    // For each setup file, the amplifier models that use it. The cabinet loop fills this from the
    // source points and the speaker list reads it, so that list cannot be built any earlier.
    QMap<QString, QSet<QString>> setupAmplifiers;

    QMap<QString, QJsonObject> cabinetEntries;
    // Shared by the cabinet and rigging loops, so a rigging part cannot take a cabinet's file name
    // either.
    QSet<QString> resourceFiles;
    for (const QJsonValue& value : checker.Array(root, "cabinets"))
    {
        QJsonObject entry = value.toObject();
        // Read before the merge: a variant has to state its own name here and does not get that of
        // its base.
        const QString name = entry.value("name").toString();
        checker.SetItem("cabinet", name);
        if (entry.contains("variantOf"))
        {
            const QString base = entry.value("variantOf").toString();
            if (!cabinetEntries.contains(base))
                checker.Fail("variantOf", QString("names no cabinet listed before (\"%1\")").arg(base));
            // Without this removal the stored entry would still carry "variantOf". Everything else
            // comes from the base unless overridden, and a null drops it.
            QJsonObject overrides = entry;
            overrides.remove("variantOf");
            entry = Merge(cabinetEntries.value(base), overrides);
        }
        checker.Text(entry, "name");
        if (cabinetEntries.contains(name))
            checker.Fail("name", "two cabinets of this sheet share the name");
        // Stores the merged entry as the sheet gives it, before anything is computed. A variant of
        // this cabinet therefore inherits "splayLinks" or "stackedPoints" themselves and has them
        // worked out again for its own dimensions. Only cabinets further down the sheet can build
        // on it.
        cabinetEntries.insert(name, entry);

        SheetResource cabinet;
        cabinet.file = checker.Text(entry, "file");
        // A variant that states no "file" inherits its base's and is caught here.
        if (resourceFiles.contains(cabinet.file))
            checker.Fail("file", "two resources share the file name");
        resourceFiles.insert(cabinet.file);
        // Members without special treatment below, such as an outline or a description, pass into
        // the descriptor just as the sheet states them.
        QJsonObject json = entry;
        json.remove("file");
        json.remove("splayLinks");
        json.remove("bodyAboveOrigin");
        json["descriptor"] = "Box";
        checker.Text(entry, "partNumber");
        checker.Choice(entry, "type", LoudspeakerTypes);

        const QJsonObject box = checker.Object(entry, "cabinet");
        double width = 0.0, height = 0.0, depth = 0.0, trapAngle = 0.0;
        QString shape;
        {
            SheetFieldScope scope(checker, "cabinet");
            width = checker.Number(box, "width", 10.0, 5000.0);
            height = checker.Number(box, "height", 10.0, 5000.0);
            depth = checker.Number(box, "depth", 10.0, 5000.0);
            checker.Number(box, "weight", 0.1, 1000.0);
            trapAngle = checker.Number(box, "trapAngle", 0.0, 90.0, 0.0);
            shape = checker.Choice(box, "cabinetShape", CabinetShapes);
        }
        const bool monitor = shape == "Monitor";
        // A cabinet drawn in the mirrored frame stands on z = 0 with its
        // body above, as a monitor does.
        const bool bodyAbove = checker.Flag(entry, "bodyAboveOrigin", false);
        const double limit = 5000.0;
        for (const QString& pointTable : {QString("mountingPoint"), QString("connectionPoint")})
        {
            const QJsonObject table = checker.Object(entry, pointTable, false);
            SheetFieldScope scope(checker, pointTable);
            for (auto it = table.begin(); it != table.end(); ++it)
                CheckPoint(checker, table, it.key(), limit);
        }
        if (entry.contains("stackedPoints"))
        {
            // AddStackedPoints counts on a body from z = -height up to 0, which does not hold for
            // these cabinets.
            if (monitor || bodyAbove)
                checker.Fail("stackedPoints", "a cabinet drawn above its origin states its stacked points");
            else
                AddStackedPoints(checker, entry, height, /*rigging=*/false, json);
        }
        {
            const QJsonObject gravity = checker.Object(entry, "centerOfGravity");
            if (!gravity.contains("default"))
                checker.Fail("centerOfGravity", "needs a \"default\" entry");
            SheetFieldScope scope(checker, "centerOfGravity");
            for (auto it = gravity.begin(); it != gravity.end(); ++it)
            {
                const QJsonObject point = it.value().toObject();
                SheetFieldScope inner(checker, it.key());
                // The centre of gravity must lie inside the body. For a cabinet 500 deep and 600
                // wide that means x from -500 to 0 and y from -300 to 300; the z range follows the
                // side of the origin the body is on.
                checker.Number(point, "x", -depth, 0.0, 0.0);
                checker.Number(point, "y", -width * 0.5, width * 0.5, 0.0);
                if (monitor || bodyAbove)
                    checker.Number(point, "z", 0.0, height, 0.0);
                else
                    checker.Number(point, "z", -height, 0.0, 0.0);
            }
        }

        QJsonObject splayAngles;
        const QJsonObject splaySpec = checker.Object(entry, "splayAngles", false);
        for (auto it = splaySpec.begin(); it != splaySpec.end(); ++it)
            splayAngles[it.key()] = SplayAngleList(checker, it.value(), "splayAngles." + it.key());
        // Ranges are replaced by the lists worked out from them. A cabinet without splay angles
        // does not get an empty member.
        if (!splaySpec.isEmpty())
            json["splayAngles"] = splayAngles;
        if (entry.contains("splayLinks"))
        {
            // The rear holes are computed for the "default" list alone; angles that occur only in
            // another list get no "prev_" entry.
            const QJsonArray angles = splayAngles.value("default").toArray();
            if (angles.isEmpty())
                checker.Fail("splayLinks", "needs a \"default\" list of splay angles");
            json["mechanicalConnectionPoints"] = SplayLinkPoints(checker, checker.Object(entry, "splayLinks"), angles,
                height, width, trapAngle, shape == "LineArray standing");
        }

        QJsonArray sourcePoints;
        const QJsonArray pointSpecs = checker.Array(entry, "sourcePoints");
        if (pointSpecs.isEmpty())
            checker.Fail("sourcePoints", "a cabinet needs at least one source point");
        for (int i = 0; i < pointSpecs.size(); ++i)
        {
            SheetFieldScope scope(checker, QString("sourcePoints[%1]").arg(i));
            const QJsonObject spec = pointSpecs.at(i).toObject();
            // Starts as a copy, so angles and other plain members pass through. The members
            // removed next are directions to this tool, and "balloonData" and "devices" take their
            // place.
            QJsonObject point = spec;
            point.remove("acoustics");
            point.remove("amplifiers");
            point.remove("channel");
            point.remove("amplifierChannels");
            point.remove("channelStem");
            point["name"] = checker.Text(spec, "name");
            const QString acousticsName = checker.Text(spec, "acoustics");
            if (!acousticsName.isEmpty() && !sheet.acoustics.contains(acousticsName))
                checker.Fail("acoustics", QString("names no acoustic model of this sheet (\"%1\")").arg(acousticsName));
            // An unknown name has been reported by now and gives an empty model, which lets the
            // remaining checks of this source point run.
            const AcousticModel model = sheet.acoustics.value(acousticsName);
            point["balloonData"] = QJsonObject{{"default", model.balloon.file}};
            if (spec.contains("balloons"))
            {
                // Further directivity sets by key, which a controller switch
                // selects (a dispersion mode); "default" stays the set of the
                // source's own model for lookups without such a switch.
                QJsonObject balloonData = point["balloonData"].toObject();
                const QJsonObject keyed = checker.Object(spec, "balloons");
                for (auto it = keyed.begin(); it != keyed.end(); ++it)
                {
                    const QString keyedModel = it.value().toString();
                    if (!sheet.acoustics.contains(keyedModel))
                        checker.Fail("balloons." + it.key(),
                            QString("names no acoustic model of this sheet (\"%1\")").arg(keyedModel));
                    else
                        balloonData[it.key()] = sheet.acoustics.value(keyedModel).balloon.file;
                }
                point["balloonData"] = balloonData;
                point.remove("balloons");
            }

            const QJsonArray amplifiers = checker.Array(spec, "amplifiers");
            const QString defaultDevice = checker.Text(spec, "defaultDevice");
            // The template for the devices: every amplifier of the source point starts from it,
            // and "amplifierChannels" holds the differences.
            const QJsonObject channel = checker.Object(spec, "channel");
            const QJsonObject channelSetups = checker.Object(channel, "controllerSetups");
            for (auto it = channelSetups.begin(); it != channelSetups.end(); ++it)
            {
                bool number = false;
                // Only the success flag matters here; the key stays text.
                it.key().toInt(&number);
                if (!number)
                    checker.Fail("channel.controllerSetups." + it.key(), "setup keys are whole numbers");
                if (!setupsByFile.contains(it.value().toString()))
                    checker.Fail("channel.controllerSetups." + it.key(),
                        QString("names no setup of this sheet (\"%1\")").arg(it.value().toString()));
            }
            // A channel can state one default or a table of them. Both are gathered so that one
            // loop can check that each default key has a setup.
            QList<QJsonValue> defaults;
            if (channel.contains("defaultControllerSetup"))
                defaults.append(channel.value("defaultControllerSetup"));
            for (const QJsonValue& key : channel.value("defaultControllerSetups").toObject())
                defaults.append(key);
            for (const QJsonValue& key : defaults)
                if (!channelSetups.contains(QString::number(key.toInt())))
                    checker.Fail("channel", QString("default setup key %1 has no setup").arg(key.toInt()));
            // Members of the channel that differ per amplifier model.
            const QJsonObject amplifierChannels = checker.Object(spec, "amplifierChannels", false);
            for (auto it = amplifierChannels.begin(); it != amplifierChannels.end(); ++it)
            {
                if (!amplifiers.contains(QJsonValue(it.key())))
                    checker.Fail("amplifierChannels." + it.key(), "names no amplifier of this source point");
                // Usage is recorded below from the channel's setups for all amplifiers alike, so a
                // setup named for one amplifier only would not be counted.
                if (it.value().toObject().contains("controllerSetups"))
                    checker.Fail("amplifierChannels." + it.key(), "the controller setups are those of \"channel\"");
            }
            QJsonObject devices;
            bool defaultFound = false;
            for (const QJsonValue& amplifier : amplifiers)
            {
                const QString model = amplifier.toString();
                if (!AmplifierModels.contains(model))
                    checker.Fail("amplifiers", QString("\"%1\" is not an amplifier model").arg(model));
                defaultFound = defaultFound || model == defaultDevice;
                // For an amplifier without an entry the overrides are empty and the channel is
                // taken unchanged. A null in the overrides removes a member for that amplifier
                // alone.
                QJsonObject device = Merge(channel, amplifierChannels.value(model).toObject());
                // Optional: the DSP channels are named "<amplifier>_<stem>".
                if (!device.contains("name") && spec.contains("channelStem"))
                    device["name"] = QString("%1_%2").arg(model, spec.value("channelStem").toString());
                // The last of three choices: a "name" in the channel or its overrides wins, then
                // the stem. For "Wren", the stem "main" gives "Wren_main"; without a stem, a
                // source point called "Top" gives "Wren Top".
                if (!device.contains("name"))
                    device["name"] = QString("%1 %2").arg(model, point["name"].toString());
                devices[model] = device;
                for (const QJsonValue& file : channelSetups)
                    setupAmplifiers[file.toString()].insert(model);
            }
            if (!defaultFound)
                checker.Fail("defaultDevice", "must be one of \"amplifiers\"");
            point["devices"] = devices;
            point["defaultDevice"] = defaultDevice;
            sourcePoints.append(point);

            // The first source point speaks for the whole cabinet. A "nominalDispersion" in the
            // sheet takes precedence, and so does a null one, which is why the test asks whether
            // the member is there.
            if (i == 0 && !entry.contains("nominalDispersion"))
            {
                // A cabinet turned about its axis (normal angle 90 or 270)
                // swaps the nominal angles of its source.
                const double normal = spec.value("normalAngles").toObject().value("default").toArray().at(0).toDouble();
                // The remainder treats both directions and further turns alike: -90, 90 and 270
                // all leave 90, while 0 and 180 leave 0. A source of 80 by 50 degrees then counts
                // as 50 by 80.
                const bool turned = std::fmod(std::fabs(normal), 180.0) == 90.0;
                QJsonObject dispersion;
                dispersion["horizontal"] = turned ? model.nominalVertical : model.nominalHorizontal;
                dispersion["vertical"] = turned ? model.nominalHorizontal : model.nominalVertical;
                json["nominalDispersion"] = dispersion;
            }
        }
        json["sourcePoints"] = sourcePoints;
        // A null nominal dispersion leaves the member out (a subwoofer).
        if (json.value("nominalDispersion").isNull())
            json.remove("nominalDispersion");
        json.remove("sharesPartNumberWith");
        cabinet.json = json;
        // Added before the part-number handling, because a cabinet that shares its number still
        // gets a descriptor of its own.
        sheet.cabinets.append(cabinet);
        if (entry.contains("sharesPartNumberWith"))
        {
            // A variant sold under another cabinet's article number (its part
            // name may differ): the part list names the number after that
            // cabinet, so the variant adds no part of its own.
            const QString base = entry.value("sharesPartNumberWith").toString();
            // The cabinet's own entry is already in the table, so naming itself would pass the
            // first test; the second one rules that out.
            if (!cabinetEntries.contains(base) || base == name)
                checker.Fail("sharesPartNumberWith", QString("names no cabinet listed before (\"%1\")").arg(base));
            else if (cabinetEntries.value(base).value("partNumber") != entry.value("partNumber"))
                checker.Fail("partNumber", QString("differs from the number of \"%1\"").arg(base));
            continue;
        }
        const QString partName = entry.contains("partName") ? entry.value("partName").toString() : name;
        // One part name may occur several times as long as the number is the same, whether it
        // comes from the "parts" section or from an earlier cabinet.
        if (sheet.parts.contains(partName) && sheet.parts.value(partName) != entry.value("partNumber").toString())
            checker.Fail("partNumber",
                QString("the part \"%1\" already has the number %2").arg(partName, sheet.parts.value(partName)));
        sheet.parts.insert(partName, entry.value("partNumber").toString());
    }

    QSet<int> listedSpeakers;
    for (const SheetSetup& setup : sheet.setups)
    {
        SheetSpeaker speaker;
        speaker.speakerId = setup.json.value("speakerId").toInt();
        speaker.speakerClass = setupClasses.value(setup.file);
        speaker.name = setup.json.value("setupNameFull").toString();
        QStringList amplifiers = setupAmplifiers.value(setup.file).values();
        // The names come out of a hash set in no fixed order. Sorting them gives the same list on
        // each run, so an unchanged sheet does not lead to changed output.
        std::sort(amplifiers.begin(), amplifiers.end());
        speaker.amplifiers = amplifiers;
        if (amplifiers.isEmpty())
        {
            checker.SetItem("setup", setup.file);
            checker.Fail("file", "no source point uses this setup");
        }
        // Handled before the id is looked up or recorded, so a borrowed speaker neither uses up an
        // id in this series' list nor is dropped for sharing one.
        if (borrowedSpeakerSetups.contains(setup.file))
        {
            speaker.owner = borrowedSpeakerSetups.value(setup.file);
            sheet.borrowedSpeakers.append(speaker);
            continue;
        }
        // The first setup with an id supplies the name, class and amplifiers of the entry; later
        // ones with the same id add no further entry.
        if (listedSpeakers.contains(speaker.speakerId))
            continue;
        listedSpeakers.insert(speaker.speakerId);
        sheet.speakers.append(speaker);
    }

    for (const QJsonValue& value : checker.Array(root, "rigging"))
    {
        QJsonObject entry = value.toObject();
        if (entry.contains("from"))
        {
            // A part of another series, shipped here as well: copied from that
            // series' sheet so that both carry one and the same file.
            const QString other = entry.value("from").toString();
            const QString file = entry.value("file").toString();
            checker.SetItem("rigging part", file);
            // The other sheet is expected in the same folder, named after its series.
            const QString otherPath = QFileInfo(path).dir().filePath(other + ".json");
            // The other sheet gets a checker of its own, so faults in reading it are not entered
            // under this sheet. If it cannot be read, its part is simply not found, and that is
            // reported below.
            SheetChecker otherChecker(QFileInfo(otherPath).fileName());
            const QJsonObject otherRoot = ReadJson(otherPath, otherChecker).object();
            bool found = false;
            for (const QJsonValue& candidate : otherRoot.value("rigging").toArray())
            {
                // An entry that is itself borrowed does not count, so "from" has to name the
                // series that holds the full definition, not another borrower.
                if (candidate.toObject().value("file").toString() == file && !candidate.toObject().contains("from"))
                {
                    // Replaces the whole entry: anything else stated next to "from" has no effect.
                    entry = candidate.toObject();
                    found = true;
                }
            }
            if (!found)
                checker.Fail("from", QString("the sheet of \"%1\" has no rigging part \"%2\"").arg(other, file));
            if (!found)
                continue;
        }
        const QString name = entry.value("name").toString();
        checker.SetItem("rigging part", name);
        SheetResource part;
        part.file = checker.Text(entry, "file");
        if (resourceFiles.contains(part.file))
            checker.Fail("file", "two resources share the file name");
        resourceFiles.insert(part.file);
        checker.Text(entry, "name");
        checker.Choice(entry, "descriptor", RiggingKinds);
        const QString partNumber = entry.value("partNumber").toString();
        const QJsonObject box = checker.Object(entry, "cabinet");
        double width = 0.0, height = 0.0, depth = 0.0;
        {
            SheetFieldScope scope(checker, "cabinet");
            width = checker.Number(box, "width", 1.0, 10000.0);
            height = checker.Number(box, "height", 1.0, 10000.0);
            depth = checker.Number(box, "depth", 1.0, 10000.0);
            checker.Number(box, "weight", 0.01, 2000.0);
        }
        QJsonObject json = entry;
        if (entry.contains("stackedPoints"))
        {
            // A part that stands carries its weight within its height.
            const QJsonObject gravity = checker.Object(entry, "centerOfGravity", false).value("default").toObject();
            // The fallback lies outside the permitted range on purpose of the test that follows: a
            // missing z is refused, where a fallback of 0 would pass as a weight on the top face.
            const double z = gravity.value("z").toDouble(-height - 1.0);
            if (z < -height || z > 0.0)
                checker.Fail("centerOfGravity", "a part that stands needs its centre of gravity within its height");
            AddStackedPoints(checker, entry, height, /*rigging=*/true, json);
        }
        // These members are used up by this tool: the holes become "pickPoints", the two loads
        // become constants, and the part name goes into the part list.
        json.remove("file");
        json.remove("holes");
        json.remove("breakingLoad");
        json.remove("workingLoadLimit");
        json.remove("partName");
        // A block is drawn only for a part that has no views and whose shape is "Arbitrary" or not
        // stated. Any other shape, and views given in the sheet, stay as they are.
        if (!box.contains("views") && box.value("cabinetShape").toString("Arbitrary") == "Arbitrary")
        {
            QJsonObject cabinet = box;
            cabinet["cabinetShape"] = "Arbitrary";
            cabinet["views"] = BoxViews(width, height, depth);
            json["cabinet"] = cabinet;
        }
        if (entry.contains("holes"))
        {
            // A row of pick-point holes along the depth, numbered from 1.
            const QJsonObject holes = checker.Object(entry, "holes");
            // Declared outside the scope because the load-beam rows and "pickpointDistance" use
            // the same count and pitch.
            int count = 0;
            double pitch = 0.0;
            QJsonArray row;
            {
                SheetFieldScope scope(checker, "holes");
                count = checker.Integer(holes, "count", 1, 100);
                pitch = checker.Number(holes, "pitch", 1.0, 1000.0);
                const double firstX = checker.Number(holes, "firstX", -10000.0, 10000.0);
                const double z = checker.Number(holes, "z", -10000.0, 10000.0, 0.0);
                // On a frame with load beams the holes lie on the beam, whose
                // rows are checked against the beam below.
                const bool onLoadBeam = entry.contains("loadBeamHoles");
                // For a depth of 1000, firstX = -50 and a pitch of 100, ten holes end at -950 and
                // fit, while an eleventh at -1050 does not. The 1e-9 admits holes exactly on the
                // front or rear edge.
                if (!onLoadBeam && (firstX - (count - 1) * pitch < -depth - 1e-9 || firstX > 1e-9))
                    checker.Fail("count", "the holes do not fit into the part's depth");
                for (int i = 0; i < count; ++i)
                {
                    QJsonObject hole = PointJson(firstX - i * pitch, 0.0, z);
                    hole["description"] = i + 1;
                    row.append(hole);
                }
            }
            // A frame with load beams keeps its own row as "default", and the rows per beam
            // position are added next to it.
            QJsonObject pickPoints{{"default", row}};
            if (entry.contains("loadBeamHoles"))
                AddLoadBeamPickPoints(checker, entry, count, pitch, pickPoints);
            json["pickPoints"] = pickPoints;
            json["pickpointDistance"] = pitch;
        }
        else if (entry.contains("loadBeamHoles"))
            checker.Fail("loadBeamHoles", "a load beam's holes need the part's \"holes\" for their count and pitch");
        json.remove("loadBeamHoles");
        // The same check the descriptor makes when a plug-in loads the part.
        for (const QString& reason : RiggingJson::MissingRequiredMembers(json.toVariantMap()))
            checker.Fail("members", reason);
        // Read from the entry, since the output object has lost the member by now. The limit
        // becomes a constant under the part's name followed by ".breakingLoad", in the same table
        // as the sheet's own constants.
        if (entry.contains("breakingLoad"))
            sheet.constants.insert(name + ".breakingLoad", checker.Number(entry, "breakingLoad", 1.0, 1e7));
        if (entry.contains("workingLoadLimit"))
            sheet.constants.insert(name + ".workingLoadLimit", checker.Number(entry, "workingLoadLimit", 1.0, 1e5));
        const QJsonObject gravity = checker.Object(entry, "centerOfGravity");
        // Rigging parts may use either key, whereas cabinets must have "default".
        if (!gravity.contains("default") && !gravity.contains("standard"))
            checker.Fail("centerOfGravity", "needs a \"default\" or \"standard\" entry");
        part.json = json;
        sheet.rigging.append(part);
        // Only a part with a "partName" enters the part list, so a number without a name stays in
        // the descriptor alone. An earlier entry of the same name is replaced.
        if (entry.contains("partName"))
        {
            const QString partName = entry.value("partName").toString();
            if (partNumber.isEmpty())
                checker.Fail("partNumber", "a part with a part name needs a part number");
            sheet.parts.insert(partName, partNumber);
        }
    }
    return sheet;
}
