/*
 * Loads series sheets and checks both the errors reported for bad fields and the values that good
 * sheets yield. Most tests start from a small valid sheet built in memory, change one part of it,
 * write it to a temporary directory and load it through a checker that collects the messages.
 * Other tests load the shipped sheets and compare them with known numbers. The small sheet is
 * rebuilt on each call, so a change made for one test does not reach another. Its own test for
 * cleanness is what gives the rows with broken fields their meaning.
 */
#include "CrossSeriesCheck.h"
#include "SeriesSheet.h"
#include "SheetChecker.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace
{

// The directory comes from the environment, so the tests run from any working directory but need
// the variable set by whoever starts them.
QString SheetDir()
{
    return QString::fromLocal8Bit(qgetenv("TREVALO_SERIES_SHEET_DIR"));
}

// Coordinates are in millimetres. As the sheets here use them, z = 0 is the top face and values
// fall towards the bottom, while x falls from front to rear: the links sit at -20 in front and
// -200 behind.
QJsonObject Point(double x, double y, double z)
{
    return QJsonObject{{"x", x}, {"y", y}, {"z", z}};
}

// A small complete sheet of one cabinet; each test row breaks one field.
QJsonObject MiniSheet()
{
    // The parts of the sheet refer to each other by text. The model key "Mini-A" is named by the
    // setup and by the source point, and the setup's file "Mini-A_Co.json" is named by the
    // channel. Renaming one without the others makes the sheet fail its checks.
    const QJsonObject acoustics{{"enclosure", "closed"}, {"tuning", 80}, {"upperLimit", 16000}, {"crossover", 0},
        {"sensitivity", 95}, {"impedance", 8}, {"maxSpl", 120}, {"powerRating", 100},
        {"dispersion", QJsonObject{{"horizontal", 90}, {"vertical", 90}}},
        {"baffle", QJsonObject{{"width", 300}, {"depth", 250}}},
        {"radiators", QJsonArray{QJsonObject{{"kind", "piston"}, {"band", "full"}, {"diameter", 100}}}},
        {"balloon",
            QJsonObject{
                {"file", "Mini-A.dat"}, {"thetaStep", 5}, {"phiStep", 5}, {"frequencies", QJsonArray{-40, -30}}}}};
    const QJsonObject setup{{"file", "Mini-A_Co.json"}, {"acoustics", "Mini-A"}, {"setupName", "STD"},
        {"setupNameFull", "Mini-A STD"}, {"displayName", "STD"}, {"boxName", "Mini-A"}, {"speakerId", 9001},
        {"speakerType", 1}, {"speakerClass", 0}, {"dBGain", 30}};
    // The body is 400 mm high and hangs below its origin, so the centre of gravity at z = -200
    // lies at half height. The splay range 0 to 10 in steps of 5 stands for the list 0, 5, 10.
    const QJsonObject cabinet{{"file", "Mini-A.json"}, {"name", "Mini-A"}, {"partNumber", "99101"},
        {"type", "Point Source"},
        {"cabinet",
            QJsonObject{{"width", 300}, {"height", 400}, {"depth", 250}, {"weight", 9.5}, {"cabinetShape", "Cuboid"}}},
        {"centerOfGravity", QJsonObject{{"default", Point(-120, 0, -200)}}},
        {"splayAngles", QJsonObject{{"default", QJsonObject{{"from", 0}, {"to", 10}, {"step", 5}}}}},
        {"splayLinks", QJsonObject{{"frontX", -20}, {"rearX", -200}, {"rearInset", 10}, {"length", 40}}},
        {"sourcePoints",
            QJsonArray{QJsonObject{{"name", "Mini-A"}, {"acoustics", "Mini-A"}, {"amplifiers", QJsonArray{"Osprey"}},
                {"defaultDevice", "Osprey"},
                {"channel",
                    QJsonObject{
                        {"defaultControllerSetup", 0}, {"controllerSetups", QJsonObject{{"0", "Mini-A_Co.json"}}}}}}}}};
    // The anchors are pairs of index and level. They have to span 0 to 248, the 249 points of the
    // curve. Acoustic models are keyed by name, while setups, cabinets and rigging are lists,
    // which decides whether Edit can reach them.
    return QJsonObject{{"series", "Mini"}, {"seriesId", 99},
        {"spectralDesire",
            QJsonObject{
                {"file", "MiniSpectralDesire.dat"}, {"anchors", QJsonArray{QJsonArray{0, -20}, QJsonArray{248, -10}}}}},
        {"acoustics", QJsonObject{{"Mini-A", acoustics}}}, {"setups", QJsonArray{setup}},
        {"cabinets", QJsonArray{cabinet}}, {"rigging", QJsonArray{}}};
}

// Changes one entry of a list section and returns the new sheet. Qt's JSON getters return copies,
// so the edited entry has to be put back into the list and the list into the root, or the change
// would be lost. The index must name an existing entry, and the section must be an array:
// "acoustics" is an object and is edited by hand in the rows below.
QJsonObject Edit(QJsonObject root, const QString& section, int index, const std::function<void(QJsonObject&)>& edit)
{
    QJsonArray list = root.value(section).toArray();
    QJsonObject entry = list.at(index).toObject();
    edit(entry);
    list[index] = entry;
    root[section] = list;
    return root;
}

// The mini sheet whose cabinet (400 mm high) hangs by its top pin 10 mm
// above its top face and carries the next one at its bottom pin 5 mm above
// its bottom face, beside a 40 mm stacking plate; both list the stacked
// mountings of stackedPoints.
QJsonObject StandingSheet(const QJsonArray& cabinetWords, const QJsonArray& plateWords)
{
    // Capturing by reference is fine because Edit calls the function before it returns. The pins
    // lie 10 - (-395) = 405 mm apart in height, the distance that the expected stacked points are
    // built on.
    QJsonObject root = Edit(MiniSheet(), "cabinets", 0, [&cabinetWords](QJsonObject& c) {
        c["mountingPoint"] = QJsonObject{{"flown", Point(-20, 30, 10)}};
        c["connectionPoint"] = QJsonObject{{"flown", Point(-25, 30, -395)}};
        c["stackedPoints"] = cabinetWords;
    });
    const QJsonObject box{{"width", 500}, {"height", 40}, {"depth", 300}, {"weight", 12}};
    // Replaces the empty rigging list of the mini sheet. The plate's body runs from z = 0 down to
    // -40, so both its given points lie on its bottom face.
    root["rigging"] =
        QJsonArray{QJsonObject{{"file", "MiniPlate.json"}, {"name", "MiniPlate"}, {"descriptor", "RiggingAdapter"},
            {"cabinet", box}, {"mountingPoint", QJsonObject{{"default", Point(-20, 0, -40)}}},
            {"connectionPoint", QJsonObject{{"default", Point(-20, 0, -40)}}},
            {"centerOfGravity", QJsonObject{{"default", Point(-150, 0, -20)}}},
            {"mechanicalConnectionPoints",
                QJsonObject{{"front, bottom", Point(-20, 0, -40)}, {"rear, bottom", Point(-200, 0, -40)}}},
            {"stackedPoints", plateWords}}};
    return root;
}

// Writes the content under the given name, loads it and returns the messages. The name also goes
// to the checker, which is why the expected texts begin with "Mini.json:". A second call with the
// same name replaces the earlier file. If a target is passed, it receives the sheet even when
// there are errors.
QStringList Load(const QTemporaryDir& dir, const QString& name, const QByteArray& content, SeriesSheet* out = nullptr)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    // The file is closed before loading so that the buffered bytes are on disk.
    file.close();
    SheetChecker checker(name);
    SeriesSheet sheet = SeriesSheet::Load(path, checker);
    if (out)
        *out = sheet;
    return checker.GetErrors();
}

} // namespace

