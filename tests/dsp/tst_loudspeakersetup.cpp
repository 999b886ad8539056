/*
 * Reads loudspeaker setup files from the test data directory and checks the values, switches,
 * filter responses and complete transfer functions that come out of them. A transfer function is
 * expected to be the product of gain, delay, system EQ, the filters of the chosen switch positions
 * and a coupling filter, with sensitivity and two further EQs added on request. Coupling filters
 * come from a shared provider, whose table must be created and loaded before the first setup is
 * read. Expected values are worked out here from formulas, independently of the code under test.
 * The tests that read a setup use a fresh object each, so just the coupling table is shared.
 */
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include "CouplingTestDatabase.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <complex>

using StdComplex = std::complex<double>;
using SwitchState = QMap<int, int>;

// Lets the type serve as a test column. SwitchState needs no such line, because Qt registers QMap
// of known types by itself.
Q_DECLARE_METATYPE(StdComplex)

namespace
{

// The build defines the directory macro as a string literal, which the compiler joins with
// "/data/". The fixtures are therefore found whatever the working directory is.
QString Fixture(const QString& name)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + name;
}

double Linear(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

StdComplex ToStd(const Complex& value)
{
    return StdComplex(value.real(), value.imag());
}

// Purely relative down to 1e-12, because sensitivities can be as small as 2e-5. A tolerance that
// became absolute below 1 would accept errors there that matter.
bool Near(StdComplex actual, StdComplex expected, double relative = 1e-9)
{
    return std::abs(actual - expected) <= relative * std::max(1e-12, std::abs(expected));
}

// Prints twelve digits: the default six could show two equal numbers for a mismatch near the
// tolerance of 1e-9.
QString Describe(StdComplex actual, StdComplex expected)
{
    return QStringLiteral("(%1, %2), expected (%3, %4)")
        .arg(actual.real(), 0, 'g', 12)
        .arg(actual.imag(), 0, 'g', 12)
        .arg(expected.real(), 0, 'g', 12)
        .arg(expected.imag(), 0, 'g', 12);
}

// Recomputes the grid instead of asking for it, so an error in the grid would surface as a
// mismatch. Index 140 gives 1000 Hz and index 116, one octave lower, 500 Hz.
double GridFrequency(int index)
{
    return 1000.0 * std::exp2((index - 140) / 24.0);
}

} // namespace

class TestLoudspeakerSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsNamesNumbersAndCurves();
    void readsSwitches();
    void filterResponses_data();
    void filterResponses();
    void balloonDataKey_data();
    void balloonDataKey();
    void couplingSwitchesWithoutFileSwitches();
    void shortPhaseCurveReadsWithinBounds();
    void unreadableFileIsFailure_data();
    void unreadableFileIsFailure();

    void transferFunction_data();
    void transferFunction();
    void transferFunctionOutsideGrid_data();
    void transferFunctionOutsideGrid();

    void cleanupTestCase();
};

// A row holds the low coupling position, the mid position, then type, corner, Q and gain of one
// filter section. The pair (13, 1) has two rows, whose sections belong to one filter. The pair (0,
// 0) has 10 dB, so a test can tell if it is applied although both switches are off.
void TestLoudspeakerSetup::initTestCase()
{
    // Every pair has its own plain gain, so a result shows which pair applied.
    QVERIFY(CouplingTestDatabase::Create(true,
        {{0, 1, 0, 0.0, 0.0, -5.5}, {11, 1, 0, 0.0, 0.0, -1.0}, {11, 3, 0, 0.0, 0.0, -2.0}, {0, 3, 0, 0.0, 0.0, -7.0},
            {0, 0, 0, 0.0, 0.0, 10.0}, {15, 1, 0, 0.0, 0.0, 2.0}, {13, 1, 8, 1000.0, 1.0, 3.0},
            {13, 1, 0, 0.0, 0.0, 0.0}}));
    QVERIFY(CouplingFilterProvider::GetInstance().Load().IsSuccess());
}

