/*
 * Checks how LoudspeakerDescriptor turns a JSON file into names, sizes, type flags, splay angles
 * and source points, and what it holds when there is nothing to read. The constructor does the
 * reading, so a test builds a descriptor from a path and then queries it; there is no separate
 * load call. Most paths lead to fixtures in the data directory, while the type texts are written
 * to a temporary file. Expected warnings have to be announced before the descriptor is built,
 * because they come out during construction.
 */
#include "DescriptorTestSupport.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using DescriptorTestSupport::DataPath;

namespace
{

// Makes one text of a list of numbers so that a table row can hold it: 0, 1 and 2.5 become
// "0,1,2.5". An empty list gives an empty text.
QString Joined(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts.append(QString::number(value.toDouble()));
    return texts.join(QLatin1Char(','));
}

// One named property of a descriptor, so that the reading can be checked
// as a table.
QVariant Field(const LoudspeakerDescriptor& d, const QString& field)
{
    // The getters are called through the interface, as other code would see them. Only "valid" and
    // "readCode" ask the descriptor itself.
    const LoudspeakerDescriptor_Interface& i = d;
    if (field == "name")
        return i.GetName();
    if (field == "partNumber")
        return i.GetPartNumber();
    if (field == "partName")
        return i.GetPartName();
    // Turned into an int, so that the variant has the same type as the plain number in the table.
    if (field == "type")
        return int(i.GetType());
    if (field == "weight")
        return i.GetWeight();
    if (field == "width")
        return i.GetSize().width();
    if (field == "height")
        return i.GetSize().height();
    if (field == "depth")
        return i.GetSize().depth();
    if (field == "trapAngle")
        return i.GetTrapAngle();
    if (field == "triangulated")
        return i.HasTriangulated3dView();
    if (field == "cabinetShape")
        return i.GetCabinetShape();
    if (field == "dispersionHor")
        return i.GetNominalDispersionHor();
    if (field == "dispersionVer")
        return i.GetNominalDispersionVer();
    if (field == "frontEdgeOffset")
        return i.GetFrontEdgeOffset();
    if (field == "rearEdgeOffset")
        return i.GetRearEdgeOffset();
    if (field == "mainArrays")
        return i.CanBeUsedInMainArrays();
    if (field == "subArrays")
        return i.CanBeUsedInSubArrays();
    if (field == "showBeam")
        return i.GetShowBeam();
    if (field == "alternateDispersion")
        return i.HasAlternateDispersionMode();
    if (field == "fixedPerSubPosition")
        return i.HasFixedCabinetsPerSubArrayPosition();
    if (field == "perSubPosition")
        return i.GetDefaultCabinetsPerSubArrayPosition();
    if (field == "perMixedSubPosition")
        return i.GetDefaultCabinetsPerMixedSubArrayPosition();
    if (field == "mixedSubFilterMode")
        return i.GetMixedSubArrayFilterMode();
    // The separator is a bar because a key may itself hold a comma, as "Frame, mechanical" does.
    if (field == "splayAngleKeys")
        return i.GetSplayAngles().keys().join(QLatin1Char('|'));
    // A missing key "default" ends up as an empty text here, which differs from "0", the text for
    // a list with the single angle 0.
    if (field == "defaultSplayAngles")
        return Joined(i.GetSplayAngles().value("default").toList());
    // A missing pin distance would read as 0, so the 40 expected in the table can only come from
    // the file.
    if (field == "frontLinkPin3")
        return i.GetFrontLinkDescriptor().toMap().value("distancePin3").toDouble();
    if (field == "frontLinkIsNull")
        return i.GetFrontLinkDescriptor().isNull();
    if (field == "sourcePoints")
        return i.GetSourcePointDescriptors().size();
    if (field == "valid")
        return d.IsValid();
    if (field == "readCode")
        return d.GetReadResult().code;
    // A misspelt field name in a row ends the whole run, instead of being taken for a wrong value
    // of the descriptor. The return is not reached.
    qFatal("unknown field %s", qPrintable(field));
    return QVariant();
}

// A failing QCOMPARE returns from this function only, not from the test that called it. Call it as
// the last step of a test, or check QTest::currentTestFailed() before going on.
void CompareField(const LoudspeakerDescriptor& descriptor, const QString& field, const QVariant& expected)
{
    const QVariant actual = Field(descriptor, field);
    // The type of the expected value picks the comparison. Doubles are compared as numbers with a
    // small tolerance, since a length turned from mm into m, such as 0.35, need not be exact to
    // the last bit.
    if (expected.type() == QVariant::Double)
        QCOMPARE(actual.toDouble(), expected.toDouble());
    else
        QCOMPARE(actual, expected);
}

// Gives null for an index past the end as well as for an object without the interface, so the
// caller has to check the result. The object belongs to the descriptor and must not be used after
// it.
SourcePointDescriptor_Interface* SourcePoint(const LoudspeakerDescriptor& descriptor, int index)
{
    return qobject_cast<SourcePointDescriptor_Interface*>(descriptor.GetSourcePointDescriptors().value(index));
}

} // namespace