// A name of its own lets the function type be used as a test data column. The metatype declaration
// specialises a Qt template and therefore has to stand outside any namespace, the unnamed one
// above included.
typedef std::function<QJsonObject()> SheetMaker;
Q_DECLARE_METATYPE(SheetMaker)

class TestSeriesSheet : public QObject
{
    Q_OBJECT

private slots:
    void badFieldsAreNamed_data();
    void badFieldsAreNamed();
    void notJsonIsReported();
    void miniSheetIsClean();
    void shippedSheetsAreClean();
    void sheetsCarryTheValuesThePartsGive();
    void pointSourceSheetCarriesTheValuesThePartGives();
    void lineArraySheetsCarryTheValuesThePartsGive_data();
    void lineArraySheetsCarryTheValuesThePartsGive();
    void spectralDesireOfTheLineArraySheets_data();
    void spectralDesireOfTheLineArraySheets();
    void namesAndPartNumbersAgreeAcrossSeries();
    void mirroredFrameNeedsItsFlag();
    void stackedPointsFollowTheGeometry_data();
    void stackedPointsFollowTheGeometry();
    void channelMembersPerAmplifier();
    void nullNominalDispersionIsLeftOut();
    void variantsShareChannelsAndPartNumbers();
    void variantUnderAnotherNumberIsNamed_data();
    void variantUnderAnotherNumberIsNamed();
};