void TestLoudspeakerSetup::readsNamesNumbersAndCurves()
{
    LoudspeakerSetup setup;
    const Trevalo::ReturnData result = setup.Read(Fixture("setup_full.json"));
    QVERIFY2(result.IsSuccess(), qPrintable(result.message));

    QCOMPARE(setup.GetName(), QString("Y10 Arc"));
    QCOMPARE(setup.GetFullName(), QString("Y10 Arc full range"));
    QCOMPARE(setup.GetDisplayName(), QString("Arc"));
    QCOMPARE(setup.GetLoudspeakerName(), QString("Y10"));
    QCOMPARE(setup.GetFilename(), QString("setup_full.json"));
    QVERIFY(setup.IsVisible());
    QCOMPARE(setup.GetSpeakerId(), 42);
    QCOMPARE(setup.GetSpeakerType(), 3);
    // 37.0001 dB relative to +6 dB, inverted.
    QVERIFY(std::fabs(setup.GetGain() + Linear(31.0001)) < 1e-9);
    QVERIFY(std::fabs(setup.GetGain() + 35.48) < 0.01);
    // The delay is reported in seconds: 0.4 ms.
    QCOMPARE(setup.GetDelay(), 0.0004);
    QCOMPARE(setup.GetThermoLimiter(), 12.5);
    QCOMPARE(setup.GetMergeFrequency(), 120.0);
    QCOMPARE(setup.GetLowOptFrequency(), 80.0);
    QCOMPARE(setup.GetHighOptFrequency(), 16000.0);
    QCOMPARE(setup.GetMaxPK(), QVector<double>({1.0, 1.0, 41.5, 1.0}));

    // Sensitivity is a pressure in pascals relative to 2e-5 Pa. For 94 dB that is 2e-5 * 50119 =
    // 1.0024, and 0 dB gives 2e-5 itself, not zero.
    const QVector<Complex> sensitivity = setup.GetSensitivity();
    QCOMPARE(sensitivity.size(), 249);
    // 94 dB SPL at 90 degrees, and 0 dB SPL at 0 degrees.
    QVERIFY(Near(ToStd(sensitivity[0]), std::polar(2e-5 * Linear(94.0), M_PI / 2.0)));
    QVERIFY(std::fabs(sensitivity[0].abs() - 1.0024) < 1e-4);
    QVERIFY(Near(ToStd(sensitivity[1]), 2e-5));
    // Apart from the first points, the fixture follows a pattern of 90 + i % 7 dB at i - 124
    // degrees. Index 140 gives 90 dB at 16 degrees, index 248 gives 93 dB at 124 degrees, so a
    // shift by one point would be noticed.
    QVERIFY(Near(ToStd(sensitivity[140]), std::polar(2e-5 * Linear(90.0 + 140 % 7), (140 - 124) * M_PI / 180.0)));
    QVERIFY(Near(ToStd(sensitivity[248]), std::polar(2e-5 * Linear(90.0 + 248 % 7), (248 - 124) * M_PI / 180.0)));
}

void TestLoudspeakerSetup::readsSwitches()
{
    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_full.json")).IsSuccess());

    // The count includes switch 3, which has neither a description nor values. Switch 5 is not
    // counted and still offers the positions of the coupling table.
    QCOMPARE(setup.GetSwitchCount(), 4);
    QCOMPARE(setup.GetSwitchDescription(1), QString("CUT"));
    QCOMPARE(setup.GetSwitchDescription(2), QString("HFC"));
    QCOMPARE(setup.GetSwitchDescription(3), QString());
    QCOMPARE(setup.GetSwitchDescription(4), QString("CPL"));
    QCOMPARE(setup.GetSwitchValues(1), (QMap<int, QString>{{0, "off"}, {1, "on"}}));
    QCOMPARE(setup.GetSwitchValues(3), (QMap<int, QString>()));
    // The coupling switches list the table's positions, not the file's.
    QCOMPARE(setup.GetSwitchValues(4), (QMap<int, QString>{{0, "-5.5"}, {11, " 0.0"}, {13, " 1.0"}, {15, " 2.0"}}));
    // The labels fit (1 - position) / 2 here, so position 3 gives -1.0, and (position - 11) / 2
    // for switch 4, so 0 gives -5.5. Both are 0.0 at the neutral positions 1 and 11. Non-negative
    // numbers get a leading space in place of the sign.
    QCOMPARE(setup.GetSwitchValues(5), (QMap<int, QString>{{0, " 0.5"}, {1, " 0.0"}, {3, "-1.0"}}));
}

