/*
 * Checks the StringHelpers functions against tables of input and expected output. Typed text with
 * an optional unit must become a value in metres, degrees, kilograms, seconds or kelvin, and such
 * a value must become display text. A slot ending in _data fills the rows, and its partner fetches
 * one row per run and casts the ints back to enumerations. A round trip feeds formatted text to
 * the parser, so both directions must agree on unit texts and factors. The remaining tests cover
 * shortening a text, cleaning a file name and sending the unit enumerations through the event
 * loop, which relies on the registration in initTestCase.
 */
#include "Utility/Controller/StringHelpers.h"

#include <QObject>
#include <QtTest>

#include <cmath>

namespace
{

// Built from the code point, so the sign does not depend on the encoding the compiler assumes for
// this source. Being a QString, it also makes "45" + kDegree a string concatenation, which two
// plain literals could not give.
const QString kDegree = QString(QChar(0x00B0));

// Receives the unit enumerations through queued calls, which only work
// for types registered under the names in the slot signatures.
class UnitsReceiver : public QObject
{
    Q_OBJECT

public slots:
    // The parameter type is recorded as spelled here, and queued calls find it by that text. The
    // Units:: prefix therefore has to agree with the registered name and with the Q_ARG in
    // unitTypesCrossQueuedCalls.
    void SetMeasuringUnits(Units::MeasuringUnits units) { measuringUnits = units; }
    void SetTemperatureUnit(UnitTemperature unit) { temperatureUnit = unit; }

public:
    // Both members start at values other than those the test sends (Imperial and Fahrenheit), so a
    // call that was not delivered shows up in the final comparison.
    Units::MeasuringUnits measuringUnits = Units::Metric;
    UnitTemperature temperatureUnit = Kelvin;
};

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with its table by name
// alone: renaming parseUnitValue without parseUnitValue_data would leave the test with no rows to
// fetch. A new test has to be declared among these slots to be run.
class TestStringHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this name and runs the slot once, before the first test function.
    void initTestCase();
    void parseUnitValue_data();
    void parseUnitValue();
    void parseWithoutOkFlag();
    void parseWrappersFixTheirArguments();
    void formatUnitValue_data();
    void formatUnitValue();
    void formatWrappersFixTheirArguments();
    void formattedTextParsesBack_data();
    void formattedTextParsesBack();
    void elideStringInTheMiddle_data();
    void elideStringInTheMiddle();
    void toValidFilename_data();
    void toValidFilename();
    void unitTypesCrossQueuedCalls();
};

void TestStringHelpers::initTestCase()
{
    // QMetaType::type() looks names up at run time and returns 0 for one nobody registered, so
    // this has to happen before unitTypesCrossQueuedCalls asks for them.
    StringHelpers::RegisterMetaTypes();
}