// Each row holds a function that builds a sheet with one defect and the beginning of the message
// it must cause. The functions are only stored here; each sheet is built when its row runs. A
// message names the file, the kind and name of the entry, and the path of the field.
void TestSeriesSheet::badFieldsAreNamed_data()
{
    QTest::addColumn<SheetMaker>("make");
    QTest::addColumn<QString>("message");
    // The weight sits one level down, so the inner object is copied out, changed and stored again.
    // The same pattern returns wherever a nested member is altered.
    QTest::newRow("missing weight") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
            QJsonObject box = c["cabinet"].toObject();
            box.remove("weight");
            c["cabinet"] = box;
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'cabinet.weight': missing";
    // The allowed texts are matched with regard to case. The expected message stops before the
    // list of allowed values, so adding a type does not break this row.
    QTest::newRow("type text in the wrong case") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) { c["type"] = "point source"; });
    }) << "Mini.json: cabinet 'Mini-A': field 'type': \"point source\" is not one of";
    // With a height of 400 mm the range is -400 to 0, and -450 lies 50 mm below the bottom face.
    QTest::newRow("centre of gravity below the cabinet") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
            c["centerOfGravity"] = QJsonObject{{"default", Point(-120, 0, -450)}};
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'centerOfGravity.default.z': -450 lies outside -400 to 0";
    // The whole channel is replaced, so the only setup left is the unknown one. The reported path
    // carries both the index of the source point and the key of the setup.
    QTest::newRow("setup that the sheet lacks")
        << SheetMaker([] {
               return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
                   QJsonArray points = c["sourcePoints"].toArray();
                   QJsonObject point = points[0].toObject();
                   point["channel"] = QJsonObject{{"controllerSetups", QJsonObject{{"0", "Other_Co.json"}}}};
                   points[0] = point;
                   c["sourcePoints"] = points;
               });
           })
        << "Mini.json: cabinet 'Mini-A': field 'sourcePoints[0].channel.controllerSetups.0': names no setup of this "
           "sheet";
    // A valid model stands beside the unknown one, so the message has to pick out the offending
    // name and not reject the list as a whole.
    QTest::newRow("unknown amplifier") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
            QJsonArray points = c["sourcePoints"].toArray();
            QJsonObject point = points[0].toObject();
            point["amplifiers"] = QJsonArray{"Osprey", "Eagle"};
            points[0] = point;
            c["sourcePoints"] = points;
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'sourcePoints[0].amplifiers': \"Eagle\" is not an amplifier model";
    // Only the length changes, from 40 to 5; the splay angles up to 10 degrees remain and the link
    // has to serve them.
    QTest::newRow("rear link too short for the splay") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
            c["splayLinks"] = QJsonObject{{"frontX", -20}, {"rearX", -200}, {"rearInset", 10}, {"length", 5}};
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'splayLinks.length': the rear link";
    // The copy keeps speaker id 9001 but belongs to another box. Several setups of the same box
    // may share an id, as the Beryl-N setups do, so the check depends on boxName and reports the
    // later setup.
    QTest::newRow("setups of two boxes with one speaker id") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        QJsonArray setups = root["setups"].toArray();
        QJsonObject copy = setups[0].toObject();
        copy["file"] = "Mini-A_B_Co.json";
        copy["boxName"] = "Mini-B";
        setups.append(copy);
        root["setups"] = setups;
        return root;
    }) << "Mini.json: setup 'Mini-A_B_Co.json': field 'speakerId': 9001 is already used by a setup of another box";
    // The mini sheet has a crossover of 0, which suits its one full-range radiator. Once a
    // radiator covers only the low band, a real crossover is required.
    QTest::newRow("low band without a crossover") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        QJsonObject acoustics = root["acoustics"].toObject();
        QJsonObject model = acoustics["Mini-A"].toObject();
        model["radiators"] = QJsonArray{QJsonObject{{"kind", "piston"}, {"band", "low"}, {"diameter", 100}}};
        acoustics["Mini-A"] = model;
        root["acoustics"] = acoustics;
        return root;
    }) << "Mini.json: acoustic model 'Mini-A': field 'crossover': radiators of band";
    // The path counts the section within its filter list, so the first one is reported as
    // System_EQ[0].
    QTest::newRow("filter section without a corner") << SheetMaker([] {
        return Edit(MiniSheet(), "setups", 0, [](QJsonObject& s) {
            s["filters"] = QJsonObject{{"System_EQ", QJsonArray{QJsonObject{{"type", 4}, {"Q", 0.7}}}}};
        });
    }) << "Mini.json: setup 'Mini-A_Co.json': field 'filters.System_EQ[0].fp': missing";
    // An entry with "from" takes its part from another series. It has no name here, so the message
    // identifies it by its file.
    QTest::newRow("part of a series without sheet") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        root["rigging"] = QJsonArray{QJsonObject{{"from", "Nowhere"}, {"file", "NowhereFrame.json"}}};
        return root;
    }) << "Mini.json: rigging part 'NowhereFrame.json': field 'from': the sheet of \"Nowhere\" has no rigging part";
    // A cabinet below is held by a front and a rear link. This frame gives the front point only,
    // so the joint cannot be formed.
    QTest::newRow("frame without the link points of the joint below") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        const QJsonObject box{{"width", 500}, {"height", 40}, {"depth", 300}, {"weight", 12}};
        root["rigging"] =
            QJsonArray{QJsonObject{{"file", "MiniFrame.json"}, {"name", "MiniFrame"}, {"descriptor", "FlyingFrame"},
                {"cabinet", box}, {"centerOfGravity", QJsonObject{{"default", QJsonObject{{"x", -150}}}}},
                {"mechanicalConnectionPoints", QJsonObject{{"front, bottom", QJsonObject{{"x", -20}}}}}}};
        return root;
    }) << "Mini.json: rigging part 'MiniFrame': field 'members': no \"mechanicalConnectionPoints\" \"rear, bottom\"";
    // A frame whose pick points lie on a 600 mm load beam; "front" moves the
    // beam 200 mm forwards.
    const auto beamFrame = [](const QJsonObject& rows) {
        // In the standard position the beam covers x = 0 to -600, and in the front position +200
        // to -400. Eleven holes at a pitch of 50 span 500 mm backwards from firstX, so a row fits
        // only if both firstX and firstX - 500 lie within the beam.
        QJsonObject root = MiniSheet();
        const QJsonObject box{{"width", 500}, {"height", 40}, {"depth", 300}, {"weight", 12}};
        const QJsonObject positions{
            {"standard", QJsonObject{{"mechanicalConnectionPoints", QJsonObject{{"front", Point(0, 0, -50)}}}}},
            {"front", QJsonObject{{"mechanicalConnectionPoints", QJsonObject{{"front", Point(-200, 0, -50)}}}}}};
        root["rigging"] = QJsonArray{QJsonObject{{"file", "MiniFrame.json"}, {"name", "MiniFrame"},
            {"descriptor", "FlyingFrame"}, {"cabinet", box},
            {"centerOfGravity", QJsonObject{{"default", QJsonObject{{"x", -150}}}}},
            {"mechanicalConnectionPoints",
                QJsonObject{{"front, top", Point(0, 0, -50)}, {"front, bottom", Point(-20, 0, -90)},
                    {"rear, bottom", Point(-200, 0, -90)}}},
            {"holes", QJsonObject{{"count", 11}, {"pitch", 50}, {"firstX", -25}}},
            {"loadBeamTypes", QJsonObject{{"long", QJsonObject{{"length", 600}, {"loadBeamPositions", positions}}}}},
            {"loadBeamHoles", rows}}};
        return root;
    };
    // Moved forwards, the beam begins at x = 200, so a first hole at 225 is 25 mm ahead of it.
    QTest::newRow("load-beam holes ahead of the beam")
        << SheetMaker([beamFrame] {
               return beamFrame(QJsonObject{{"long_front", QJsonObject{{"firstX", 225}}}});
           })
        << "Mini.json: rigging part 'MiniFrame': field 'loadBeamHoles.long_front.firstX': the holes do not lie on the "
           "load beam";
    // The last hole would be at -125 - 500 = -625, which is 25 mm beyond the beam's end at -600.
    QTest::newRow("load-beam holes past the beam's end")
        << SheetMaker([beamFrame] {
               return beamFrame(QJsonObject{{"long_standard", QJsonObject{{"firstX", -125}}}});
           })
        << "Mini.json: rigging part 'MiniFrame': field 'loadBeamHoles.long_standard.firstX': the holes do not lie on "
           "the load beam";
    // The key joins beam type and position with an underscore. A first hole at -25 would fit the
    // standard position, so here it is the name "rear" that is refused.
    QTest::newRow("load-beam holes of a position the beam lacks") << SheetMaker([beamFrame] {
        return beamFrame(QJsonObject{{"long_rear", QJsonObject{{"firstX", -25}}}});
    }) << "Mini.json: rigging part 'MiniFrame': field 'loadBeamHoles.long_rear': names no load-beam type and position";
    // Only stacked mountings can be derived from the geometry; the flown points are the input to
    // that calculation.
    QTest::newRow("stacked points of a flown mounting")
        << SheetMaker([] { return StandingSheet({"flown"}, {"stacked"}); })
        << "Mini.json: cabinet 'Mini-A': field 'stackedPoints': \"flown\" is not a stacked mounting";
    // The stated point equals the one that would be derived, and it is still refused: a mounting
    // is either listed for derivation or given outright, not both.
    QTest::newRow("stacked points stated as well") << SheetMaker([] {
        return Edit(StandingSheet({"stacked"}, {"stacked"}), "cabinets", 0, [](QJsonObject& c) {
            QJsonObject points = c["mountingPoint"].toObject();
            points["stacked"] = Point(-25, 30, -400);
            c["mountingPoint"] = points;
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'stackedPoints': the sheet states the \"stacked\" points as well";
    // The connection point is moved to z = 20, above the mounting point at 10. The pin distance
    // would be -10 mm, and a column cannot be built upwards from that.
    QTest::newRow("stacked cabinet hung upside down") << SheetMaker([] {
        return Edit(StandingSheet({"stacked"}, {"stacked"}), "cabinets", 0, [](QJsonObject& c) {
            c["connectionPoint"] = QJsonObject{{"flown", Point(-25, 30, 20)}};
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'stackedPoints': the flown connection point does not lie below";
    // The plate occupies z = -40 to 0, so a centre of gravity at 20 lies above its top face.
    QTest::newRow("standing part with its weight above it")
        << SheetMaker([] {
               return Edit(StandingSheet({"stacked"}, {"stacked"}), "rigging", 0, [](QJsonObject& p) {
                   p["centerOfGravity"] = QJsonObject{{"default", Point(-150, 0, 20)}};
               });
           })
        << "Mini.json: rigging part 'MiniPlate': field 'centerOfGravity': a part that stands needs its centre of "
           "gravity within its height";
    // Index 200 leaves the last 48 of the 249 points without a closing anchor.
    QTest::newRow("spectral desire not ending at the last index") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        root["spectralDesire"] =
            QJsonObject{{"file", "X.dat"}, {"anchors", QJsonArray{QJsonArray{0, -20}, QJsonArray{200, -1}}}};
        return root;
    }) << "Mini.json: field 'spectralDesire.anchors': must begin at index 0 and end at index 248";
    // "Normal" refers to an existing model and "HCD" does not, so the message must carry the key
    // of the failing set.
    QTest::newRow("keyed directivity set of no model") << SheetMaker([] {
        return Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
            QJsonArray points = c["sourcePoints"].toArray();
            QJsonObject point = points[0].toObject();
            point["balloons"] = QJsonObject{{"Normal", "Mini-A"}, {"HCD", "Mini-A_HCD"}};
            points[0] = point;
            c["sourcePoints"] = points;
        });
    }) << "Mini.json: cabinet 'Mini-A': field 'sourcePoints[0].balloons.HCD': names no acoustic model of this sheet";
    QTest::newRow("cardioid delay beyond the acoustic delay") << SheetMaker([] {
        QJsonObject root = MiniSheet();
        QJsonObject acoustics = root["acoustics"].toObject();
        QJsonObject model = acoustics["Mini-A"].toObject();
        model["cardioid"] = QJsonObject{{"spacing", 200}, {"rearGain", 0.9}, {"delayRatio", 1.5}};
        acoustics["Mini-A"] = model;
        root["acoustics"] = acoustics;
        return root;
    }) << "Mini.json: acoustic model 'Mini-A': field 'cardioid.delayRatio': 1.5 lies outside";
}

// The message may be any of those reported, because one defect can lead to further ones. Comparing
// only the beginning leaves the tail of the wording free, and on failure the whole list is
// printed.
void TestSeriesSheet::badFieldsAreNamed()
{
    QFETCH(SheetMaker, make);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(make()).toJson());
    QVERIFY2(!errors.isEmpty(), "the bad sheet was accepted");
    bool found = false;
    for (const QString& error : errors)
        found = found || error.startsWith(message);
    QVERIFY2(found, qPrintable(errors.join("\n")));
}

// The text breaks off after the first key. Exactly one error is expected: once parsing fails, no
// complaints about absent fields may follow.
void TestSeriesSheet::notJsonIsReported()
{
    QTemporaryDir dir;
    const QStringList errors = Load(dir, "Mini.json", "{ \"series\": ");
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith("Mini.json: is not a JSON object"));
}

// Baseline for the broken rows: if this sheet had errors of its own, a message there could not be
// traced to the changed field.
void TestSeriesSheet::miniSheetIsClean()
{
    QTemporaryDir dir;
    SeriesSheet sheet;
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(MiniSheet()).toJson(), &sheet);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    QCOMPARE(sheet.spectralDesire.size(), 249);
    QCOMPARE(sheet.spectralDesire.first(), -20.0);
    QCOMPARE(sheet.spectralDesire.last(), -10.0);
    // The splay list is spelled out and every angle has its rear link hole.
    const QJsonObject cabinet = sheet.cabinets.first().json;
    QCOMPARE(cabinet["splayAngles"].toObject()["default"].toArray(), (QJsonArray{0, 5, 10}));
    // Link holes are keyed by the splay angle to the previous cabinet, "prev_" followed by the
    // angle, so each of the three angles needs its own entry.
    const QJsonObject rearTop = cabinet["mechanicalConnectionPoints"].toObject()["rear, top"].toObject();
    QVERIFY(rearTop.contains("prev_0") && rearTop.contains("prev_5") && rearTop.contains("prev_10"));
    // The amplifiers are stated at the cabinet's source point, yet they appear on the speaker that
    // comes from the setup; loading joins the two.
    QCOMPARE(sheet.speakers.first().amplifiers, QStringList{"Osprey"});
}

