/*
 * Checks how RiggingHardwareDescriptor turns a JSON part file into values: defaults, unit
 * conversion, look-up order and the result of the read. Most tests are pairs in which a _data slot
 * fills a table and its partner runs once for each row, building a descriptor either from text
 * through Fixture or from a file under DataPath. Field and CompareField give reading and
 * fixtureFiles one way to ask for a value by name. Two units run through the tables: typed getters
 * give lengths in metres, while the raw maps keep the millimetres of the JSON.
 */
#include "../descriptor/DescriptorTestSupport.h"

#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using DescriptorTestSupport::DataPath;

namespace
{

// One named answer of a descriptor, so that the reading can be checked as a
// table. Lengths in metres, as the interface gives them.
QVariant Field(const RiggingHardwareDescriptor_Interface& d, const QString& field)
{
    if (field == "name")
        return d.GetName();
    if (field == "partNumber")
        return d.GetPartNumber();
    if (field == "shackleHeight")
        return d.GetShackleHeight();
    if (field == "pickpointDistance")
        return d.GetPickpointDistance();
    if (field == "loadAdapterXPinholes")
        return d.GetLoadAdapterXPinholes();
    if (field == "loadAdapterResolution")
        return d.GetLoadAdapterResolution();
    if (field == "shackleHoleOffset.x")
        return d.GetShackleHoleOffset().x();
    if (field == "tiltmark")
        return d.CanUseTiltmark();
    if (field == "automaticDirection")
        return d.GetAutomaticMountingDirectionCalculation();
    if (field == "weight")
        return d.GetWeight();
    // arg() writes numbers in its short default format, so 700 mm shows as 0.7 and sizes can be
    // compared as text without a tolerance. The order is width, height, depth.
    if (field == "size")
        return QStringLiteral("%1 %2 %3").arg(d.GetSize().width()).arg(d.GetSize().height()).arg(d.GetSize().depth());
    if (field == "outriggers")
    {
        const Size s = d.GetOutriggersBoundaryMaxSize();
        return QStringLiteral("%1 %2 %3").arg(s.width()).arg(s.height()).arg(s.depth());
    }
    if (field == "tilt")
        return QStringLiteral("%1 %2 %3")
            .arg(d.GetMinimumTiltAngle())
            .arg(d.GetMaximumTiltAngle())
            .arg(d.GetTiltAngleStepWidth());
    if (field == "triangulated")
        return d.HasTriangulated3dView();
    // value() gives an empty map when the stored type can't be converted, so this type must match
    // the one GetViews puts in. QMap sorts its keys, which fixes the order of the names in the
    // expected text.
    if (field == "views")
        return QStringList(d.GetViews().value<QMap<QString, QList<Point>>>().keys()).join(',');
    if (field == "mountingPoint.z")
        return d.GetMountingPoint(Trevalo::MountingFlown, QString()).z();
    if (field == "frontLink.distancePin2")
        return d.GetFrontLinkDescriptor().toMap().value("distancePin2");
    if (field == "frontLink.valid")
        return d.GetFrontLinkDescriptor().isValid();
    if (field == "compressionSet")
    {
        // An invalid variant and an empty map would both give an empty key list, so the invalid
        // one gets a word of its own.
        const QVariant set = d.GetCompressionSetMap();
        if (!set.isValid())
            return QStringLiteral("invalid");
        return QStringList(set.toMap().keys()).join(',');
    }
    if (field == "compressionSet.minLength")
        return d.GetCompressionSetMap().toMap().value("minLength");
    if (field == "pickPoints")
        return QStringList(d.GetPickPointsMap().toMap().keys()).join(',');
    if (field == "loadBeamTypes")
        return QStringList(d.GetLoadBeamTypesMap().toMap().keys()).join(',');
    // Ends the test program, so a misspelled field name in a row can't be mistaken for an answer.
    // The return below it is never reached.
    qFatal("unknown field %s", qPrintable(field));
    return {};
}

// Numbers within 1e-12, anything else exactly.
void CompareField(const RiggingHardwareDescriptor_Interface& descriptor, const QString& field, const QVariant& expected)
{
    // The type of the expected value picks the comparison, so a row that needs the tolerance must
    // hold a double, as in QVariant(1.0). A failed check returns from this function only, so the
    // call has to stay the last step of its callers.
    const QVariant actual = Field(descriptor, field);
    if (expected.userType() == QMetaType::Double)
        QVERIFY2(qAbs(actual.toDouble() - expected.toDouble()) < 1e-12,
            qPrintable(QStringLiteral("%1 instead of %2").arg(actual.toDouble()).arg(expected.toDouble())));
    else
        QCOMPARE(actual, expected);
}

// Owns the directory in which the JSON texts are written. The files go away with it, so the tests
// create the fixture before the descriptor and the descriptor is destroyed first.
class Fixture
{
public:
    // A descriptor of a file with the given text.
    std::unique_ptr<RiggingHardwareDescriptor> FromText(const QByteArray& text)
    {
        const QString path = DescriptorTestSupport::WriteFile(
            QDir(m_directory.path()), QStringLiteral("part%1.json").arg(m_count++), text);
        return std::make_unique<RiggingHardwareDescriptor>(path);
    }

private:
    QTemporaryDir m_directory;
    int m_count = 0;
};

} // namespace