void TestStringHelpers::parseUnitValue_data()
{
    QTest::addColumn<QString>("text");
    // The enumerations travel as int, which lets a row hold a value no enumerator has, such as
    // kind 11. Qt Test checks the type of each streamed cell against its column, hence the
    // int(...) casts in the rows and the 2.0 rather than 2 for a double.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("measuring");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<bool>("fullCircle");
    // Also checked when ok is false: a text whose number is readable but whose unit is refused
    // gives back that number unconverted, and a text with no readable number gives 0.
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");

    const int metric = Units::Metric;
    const int imperial = Units::Imperial;
    // Stands for "no temperature unit". It makes no difference to lengths or weights, but for
    // temperatures it selects a case of its own: see the row that reads a bare 20 as Celsius.
    const int none = -1;

    // Length
    QTest::newRow("length: comma as decimal point")
        << "2,5 m" << int(Units::Length) << metric << none << false << 2.5 << true;
    QTest::newRow("length: bare number metric is metres")
        << "2.5" << int(Units::Length) << metric << none << false << 2.5 << true;
    // The measuring units decide only what a number without a unit means: 2.5 ft * 0.3048 = 0.762
    // m. A written unit takes precedence, as the inch, centimetre and metre rows in imperial mode
    // show.
    QTest::newRow("length: bare number imperial is feet")
        << "2.5" << int(Units::Length) << imperial << none << false << 0.762 << true;
    QTest::newRow("length: inches metric") << "100 in" << int(Units::Length) << metric << none << false << 2.54 << true;
    QTest::newRow("length: inches imperial")
        << "100 in" << int(Units::Length) << imperial << none << false << 2.54 << true;
    QTest::newRow("length: millimetres, no blank")
        << "250mm" << int(Units::Length) << metric << none << false << 0.25 << true;
    QTest::newRow("length: centimetres") << "30 cm" << int(Units::Length) << imperial << none << false << 0.3 << true;
    QTest::newRow("length: metres in imperial mode")
        << "2 m" << int(Units::Length) << imperial << none << false << 2.0 << true;
    QTest::newRow("length: feet in metric mode")
        << "10 ft" << int(Units::Length) << metric << none << false << 3.048 << true;
    QTest::newRow("length: negative") << "-1.5 m" << int(Units::Length) << metric << none << false << -1.5 << true;
    QTest::newRow("length: explicit plus") << "+2" << int(Units::Length) << metric << none << false << 2.0 << true;
    QTest::newRow("length: no leading digit") << ".5 m" << int(Units::Length) << metric << none << false << 0.5 << true;
    QTest::newRow("length: text after the unit ignored")
        << "2 m high" << int(Units::Length) << metric << none << false << 2.0 << true;
    // The number is read before the unit is judged, so the refused text still yields 3.0, not 3000
    // and not 0.
    QTest::newRow("length: unknown unit km rejected")
        << "3 km" << int(Units::Length) << metric << none << false << 3.0 << false;
    // Exponents are not part of a number here: reading stops after the 1, and "e3" is then looked
    // up as a unit and refused. Handing the whole text to a general number conversion would accept
    // it as 1000.
    QTest::newRow("length: exponent is an unknown unit")
        << "1e3" << int(Units::Length) << metric << none << false << 1.0 << false;
    QTest::newRow("length: unit is case-sensitive")
        << "2 M" << int(Units::Length) << metric << none << false << 2.0 << false;
    // Guards against matching by prefix: "inch" begins with the known unit "in" but must not be
    // taken for it. Text after a blank is different, as "2 m high" is accepted.
    QTest::newRow("length: unit is a whole word")
        << "2 inch" << int(Units::Length) << metric << none << false << 2.0 << false;
    // A blank is allowed between number and unit but not in front of the number, so nothing is
    // read and the value is 0.0 rather than 12.
    QTest::newRow("length: leading blank is unreadable")
        << " 12" << int(Units::Length) << metric << none << false << 0.0 << false;
    QTest::newRow("length: empty text") << "" << int(Units::Length) << metric << none << false << 0.0 << false;
    QTest::newRow("length: letters only") << "abc" << int(Units::Length) << metric << none << false << 0.0 << false;
    QTest::newRow("length: sign only") << "-" << int(Units::Length) << metric << none << false << 0.0 << false;
    QTest::newRow("length: separator only") << "," << int(Units::Length) << metric << none << false << 0.0 << false;

    // Angle
    QTest::newRow("angle: 190 wraps to -170")
        << "190" << int(Units::Angle) << metric << none << false << -170.0 << true;
    // Both ends of the range change sides: 180 becomes 180 - 360 = -180, and -180 in the next row
    // becomes -180 + 360 = 180. A wrap that left either end alone would fail one of the two rows.
    QTest::newRow("angle: 180 wraps to -180")
        << "180" << int(Units::Angle) << metric << none << false << -180.0 << true;
    QTest::newRow("angle: -180 wraps to 180")
        << "-180" << int(Units::Angle) << metric << none << false << 180.0 << true;
    // More than one turn has to come off: 540 - 360 = 180 is still at the upper end, so a second
    // 360 is taken away and -180 remains.
    QTest::newRow("angle: 540 wraps to -180")
        << "540" << int(Units::Angle) << metric << none << false << -180.0 << true;
    QTest::newRow("angle: inside the range unchanged")
        << "-45,5" << int(Units::Angle) << imperial << none << false << -45.5 << true;
    // With fullCircle set, 270 is kept as typed. The next row has the same text without the flag
    // and expects 270 - 360 = -90.
    QTest::newRow("angle: full circle keeps 270")
        << "270" << int(Units::Angle) << metric << none << true << 270.0 << true;
    QTest::newRow("angle: 270 without full circle")
        << "270" << int(Units::Angle) << metric << none << false << -90.0 << true;
    QTest::newRow("angle: degree sign") << "45" + kDegree << int(Units::Angle) << metric << none << false << 45.0
                                        << true;
    QTest::newRow("angle: word unit rejected")
        << "45 deg" << int(Units::Angle) << metric << none << false << 45.0 << false;

    // Weight
    QTest::newRow("weight: lb is not a known unit")
        << "10 lb" << int(Units::Weight) << metric << none << false << 10.0 << false;
    // One pound is 0.45359237 kg, so ten give 4.5359237. The accepted text is "lbs", the one the
    // formatter writes, while the row above expects "lb" to be refused.
    QTest::newRow("weight: lbs in metric mode")
        << "10 lbs" << int(Units::Weight) << metric << none << false << 4.5359237 << true;
    QTest::newRow("weight: bare number imperial is pounds")
        << "10" << int(Units::Weight) << imperial << none << false << 4.5359237 << true;
    QTest::newRow("weight: kg in imperial mode")
        << "10 kg" << int(Units::Weight) << imperial << none << false << 10.0 << true;
    QTest::newRow("weight: bare number metric is kilograms")
        << "10" << int(Units::Weight) << metric << none << false << 10.0 << true;

    // Frequency, level, time
    QTest::newRow("frequency: Hz") << "1000 Hz" << int(Units::Frequency) << metric << none << false << 1000.0 << true;
    QTest::newRow("frequency: bare number")
        << "63" << int(Units::Frequency) << imperial << none << false << 63.0 << true;
    QTest::newRow("frequency: kHz rejected")
        << "1 kHz" << int(Units::Frequency) << metric << none << false << 1.0 << false;
    QTest::newRow("level: dB") << "3.5 dB" << int(Units::Level) << metric << none << false << 3.5 << true;
    QTest::newRow("level: negative bare number")
        << "-6" << int(Units::Level) << metric << none << false << -6.0 << true;
    // "dBA" starts with the accepted "dB", so this is the whole-word rule again, for another kind.
    QTest::newRow("level: other word rejected")
        << "3.5 dBA" << int(Units::Level) << metric << none << false << 3.5 << false;
    // Time is typed in milliseconds but returned in seconds: 20 / 1000 = 0.02. In the refused "2
    // s" below, the number comes back as 2.0 without that division.
    QTest::newRow("time: bare number is milliseconds")
        << "20" << int(Units::Time) << metric << none << false << 0.02 << true;
    QTest::newRow("time: ms") << "20 ms" << int(Units::Time) << imperial << none << false << 0.02 << true;
    QTest::newRow("time: seconds rejected") << "2 s" << int(Units::Time) << metric << none << false << 2.0 << false;

    // Temperature
    QTest::newRow("temperature: Celsius field, 20")
        << "20" << int(Units::Temperature) << metric << int(Celsius) << false << 293.15 << true;
    // The written unit wins over the unit of the field: (68 - 32) * 5 / 9 = 20 C, and 20 + 273.15
    // = 293.15 K. The same text without the F would be read as 68 C here.
    QTest::newRow("temperature: Celsius field, 68 F")
        << "68 F" << int(Units::Temperature) << metric << int(Celsius) << false << 293.15 << true;
    QTest::newRow("temperature: Kelvin field, 300")
        << "300" << int(Units::Temperature) << metric << int(Kelvin) << false << 300.0 << true;
    QTest::newRow("temperature: Fahrenheit field, 68")
        << "68" << int(Units::Temperature) << imperial << int(Fahrenheit) << false << 293.15 << true;
    QTest::newRow("temperature: Fahrenheit field, 20 C")
        << "20 C" << int(Units::Temperature) << metric << int(Fahrenheit) << false << 293.15 << true;
    QTest::newRow("temperature: K in a Celsius field")
        << "300 K" << int(Units::Temperature) << metric << int(Celsius) << false << 300.0 << true;
    // The result should be exactly zero but may carry a rounding remainder, which is one reason
    // parseUnitValue compares with an absolute tolerance.
    QTest::newRow("temperature: absolute zero in C")
        << "-273.15 C" << int(Units::Temperature) << metric << int(Kelvin) << false << 0.0 << true;
    QTest::newRow("temperature: degree sign and C in a Kelvin field")
        << "20 " + kDegree + "C" << int(Units::Temperature) << metric << int(Kelvin) << false << 293.15 << true;
    QTest::newRow("temperature: degree sign and F in a Celsius field")
        << "68 " + kDegree + "F" << int(Units::Temperature) << metric << int(Celsius) << false << 293.15 << true;
    // A degree sign with no letter behind it names no scale, so the field's own unit applies, as
    // it does for a bare number.
    QTest::newRow("temperature: degree sign alone, field unit")
        << "20" + kDegree << int(Units::Temperature) << metric << int(Celsius) << false << 293.15 << true;
    QTest::newRow("temperature: no temperature unit reads Celsius")
        << "20" << int(Units::Temperature) << metric << none << false << 293.15 << true;
    // Refused units skip the conversion too: the value stays 20.0 and does not become 293.15.
    QTest::newRow("temperature: lower-case c rejected")
        << "20 c" << int(Units::Temperature) << metric << int(Celsius) << false << 20.0 << false;
    QTest::newRow("temperature: unknown word rejected")
        << "20 deg" << int(Units::Temperature) << metric << int(Kelvin) << false << 20.0 << false;

    // Unitless and kinds that cannot be typed
    QTest::newRow("unitless: bare number") << "3.5" << int(Units::Unitless) << metric << none << false << 3.5 << true;
    QTest::newRow("unitless: any unit rejected")
        << "3.5 dB" << int(Units::Unitless) << metric << none << false << 3.5 << false;
    // This kind and the two after it can be formatted but not parsed. Even a bare number is
    // refused, although its value is still returned.
    QTest::newRow("short length cannot be typed")
        << "25" << int(Units::ShortLength) << metric << none << false << 25.0 << false;
    QTest::newRow("humidity cannot be typed")
        << "50" << int(Units::Humidity) << metric << none << false << 50.0 << false;
    QTest::newRow("mapping resolution cannot be typed")
        << "1" << int(Units::MappingResolution) << metric << none << false << 1.0 << false;
    QTest::newRow("kind beyond the enumeration") << "1" << 11 << metric << none << false << 1.0 << false;
}