// Each expected response is written as a formula in s = j f / fp and evaluated at the grid
// frequency, so no section of the fixture is run through GenerateFilter to get it.
void TestLoudspeakerSetup::filterResponses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<StdComplex>("expected");

    // Second-order high-pass at 100 Hz with Q = 0.5, followed by a plain gain of 1.94 dB.
    const auto highPass = [](double f) {
        const StdComplex s(0.0, f / 100.0);
        return s * s / (1.0 + 2.0 * s + s * s) * Linear(1.94);
    };
    // A 3 dB cut above 8000 Hz: the gain multiplies s in the denominator, so the response tends to
    // 1 / Linear(3.0).
    const auto highShelfCut = [](double f) {
        const StdComplex s(0.0, f / 8000.0);
        return (1.0 + s) / (1.0 + Linear(3.0) * s);
    };
    const auto peakingCut = [](double f) {
        const StdComplex s(0.0, f / 247.0);
        return (1.0 + s / 3.6 + s * s) / (1.0 + Linear(3.7) * s / 3.6 + s * s);
    };
    const auto lowShelf = [](double f) {
        const StdComplex s(0.0, f / 60.0);
        return (Linear(2.0) + s) / (1.0 + s);
    };

    // Both grid ends, 1000 Hz, and index 97 at about 289 Hz, close enough to the 247 Hz cut for
    // its shape to matter.
    for (int index : {0, 97, 140, 248})
    {
        const double f = GridFrequency(index);
        QTest::addRow("switch 1 position 0 as written, point %d", index) << "Switch1_0" << index << peakingCut(f);
        QTest::addRow("switch 1 position 1 with its gain last, point %d", index) << "Switch1_1" << index << highPass(f);
        QTest::addRow("empty list is flat, point %d", index) << "Switch2_0" << index << StdComplex(1.0);
        QTest::addRow("high-shelf cut, point %d", index) << "Switch2_1" << index << highShelfCut(f);
        // Sections in a list act one after the other, so their responses multiply.
        QTest::addRow("system EQ chain, point %d", index) << "System_EQ" << index << peakingCut(f) * lowShelf(f);
        // This entry of the file is a number and not a list of sections, and asking for its
        // response gives a flat one instead of an error.
        QTest::addRow("plain number is flat, point %d", index) << "Version" << index << StdComplex(1.0);
        QTest::addRow("array EQ, point %d", index) << "Sensitivity_Array_EQ" << index << StdComplex(Linear(-2.0));
    }
}

void TestLoudspeakerSetup::filterResponses()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(StdComplex, expected);

    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_full.json")).IsSuccess());
    const QVector<Complex> response = setup.GetFilterResponse(name);
    QCOMPARE(response.size(), 249);
    QVERIFY2(Near(ToStd(response[index]), expected), qPrintable(Describe(ToStd(response[index]), expected)));
}

// The key comes from a switch that has balloon keys. If no switch in the state has any, the answer
// is "default".
void TestLoudspeakerSetup::balloonDataKey_data()
{
    QTest::addColumn<SwitchState>("state");
    QTest::addColumn<QString>("key");

    QTest::newRow("HFC on") << SwitchState{{2, 1}} << "HCD";
    QTest::newRow("HFC off") << SwitchState{{2, 0}} << "Normal";
    QTest::newRow("switch without keys") << SwitchState{{1, 1}} << "default";
    QTest::newRow("no switches") << SwitchState() << "default";
    // Switch 2 has keys but none for position 3, and the result is an empty string, not "default".
    // Callers have to tell the two apart.
    QTest::newRow("position without key") << SwitchState{{2, 3}} << "";
    QTest::newRow("switch with keys decides") << SwitchState{{1, 1}, {2, 1}, {4, 11}} << "HCD";
}

void TestLoudspeakerSetup::balloonDataKey()
{
    QFETCH(SwitchState, state);
    QFETCH(QString, key);

    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_full.json")).IsSuccess());
    QCOMPARE(setup.GetControllerBalloonDataKey(state), key);
}

// The coupling positions come from the provider's table, so they are available even if the file
// says nothing about switches 4 and 5.
void TestLoudspeakerSetup::couplingSwitchesWithoutFileSwitches()
{
    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_minimal.json")).IsSuccess());
    QCOMPARE(setup.GetSwitchCount(), 1);
    QCOMPARE(setup.GetSwitchDescription(4), QString());
    QCOMPARE(setup.GetSwitchValues(4).keys(), QList<int>({0, 11, 13, 15}));
    QCOMPARE(setup.GetSwitchValues(5).keys(), QList<int>({0, 1, 3}));
    QCOMPARE(setup.GetDelay(), 0.0004);
}