class TestRiggingDescriptor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first table is filled, so the registration is done before
    // Point is used in table columns and variants.
    void initTestCase() { Point::RegisterMetaTypes(); }

    void reading_data();
    void reading();
    void fixtureFiles_data();
    void fixtureFiles();
    void unreadableFiles();
    void emptyPath();
    void readResult_data();
    void readResult();
    void castByInterfaceId();
    void mountingAndConnectionPoints_data();
    void mountingAndConnectionPoints();
    void splaylinks_data();
    void splaylinks();
    void connectionPointOffset_data();
    void connectionPointOffset();
    void mountingDirection_data();
    void mountingDirection();
    void centerOfGravity_data();
    void centerOfGravity();
    void pointMaps();
};

// Each row holds the whole JSON text, the name of a field known to Field, and the expected value.
// The rows cover only which value comes out of odd content; whether such content is also reported
// is tested by readResult.
void TestRiggingDescriptor::reading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Only a missing member gets the default of 1 m. A stored 0 is kept, as two rows further down,
    // so the reader has to tell the two apart instead of treating 0 as unset.
    QTest::newRow("resolution without the member is 1 m")
        << QByteArray("{}") << "loadAdapterResolution" << QVariant(1.0);
    QTest::newRow("resolution in millimetres")
        << QByteArray(R"({"loadAdapterResolution": 250})") << "loadAdapterResolution" << QVariant(0.25);
    QTest::newRow("a resolution of 0 stays 0")
        << QByteArray(R"({"loadAdapterResolution": 0})") << "loadAdapterResolution" << QVariant(0.0);
    QTest::newRow("shackle-hole offset -4.5 mm")
        << QByteArray(R"({"shackleHoleOffset": -4.5})") << "shackleHoleOffset.x" << QVariant(-0.0045);
    QTest::newRow("a number in a string converts")
        << QByteArray(R"({"shackleHeight": "60"})") << "shackleHeight" << QVariant(0.06);
    QTest::newRow("a number that is an object is 0")
        << QByteArray(R"({"shackleHeight": {"x": 1}})") << "shackleHeight" << QVariant(0.0);
    QTest::newRow("a string that is no number is 0")
        << QByteArray(R"({"pickpointDistance": "wide"})") << "pickpointDistance" << QVariant(0.0);
    QTest::newRow("a string \"nan\" is 0, not NaN")
        << QByteArray(R"({"pickpointDistance": "nan"})") << "pickpointDistance" << QVariant(0.0);
    // These four text rows match QVariant::toBool: false in capitals or not, 0 and the empty text
    // are false, and other text is true.
    QTest::newRow("automatic direction \"true\" as text")
        << QByteArray(R"({"automaticMountingDirectionCalculation": "true"})") << "automaticDirection" << QVariant(true);
    QTest::newRow("automatic direction \"false\" as text")
        << QByteArray(R"({"automaticMountingDirectionCalculation": "FALSE"})") << "automaticDirection"
        << QVariant(false);
    QTest::newRow("automatic direction \"0\" as text")
        << QByteArray(R"({"automaticMountingDirectionCalculation": "0"})") << "automaticDirection" << QVariant(false);
    QTest::newRow("automatic direction empty text")
        << QByteArray(R"({"automaticMountingDirectionCalculation": ""})") << "automaticDirection" << QVariant(false);
    QTest::newRow("automatic direction missing") << QByteArray("{}") << "automaticDirection" << QVariant(false);
    QTest::newRow("tiltmark boolean") << QByteArray(R"({"canUseTiltmark": true})") << "tiltmark" << QVariant(true);
    QTest::newRow("outrigger boundary defaults to the size")
        << QByteArray(R"({"cabinet": {"width": 700, "height": 150, "depth": 900}})") << "outriggers"
        << QVariant("0.7 0.15 0.9");
    QTest::newRow("a point without z has z 0")
        << QByteArray(R"({"mountingPoint": {"default": {"x": -20, "y": 5}}})") << "mountingPoint.z" << QVariant(0.0);
    // The front link is handed on as a raw map, so 31.0 stays in millimetres; whoever mixes it
    // with the typed getters has to divide by 1000.
    QTest::newRow("front link keeps millimetres")
        << QByteArray(R"({"frontLink": {"distancePin2": 31.0}})") << "frontLink.distancePin2" << QVariant(31.0);
    QTest::newRow("no front link is invalid") << QByteArray("{}") << "frontLink.valid" << QVariant(false);
    QTest::newRow("no compression set is an empty map") << QByteArray("{}") << "compressionSet" << QVariant("");
    QTest::newRow("a compression set that is no object is an empty map")
        << QByteArray(R"({"compressionSet": [1, 2]})") << "compressionSet" << QVariant("");
    // Broken JSON is treated like an empty object, so the 1 m default applies. A file that can't
    // be found gives 0.0 instead, see unreadableFiles.
    QTest::newRow("not valid JSON: resolution 1 m")
        << QByteArray("{\"name\": ") << "loadAdapterResolution" << QVariant(1.0);
    QTest::newRow("not valid JSON: no views") << QByteArray("not json") << "views" << QVariant("");
    QTest::newRow("a top-level array reads as an empty object")
        << QByteArray(R"([{"name": "X"}])") << "loadAdapterResolution" << QVariant(1.0);
    // An empty point list still counts as a view, so side is expected; the keys come sorted, not
    // in file order.
    QTest::newRow("no \"cabinetShape\" means listed views")
        << QByteArray(R"({"cabinet": {"views": {"top": [{"x": 1}], "side": []}}})") << "views" << QVariant("side,top");
    QTest::newRow("listed views without \"views\" give none")
        << QByteArray(R"({"cabinet": {"cabinetShape": "Arbitrary"}})") << "views" << QVariant("");
    QTest::newRow("another shape gives no views")
        << QByteArray(R"({"cabinet": {"cabinetShape": "Round", "views": {"top": [{"x": 1}]}}})") << "views"
        << QVariant("");
    // Lower-case triangle falls under the unknown shapes, so its width of 1000 isn't used to build
    // views.
    QTest::newRow("the shape word is case-sensitive")
        << QByteArray(R"({"cabinet": {"cabinetShape": "triangle", "width": 1000}})") << "views" << QVariant("");
}