void TestStringHelpers::parseUnitValue()
{
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(int, measuring);
    QFETCH(int, temperature);
    QFETCH(bool, fullCircle);
    QFETCH(double, expected);
    QFETCH(bool, ok);

    // Starts as the opposite of what is expected, so a parser that left the flag untouched would
    // fail the row instead of passing by chance.
    bool parsedOk = !ok;
    const double value = StringHelpers::ParseUnitValue(text, static_cast<Units::Unit>(unit),
        static_cast<Units::MeasuringUnits>(measuring), static_cast<UnitTemperature>(temperature), &parsedOk,
        fullCircle);
    QCOMPARE(parsedOk, ok);
    // An absolute tolerance also works where 0 is expected, which the relative comparison of
    // QCOMPARE for doubles does not. On failure 17 significant digits are printed, enough to tell
    // any two doubles apart.
    QVERIFY2(std::abs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
}

void TestStringHelpers::parseWithoutOkFlag()
{
    // The flag is optional: with nullptr the parser must not write through it, neither on success
    // here nor on the unreadable text below. A caller who passes nullptr cannot tell a failed 0.0
    // from a typed zero.
    QCOMPARE(StringHelpers::ParseUnitValue(QStringLiteral("2 m"), Units::Length, Units::Metric, Kelvin, nullptr, false),
        2.0);
    QCOMPARE(
        StringHelpers::ParseUnitValue(QStringLiteral("x"), Units::Length, Units::Metric, Kelvin, nullptr, false), 0.0);
}

void TestStringHelpers::parseWrappersFixTheirArguments()
{
    bool ok = false;
    // No temperature unit: a bare temperature reads as Celsius.
    QCOMPARE(StringHelpers::ParseMeasuringValue(QStringLiteral("20"), Units::Temperature, Units::Metric, &ok, false),
        293.15);
    QVERIFY(ok);
    // The last argument is the full-circle flag, so 270 survives here. If the wrapper dropped it,
    // the result would be -90.
    QCOMPARE(StringHelpers::ParseMeasuringValue(QStringLiteral("270"), Units::Angle, Units::Metric, &ok, true), 270.0);
    // 2 ft * 0.3048 = 0.6096 m, which shows that the measuring units reach the parser as well.
    QCOMPARE(
        StringHelpers::ParseMeasuringValue(QStringLiteral("2"), Units::Length, Units::Imperial, &ok, false), 0.6096);

    QCOMPARE(StringHelpers::ParseKelvinValue(QStringLiteral("68"), Fahrenheit, &ok), 293.15);
    QVERIFY(ok);
    QCOMPARE(StringHelpers::ParseKelvinValue(QStringLiteral("300"), Kelvin, &ok), 300.0);
    // The flag is still true from the call before, so the check below proves that a failure clears
    // it: a metre is no unit of temperature.
    StringHelpers::ParseKelvinValue(QStringLiteral("300 m"), Kelvin, &ok);
    QVERIFY(!ok);
}

void TestStringHelpers::formatUnitValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("measuring");
    QTest::addColumn<int>("temperature");
    // A value of -1 asks for the default of the kind. The rows fix these defaults: one decimal for
    // lengths, angles, levels and times, none for weights, frequencies and temperatures.
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<bool>("withSpace");
    QTest::addColumn<QString>("expected");

    const int metric = Units::Metric;
    const int imperial = Units::Imperial;
    const int none = -1;

    QTest::newRow("length: metres with unit and space")
        << 2.0 << int(Units::Length) << metric << none << 1 << true << true << "2.0 m";
    // 2 m / 0.3048 = 6.5617 ft, rounded to one decimal.
    QTest::newRow("length: feet in imperial")
        << 2.0 << int(Units::Length) << imperial << none << 1 << true << true << "6.6 ft";
    QTest::newRow("length: unit without space")
        << 2.0 << int(Units::Length) << metric << none << 1 << true << false << "2.0m";
    // withSpace has no effect without a unit, so no trailing blank may appear.
    QTest::newRow("length: number alone") << 2.0 << int(Units::Length) << metric << none << 1 << false << true << "2.0";
    QTest::newRow("length: default one decimal")
        << 12.345 << int(Units::Length) << metric << none << -1 << false << false << "12.3";
    QTest::newRow("length: explicit three decimals")
        << 12.3456 << int(Units::Length) << metric << none << 3 << false << false << "12.346";
    // A locale-aware conversion could write "12,345", and the parser would then take the comma for
    // a decimal point.
    QTest::newRow("length: no digit grouping")
        << 12345.0 << int(Units::Length) << metric << none << 0 << false << false << "12345";
    QTest::newRow("length: negative") << -0.25 << int(Units::Length) << metric << none << 2 << true << true
                                      << "-0.25 m";
    // 0.255 m is 25.5 cm, which rounds to 26 as metric short lengths have no decimals by default.
    // In feet the default is one decimal, as the imperial row below shows.
    QTest::newRow("short length: centimetres, no decimals")
        << 0.255 << int(Units::ShortLength) << metric << none << -1 << false << false << "26";
    QTest::newRow("short length: cm unit")
        << 0.25 << int(Units::ShortLength) << metric << none << -1 << true << true << "25 cm";
    QTest::newRow("short length: feet with one decimal")
        << 0.3048 << int(Units::ShortLength) << imperial << none << -1 << true << true << "1.0 ft";
    QTest::newRow("angle: degree sign") << 12.345 << int(Units::Angle) << metric << none << -1 << true << false
                                        << "12.3" + kDegree;
    QTest::newRow("angle: same in imperial")
        << -7.0 << int(Units::Angle) << imperial << none << -1 << true << true << "-7.0 " + kDegree;
    // 100 / 0.45359237 = 220.46, shown as 220 because weights have no decimals by default.
    QTest::newRow("weight: pounds, no decimals")
        << 100.0 << int(Units::Weight) << imperial << none << -1 << false << false << "220";
    QTest::newRow("weight: lbs unit") << 100.0 << int(Units::Weight) << imperial << none << -1 << true << true
                                      << "220 lbs";
    QTest::newRow("weight: kilograms") << 100.0 << int(Units::Weight) << metric << none << -1 << true << true
                                       << "100 kg";
    QTest::newRow("frequency: Hz, no decimals")
        << 1000.0 << int(Units::Frequency) << metric << none << -1 << true << true << "1000 Hz";
    QTest::newRow("level: dB with one decimal")
        << -3.04 << int(Units::Level) << imperial << none << -1 << true << true << "-3.0 dB";
    QTest::newRow("time: seconds shown as ms")
        << 0.02 << int(Units::Time) << metric << none << -1 << true << true << "20.0 ms";
    QTest::newRow("temperature: Celsius")
        << 293.15 << int(Units::Temperature) << metric << int(Celsius) << -1 << false << false << "20";
    QTest::newRow("temperature: Celsius with unit")
        << 293.15 << int(Units::Temperature) << metric << int(Celsius) << -1 << true << true << "20 " + kDegree + "C";
    QTest::newRow("temperature: 0 C is 273.15 K")
        << 273.15 << int(Units::Temperature) << metric << int(Celsius) << 2 << false << false << "0.00";
    QTest::newRow("temperature: Kelvin unit text")
        << 300.0 << int(Units::Temperature) << metric << int(Kelvin) << -1 << true << true << "300 " + kDegree + "K";
    QTest::newRow("temperature: Fahrenheit") << 293.15 << int(Units::Temperature) << imperial << int(Fahrenheit) << -1
                                             << true << false << "68" + kDegree + "F";
    // The parser falls back to Celsius when no temperature unit is given, but the formatter
    // returns an empty text, without even a number.
    QTest::newRow("temperature: no temperature unit is empty")
        << 293.15 << int(Units::Temperature) << metric << none << -1 << true << true << "";
    QTest::newRow("temperature: unit beyond the enumeration is empty")
        << 293.15 << int(Units::Temperature) << metric << 3 << -1 << true << true << "";
    QTest::newRow("humidity: 20 is dry") << 20.0 << int(Units::Humidity) << metric << none << -1 << false << false
                                         << "20.0 % (dry)";
    QTest::newRow("humidity: 40 is low") << 40.0 << int(Units::Humidity) << metric << none << -1 << false << false
                                         << "40.0 % (low)";
    QTest::newRow("humidity: 60 is std") << 60.0 << int(Units::Humidity) << metric << none << -1 << false << false
                                         << "60.0 % (std)";
    QTest::newRow("humidity: 80 is high")
        << 80.0 << int(Units::Humidity) << imperial << none << -1 << false << false << "80.0 % (high)";
    // The label is chosen from the value at one decimal, whatever precision is asked for: 19.96
    // becomes 20.0 and earns "dry". In the next row 19.94 becomes 19.9, so the printed text is
    // also "20 %" but has no label.
    QTest::newRow("humidity: 19.96 at no decimals still dry")
        << 19.96 << int(Units::Humidity) << metric << none << 0 << false << false << "20 % (dry)";
    QTest::newRow("humidity: 19.94 rounds to 19.9, no label")
        << 19.94 << int(Units::Humidity) << metric << none << 0 << false << false << "20 %";
    QTest::newRow("humidity: 50 has no label")
        << 50.0 << int(Units::Humidity) << metric << none << -1 << false << false << "50.0 %";
    // Both flags ask for something other than what is printed: the percent sign and the blanks
    // belong to the fixed form of a humidity text.
    QTest::newRow("humidity: ignores withUnit and withSpace")
        << 20.0 << int(Units::Humidity) << metric << none << -1 << true << false << "20.0 % (dry)";
    QTest::newRow("mapping resolution: 5 m is Low")
        << 5.0 << int(Units::MappingResolution) << metric << none << -1 << false << false << "Low (5.0m)";
    QTest::newRow("mapping resolution: 2 m is Mid")
        << 2.0 << int(Units::MappingResolution) << metric << none << -1 << true << true << "Mid (2.0m)";
    QTest::newRow("mapping resolution: 1 m is High")
        << 1.0 << int(Units::MappingResolution) << metric << none << -1 << false << false << "High (1.0m)";
    QTest::newRow("mapping resolution: 0.5 m has no label")
        << 0.5 << int(Units::MappingResolution) << metric << none << -1 << false << false << "0.5m";
    // The label goes by the whole metres, cut and not rounded: 5.9 counts as 5 and is Low, while
    // the number beside it still shows 5.9.
    QTest::newRow("mapping resolution: 5.9 m cut to 5 is Low")
        << 5.9 << int(Units::MappingResolution) << metric << none << -1 << false << false << "Low (5.9m)";
    // The label is chosen from the metres before conversion, so 5 m stays Low although the text
    // shows 5 / 0.3048 = 16.4 ft.
    QTest::newRow("mapping resolution: imperial in feet")
        << 5.0 << int(Units::MappingResolution) << imperial << none << -1 << false << false << "Low (16.4ft)";
    // 3.048 m is cut to 3, which has no label, so the text is the bare 10 ft without brackets.
    QTest::newRow("mapping resolution: imperial without label")
        << 3.048 << int(Units::MappingResolution) << imperial << none << 0 << false << false << "10ft";
    // The precision of 3 is ignored for this kind, and with no unit to write, neither flag adds
    // anything.
    QTest::newRow("unitless: always one decimal")
        << 3.14159 << int(Units::Unitless) << metric << none << 3 << true << true << "3.1";
    // Kinds whose unit depends on the measuring units give an empty text when these match no
    // enumerator. Angles do not look at them, so the angle row further down still prints its
    // number.
    QTest::newRow("length: measuring units beyond the enumeration")
        << 2.0 << int(Units::Length) << 2 << none << -1 << true << true << "";
    QTest::newRow("short length: measuring units -1")
        << 2.0 << int(Units::ShortLength) << -1 << none << -1 << true << true << "";
    QTest::newRow("weight: measuring units beyond the enumeration")
        << 2.0 << int(Units::Weight) << 5 << none << -1 << true << true << "";
    QTest::newRow("mapping resolution: measuring units beyond the enumeration")
        << 5.0 << int(Units::MappingResolution) << 2 << none << -1 << true << true << "";
    QTest::newRow("angle: does not depend on measuring units")
        << 1.0 << int(Units::Angle) << 9 << none << 0 << false << false << "1";
    QTest::newRow("kind beyond the enumeration") << 1.0 << 11 << metric << none << -1 << true << true << "";
    QTest::newRow("negative kind") << 1.0 << -1 << metric << none << -1 << true << true << "";
}