// Takes in every sheet found in the directory, so a new series is covered without a change here.
// The check for two known names keeps an empty or wrong directory from passing with no sheet
// examined.
void TestSeriesSheet::shippedSheetsAreClean()
{
    const QStringList sheets = QDir(SheetDir()).entryList({"*.json"});
    QVERIFY(sheets.contains("Garnet.json") && sheets.contains("Jasper.json"));
    for (const QString& name : sheets)
    {
        // A new checker per sheet puts the right file name in the messages and keeps errors from
        // carrying over.
        SheetChecker checker(name);
        SeriesSheet::Load(QDir(SheetDir()).filePath(name), checker);
        QVERIFY2(!checker.HasErrors(), qPrintable(checker.GetErrors().join("\n")));
    }
}

void TestSeriesSheet::sheetsCarryTheValuesThePartsGive()
{
    SheetChecker checker("sheets");
    const SeriesSheet garnet = SeriesSheet::Load(QDir(SheetDir()).filePath("Garnet.json"), checker);
    const SeriesSheet jasper = SeriesSheet::Load(QDir(SheetDir()).filePath("Jasper.json"), checker);
    QVERIFY(!checker.HasErrors());
    // Joins name and file into one text, so a single comparison fixes the pairing, the number and
    // the order of the entries. The lookups by position further down rely on that order.
    auto names = [](const QList<SheetResource>& resources) {
        QStringList list;
        for (const SheetResource& resource : resources)
            list.append(resource.json.value("name").toString() + "=" + resource.file);
        return list;
    };
    QCOMPARE(names(garnet.cabinets),
        (QStringList{"Garnet-B=Garnet-B.json", "Garnet-B hor=Garnet-B_hor.json", "Garnet-B PS=Garnet-B-PS.json",
            "Garnet-C=Garnet-C.json", "Garnet-C hor=Garnet-C_hor.json", "Garnet-C PS=Garnet-C-PS.json"}));
    QCOMPARE(names(garnet.rigging),
        (QStringList{"GarnetFlyingFrame=GarnetFlyingFrame.json", "GarnetFlyingFrame hor=GarnetFlyingFrame_hor.json",
            "GarnetFlyingFrameInstall=GarnetFlyingFrame_install.json", "GarnetBasePlate=GarnetBasePlate.json",
            "GarnetSubTopAdapterFrame=GarnetSubTopAdapterFrame.json", "JasperFlyingFrame=JasperFlyingFrame.json"}));
    QCOMPARE(names(jasper.cabinets),
        (QStringList{"Jasper-SUB=Jasper-SUB.json", "Jasper-B=Jasper-B.json", "Jasper-D=Jasper-D.json",
            "Jasper-A-40x75=Jasper-A_40x75.json", "Jasper-A-75x40=Jasper-A_75x40.json",
            "Jasper-C-40x110=Jasper-C_40x110.json", "Jasper-C-110x40=Jasper-C_110x40.json"}));
    QCOMPARE(garnet.rigging.at(1).json["cabinet"].toObject()["weight"].toDouble(), 4.0);
    QCOMPARE(jasper.cabinets.at(1).json["cabinet"].toObject()["weight"].toDouble(), 33.853);
    // The Jasper flying frame that Garnet carries is Jasper's own file.
    QCOMPARE(garnet.rigging.last().json, jasper.rigging.first().json);
    // Five characters: part numbers are text, and this one, 06201, would lose its leading zero as
    // a number.
    QCOMPARE(garnet.parts.value("Jasper Flying frame").size(), 5);
    QVERIFY(!jasper.rigging.at(1).json.contains("partNumber"));

    // Spot checks along the curve: it starts at -35 and rises by 1 dB per index, so index 27 holds
    // -35 + 27 = -8. The peak of 0 follows at index 59, and the curve is lower again at the later
    // points.
    const QVector<double>& desire = garnet.spectralDesire;
    QCOMPARE(desire.size(), 249);
    QCOMPARE(desire[0], -35.0);
    QCOMPARE(desire[1], -34.0);
    QCOMPARE(desire[27], -8.0);
    QCOMPARE(desire[59], 0.0);
    QCOMPARE(desire[140], -7.19);
    QCOMPARE(desire[180], -8.5);
    QCOMPARE(desire[248], -14.5);
    // Exactly one value is 0, so the peak is a single point and not a plateau.
    QCOMPARE(std::count(desire.begin(), desire.end(), 0.0), 1);
}