void TestRiggingDescriptor::reading()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    Fixture fixture;
    const auto descriptor = fixture.FromText(json);
    CompareField(*descriptor, field, expected);
}

void TestRiggingDescriptor::fixtureFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("byte-order mark: name") << "byte_order_mark.json"
                                           << "name" << QVariant("WithByteOrderMark");
    QTest::newRow("byte-order mark: shackle height") << "byte_order_mark.json"
                                                     << "shackleHeight" << QVariant(0.06);
    QTest::newRow("compression frame: part number") << "compression_frame.json"
                                                    << "partNumber" << QVariant("C-7");
    QTest::newRow("compression frame: shackle height") << "compression_frame.json"
                                                       << "shackleHeight" << QVariant(0.09);
    QTest::newRow("compression frame: pin holes from text") << "compression_frame.json"
                                                            << "loadAdapterXPinholes" << QVariant(0.12);
    QTest::newRow("compression frame: weight in kilograms") << "compression_frame.json"
                                                            << "weight" << QVariant(30.0);
    QTest::newRow("compression frame: size in metres") << "compression_frame.json"
                                                       << "size" << QVariant("0.8 0.1 0.6");
    // The keys come in QMap order, where minGrab sorts before minLength; their order in the file
    // has no effect.
    QTest::newRow("compression frame: compression set keys")
        << "compression_frame.json"
        << "compressionSet" << QVariant("maxChainLength,minGrabDistanceToBeam,minLength,weight");
    // Raw like the front link: 500.0 here is 500 mm, where a typed getter would give 0.5.
    QTest::newRow("compression frame: compression set in millimetres") << "compression_frame.json"
                                                                       << "compressionSet.minLength" << QVariant(500.0);
    // The fallback works per dimension: the boundary in the file gives 1.5 and 1.8, and the height
    // is taken from the size, 0.15.
    QTest::newRow("cart: outrigger boundary, height from the size") << "cart.json"
                                                                    << "outriggers" << QVariant("1.5 0.15 1.8");
    QTest::newRow("cart: tilt range and step") << "cart.json"
                                               << "tilt" << QVariant("-5 5 0.5");
    QTest::newRow("cart: triangulated 3D view") << "cart.json"
                                                << "triangulated" << QVariant(true);
    QTest::newRow("cart: tiltmark") << "cart.json"
                                    << "tiltmark" << QVariant(true);
    QTest::newRow("cart: listed views") << "cart.json"
                                        << "views" << QVariant("3D,top");
    QTest::newRow("load-beam frame: raw types") << "triangle_loadbeam.json"
                                                << "loadBeamTypes" << QVariant("long");
    QTest::newRow("load-beam frame: raw pick points") << "triangle_loadbeam.json"
                                                      << "pickPoints" << QVariant("long_front,long_standard");
}