void TestStringHelpers::formatUnitValue()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(int, measuring);
    QFETCH(int, temperature);
    QFETCH(int, precision);
    QFETCH(bool, withUnit);
    QFETCH(bool, withSpace);
    QFETCH(QString, expected);

    // The comparison is on the exact text, so a changed default precision, blank or degree sign
    // fails here.
    QCOMPARE(StringHelpers::FormatUnitValue(value, static_cast<Units::Unit>(unit),
                 static_cast<Units::MeasuringUnits>(measuring), static_cast<UnitTemperature>(temperature), precision,
                 withUnit, withSpace),
        expected);
}

void TestStringHelpers::formatWrappersFixTheirArguments()
{
    QCOMPARE(StringHelpers::FormatMeasuringValue(2.0, Units::Length, Units::Imperial, 2), QStringLiteral("6.56"));
    // This wrapper has no parameter for a temperature unit, so a temperature comes out empty.
    // Callers need the Kelvin functions for that. QString() also equals an empty text that is not
    // null.
    QCOMPARE(StringHelpers::FormatMeasuringValue(293.15, Units::Temperature, Units::Metric, -1), QString());
    QCOMPARE(StringHelpers::FormatMeasuringValueWithUnit(2.0, Units::Length, Units::Metric, 1, true),
        QStringLiteral("2.0 m"));
    // 0.5 s is shown as 500 ms. The unit is that of the display, not of the value passed in.
    QCOMPARE(StringHelpers::FormatMeasuringValueWithUnit(0.5, Units::Time, Units::Metric, 0, false),
        QStringLiteral("500ms"));
    QCOMPARE(StringHelpers::FormatKelvinValue(293.15, Celsius, -1), QStringLiteral("20"));
    QCOMPARE(StringHelpers::FormatKelvinValueWithUnit(293.15, Fahrenheit, 1, false), "68.0" + kDegree + "F");
    QCOMPARE(StringHelpers::FormatKelvinValueWithUnit(300.0, Kelvin, -1, true), "300 " + kDegree + "K");
}