void TestSeriesSheet::pointSourceSheetCarriesTheValuesThePartGives()
{
    SheetChecker checker("sheets");
    const SeriesSheet beryl = SeriesSheet::Load(QDir(SheetDir()).filePath("Beryl.json"), checker);
    QVERIFY2(!checker.HasErrors(), qPrintable(checker.GetErrors().join("\n")));
    QCOMPARE(beryl.cabinets.size(), 24);
    // Sixteen setups lead to fourteen speakers: the three setups of Beryl-N share one id, which
    // takes away two.
    QCOMPARE(beryl.setups.size(), 16);
    // The free-standing, flush and cluster setups of Beryl-N are one
    // loudspeaker in the amplifier: its id is listed once.
    QCOMPARE(beryl.speakers.size(), 14);
    int berylN = 0;
    for (const SheetSpeaker& speaker : beryl.speakers)
        berylN += speaker.speakerId == 134 ? 1 : 0;
    QCOMPARE(berylN, 1);
    // No main arrays, so no spectral desire.
    QVERIFY(beryl.spectralDesireFile.isEmpty());
    QVERIFY(beryl.acoustics.value("Beryl-F-SUB").balloon.empty);

    for (const SheetResource& cabinet : beryl.cabinets)
    {
        const QJsonObject point = cabinet.json["sourcePoints"].toArray().first().toObject();
        const bool flush = cabinet.json["name"].toString().startsWith("Beryl-N-Flush");
        // Compared for every cabinet, so the flag must be set on the flush-mounted ones and clear
        // on all others.
        QCOMPARE(point["flushMountAttenuation"].toBool(), flush);
        if (flush)
            QCOMPARE(cabinet.json["splayAngles"].toObject()["default"].toArray(),
                (QJsonArray{-20, -15, -10, -5, 0, 5, 10, 15, 20}));
    }
    for (const SheetSetup& setup : beryl.setups)
    {
        if (setup.file == "Beryl-B_Co.json")
            QCOMPARE(setup.json["switches"].toObject()["3"].toObject()["presetText"].toString(), QString("Coupl, 550"));
    }
}

// The second column selects the list to search: false for cabinets, true for rigging parts. The
// fields are read from the "cabinet" object in both cases, since rigging parts keep their size and
// weight there as well.
void TestSeriesSheet::lineArraySheetsCarryTheValuesThePartsGive_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("rigging");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    QTest::newRow("Basalt-A weight") << "Basalt" << false << "Basalt-A"
                                     << "weight" << 79.9375;
    QTest::newRow("Basalt-B width") << "Basalt" << false << "Basalt-B"
                                    << "width" << 1300.0;
    QTest::newRow("Basalt-B height") << "Basalt" << false << "Basalt-B"
                                     << "height" << 394.16;
    QTest::newRow("Basalt-A depth") << "Basalt" << false << "Basalt-A"
                                    << "depth" << 601.75;
    QTest::newRow("Basalt-A trap angle") << "Basalt" << false << "Basalt-A"
                                         << "trapAngle" << 7.5;
    QTest::newRow("Basalt flying frame weight") << "Basalt" << true << "BasaltFlyingFrame"
                                                << "weight" << 72.0;
    QTest::newRow("Basalt compression frame weight") << "Basalt" << true << "BasaltCompressionFrame"
                                                     << "weight" << 14.4;
    QTest::newRow("Basalt cart weight") << "Basalt" << true << "Basalt Cart"
                                        << "weight" << 58.0;
    QTest::newRow("Basalt cart width") << "Basalt" << true << "Basalt Cart"
                                       << "width" << 1400.0;
}