// The class has no fields and each test builds its own descriptor, so the tests can run alone or
// in any order.
class TestLoudspeakerDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void emptyPathKeepsInitialValues();
    void readsFields_data();
    void readsFields();
    void typeText_data();
    void typeText();
    void unreadableFileIsAFailure_data();
    void unreadableFileIsAFailure();
    void sourcePointCentres_data();
    void sourcePointCentres();
    void sourcePointQueries_data();
    void sourcePointQueries();
    void withoutSourcePoints();
    void castsByInterfaceId();
};

void TestLoudspeakerDescriptor::emptyPathKeepsInitialValues()
{
    // Declared before the descriptor, so it is destroyed after it and the pointer the descriptor
    // holds stays good.
    QObject series;
    const LoudspeakerDescriptor descriptor(QString(), &series);
    // An empty path means that there is nothing to read and leaves the descriptor valid, whereas
    // the path of a missing file makes it invalid.
    QVERIFY(descriptor.IsValid());
    QVERIFY(descriptor.GetName().isEmpty());
    QCOMPARE(int(descriptor.GetType()), 0);
    // "Unknown" is the value before a read. A file that was read without naming a shape gives
    // "Arbitrary" instead, so the two cases can be told apart.
    QCOMPARE(descriptor.GetCabinetShape(), QString("Unknown"));
    QVERIFY(descriptor.GetSplayAngles().isEmpty());
    QVERIFY(descriptor.GetSourcePointDescriptors().isEmpty());
    QCOMPARE(descriptor.GetMixedSubArrayFilterMode(), -1);
    QCOMPARE(descriptor.GetDefaultCabinetsPerSubArrayPosition(), 1);
    QCOMPARE(descriptor.GetDefaultCabinetsPerMixedSubArrayPosition(), 1);
    QCOMPARE(descriptor.GetLoudspeakerSeries(), &series);
}