// The curve has three levels but fewer angles. Points without an angle count as 0 degrees, the
// file is still used, and the result is a warning that names it.
void TestLoudspeakerSetup::shortPhaseCurveReadsWithinBounds()
{
    LoudspeakerSetup setup;
    const Trevalo::ReturnData result = setup.Read(Fixture("setup_short_phase.json"));
    QVERIFY(result.IsWarning());
    QVERIFY(result.message.contains("setup_short_phase.json"));
    QCOMPARE(setup.GetSpeakerId(), 9);

    const QVector<Complex> sensitivity = setup.GetSensitivity();
    QCOMPARE(sensitivity.size(), 3);
    QVERIFY(Near(ToStd(sensitivity[0]), std::polar(2e-5 * Linear(94.0), M_PI / 2.0)));
    QVERIFY(Near(ToStd(sensitivity[1]), 2e-5 * Linear(94.0)));
    QVERIFY(Near(ToStd(sensitivity[2]), 2e-5));
}

// Three stages can fail: finding the file, parsing it, and finding an object at its top level.
// Each reason is followed directly by the path.
void TestLoudspeakerSetup::unreadableFileIsFailure_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "no_such_setup.json"
                                  << "ControllerSetup file not found: ";
    QTest::newRow("not valid JSON") << "setup_not_json.json"
                                    << "ControllerSetup file is not valid JSON: ";
    QTest::newRow("no JSON object") << "setup_not_object.json"
                                    << "ControllerSetup file holds no JSON object: ";
}

void TestLoudspeakerSetup::unreadableFileIsFailure()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    const QString path = Fixture(file);
    // The path contains dots and possibly other pattern characters, so it is escaped. The pattern
    // is anchored at the start only, which leaves room for details after the path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(reason + path)));
    LoudspeakerSetup setup;
    const Trevalo::ReturnData result = setup.Read(path);
    QVERIFY(result.IsError());
    QVERIFY2(result.message.startsWith(reason + path), qPrintable(result.message));

    // Nothing of a failed file is taken for a setup.
    QCOMPARE(setup.GetSpeakerId(), -1);
    QCOMPARE(setup.GetSpeakerType(), -1);
    // The gain stays at the neutral 1.0 while both ids are -1.
    QCOMPARE(setup.GetGain(), 1.0);
    QCOMPARE(setup.GetFilename(), QString());
    QCOMPARE(setup.GetName(), QString());
    // The coupling table is loaded at this point, yet a setup that failed to read offers no
    // positions from it.
    QVERIFY(setup.GetSwitchValues(4).isEmpty());
    QVERIFY(setup.GetSensitivity().isEmpty());
}