// Holds only kinds the parser accepts, so humidity, short length and mapping resolution are
// absent. An angle added here has to lie inside -180 to 180, or the parser's wrapping would return
// another value.
void TestStringHelpers::formattedTextParsesBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("measuring");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<bool>("withUnit");

    const int metric = Units::Metric;
    const int imperial = Units::Imperial;

    QTest::newRow("metres") << 12.5 << int(Units::Length) << metric << -1 << true;
    QTest::newRow("feet") << 3.048 << int(Units::Length) << imperial << -1 << true;
    // Without a unit the text is just "10.000000", and it reads back as feet only because the same
    // measuring units go to both calls.
    QTest::newRow("feet without unit") << 3.048 << int(Units::Length) << imperial << -1 << false;
    QTest::newRow("degrees") << -42.5 << int(Units::Angle) << metric << -1 << true;
    QTest::newRow("kilograms") << 75.0 << int(Units::Weight) << metric << -1 << true;
    QTest::newRow("pounds") << 4.5359237 << int(Units::Weight) << imperial << -1 << true;
    QTest::newRow("pounds without unit") << 4.5359237 << int(Units::Weight) << imperial << -1 << false;
    QTest::newRow("hertz") << 125.0 << int(Units::Frequency) << metric << -1 << true;
    QTest::newRow("decibel") << -6.5 << int(Units::Level) << metric << -1 << true;
    QTest::newRow("milliseconds") << 0.0125 << int(Units::Time) << metric << -1 << true;
    QTest::newRow("kelvin") << 300.0 << int(Units::Temperature) << metric << int(Kelvin) << true;
    QTest::newRow("celsius") << 293.15 << int(Units::Temperature) << metric << int(Celsius) << true;
    QTest::newRow("celsius without unit") << 293.15 << int(Units::Temperature) << metric << int(Celsius) << false;
    QTest::newRow("fahrenheit") << 293.15 << int(Units::Temperature) << imperial << int(Fahrenheit) << true;
    QTest::newRow("fahrenheit without unit")
        << 293.15 << int(Units::Temperature) << imperial << int(Fahrenheit) << false;
}