void TestLoudspeakerDescriptor::readsFields_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    const QString full = "full.json";
    QTest::newRow("read without findings") << full << "readCode" << QVariant(0);
    QTest::newRow("name") << full << "name" << QVariant("Test Top");
    QTest::newRow("part number") << full << "partNumber" << QVariant("TT-100");
    QTest::newRow("part name defaults to the name") << full << "partName" << QVariant("Test Top");
    // The type is a set of bits: 0x1000 for a top and 0x10 for wide dispersion make 0x1010.
    QTest::newRow("line-array top, wide dispersion") << full << "type" << QVariant(0x1010);
    QTest::newRow("weight in kg, unconverted") << full << "weight" << QVariant(31.5);
    // Lengths are given in mm in the file and in m by the getters, so 700 becomes 0.7. Weight and
    // angles pass through unchanged.
    QTest::newRow("width mm to m") << full << "width" << QVariant(0.7);
    QTest::newRow("height mm to m") << full << "height" << QVariant(0.35);
    QTest::newRow("depth mm to m") << full << "depth" << QVariant(0.4);
    QTest::newRow("trap angle in degrees, unconverted") << full << "trapAngle" << QVariant(10.0);
    QTest::newRow("triangulated 3D flag") << full << "triangulated" << QVariant(true);
    QTest::newRow("shape defaults to Arbitrary") << full << "cabinetShape" << QVariant("Arbitrary");
    QTest::newRow("horizontal dispersion") << full << "dispersionHor" << QVariant(110.0);
    QTest::newRow("vertical dispersion") << full << "dispersionVer" << QVariant(10.0);
    QTest::newRow("front edge offset mm to m") << full << "frontEdgeOffset" << QVariant(0.012);
    QTest::newRow("rear edge offset mm to m") << full << "rearEdgeOffset" << QVariant(0.03);
    QTest::newRow("main arrays") << full << "mainArrays" << QVariant(true);
    QTest::newRow("sub arrays") << full << "subArrays" << QVariant(false);
    QTest::newRow("show beam") << full << "showBeam" << QVariant(true);
    QTest::newRow("alternate dispersion") << full << "alternateDispersion" << QVariant(true);
    QTest::newRow("fixed per SUB position") << full << "fixedPerSubPosition" << QVariant(true);
    QTest::newRow("cabinets per SUB position") << full << "perSubPosition" << QVariant(3);
    QTest::newRow("cabinets per mixed SUB position") << full << "perMixedSubPosition" << QVariant(2);
    QTest::newRow("mixed SUB filter mode") << full << "mixedSubFilterMode" << QVariant(1);
    // Angles given in the file stay as they are. Only an empty set gets the key "default" with the
    // single angle 0, as the rows for the minimal file show.
    QTest::newRow("given splay angles get no default added")
        << full << "splayAngleKeys" << QVariant("Frame, mechanical|default");
    QTest::newRow("splay angles as read") << full << "defaultSplayAngles" << QVariant("0,1,2.5");
    QTest::newRow("front link as read") << full << "frontLinkPin3" << QVariant(40.0);
    QTest::newRow("source points in file order") << full << "sourcePoints" << QVariant(2);

    // These rows fix the defaults that a successful read fills in for whatever the file leaves
    // out.
    const QString minimal = "minimal.json";
    QTest::newRow("minimal: part name is the name") << minimal << "partName" << QVariant("Bare Sub");
    QTest::newRow("minimal: Sub") << minimal << "type" << QVariant(0x100);
    QTest::newRow("minimal: empty splay angles get default") << minimal << "splayAngleKeys" << QVariant("default");
    QTest::newRow("minimal: default splay angle 0") << minimal << "defaultSplayAngles" << QVariant("0");
    QTest::newRow("minimal: shape Arbitrary") << minimal << "cabinetShape" << QVariant("Arbitrary");
    QTest::newRow("minimal: one cabinet per SUB position") << minimal << "perSubPosition" << QVariant(1);
    QTest::newRow("minimal: one per mixed SUB position") << minimal << "perMixedSubPosition" << QVariant(1);
    // -1 stands for no filter mode; 0 would not do, as it could be taken for a mode.
    QTest::newRow("minimal: no mixed SUB filter mode") << minimal << "mixedSubFilterMode" << QVariant(-1);
    QTest::newRow("minimal: no front link") << minimal << "frontLinkIsNull" << QVariant(true);
    QTest::newRow("minimal: no source points") << minimal << "sourcePoints" << QVariant(0);
    QTest::newRow("minimal: valid") << minimal << "valid" << QVariant(true);
}

void TestLoudspeakerDescriptor::readsFields()
{
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    const LoudspeakerDescriptor descriptor(DataPath(file));
    CompareField(descriptor, field, expected);
}

void TestLoudspeakerDescriptor::typeText_data()
{
    QTest::addColumn<QVariant>("typeText");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("known");

    // The single words give one bit each, and a longer text joins the bits of its parts: "Line
    // Array Top, narrow dispersion" gives 0x1000 and 0x1, together 0x1001.
    QTest::newRow("narrow dispersion") << QVariant("narrow dispersion") << 0x1 << true;
    QTest::newRow("wide dispersion") << QVariant("wide dispersion") << 0x10 << true;
    QTest::newRow("Sub") << QVariant("Sub") << 0x100 << true;
    QTest::newRow("Top") << QVariant("Top") << 0x1000 << true;
    QTest::newRow("Point Source") << QVariant("Point Source") << 0x4000 << true;
    QTest::newRow("line-array top, narrow") << QVariant("Line Array Top, narrow dispersion") << 0x1001 << true;
    QTest::newRow("line-array top, wide") << QVariant("Line Array Top, wide dispersion") << 0x1010 << true;
    // Texts have to match exactly: another case or a blank at the end makes the type unknown and
    // leaves no flag set.
    QTest::newRow("lower-case sub is unknown") << QVariant("sub") << 0 << false;
    QTest::newRow("trailing blank is unknown") << QVariant("Top ") << 0 << false;
    // The invalid variant stands for a file without the key "type", which is not the same as a key
    // with an empty text.
    QTest::newRow("absent type is unknown") << QVariant() << 0 << false;
}