void TestLoudspeakerSetup::transferFunction_data()
{
    QTest::addColumn<SwitchState>("state");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("withSensitivity");
    QTest::addColumn<bool>("withQhEq");
    QTest::addColumn<StdComplex>("expected");

    // setup_transfer.json: gain 0 dB inverted, delay 1 ms, System_EQ -20 dB;
    // switch 1 position 1 +6 dB, switch 2 position 0 -2 dB and 1 +4 dB,
    // switch 3 position 1 -10 dB; sensitivity 94 dB at 90 degrees.
    const double tau = 0.001;
    // Gain -1 times 0.1 for the -20 dB system EQ times 0.775, then the delay as a rotation. At
    // 1000 Hz a delay of 1 ms is one full turn, so the base is -0.0775.
    const auto base = [&](int index) {
        return -1.0 * 0.1 * 0.775 * std::polar(1.0, -2.0 * M_PI * GridFrequency(index) * tau);
    };
    const StdComplex sensitivity = std::polar(2e-5 * Linear(94.0), M_PI / 2.0);
    const double neutral = Linear(-1.0); // the pair (11, 1) of the test table
    // A file switch missing from the state counts as position 0, so these -2 dB apply in each row
    // that does not set switch 2.
    const double switch2Off = Linear(-2.0);

    QTest::newRow("state without positions takes the neutral pair, 1000 Hz")
        << SwitchState() << 140 << false << false << base(140) * switch2Off * neutral;
    // At 500 Hz the delay is half a turn, which cancels the inversion and leaves +0.0775.
    QTest::newRow("1 ms turns 500 Hz by -pi")
        << SwitchState() << 116 << false << false << StdComplex(0.0775) * switch2Off * neutral;
    QTest::newRow("delay ramp at the lowest point")
        << SwitchState() << 0 << false << false << base(0) * switch2Off * neutral;
    QTest::newRow("delay ramp at the highest point")
        << SwitchState() << 248 << false << false << base(248) * switch2Off * neutral;
    // Index 131 is about 771 Hz, so the rotation is no simple fraction of a turn, and a wrong sign
    // or frequency cannot go unnoticed.
    QTest::newRow("delay ramp between grid octaves")
        << SwitchState() << 131 << false << false << base(131) * switch2Off * neutral;
    // Switch 2 is at position 1 here, so its +4 dB replace the -2 dB. The three gains add up to 0
    // dB, leaving the base and the neutral pair.
    QTest::newRow("switch responses multiply") << SwitchState{{1, 1}, {2, 1}, {3, 1}} << 140 << false << false
                                               << base(140) * Linear(6.0 + 4.0 - 10.0) * neutral;
    // The table does have 10 dB for (0, 0), but two explicit zeros mean off, so no coupling factor
    // may appear.
    QTest::newRow("explicit zero positions switch coupling off")
        << SwitchState{{4, 0}, {5, 0}} << 140 << false << false << base(140) * switch2Off;
    // A missing low position is taken as 11, giving the pair (11, 3) with -2 dB. Taking it as 0
    // would pick (0, 3) and -7 dB.
    QTest::newRow("absent low position is neutral, not the lowest")
        << SwitchState{{5, 3}} << 140 << false << false << base(140) * switch2Off * Linear(-2.0);
    QTest::newRow("explicit lowest position with neutral mid")
        << SwitchState{{4, 0}} << 140 << false << false << base(140) * switch2Off * Linear(-5.5);
    QTest::newRow("low position alone") << SwitchState{{4, 15}} << 140 << false << false
                                        << base(140) * switch2Off * Linear(2.0);
    // Index 140 is exactly the 1000 Hz corner of the peak, where it reaches its full 3 dB. The
    // pair's second section has 0 dB and adds nothing.
    QTest::newRow("coupling section evaluated at the point's frequency")
        << SwitchState{{4, 13}} << 140 << false << false << base(140) * switch2Off * Linear(3.0);
    // (4, 4) is not in the table, and an unknown pair acts as a factor of 1.
    QTest::newRow("pair without sections is flat")
        << SwitchState{{4, 4}, {5, 4}} << 140 << false << false << base(140) * switch2Off;
    // One flag brings in both the measured sensitivity and the array EQ of -6 dB. The QH EQ of +12
    // dB has a flag of its own.
    QTest::newRow("sensitivity and array EQ on request")
        << SwitchState() << 140 << true << false << base(140) * switch2Off * neutral * Linear(-6.0) * sensitivity;
    QTest::newRow("QH EQ on request") << SwitchState() << 140 << false << true
                                      << base(140) * switch2Off * neutral * Linear(12.0);
    QTest::newRow("both requests") << SwitchState() << 60 << true << true
                                   << base(60) * switch2Off * neutral * Linear(-6.0 + 12.0) * sensitivity;
}

void TestLoudspeakerSetup::transferFunction()
{
    QFETCH(SwitchState, state);
    QFETCH(int, index);
    QFETCH(bool, withSensitivity);
    QFETCH(bool, withQhEq);
    QFETCH(StdComplex, expected);

    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_transfer.json")).IsSuccess());
    QCOMPARE(setup.GetGain(), -1.0);
    const StdComplex actual = ToStd(setup.GetTransferFunction(index, state, withSensitivity, withQhEq));
    QVERIFY2(Near(actual, expected), qPrintable(Describe(actual, expected)));
}

// The valid indices are 0 to 248. Anything outside must give zero without touching the stored
// curves, even with all optional parts requested.
void TestLoudspeakerSetup::transferFunctionOutsideGrid_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 249;
    QTest::newRow("far beyond") << (1 << 20);
}

void TestLoudspeakerSetup::transferFunctionOutsideGrid()
{
    QFETCH(int, index);
    LoudspeakerSetup setup;
    QVERIFY(setup.Read(Fixture("setup_transfer.json")).IsSuccess());
    const Complex value = setup.GetTransferFunction(index, {{1, 1}}, true, true);
    QCOMPARE(value.real(), 0.0);
    QCOMPARE(value.imag(), 0.0);
}

void TestLoudspeakerSetup::cleanupTestCase()
{
    // Comes after the last test, since each setup read before it may still need the coupling
    // table.
    CouplingTestDatabase::Remove();
}

QTEST_GUILESS_MAIN(TestLoudspeakerSetup)
#include "tst_loudspeakersetup.moc"