void TestStringHelpers::formattedTextParsesBack()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(int, measuring);
    QFETCH(int, temperature);
    QFETCH(bool, withUnit);

    const auto kind = static_cast<Units::Unit>(unit);
    const auto units = static_cast<Units::MeasuringUnits>(measuring);
    const auto temperatureUnit = static_cast<UnitTemperature>(temperature);

    // The parser has to accept a unit with and without the blank in front. For rows without a unit
    // both passes produce the same text.
    for (const bool withSpace : {true, false})
    {
        // Six decimals keep the rounding small against the tolerance below: at most 0.0000005 of
        // the displayed unit is lost, against 0.00001 allowed. The default precision would turn
        // 4.5359237 kg into a whole number of pounds, and the -42.5 degrees would survive only by
        // luck of its digits.
        const QString text =
            StringHelpers::FormatUnitValue(value, kind, units, temperatureUnit, 6, withUnit, withSpace);
        bool ok = false;
        const double parsed = StringHelpers::ParseUnitValue(text, kind, units, temperatureUnit, &ok, false);
        QVERIFY2(ok, qPrintable(text));
        QVERIFY2(std::abs(parsed - value) < 1e-5, qPrintable(text + " -> " + QString::number(parsed, 'g', 12)));
    }
}

void TestStringHelpers::elideStringInTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // Each side keeps (length - 3) / 2 characters, the 3 being the dots: (15 - 3) / 2 = 6, and 6 +
    // 3 + 6 = 15.
    QTest::newRow("30 characters to 15 keeps 6 and 6") << thirty << 15 << "abcdef...yz0123";
    // The integer division drops the half: (20 - 3) / 2 = 8, so the result has 19 characters, one
    // fewer than asked for.
    QTest::newRow("30 characters to 20 keeps 8 and 8") << thirty << 20 << "abcdefgh...wxyz0123";
    QTest::newRow("a 16-character device name to 15") << "Amplifier Rack 1" << 15 << "Amplif...Rack 1";
    // Here a side would hold (11 - 3) / 2 = 4 characters, but the text has only three, so the
    // whole of it stands before and after the dots.
    QTest::newRow("text shorter than half appears twice") << "abc" << 11 << "abc...abc";
    QTest::newRow("length 3 leaves the dots") << thirty << 3 << "...";
    // (2 - 3) / 2 is 0 in integer arithmetic, so this gives the same result as length 3.
    QTest::newRow("length 2 still leaves the dots") << thirty << 2 << "...";
    // (1 - 3) / 2 = -1, and a negative count makes QString::left() and right() return the whole
    // string.
    QTest::newRow("length 1 puts the whole text on both sides") << "abcd" << 1 << "abcd...abcd";
}