void TestLoudspeakerDescriptor::typeText()
{
    QFETCH(QVariant, typeText);
    QFETCH(int, flags);
    QFETCH(bool, known);

    // The directory and the file in it are deleted when the test function ends, also after a
    // failed check.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QJsonObject json{{"name", "Typed"}};
    // Without this check the row for the absent type would write an empty text under "type" and
    // test another case.
    if (typeText.isValid())
        json.insert("type", typeText.toString());
    const QString path =
        DescriptorTestSupport::WriteFile(QDir(directory.path()), "typed.json", QJsonDocument(json).toJson());

    if (!known)
    {
        // Has to stand before the constructor, which gives out the warning. If the announced
        // message does not come, the test fails. For the absent type the pattern expects an empty
        // pair of quotation marks.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^Unknown loudspeaker type: \"%1\"$")
                                   .arg(QRegularExpression::escape(typeText.toString()))));
    }
    const LoudspeakerDescriptor descriptor(path);
    QCOMPARE(int(descriptor.GetType()), flags);
    // An unknown type is a finding, not a failure: the model still loads.
    QVERIFY(descriptor.IsValid());
    // The finding must show up in the read result too, not only in the log, and a known type must
    // not leave a warning there.
    QCOMPARE(descriptor.GetReadResult().IsWarning(), !known);
    QCOMPARE(descriptor.GetName(), QString("Typed"));
}

void TestLoudspeakerDescriptor::unreadableFileIsAFailure_data()
{
    QTest::addColumn<QString>("file");

    // The rows cover a file that cannot be opened, text that is not valid JSON, and valid JSON of
    // the wrong form: the last one holds an array where an object is needed.
    QTest::newRow("missing file") << "no_such_descriptor.json";
    QTest::newRow("truncated object") << "truncated.json";
    QTest::newRow("trailing comma") << "trailing_comma.json";
    QTest::newRow("empty file") << "empty.json";
    QTest::newRow("top level is an array") << "toplevel_array.json";
}

void TestLoudspeakerDescriptor::unreadableFileIsAFailure()
{
    QFETCH(QString, file);

    const QString path = DataPath(file);
    // The path is escaped because its dots and other signs would act as part of the pattern. The
    // pattern is not anchored, so the rest of the warning is left open.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path)));
    const LoudspeakerDescriptor descriptor(path);

    QVERIFY(!descriptor.IsValid());
    QVERIFY(descriptor.GetReadResult().IsError());
    // The message has to name the file, as the caller may have read many and needs to know which
    // one failed.
    QVERIFY2(descriptor.GetReadResult().message.contains(path), qPrintable(descriptor.GetReadResult().message));
    // Nothing of the file is taken, not even the defaults of a read.
    QVERIFY(descriptor.GetName().isEmpty());
    QCOMPARE(int(descriptor.GetType()), 0);
    // Still "Unknown" and not "Arbitrary": the defaults of a read are filled in only when the file
    // could be read.
    QCOMPARE(descriptor.GetCabinetShape(), QString("Unknown"));
    QVERIFY(descriptor.GetSplayAngles().isEmpty());
    QVERIFY(descriptor.GetSourcePointDescriptors().isEmpty());
}

void TestLoudspeakerDescriptor::sourcePointCentres_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<Point>("expected");

    // The fallback is worked out from the cabinet's size: full.json gives a height of 0.35 m, and
    // half of it downwards is -0.175.
    QTest::newRow("no centre: middle of the front") << "full.json" << 0 << 0 << Point(0, 0, -0.175);
    // The same source point with another mounting: the fallback does not depend on how the cabinet
    // is mounted.
    QTest::newRow("no centre, any mounting") << "full.json" << 0 << 4 << Point(0, 0, -0.175);
    QTest::newRow("own centre kept") << "full.json" << 1 << 1 << Point(-0.01, 0, -0.1);
    // A monitor has a fallback of its own, which is not the middle of the front.
    QTest::newRow("Monitor without centre") << "monitor.json" << 0 << 0 << Point(-0.3, 0, 0.35);
}