void TestSeriesSheet::lineArraySheetsCarryTheValuesThePartsGive()
{
    QFETCH(QString, sheet);
    QFETCH(bool, rigging);
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(double, expected);
    SheetChecker checker("sheets");
    const SeriesSheet loaded = SeriesSheet::Load(QDir(SheetDir()).filePath(sheet + ".json"), checker);
    QVERIFY2(!checker.HasErrors(), qPrintable(checker.GetErrors().join("\n")));
    // Without this flag a name that matches no entry would skip every comparison and the row would
    // pass.
    bool found = false;
    for (const SheetResource& resource : rigging ? loaded.rigging : loaded.cabinets)
    {
        if (resource.json.value("name").toString() != name)
            continue;
        found = true;
        QCOMPARE(resource.json["cabinet"].toObject()[field].toDouble(), expected);
    }
    QVERIFY2(found, qPrintable(name));
}

void TestSeriesSheet::spectralDesireOfTheLineArraySheets_data()
{
    QTest::addColumn<QString>("sheet");
    // The curve has 24 points per octave with 1 kHz at index 140. Index 248 is 108 steps or 4.5
    // octaves higher, and 1000 * 2^4.5 gives 22627 Hz. The peak is given as an index: 62 is about
    // 105 Hz and 61 about 102 Hz.
    QTest::addColumn<double>("at1000Hz");
    QTest::addColumn<double>("at22627Hz");
    QTest::addColumn<int>("peak");
    QTest::newRow("Opal") << "Opal" << -8.13 << -17.38 << 62;
    QTest::newRow("Cobalt") << "Cobalt" << -8.99 << -18.0 << 61;
    QTest::newRow("Cobaltine") << "Cobaltine" << -8.99 << -18.0 << 61;
    QTest::newRow("Basalt") << "Basalt" << -8.99 << -18.0 << 61;
}

void TestSeriesSheet::spectralDesireOfTheLineArraySheets()
{
    QFETCH(QString, sheet);
    QFETCH(double, at1000Hz);
    QFETCH(double, at22627Hz);
    QFETCH(int, peak);
    SheetChecker checker("sheets");
    const QVector<double> desire =
        SeriesSheet::Load(QDir(SheetDir()).filePath(sheet + ".json"), checker).spectralDesire;
    QCOMPARE(desire.size(), 249);
    // From -35 dB in steps of 1 dB over the first 28 values, one peak at 0.
    for (int i = 0; i <= 27; ++i)
        QCOMPARE(desire[i], -35.0 + i);
    QCOMPARE(desire[peak], 0.0);
    // std::count compares exactly, so the peak has to be stored as a true 0 and may occur once
    // only.
    QCOMPARE(std::count(desire.begin(), desire.end(), 0.0), 1);
    QCOMPARE(desire[140], at1000Hz);
    QCOMPARE(desire[248], at22627Hz);
}

void TestSeriesSheet::namesAndPartNumbersAgreeAcrossSeries()
{
    SheetChecker checker("sheets");
    const SeriesSheet garnet = SeriesSheet::Load(QDir(SheetDir()).filePath("Garnet.json"), checker);
    const SeriesSheet jasper = SeriesSheet::Load(QDir(SheetDir()).filePath("Jasper.json"), checker);
    // Garnet carries the Jasper flying frame too. The same part under the same number in two
    // series is no conflict.
    QVERIFY(CrossSeriesCheck::Check({garnet, jasper}).isEmpty());

    // A copy of Jasper under another series name repeats every cabinet name, which must give one
    // error per cabinet. The speakers are cleared so that repeated ids play no part, and the one
    // part left has a different number.
    SeriesSheet clash = jasper;
    clash.series = "Clash";
    clash.speakers.clear();
    clash.parts = {{"Jasper Flying frame", "99999"}};
    // The order matters: the series listed first counts as the owner, so the messages speak of
    // names already used by Jasper.
    const QStringList errors = CrossSeriesCheck::Check({jasper, clash});
    QVERIFY(errors.filter("field 'name': already used by the series Jasper").size() == jasper.cabinets.size());
    QVERIFY(!errors.filter("part 'Jasper Flying frame': field 'partNumber': 99999 differs from 06201").isEmpty());
}

void TestSeriesSheet::mirroredFrameNeedsItsFlag()
{
    // The body above z = 0: the centre of gravity at half height, positive.
    auto mirrored = [](bool flagged) {
        // Half of the 400 mm height gives z = 200 when the body stands above its origin. Without
        // the flag the permitted range is -400 to 0 and the value is refused.
        return Edit(MiniSheet(), "cabinets", 0, [flagged](QJsonObject& c) {
            c["centerOfGravity"] = QJsonObject{{"default", Point(-120, 0, 200)}};
            if (flagged)
                c["bodyAboveOrigin"] = true;
        });
    };
    QTemporaryDir dir;
    const QStringList refused = Load(dir, "Mini.json", QJsonDocument(mirrored(false)).toJson());
    QVERIFY(!refused.isEmpty());
    QVERIFY2(refused.first().contains("centerOfGravity.default.z"), qPrintable(refused.join("\n")));

    SeriesSheet sheet;
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(mirrored(true)).toJson(), &sheet);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    // The flag only steers the check and must not reach the descriptor.
    QVERIFY(!sheet.cabinets.first().json.contains("bodyAboveOrigin"));

    // The reverse case: the flag is set while the centre of gravity stays at -200, which no longer
    // lies within a body above z = 0. The flag therefore moves the range and does not widen it.
    const QJsonObject below = Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) { c["bodyAboveOrigin"] = true; });
    QVERIFY(!Load(dir, "Mini.json", QJsonDocument(below).toJson()).isEmpty());
}