void TestStringHelpers::elideStringInTheMiddle()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, expected);

    // The text is changed in place, which is why the fetched variable itself is compared
    // afterwards.
    StringHelpers::ElideStringInTheMiddle(text, length);
    QCOMPARE(text, expected);
}

void TestStringHelpers::toValidFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("slash and colon") << "a/b:c"
                                     << "_"
                                     << "a_b_c";
    // Nine characters in, nine underscores out: neighbouring ones are replaced one by one and not
    // merged into a single underscore.
    QTest::newRow("all nine characters") << "\\/:*?\"<>|"
                                         << "_"
                                         << "_________";
    QTest::newRow("other characters stay") << "Main L (1) - 2.0 m. [x] & y"
                                           << "_"
                                           << "Main L (1) - 2.0 m. [x] & y";
    QTest::newRow("non-ASCII stays") << QString::fromUtf8("Bühne Süd") << "_" << QString::fromUtf8("Bühne Süd");
    QTest::newRow("empty replacement removes") << "a*b?c"
                                               << ""
                                               << "abc";
    QTest::newRow("longer replacement") << "a|b"
                                        << "--"
                                        << "a--b";
    // In a replacement for a regular expression, \1 would mean the first captured group. The
    // expected text keeps the backslash and the digit, so the replacement must go in as plain
    // characters, even when it contains one of the nine itself.
    QTest::newRow("replacement taken literally") << "a:b"
                                                 << "\\1$"
                                                 << "a\\1$b";
    QTest::newRow("empty name") << ""
                                << "_"
                                << "";
}