void TestRiggingDescriptor::fixtureFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const RiggingHardwareDescriptor descriptor(DataPath(file));
    QVERIFY2(descriptor.GetReadResult().IsSuccess(), qPrintable(descriptor.GetReadResult().message));
    CompareField(descriptor, field, expected);
}

// Separates two failures that leave different values behind. A file that was never read leaves the
// resolution at 0.0 and the compression set invalid. A file that was read but doesn't parse counts
// as an empty object, so its compression set is a valid, empty map.
void TestRiggingDescriptor::unreadableFiles()
{
    const QString missing = DataPath("no_such_part.json");
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Descriptor file not found: " + missing));
    const RiggingHardwareDescriptor descriptor(missing);
    QVERIFY(descriptor.GetReadResult().IsError());
    QVERIFY(descriptor.GetReadResult().message.contains(missing));
    QCOMPARE(descriptor.GetName(), QString());
    // The file was never read, so the file defaults do not apply either.
    QCOMPARE(descriptor.GetLoadAdapterResolution(), 0.0);
    QVERIFY(!descriptor.GetCompressionSetMap().isValid());
    // The eight links are there even without a file, so indexing them by position stays in range.
    QCOMPARE(descriptor.GetSplaylinks(QString()).size(), 8);

    Fixture fixture;
    const auto broken = fixture.FromText("{\"name\": \"Broken\", ");
    QVERIFY(broken->GetReadResult().IsError());
    // The name stands before the break in the text, yet it is not taken over: a file that doesn't
    // parse gives no partial value here.
    QCOMPARE(broken->GetName(), QString());
    QVERIFY(broken->GetCompressionSetMap().isValid());
    QVERIFY(broken->GetCompressionSetMap().toMap().isEmpty());
}

// A descriptor without a path counts as read with success, yet its values are those of a file
// never read. GetReadResult alone therefore doesn't tell whether a part was loaded.
void TestRiggingDescriptor::emptyPath()
{
    const RiggingHardwareDescriptor descriptor;
    QVERIFY(descriptor.GetReadResult().IsSuccess());
    QCOMPARE(descriptor.GetLoadAdapterResolution(), 0.0);
    QCOMPARE(descriptor.GetWeight(), 0.0);
    QVERIFY(!descriptor.GetCompressionSetMap().isValid());
    QVERIFY(!descriptor.GetFrontLinkDescriptor().isValid());
    QVERIFY(descriptor.GetPickPointsMap().toMap().isEmpty());
    using Views = QMap<QString, QList<Point>>;
    QVERIFY(descriptor.GetViews().value<Views>().isEmpty());
    QCOMPARE(descriptor.GetMountingDirection(0), QString());
    for (const Point& link : descriptor.GetSplaylinks(QStringLiteral("X")))
        QCOMPARE(link, Point());
}