void TestLoudspeakerDescriptor::sourcePointCentres()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(int, mounting);
    QFETCH(Point, expected);

    const LoudspeakerDescriptor descriptor(DataPath(file));
    const SourcePointDescriptor_Interface* sourcePoint = SourcePoint(descriptor, index);
    // Stops the test here if the index or the cast gave null, before the pointer is used.
    QVERIFY(sourcePoint);
    QCOMPARE(sourcePoint->GetCenter(static_cast<Trevalo::Mounting>(mounting)), expected);
    // The descriptor is the parent and so deletes its source points along with itself; nobody else
    // may delete them.
    QCOMPARE(descriptor.GetSourcePointDescriptors().value(index)->parent(), &descriptor);
}

void TestLoudspeakerDescriptor::sourcePointQueries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<QString>("defaultAmplifier");
    QTest::addColumn<QList<int>>("speakerIds");
    QTest::addColumn<QString>("switch5");
    QTest::addColumn<bool>("contourCpl");

    // The ids are compared as a list, so their order counts: 3, 5, 7 here and 5, 7, 3 for the
    // swapped file would not be equal.
    QTest::newRow("switch 5 begins with CPL_5")
        << "sourcepoints.json" << 0 << "Osprey" << QList<int>{3, 5, 7} << "CPL_5 mid" << true;
    // The setup used for mounting 0 has no switches, which gives an empty description and no CPL
    // support rather than a failure.
    QTest::newRow("first source point's setup has no switches")
        << "sourcepoints_swapped.json" << 0 << "Linnet" << QList<int>{5, 7, 3} << "" << false;
    // Only a description that begins with CPL_5 counts. "MID CPL_5" on switch 5 does not, so the
    // support found here comes from switch 4; looking at switch 5 alone would give false.
    QTest::newRow("switch 4 begins with CPL_5, switch 5 only holds it")
        << "sourcepoints_swapped.json" << 1 << "Linnet" << QList<int>{5, 7, 3} << "MID CPL_5" << true;
}

void TestLoudspeakerDescriptor::sourcePointQueries()
{
    QFETCH(QString, file);
    QFETCH(int, mounting);
    QFETCH(QString, defaultAmplifier);
    QFETCH(QList<int>, speakerIds);
    QFETCH(QString, switch5);
    QFETCH(bool, contourCpl);

    const LoudspeakerDescriptor descriptor(DataPath(file));
    const auto m = static_cast<Trevalo::Mounting>(mounting);
    // The amplifier and the ids are asked for without a mounting, so both rows of the swapped file
    // expect the same values. The two queries after them depend on it.
    QCOMPARE(descriptor.GetDefaultAmplifier(), defaultAmplifier);
    QCOMPARE(descriptor.GetSpeakerIds(), speakerIds);
    QCOMPARE(descriptor.GetSwitchDescription(5, m), switch5);
    QCOMPARE(descriptor.SupportsContourCpl(m), contourCpl);
}

// With no source point to ask, the queries answer with false or an empty value, so callers need
// not check for source points first.
void TestLoudspeakerDescriptor::withoutSourcePoints()
{
    const LoudspeakerDescriptor descriptor(DataPath("minimal.json"));
    QVERIFY(!descriptor.HasBalloonData());
    QVERIFY(!descriptor.SupportsContourCpl(Trevalo::MountingFlown));
    QVERIFY(descriptor.GetSwitchDescription(5, Trevalo::MountingFlown).isEmpty());
    QVERIFY(descriptor.GetDefaultAmplifier().isEmpty());
    QVERIFY(descriptor.GetSpeakerIds().isEmpty());
}

void TestLoudspeakerDescriptor::castsByInterfaceId()
{
    LoudspeakerDescriptor descriptor(DataPath("minimal.json"));
    QObject* object = &descriptor;
    // The string is the interface's full id with its version. The inner cast comes first because
    // the interface part may lie at another address than the object itself; casting the descriptor
    // straight to void* could give a different pointer.
    QCOMPARE(object->qt_metacast("com.kelvon.Trevalo.LoudspeakerDescriptor_Interface/1.2"),
        static_cast<void*>(static_cast<LoudspeakerDescriptor_Interface*>(&descriptor)));
    QVERIFY(object->qt_metacast("LoudspeakerDescriptor"));
    // qobject_cast finds the interface through the same id, so it depends on the class listing the
    // interface for moc.
    QVERIFY(qobject_cast<LoudspeakerDescriptor_Interface*>(object));
}

QTEST_GUILESS_MAIN(TestLoudspeakerDescriptor)
#include "tst_loudspeakerdescriptor.moc"