void TestStringHelpers::toValidFilename()
{
    QFETCH(QString, name);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    QCOMPARE(StringHelpers::ToValidFilename(name, replacement), expected);
}

void TestStringHelpers::unitTypesCrossQueuedCalls()
{
    // The lookup by name must lead to the same id as the lookup by type. A name registered without
    // its Units:: prefix would give 0 here.
    QCOMPARE(QMetaType::type("Units::MeasuringUnits"), qMetaTypeId<Units::MeasuringUnits>());
    QCOMPARE(QMetaType::type("UnitTemperature"), qMetaTypeId<UnitTemperature>());

    UnitsReceiver receiver;
    // A queued call stores a copy of its argument, for which Qt needs the registered type. Without
    // it invokeMethod returns false, so a missing registration already fails here.
    QVERIFY(QMetaObject::invokeMethod(
        &receiver, "SetMeasuringUnits", Qt::QueuedConnection, Q_ARG(Units::MeasuringUnits, Units::Imperial)));
    QVERIFY(QMetaObject::invokeMethod(
        &receiver, "SetTemperatureUnit", Qt::QueuedConnection, Q_ARG(UnitTemperature, Fahrenheit)));
    // The calls above are only posted, and the slots run in here. Comparing before this line would
    // still find Metric and Kelvin.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.measuringUnits, Units::Imperial);
    QCOMPARE(receiver.temperatureUnit, Fahrenheit);
}

// Creates a QCoreApplication without a GUI, which the test of queued calls needs for its event
// processing. The variant without an application object would not do here.
QTEST_GUILESS_MAIN(TestStringHelpers)
#include "tst_stringhelpers.moc"
