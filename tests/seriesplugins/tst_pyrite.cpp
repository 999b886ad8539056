/*
 * Loads one series plug-in from the stage directory and checks what it offers through the series
 * and descriptor interfaces: table values, mounting geometry, source points, output modes and the
 * text written for one cabinet. A lookup runs from the shared provider by series name to the
 * series, then by exact cabinet name to a descriptor. That path leans on initTestCase having
 * loaded the plug-in first. Two tests are data-driven with one row per cabinet; the later ones
 * build real cabinets from the descriptors through a fixture local to each test.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "Devices/Data/AmplifierOutputMode.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourcePointChannel.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QtTest>

using namespace TestSupport;

namespace
{

// The series calls itself by its product line, not by its library.
const QString kSeries = QStringLiteral("Monitors");
// LoadPlugin takes this name while GetPlugin takes kSeries, so the two are not interchangeable.
const QString kLibrary = QStringLiteral("Pyrite");
// The cabinet the unused-channels group gives a channel in 2-way active
// output mode.
const QString kTwoWayActive = QStringLiteral("Pyrite-B-act-70x50");

// The order counts: noCabinetCarriesDirectivity compares a whole list with this one, so a cabinet
// added here must stand where the host would name it.
const QStringList& AllCabinets()
{
    // Built on the first call and kept until the program ends, which is what lets the function
    // return a reference.
    static const QStringList names{"Pyrite-A", "Pyrite-B-50x70", "Pyrite-B-70x50", "Pyrite-B-act-50x70",
        "Pyrite-B-act-70x50", "Pyrite-C-50x80", "Pyrite-C-80x50", "Pyrite-C-act-50x80", "Pyrite-C-act-80x50",
        "Pyrite-D", "Pyrite-D-act", "Pyrite-E"};
    return names;
}

// Objects that are not loudspeaker descriptors are skipped, so the result can be shorter than the
// input. Duplicates are kept, which is what gives a count of exactly one its meaning in
// twoWayActiveCabinetForUnusedChannels.
QStringList NamesOf(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects)
    {
        if (auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object))
            names.append(descriptor->GetName());
    }
    return names;
}

} // namespace

// The Pyrite monitors as their table gives them (the wedge standing on its
// mounting point, the body above), without directivity data as the host
// sees them, the cabinet the unused-channels group relies on, and their
// single-cabinet GLL text.
class PyriteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cabinetTable_data();
    void cabinetTable();
    void sourcePointOfEachCabinet_data();
    void sourcePointOfEachCabinet();
    void noCabinetCarriesDirectivity();
    void twoWayActiveCabinetForUnusedChannels();
    void pointSourceText();

private:
    // Null when no plug-in answers to the series name or when it lacks the series interface.
    LoudspeakerSeries_Interface* Series() const;
    // Null when the object found under the name is not a loudspeaker descriptor, or when none is
    // found; the tests verify the pointer before using it.
    LoudspeakerDescriptor_Interface* Descriptor(const QString& name) const;

    // One provider serves all test functions, filled by initTestCase and emptied by
    // cleanupTestCase.
    PluginProvider m_provider;
};

// QtTest runs this before the first test function and runs none of them when a check in here
// fails. That is why the helpers can use the series without testing it again.
void PyriteTest::initTestCase()
{
    // LoadPlugin gets a bare library name, so the directory has to be set before it.
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(m_provider.LoadPlugin(kLibrary).IsSuccess());
    // A successful load alone does not show that the series registered under its own name; this
    // does, and Descriptor relies on it.
    QVERIFY(Series());
}

// QtTest calls this once after the last test function, even if some of them failed.
void PyriteTest::cleanupTestCase()
{
    m_provider.Clear();
}

LoudspeakerSeries_Interface* PyriteTest::Series() const
{
    // qobject_cast passes a null pointer through, so an unknown name ends as null and not as a
    // crash here.
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(kSeries));
}

LoudspeakerDescriptor_Interface* PyriteTest::Descriptor(const QString& name) const
{
    // Series() is dereferenced unchecked, so this must not be called before initTestCase has
    // succeeded.
    return qobject_cast<LoudspeakerDescriptor_Interface*>(Series()->GetLoudspeakerDescriptor(name));
}

// The values of a row must follow the columns in order and in exact type. QtTest takes the type
// from the literal, so a double column needs 38.0; a plain 38 would be an int and stop the test.
void PyriteTest::cabinetTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<QString>("partName");
    // Millimetres, kilograms, degrees.
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    // Half the height in each row: 419.0 / 2 = 209.5 for Pyrite-A.
    QTest::addColumn<double>("gravityZ");
    // Equals 7/12 of the height rounded to two decimals: 419 * 7 / 12 = 244.4167, written as
    // 244.42. The rounded figure is the expected one, since the unrounded one lies about 3e-6 m
    // away and the tolerance is 1e-9 m.
    QTest::addColumn<double>("audioZ");
    QTest::addColumn<double>("audioAngle");
    // Both orientations of a cabinet share one id, while the passive and the active variant have
    // different ones, such as 36 and 37 for Pyrite-B.
    QTest::addColumn<int>("speakerId");
    QTest::newRow("Pyrite-A") << "Pyrite-A"
                              << "16101"
                              << "Pyrite-A" << 419.0 << 38.0 << 45.0 << 60.0 << 209.5 << 244.42 << 56.3729 << 21;
    // The 50x70 and 70x50 rows are the same box with the horizontal and vertical angles exchanged;
    // part number, weight and geometry stay equal.
    QTest::newRow("Pyrite-B-50x70") << "Pyrite-B-50x70"
                                    << "16102"
                                    << "Pyrite-B" << 363.0 << 20.0 << 50.0 << 70.0 << 181.5 << 211.75 << 57.4237 << 36;
    QTest::newRow("Pyrite-B-70x50") << "Pyrite-B-70x50"
                                    << "16102"
                                    << "Pyrite-B" << 363.0 << 20.0 << 70.0 << 50.0 << 181.5 << 211.75 << 57.4237 << 36;
    QTest::newRow("Pyrite-B-act-50x70") << "Pyrite-B-act-50x70"
                                        << "16102"
                                        << "Pyrite-B" << 363.0 << 20.0 << 50.0 << 70.0 << 181.5 << 211.75 << 57.4237
                                        << 37;
    QTest::newRow("Pyrite-B-act-70x50") << "Pyrite-B-act-70x50"
                                        << "16102"
                                        << "Pyrite-B" << 363.0 << 20.0 << 70.0 << 50.0 << 181.5 << 211.75 << 57.4237
                                        << 37;
    QTest::newRow("Pyrite-C-50x80") << "Pyrite-C-50x80"
                                    << "16103"
                                    << "Pyrite-C" << 332.0 << 16.0 << 50.0 << 80.0 << 166.0 << 193.67 << 57.0327 << 54;
    QTest::newRow("Pyrite-C-80x50") << "Pyrite-C-80x50"
                                    << "16103"
                                    << "Pyrite-C" << 332.0 << 16.0 << 80.0 << 50.0 << 166.0 << 193.67 << 57.0327 << 54;
    QTest::newRow("Pyrite-C-act-50x80") << "Pyrite-C-act-50x80"
                                        << "16103"
                                        << "Pyrite-C" << 332.0 << 16.0 << 50.0 << 80.0 << 166.0 << 193.67 << 57.0327
                                        << 55;
    QTest::newRow("Pyrite-C-act-80x50") << "Pyrite-C-act-80x50"
                                        << "16103"
                                        << "Pyrite-C" << 332.0 << 16.0 << 80.0 << 50.0 << 166.0 << 193.67 << 57.0327
                                        << 55;
    QTest::newRow("Pyrite-D") << "Pyrite-D"
                              << "16104"
                              << "Pyrite-D" << 392.0 << 26.0 << 60.0 << 60.0 << 196.0 << 228.67 << 55.5005 << 35;
    // Differs from the passive Pyrite-D only in the id, and here the active id is the lower one
    // (26 against 35), so it cannot be derived by adding one.
    QTest::newRow("Pyrite-D-act") << "Pyrite-D-act"
                                  << "16104"
                                  << "Pyrite-D" << 392.0 << 26.0 << 60.0 << 60.0 << 196.0 << 228.67 << 55.5005 << 26;
    QTest::newRow("Pyrite-E") << "Pyrite-E"
                              << "16105"
                              << "Pyrite-E" << 354.0 << 23.0 << 75.0 << 75.0 << 177.0 << 206.5 << 57.6086 << 89;
}

// Runs once per row. The first failed check ends the row, and QtTest goes on with the next
// cabinet.
void PyriteTest::cabinetTable()
{
    QFETCH(QString, name);
    QFETCH(QString, partNumber);
    QFETCH(QString, partName);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(double, gravityZ);
    QFETCH(double, audioZ);
    QFETCH(double, audioAngle);
    QFETCH(int, speakerId);
    const LoudspeakerDescriptor_Interface* cabinet = Descriptor(name);
    QVERIFY(cabinet);
    // Millimetres in a metre: the table holds millimetres and the descriptor answers in metres, so
    // 419.0 is compared as 0.419.
    constexpr double kMetre = 1000.0;
    // An absolute limit, in metres for lengths and in degrees for the angle. Coordinates expected
    // to be zero need it, because the relative comparison QCOMPARE makes on doubles has no slack
    // left at zero.
    constexpr double kTolerance = 1e-9;
    QCOMPARE(cabinet->GetType(), Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerPointSource));
    QCOMPARE(cabinet->GetCabinetShape(), QStringLiteral("Monitor"));
    QVERIFY(cabinet->GetShowBeam());
    QCOMPARE(cabinet->GetPartNumber(), partNumber);
    QCOMPARE(cabinet->GetPartName(), partName);
    QCOMPARE(cabinet->GetWeight(), weight);
    QCOMPARE(cabinet->GetNominalDispersionHor(), horizontal);
    QCOMPARE(cabinet->GetNominalDispersionVer(), vertical);
    // Comparing the whole list also proves that the cabinet has no second id.
    QCOMPARE(cabinet->GetSpeakerIds(), QList<int>{speakerId});
    QVERIFY(qAbs(cabinet->GetSize().height() - height / kMetre) < kTolerance);
    QVERIFY(qAbs(cabinet->GetCenterOfAudioVerticalAngle(Trevalo::MountingFlown) - audioAngle) < kTolerance);

    // The wedge stands on its mounting point; its body, centre of gravity
    // and centre of audio lie above it, and the next cabinet connects on
    // top of the body, a full height up.
    const Point mounting = cabinet->GetMountingPoint(Trevalo::MountingFlown, QString());
    // For Pyrite-A the heights must come out as 0 for the mounting point, 0.2095 for gravity,
    // 0.24442 for audio and 0.419 for the connection point.
    const Point connection = cabinet->GetConnectionPoint(Trevalo::MountingFlown, QString());
    const Point gravity = cabinet->GetCenterOfGravity(Trevalo::MountingFlown);
    const Point audio = cabinet->GetCenterOfAudio(Trevalo::MountingFlown);
    // With the mounting point at the origin on all three axes, the z values below are heights
    // above the point the wedge stands on.
    QVERIFY(qAbs(mounting.x()) < kTolerance && qAbs(mounting.y()) < kTolerance && qAbs(mounting.z()) < kTolerance);
    QVERIFY2(qAbs(connection.z() - height / kMetre) < kTolerance, qPrintable(QString::number(connection.z())));
    QVERIFY(qAbs(connection.x()) < kTolerance);
    QVERIFY(qAbs(gravity.z() - gravityZ / kMetre) < kTolerance);
    QVERIFY(qAbs(audio.z() - audioZ / kMetre) < kTolerance);
    // Strict on both sides: a centre lying exactly on the mounting or connection point fails as
    // well.
    QVERIFY(gravity.z() > mounting.z() && gravity.z() < connection.z());
    QVERIFY(audio.z() > mounting.z() && audio.z() < connection.z());
}

// File, source point and balloon names are columns of their own because they do not follow from
// the cabinet name by one rule. The file for "Pyrite-B-act-50x70" keeps the first hyphen and turns
// the others into underscores, and the point name ends in "act" for Pyrite-B but in "act." for
// Pyrite-C and Pyrite-D.
void PyriteTest::sourcePointOfEachCabinet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("balloon");
    // Selects the expected output modes and does not mirror the name: Pyrite-A has it set without
    // "act" in its name.
    QTest::addColumn<bool>("active");
    // Both orientations of a Pyrite-C variant name one balloon file.
    const QStringList rows[] = {{"Pyrite-A", "Pyrite-A", "Pyrite-A", "Pyrite-A.dat", "1"},
        {"Pyrite-B-50x70", "Pyrite-B_50x70", "Pyrite-B", "Pyrite-B_50x70.dat", "0"},
        {"Pyrite-B-70x50", "Pyrite-B_70x50", "Pyrite-B", "Pyrite-B_70x50.dat", "0"},
        {"Pyrite-B-act-50x70", "Pyrite-B_act_50x70", "Pyrite-B act", "Pyrite-B_act_50x70.dat", "1"},
        {"Pyrite-B-act-70x50", "Pyrite-B_act_70x50", "Pyrite-B act", "Pyrite-B_act_70x50.dat", "1"},
        {"Pyrite-C-50x80", "Pyrite-C_50x80", "Pyrite-C", "Pyrite-C.dat", "0"},
        {"Pyrite-C-80x50", "Pyrite-C_80x50", "Pyrite-C", "Pyrite-C.dat", "0"},
        {"Pyrite-C-act-50x80", "Pyrite-C_act_50x80", "Pyrite-C act.", "Pyrite-C_act.dat", "1"},
        {"Pyrite-C-act-80x50", "Pyrite-C_act_80x50", "Pyrite-C act.", "Pyrite-C_act.dat", "1"},
        {"Pyrite-D", "Pyrite-D", "Pyrite-D", "Pyrite-D.dat", "0"},
        {"Pyrite-D-act", "Pyrite-D_act", "Pyrite-D act.", "Pyrite-D_act.dat", "1"},
        {"Pyrite-E", "Pyrite-E", "Pyrite-E", "Pyrite-E.dat", "0"}};
    // A QStringList holds text only, so the flag travels as "1" or "0" and becomes a bool here.
    for (const QStringList& row : rows)
        QTest::newRow(qPrintable(row.at(0)))
            << row.at(0) << row.at(1) << row.at(2) << row.at(3) << (row.at(4) == QLatin1String("1"));
}

// Checks two sources against one row: the descriptor the plug-in hands out, and the JSON resource
// read directly. A rename in just one of them therefore shows up.
void PyriteTest::sourcePointOfEachCabinet()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, point);
    QFETCH(QString, balloon);
    QFETCH(bool, active);
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor(name);
    QVERIFY(descriptor);
    QCOMPARE(descriptor->GetSourcePointDescriptors().size(), 1);
    // A Qt resource path, so the file must be registered in this process while the test runs.
    QFile resource(QStringLiteral(":/Resources/%1.json").arg(file));
    QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(resource.fileName()));
    // Each step yields an empty value when a key is absent or the array has no element. A
    // malformed file thus ends as an empty object and fails at the name comparison below.
    const QJsonObject json =
        QJsonDocument::fromJson(resource.readAll()).object().value("sourcePoints").toArray().at(0).toObject();
    QCOMPARE(json.value("name").toString(), point);
    // Only the file name is checked. That no balloon data comes with it is the matter of
    // noCabinetCarriesDirectivity.
    QCOMPARE(json.value("balloonData").toObject().value("default").toString(), balloon);
    QCOMPARE(descriptor->GetDefaultAmplifier(), QStringLiteral("Osprey"));
    // Passive wedges on one channel; the active ones and Pyrite-A two-way,
    // on the four-channel model with both pairs two-way.
    const QMap<QString, int> outputModes{{QStringLiteral("Linnet"), active ? Trevalo::OutputMode2WayActive : 0},
        {QStringLiteral("Osprey"), active ? Trevalo::OutputMode2Way2Way : 0}};
    // Both amplifiers are tried for each cabinet, so a cabinet right on its default amplifier but
    // wrong on the other still fails.
    for (auto it = outputModes.cbegin(); it != outputModes.cend(); ++it)
    {
        // The message carries the amplifier name, as the row name only tells the cabinet.
        const DspChannelDescriptor_Interface* channel = SourcePointChannel(descriptor, it.key());
        QVERIFY2(channel, qPrintable(it.key()));
        QCOMPARE(channel->GetDefaultOutputMode(), it.value());
        QCOMPARE(channel->GetMaxLink(), 2);
        QCOMPARE(channel->GetRecommendedLink(), 2);
        QCOMPARE(channel->GetDefaultLoudspeakerSetupKey(Trevalo::MountingFlown), 0);
    }
}

// Looks for directivity at both levels, the descriptor and the cabinet made from it, then checks
// the list of names the host shows.
void PyriteTest::noCabinetCarriesDirectivity()
{
    CabinetFixture fixture;
    // These shared pointers own the cabinets, while the list below only borrows them. Being
    // declared after the fixture, the cabinets are also destroyed before it.
    QList<QSharedPointer<Loudspeaker>> cabinets;
    QList<Loudspeaker*> placed;
    for (const QString& name : AllCabinets())
    {
        const LoudspeakerDescriptor_Interface* descriptor = Descriptor(name);
        QVERIFY2(descriptor, qPrintable(name));
        QVERIFY2(!descriptor->HasBalloonData(), qPrintable(name));
        cabinets.append(fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor(name)));
        QVERIFY(!cabinets.last()->HasBalloonData());
        placed.append(cabinets.last().data());
    }
    // The host names each model without directivity once, however many
    // cabinets of it the project holds.
    placed.append(cabinets.first().data());
    // Thirteen pointers go in, twelve cabinets and the first one again, and twelve names must come
    // out in the order they were placed.
    QCOMPARE(Loudspeaker::GetNamesWithoutDirectivity(placed), AllCabinets());
}

void PyriteTest::twoWayActiveCabinetForUnusedChannels()
{
    // Found as the unused-channels group looks it up: the series by its
    // name, the cabinet by its exact name among the additional amplifier
    // group's cabinets.
    const QStringList additional = NamesOf(
        Series()->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAdditionalAmplifier)));
    // Exactly one: zero would leave the group without its cabinet, and two would make the lookup
    // by name ambiguous.
    QCOMPARE(additional.count(kTwoWayActive), 1);
    // The other orientation has the same speaker id, 37, yet must stay out of this group.
    QVERIFY(!additional.contains(QStringLiteral("Pyrite-B-act-50x70")));

    CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> cabinet = fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor(kTwoWayActive));
    QCOMPARE(cabinet->GetName(), kTwoWayActive);
    QCOMPARE(cabinet->GetSpeakerId(), 37);
    // Driven two-way active by its default amplifier, both channel pairs
    // of the four-channel model.
    QCOMPARE(cabinet->GetDefaultOutputMode(), Trevalo::OutputMode2Way2Way);
    // The passive cabinet with the same dispersion is the counter-check: id and output mode have
    // to change with the variant.
    const QSharedPointer<Loudspeaker> passive =
        fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor(QStringLiteral("Pyrite-B-70x50")));
    QCOMPARE(passive->GetDefaultOutputMode(), Trevalo::OutputModeDualChannel);
    QCOMPARE(passive->GetSpeakerId(), 36);
}

// Covers a good export, two objects that cannot be exported and a device that refuses the text.
void PyriteTest::pointSourceText()
{
    CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> cabinet = fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor(kTwoWayActive));
    QString text;
    QTextStream stream(&text);
    // Zero means written; the refusals below return -1.
    QCOMPARE(Series()->ExportToEase(cabinet.data(), stream), 0);
    // QTextStream may hold text back in its own buffer, so the string is complete only after the
    // flush.
    stream.flush();
    QVERIFY2(text.contains(QStringLiteral("\"Used System\", \"Monitors\", \"Monitors\", \"LA\", 2.00, \"Kelvon\"")),
        qPrintable(text));
    // Joins the part number and the dispersion, because the part number alone is the same for both
    // orientations.
    QVERIFY2(text.contains(QStringLiteral("\"Box Type\", \"16102-70x50\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"Input Config\", \"16102-PS_STD_HFA0_CPL\"")), qPrintable(text));
    // Fixes the length of the text, so an added or lost line is noticed even where no check above
    // looks at it.
    QCOMPARE(text.count(QLatin1Char('\n')), 31);

    // The stream keeps pointing at this same string, so clearing it is enough to use both again
    // for the refusals.
    text.clear();
    QCOMPARE(Series()->ExportToEase(nullptr, stream), -1);
    ::FakeRiggingObject notACabinet(1.0, Point(), {});
    // A rigging object that is no loudspeaker is treated like a null pointer.
    QCOMPARE(Series()->ExportToEase(&notACabinet, stream), -1);
    stream.flush();
    // Checked after both refusals and a flush, so not even a partial header may have been written
    // by either.
    QVERIFY(text.isEmpty());

    // A device that takes nothing never reads as a written file.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QTextStream refusing(&readOnly);
    // Any value but zero will do; the test does not depend on a particular error code.
    QVERIFY(Series()->ExportToEase(cabinet.data(), refusing) != 0);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(PyriteTest)
#include "tst_pyrite.moc"