// Each row gives one stacked mounting and the four points it must produce from the flown ones,
// which are (-20, 30, 10) for mounting and (-25, 30, -395) for connection.
void TestSeriesSheet::stackedPointsFollowTheGeometry_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QJsonObject>("cabinetMounting");
    QTest::addColumn<QJsonObject>("cabinetConnection");
    QTest::addColumn<QJsonObject>("plateMounting");
    QTest::addColumn<QJsonObject>("plateConnection");
    // Standing on its bottom face at the x of its lower pin, the cabinet
    // carries the next one at its upper pin, 405 mm higher as when flown:
    // 5 mm above its top face. The plate carries it on its top face.
    QTest::newRow("a column stands on its bottom faces")
        << "stacked" << Point(-25, 30, -400) << Point(-20, 30, 5) << Point(-20, 0, -40) << Point(-20, 0, 0);
    QTest::newRow("a column on a cart as well")
        << "stacked_cart" << Point(-25, 30, -400) << Point(-20, 30, 5) << Point(-20, 0, -40) << Point(-20, 0, 0);
    // Side by side the pins keep their places on the cabinet, lowered with
    // it onto its bottom face.
    QTest::newRow("side by side the points move down with the cabinet")
        << "stacked_horizontal" << Point(-20, 30, -400) << Point(-25, 30, -805) << Point(-20, 0, -40)
        << Point(-20, 0, 0);
}

void TestSeriesSheet::stackedPointsFollowTheGeometry()
{
    QFETCH(QString, word);
    QFETCH(QJsonObject, cabinetMounting);
    QFETCH(QJsonObject, cabinetConnection);
    QFETCH(QJsonObject, plateMounting);
    QFETCH(QJsonObject, plateConnection);
    QTemporaryDir dir;
    SeriesSheet sheet;
    // Cabinet and plate list the same mounting, so one load checks the derivation for both kinds
    // of part.
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(StandingSheet({word}, {word})).toJson(), &sheet);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    const QJsonObject cabinet = sheet.cabinets.first().json;
    const QJsonObject plate = sheet.rigging.first().json;
    QCOMPARE(cabinet["mountingPoint"].toObject()[word].toObject(), cabinetMounting);
    QCOMPARE(cabinet["connectionPoint"].toObject()[word].toObject(), cabinetConnection);
    QCOMPARE(plate["mountingPoint"].toObject()[word].toObject(), plateMounting);
    QCOMPARE(plate["connectionPoint"].toObject()[word].toObject(), plateConnection);
    // The flown points stay as the sheet gives them, and only the listed
    // mounting gains points.
    QCOMPARE(cabinet["mountingPoint"].toObject()["flown"].toObject(), Point(-20, 30, 10));
    // Two entries, "flown" and the listed word: the other stacked mountings must not appear
    // unasked.
    QCOMPARE(cabinet["mountingPoint"].toObject().size(), 2);
    QVERIFY(!cabinet.contains("stackedPoints") && !plate.contains("stackedPoints"));
}

void TestSeriesSheet::channelMembersPerAmplifier()
{
    // Gives the point two amplifiers, a common output mode of 8 in the shared channel, and the
    // overrides to be tested. Members absent from an override have to come from the shared
    // channel.
    auto withOverrides = [](const QJsonObject& overrides) {
        return Edit(MiniSheet(), "cabinets", 0, [overrides](QJsonObject& c) {
            QJsonArray points = c["sourcePoints"].toArray();
            QJsonObject point = points[0].toObject();
            point["amplifiers"] = QJsonArray{"Linnet", "Osprey"};
            QJsonObject channel = point["channel"].toObject();
            channel["defaultOutputMode"] = 8;
            point["channel"] = channel;
            point["amplifierChannels"] = overrides;
            points[0] = point;
            c["sourcePoints"] = points;
        });
    };
    QTemporaryDir dir;
    SeriesSheet sheet;
    // Linnet replaces name and output mode but not the setups, so the result must mix its own
    // values with the shared "Mini-A_Co.json". Osprey has no override and keeps mode 8.
    const QJsonObject linnet{{"Linnet", QJsonObject{{"name", "Linnet_Mini-A"}, {"defaultOutputMode", 2}}}};
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(withOverrides(linnet)).toJson(), &sheet);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    const QJsonObject point = sheet.cabinets.first().json["sourcePoints"].toArray().first().toObject();
    QVERIFY(!point.contains("amplifierChannels"));
    const QJsonObject devices = point["devices"].toObject();
    QCOMPARE(devices["Linnet"].toObject()["name"].toString(), QStringLiteral("Linnet_Mini-A"));
    QCOMPARE(devices["Linnet"].toObject()["defaultOutputMode"].toInt(), 2);
    QCOMPARE(
        devices["Linnet"].toObject()["controllerSetups"].toObject()["0"].toString(), QStringLiteral("Mini-A_Co.json"));
    // Without an override or a stem, the channel name is the amplifier and the point's name with a
    // space between them.
    QCOMPARE(devices["Osprey"].toObject()["name"].toString(), QStringLiteral("Osprey Mini-A"));
    QCOMPARE(devices["Osprey"].toObject()["defaultOutputMode"].toInt(), 8);

    // Heron is not among the amplifiers of this point, so its override would apply to nothing and
    // is refused under its full path.
    const QJsonObject stranger{{"Heron", QJsonObject{{"name", "Heron_Mini-A"}}}};
    const QStringList unknown = Load(dir, "Mini.json", QJsonDocument(withOverrides(stranger)).toJson());
    QVERIFY(!unknown.isEmpty());
    QVERIFY2(unknown.first().contains("amplifierChannels.Heron"), qPrintable(unknown.join("\n")));

    // Setups belong to the shared channel alone: overriding them for one amplifier is refused even
    // though the value is identical to the shared one.
    const QJsonObject setups{{"Linnet", QJsonObject{{"controllerSetups", QJsonObject{{"0", "Mini-A_Co.json"}}}}}};
    QVERIFY(!Load(dir, "Mini.json", QJsonDocument(withOverrides(setups)).toJson()).isEmpty());
}