// The message column holds a fragment, which the test looks for inside the full message.
// ReturnWarning marks content that was read but has a gap or contradiction in it, while
// ReturnInvalidContent is for a text that gives no JSON object at all.
void TestRiggingDescriptor::readResult_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The spacing is given, and the missing resolution takes its default of 1 m, so both numbers
    // that pick points need are positive.
    QTest::newRow("a complete pick-point row is clean")
        << QByteArray(R"({"pickpointDistance": 40, "pickPoints": {"default": [{"x": -30}, {"x": -70}]}})")
        << Trevalo::ReturnSuccess << QString();
    QTest::newRow("no pick points need no spacing")
        << QByteArray(R"({"loadAdapterResolution": 0})") << Trevalo::ReturnSuccess << QString();
    QTest::newRow("an empty pick-point list")
        << QByteArray(R"({"pickpointDistance": 40, "pickPoints": {"default": []}})") << Trevalo::ReturnWarning
        << "the pick-point list \"default\" is empty";
    QTest::newRow("a pick-point list that is no list")
        << QByteArray(R"({"pickpointDistance": 40, "pickPoints": {"front": {"x": 1}}})") << Trevalo::ReturnWarning
        << "the pick-point list \"front\" is empty";
    QTest::newRow("a pick point that is no point")
        << QByteArray(R"({"pickpointDistance": 40, "pickPoints": {"default": [{"x": -30}, 12]}})")
        << Trevalo::ReturnWarning << "holds an entry that is no point";
    QTest::newRow("pick points without a spacing")
        << QByteArray(R"({"pickPoints": {"default": [{"x": -30}, {"x": -70}]}})") << Trevalo::ReturnWarning
        << "pick points without a positive \"pickpointDistance\"";
    // The 0 has to be written out to get this warning, because a missing resolution would become 1
    // m.
    QTest::newRow("pick points with a zero resolution")
        << QByteArray(
               R"({"pickpointDistance": 40, "loadAdapterResolution": 0, "pickPoints": {"default": [{"x": -30}]}})")
        << Trevalo::ReturnWarning << "pick points without a positive \"loadAdapterResolution\"";
    QTest::newRow("a tilt range without a step")
        << QByteArray(R"({"cabinet": {"tilt, min": -5, "tilt, max": 5}})") << Trevalo::ReturnWarning
        << "a tilt range without a positive \"tilt, stepwidth\"";
    // A minimum of 0 by itself spans no range, so there is nothing to step through.
    QTest::newRow("no tilt range needs no step")
        << QByteArray(R"({"cabinet": {"tilt, min": 0}})") << Trevalo::ReturnSuccess << QString();
    // Four points make one quadrilateral. The side view has a single point and passes, since the
    // face rule applies to the 3D views.
    QTest::newRow("a 3D view of whole quadrilaterals")
        << QByteArray(R"({"cabinet": {"views": {"3D_flown": [{}, {}, {}, {}], "side": [{}]}}})")
        << Trevalo::ReturnSuccess << QString();
    QTest::newRow("a 3D view ending in a partial face")
        << QByteArray(R"({"cabinet": {"views": {"3D_flown": [{}, {}, {}, {}, {}]}}})") << Trevalo::ReturnWarning
        << "the view \"3D_flown\" is not made of whole faces of 4 points";
    // The 4 points that were whole as a quadrilateral are one triangle and one point left over, so
    // the flag changes the divisor from 4 to 3.
    QTest::newRow("a triangulated 3D view counts triangles")
        << QByteArray(R"({"cabinet": {"3D_triangulated": true, "views": {"3D": [{}, {}, {}, {}]}}})")
        << Trevalo::ReturnWarning << "is not made of whole faces of 3 points";
    QTest::newRow("a triangular frame without width")
        << QByteArray(R"({"cabinet": {"cabinetShape": "Triangle", "height": 100}})") << Trevalo::ReturnWarning
        << "a triangular frame without a positive width";
    QTest::newRow("not valid JSON is an error")
        << QByteArray("{") << Trevalo::ReturnInvalidContent << "is not valid JSON";
    QTest::newRow("a JSON array is an error")
        << QByteArray("[]") << Trevalo::ReturnInvalidContent << "does not hold a JSON object";
}

void TestRiggingDescriptor::readResult()
{
    QFETCH(QByteArray, json);
    QFETCH(int, code);
    QFETCH(QString, message);
    Fixture fixture;
    const auto descriptor = fixture.FromText(json);
    const Trevalo::ReturnData result = descriptor->GetReadResult();
    QCOMPARE(result.code, code);
    QVERIFY2(result.message.contains(message), qPrintable(result.message));
}

void TestRiggingDescriptor::castByInterfaceId()
{
    RiggingHardwareDescriptor descriptor(DataPath("cart.json"));
    // Starting from a QObject pointer makes the cast below find the interface at run time through
    // the meta-object, as a caller that doesn't know the class would.
    QObject* object = &descriptor;
    auto* byCast = qobject_cast<RiggingHardwareDescriptor_Interface*>(object);
    QVERIFY(byCast);
    // Both ways must give the same address. The pointers are compared as void* because the
    // interface may lie at another offset in the object than QObject. Changing the id string or
    // its version breaks callers that look the interface up by it.
    QCOMPARE(
        static_cast<void*>(byCast), object->qt_metacast("com.kelvon.Trevalo.RiggingHardwareDescriptor_Interface/1.0"));
    QCOMPARE(byCast->GetName(), QStringLiteral("Cart"));
}

// The mounting number picks a word: 0 flown, 1 stacked, 3 stacked_horizontal and 5 flown_install.
// A mounting point is looked up as word_name, then the bare name, then word_default, with default
// as a fallback. A connection point puts word_default ahead of the bare name, so the two expected
// columns differ where both entries exist.
void TestRiggingDescriptor::mountingAndConnectionPoints_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("mountingX");
    QTest::addColumn<double>("connectionX");

    // Each key's point has x = its number in millimetres.
    QTest::newRow("only default") << QByteArray(R"({"default": {"x": 1}})") << 0 << "X" << 0.001 << 0.001;
    QTest::newRow("the bare name wins over the mounting default; not for the connection")
        << QByteArray(R"({"X": {"x": 2}, "flown_default": {"x": 3}})") << 0 << "X" << 0.002 << 0.003;
    QTest::newRow("mounting and name first")
        << QByteArray(R"({"stacked_X": {"x": 4}, "X": {"x": 2}, "stacked_default": {"x": 3}, "default": {"x": 1}})")
        << 1 << "X" << 0.004 << 0.004;
    QTest::newRow("the mounting word alone before default")
        << QByteArray(R"({"flown_install": {"x": 5}, "default": {"x": 1}})") << 5 << "Y" << 0.005 << 0.005;
    QTest::newRow("horizontal mountings have their own words")
        << QByteArray(R"({"stacked_horizontal_default": {"x": 6}, "stacked_default": {"x": 3}})") << 3 << "Y" << 0.006
        << 0.006;
    // Mounting 4 is not the flown one, so neither flown_X nor flown is found, and without a
    // default the result is the origin.
    QTest::newRow("another mounting's entries do not apply")
        << QByteArray(R"({"flown_X": {"x": 7}, "flown": {"x": 8}})") << 4 << "X" << 0.0 << 0.0;
    // With no word, the first key is the underscore and the name, so _X wins over X: 9 mm gives
    // 0.009.
    QTest::newRow("a mounting out of range uses the empty word")
        << QByteArray(R"({"_X": {"x": 9}, "X": {"x": 2}})") << 17 << "X" << 0.009 << 0.009;
    QTest::newRow("a mounting out of range: the empty word's default")
        << QByteArray(R"({"X": {"x": 2}, "_default": {"x": 3}})") << 17 << "X" << 0.002 << 0.003;
    QTest::newRow("a mounting out of range tries the empty key")
        << QByteArray(R"({"": {"x": 10}, "default": {"x": 1}})") << -1 << "X" << 0.010 << 0.010;
    QTest::newRow("nothing found is the origin") << QByteArray("{}") << 0 << "X" << 0.0 << 0.0;
}

void TestRiggingDescriptor::mountingAndConnectionPoints()
{
    QFETCH(QByteArray, table);
    QFETCH(int, mounting);
    QFETCH(QString, name);
    QFETCH(double, mountingX);
    QFETCH(double, connectionX);
    Fixture fixture;
    // The same table goes under both members, so a difference between the two results can only
    // come from the look-up order.
    const auto descriptor = fixture.FromText("{\"mountingPoint\": " + table + ", \"connectionPoint\": " + table + "}");
    const auto asMounting = static_cast<Trevalo::Mounting>(mounting);
    // QCOMPARE allows doubles a small relative difference, so the conversion from millimetres
    // needs no tolerance of its own here.
    QCOMPARE(descriptor->GetMountingPoint(asMounting, name).x(), mountingX);
    QCOMPARE(descriptor->GetConnectionPoint(asMounting, name).x(), connectionX);
}