// An absent member and a null one differ. The mini cabinet does not state the nominal dispersion,
// yet loading supplies it; an explicit null switches that off and the member is dropped.
void TestSeriesSheet::nullNominalDispersionIsLeftOut()
{
    QTemporaryDir dir;
    SeriesSheet sheet;
    QVERIFY(Load(dir, "Mini.json", QJsonDocument(MiniSheet()).toJson(), &sheet).isEmpty());
    QVERIFY(sheet.cabinets.first().json.contains("nominalDispersion"));

    // A default QJsonValue is null and is stored as such. An undefined value would remove the key
    // and so repeat the first case.
    const QJsonObject without =
        Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) { c["nominalDispersion"] = QJsonValue(); });
    QVERIFY(Load(dir, "Mini.json", QJsonDocument(without).toJson(), &sheet).isEmpty());
    QVERIFY(!sheet.cabinets.first().json.contains("nominalDispersion"));
}

namespace
{

// Mini-A, and Mini-B sold under its number with a part name of its own.
QJsonObject MiniSheetWithVariant(const QString& soldAs, const QString& number)
{
    // The channel members are set on Mini-A before the variant is appended. The stem "Mini-A"
    // gives the channels a common name part, and the Linnet override changes the output mode only.
    QJsonObject root = Edit(MiniSheet(), "cabinets", 0, [](QJsonObject& c) {
        QJsonArray points = c["sourcePoints"].toArray();
        QJsonObject point = points.at(0).toObject();
        point["amplifiers"] = QJsonArray{"Osprey", "Linnet"};
        point["channelStem"] = "Mini-A";
        point["amplifierChannels"] = QJsonObject{{"Linnet", QJsonObject{{"defaultOutputMode", 2}}}};
        QJsonObject channel = point["channel"].toObject();
        channel["defaultOutputMode"] = 8;
        point["channel"] = channel;
        points[0] = point;
        c["sourcePoints"] = points;
    });
    QJsonArray cabinets = root["cabinets"].toArray();
    // The variant states just what sets it apart from Mini-A. Number and seller reference are
    // parameters, so the same builder serves both the accepted pair and the refused ones.
    cabinets.append(QJsonObject{{"variantOf", "Mini-A"}, {"file", "Mini-B.json"}, {"name", "Mini-B"},
        {"partName", "Mini-B kit"}, {"partNumber", number}, {"sharesPartNumberWith", soldAs}});
    root["cabinets"] = cabinets;
    QJsonArray setups = root["setups"].toArray();
    QJsonObject setup = setups.at(0).toObject();
    // The version is text; as a number, 4.00 would lose its zeros.
    setup["version"] = "4.00";
    setups[0] = setup;
    root["setups"] = setups;
    return root;
}

} // namespace

void TestSeriesSheet::variantsShareChannelsAndPartNumbers()
{
    QTemporaryDir dir;
    SeriesSheet sheet;
    const QStringList errors =
        Load(dir, "Mini.json", QJsonDocument(MiniSheetWithVariant("Mini-A", "99101")).toJson(), &sheet);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    QCOMPARE(sheet.cabinets.size(), 2);
    const QJsonObject devices =
        sheet.cabinets.first().json["sourcePoints"].toArray().at(0).toObject()["devices"].toObject();
    // With a stem given, amplifier and stem are joined by an underscore, "Osprey_Mini-A", and not
    // by a space as for a channel without one.
    QCOMPARE(devices["Osprey"].toObject()["name"].toString(), QString("Osprey_Mini-A"));
    QCOMPARE(devices["Linnet"].toObject()["name"].toString(), QString("Linnet_Mini-A"));
    QCOMPARE(devices["Osprey"].toObject()["defaultOutputMode"].toInt(), 8);
    QCOMPARE(devices["Linnet"].toObject()["defaultOutputMode"].toInt(), 2);
    // The sheet's own members stay out of the descriptor files.
    const QJsonObject point = sheet.cabinets.first().json["sourcePoints"].toArray().at(0).toObject();
    QVERIFY(!point.contains("channelStem") && !point.contains("amplifierChannels"));
    QVERIFY(!sheet.cabinets.last().json.contains("sharesPartNumberWith"));
    QCOMPARE(sheet.cabinets.last().json["partNumber"].toString(), QString("99101"));
    // One article number, one part: the variant's own part name is not a
    // part of the series.
    QCOMPARE(sheet.parts.value("Mini-A"), QString("99101"));
    QVERIFY(!sheet.parts.contains("Mini-B kit"));
    QCOMPARE(sheet.setups.first().json["version"].toString(), QString("4.00"));
    // Even a single sheet goes through the cross-series check, which must accept two cabinets
    // under one number when the sharing is declared.
    QVERIFY(CrossSeriesCheck::Check({sheet}).isEmpty());
}

void TestSeriesSheet::variantUnderAnotherNumberIsNamed_data()
{
    QTest::addColumn<QString>("soldAs");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    // Mini-A is sold as 99101, so the declared sharing contradicts the number 99102 given here. In
    // the other two rows the number is right and the reference is what fails.
    QTest::newRow("another number") << "Mini-A"
                                    << "99102"
                                    << "Mini.json: cabinet 'Mini-B': field 'partNumber': differs from the number of";
    QTest::newRow("no such cabinet") << "Mini-Z"
                                     << "99101"
                                     << "Mini.json: cabinet 'Mini-B': field 'sharesPartNumberWith': names no cabinet";
    // A cabinet cannot refer to itself for its number, although its name does exist in the sheet;
    // the message is the same as for an unknown cabinet.
    QTest::newRow("itself") << "Mini-B"
                            << "99101"
                            << "Mini.json: cabinet 'Mini-B': field 'sharesPartNumberWith': names no cabinet";
}

void TestSeriesSheet::variantUnderAnotherNumberIsNamed()
{
    QFETCH(QString, soldAs);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QStringList errors = Load(dir, "Mini.json", QJsonDocument(MiniSheetWithVariant(soldAs, number)).toJson());
    // Any of the errors may contain the text, at any position, so further messages about the same
    // sheet do not disturb the test.
    QVERIFY2(!errors.filter(message).isEmpty(), qPrintable(errors.join("\n")));
}

// No application object is created. Reading files and parsing JSON needs none, but a test added
// here that uses an event loop or SQL drivers would.
QTEST_APPLESS_MAIN(TestSeriesSheet)
#include "tst_seriessheet.moc"