// Links 0 to 3 are the plain ones and 4 to 7 their counterparts under compression: link i + 4
// takes its own entry if the file has one and otherwise copies link i. An entry may be one point
// or a table by cabinet name, with an optional default.
void TestRiggingDescriptor::splaylinks_data()
{
    QTest::addColumn<QString>("cabinet");
    QTest::addColumn<int>("index");
    QTest::addColumn<Point>("expected");

    QTest::newRow("a plain point, y missing") << "Opal-Top" << 1 << Point(-0.5, 0.0, 0.0);
    QTest::newRow("per cabinet: the named cabinet") << "Opal-SUB" << 2 << Point(-0.51, 0.0, -0.1);
    QTest::newRow("per cabinet: another cabinet takes default") << "Opal-Top" << 2 << Point(-0.52, 0.0, -0.1);
    QTest::newRow("per cabinet without default: the origin") << "Opal-Top" << 3 << Point();
    QTest::newRow("compression copies the plain link: named cabinet") << "Opal-SUB" << 6 << Point(-0.51, 0.0, -0.1);
    QTest::newRow("compression copies the plain link: default") << "Opal-Top" << 6 << Point(-0.52, 0.0, -0.1);
    QTest::newRow("compression entry replaces the front top") << "Opal-SUB" << 4 << Point(-0.03, 0.0, 0.01);
    QTest::newRow("front top itself") << "Opal-SUB" << 0 << Point(-0.02, 0.0, 0.0);
    // Link 7 has an entry of its own, and a cabinet missing there is filled from that entry's
    // default, not from link 3.
    QTest::newRow("compression entry per cabinet falls back to default")
        << "Opal-SUB" << 7 << Point(-0.035, 0.0, -0.11);
}

void TestRiggingDescriptor::splaylinks()
{
    QFETCH(QString, cabinet);
    QFETCH(int, index);
    QFETCH(Point, expected);
    const RiggingHardwareDescriptor descriptor(DataPath("compression_frame.json"));
    const QList<Point> links = descriptor.GetSplaylinks(cabinet);
    QCOMPARE(links.size(), 8);
    const Point link = links.at(index);
    QVERIFY2(qAbs(link.x() - expected.x()) < 1e-12 && qAbs(link.y() - expected.y()) < 1e-12
            && qAbs(link.z() - expected.z()) < 1e-12,
        link.Str().c_str());
}

// The angle is written with one decimal and used as the key; no nearest entry is searched for. 30
// becomes 30.0, 22.46 becomes 22.5, and 27.5 finds nothing although 30.0 is close by.
void TestRiggingDescriptor::connectionPointOffset_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expectedX");

    const QByteArray shipped = R"({"20.0": {"x": 1}, "22.5": {"x": 2}, "30.0": {"x": 3}})";
    QTest::newRow("30 finds \"30.0\"") << shipped << 30.0 << 0.003;
    QTest::newRow("22.46 finds \"22.5\"") << shipped << 22.46 << 0.002;
    QTest::newRow("27.5 without an entry or default") << shipped << 27.5 << 0.0;
    QTest::newRow("default where the angle has none")
        << QByteArray(R"({"20.0": {"x": 1}, "default": {"x": 9}})") << 4.0 << 0.009;
    QTest::newRow("a negative angle") << QByteArray(R"({"-4.0": {"x": 4}})") << -4.0 << 0.004;
}

void TestRiggingDescriptor::connectionPointOffset()
{
    QFETCH(QByteArray, table);
    QFETCH(double, angle);
    QFETCH(double, expectedX);
    Fixture fixture;
    const auto descriptor = fixture.FromText("{\"connectionPointOffsets\": " + table + "}");
    QCOMPARE(descriptor->GetConnectionPointOffset(angle).x(), expectedX);
}

// Directions are visited in the order of their sorted keys, and the first that claims the hole
// wins. A direction without a singlePickPoint list claims any hole that reaches it, so the names
// of the directions can decide the result.
void TestRiggingDescriptor::mountingDirection_data()
{
    QTest::addColumn<QByteArray>("directions");
    QTest::addColumn<int>("hole");
    QTest::addColumn<QString>("expected");

    const QByteArray split =
        R"({"rear": {"singlePickPoint": [7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18]},
            "front": {"singlePickPoint": [0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0]}})";
    QTest::newRow("a front hole, stored as 3.0") << split << 3 << "front";
    QTest::newRow("a rear hole") << split << 10 << "rear";
    QTest::newRow("a hole of no direction") << split << 25 << "";
    QTest::newRow("a direction without holes takes the rest")
        << QByteArray(R"({"front": {"singlePickPoint": [0, 1]}, "rear": {}})") << 5 << "rear";
    QTest::newRow("...but not the holes claimed before it")
        << QByteArray(R"({"front": {"singlePickPoint": [0, 1]}, "rear": {}})") << 1 << "front";
    // aft sorts before front and has no list, so it takes hole 1 although front names it.
    QTest::newRow("a direction without holes sorted first takes all")
        << QByteArray(R"({"aft": {}, "front": {"singlePickPoint": [0, 1]}})") << 1 << "aft";
    QTest::newRow("no directions") << QByteArray("{}") << 0 << "";
}

void TestRiggingDescriptor::mountingDirection()
{
    QFETCH(QByteArray, directions);
    QFETCH(int, hole);
    QFETCH(QString, expected);
    Fixture fixture;
    const auto descriptor = fixture.FromText("{\"mountingDirection\": " + directions + "}");
    QCOMPARE(descriptor->GetMountingDirection(hole), expected);
}

void TestRiggingDescriptor::centerOfGravity_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Point>("expected");

    QTest::newRow("\"standard\" before \"default\"") << "compression_frame.json" << Point(-0.28, 0.0, -0.05);
    // The keys in this file are long_front and long_standard, as pointMaps shows; neither is
    // standard or default by itself, so no entry applies.
    QTest::newRow("only load-beam entries give the origin") << "triangle_loadbeam.json" << Point();
}

void TestRiggingDescriptor::centerOfGravity()
{
    QFETCH(QString, file);
    QFETCH(Point, expected);
    const RiggingHardwareDescriptor descriptor(DataPath(file));
    QCOMPARE(descriptor.GetCenterOfGravity(), expected);
}

void TestRiggingDescriptor::pointMaps()
{
    const RiggingHardwareDescriptor frame(DataPath("triangle_loadbeam.json"));
    const QVariant gravity = frame.GetCenterOfGravityMap();
    using PointTable = QMap<QString, Point>;
    // value() would give an empty map for a wrong type without a message, so the stored type is
    // checked first.
    QVERIFY(gravity.canConvert<PointTable>());
    const PointTable centres = gravity.value<PointTable>();
    QCOMPARE(centres.keys(), QStringList({"long_front", "long_standard"}));
    QCOMPARE(centres.value("long_standard").x(), -0.25);

    const RiggingHardwareDescriptor compression(DataPath("compression_frame.json"));
    const QMap<QString, Point> pull = compression.GetCompressionPullPointMap().value<QMap<QString, Point>>();
    QCOMPARE(pull.value("default"), Point(-0.3, 0.0, -0.05));

    // Raw pick points stay in millimetres, labels included.
    const QVariantList front = frame.GetPickPointsMap().toMap().value("long_front").toList();
    QCOMPARE(front.size(), 2);
    QCOMPARE(front.at(1).toMap().value("x").toDouble(), -50.0);
    QCOMPARE(front.at(0).toMap().value("description").toString(), QStringLiteral("A"));
    // Same file, other unit: the typed getter gives 0.04 m, while the raw points above are in
    // millimetres, so one has to be converted before they are combined.
    QCOMPARE(frame.GetPickpointDistance(), 0.04);

    // Results are copies: they outlive the descriptor.
    QVariant views;
    {
        // The inner block destroys the descriptor before its views are read.
        const RiggingHardwareDescriptor cart(DataPath("cart.json"));
        views = cart.GetViews();
    }
    const QList<Point> top = views.value<QMap<QString, QList<Point>>>().value("top");
    QCOMPARE(top.size(), 3);
    QCOMPARE(top.at(1), Point(-0.9, 0.35, 0.0));
}

QTEST_GUILESS_MAIN(TestRiggingDescriptor)
#include "tst_riggingdescriptor.moc"
