/*
 * Checks that toolkit widgets take their day look, their units and their wheel behaviour from the
 * installed ToolkitSettings object, and follow it when it changes. A test fills a FixedSettings on
 * its stack, installs it with ToolkitSettings::Set() and then builds widgets that read it. A later
 * change takes two steps: a field of FixedSettings is altered, then Sources emits the matching
 * signal. The installed pointer would outlast the test function, so cleanup() resets it.
 */
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/TriStateButton.h"

#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

namespace
{
// Tells a change of look and of units as the application's objects do.
class Sources : public QObject
{
    Q_OBJECT

signals:
    void DayModeChanged(bool dayMode);
    void MeasuringUnitsChanged();
};

// Answers the toolkit's questions from plain fields, so a test can change one answer between two
// checks. Both source getters return the same object, which stays null in the table test because
// nothing changes there after the widgets are built.
class FixedSettings : public ToolkitSettings
{
public:
    bool IsDayMode() const override { return dayMode; }
    bool SpinComboBoxesByWheel() const override { return wheel; }
    Units::MeasuringUnits GetMeasuringUnits() const override { return units; }
    UnitTemperature GetTemperatureUnit() const override { return temperature; }
    QObject* GetLookSource() const override { return sources; }
    QObject* GetUnitsSource() const override { return sources; }
    ApplicationExtended_Interface* GetApplication() const override { return nullptr; }

    // These defaults equal the values the row "none set" expects of the toolkit itself, and
    // widgetsFollowTheSettingsWhenTold() relies on starting by day and in metres.
    bool dayMode = true;
    bool wheel = false;
    Units::MeasuringUnits units = Units::Metric;
    UnitTemperature temperature = Celsius;
    QObject* sources = nullptr;
};

QString Shown(Units::Unit unit, double value)
{
    // The box is built anew on each call, so it meets the settings installed at that moment; call
    // this after ToolkitSettings::Set().
    DoubleSpinBox box;
    box.SetUnit(unit);
    box.SetValue(value);
    return box.GetLineEdit()->text();
}

// The entry a wheel turn over the box leaves current.
int IndexAfterAWheelTurn()
{
    ComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    box.setCurrentIndex(1);
    // An angle delta of -120 is one notch towards the user, which moves a box that accepts the
    // wheel from entry 1 to entry 2. Starting in the middle leaves room for a step either way.
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &turn);
    return box.currentIndex();
}
} // namespace

// The widget toolkit takes the look, the units and the wheel preference
// from its own settings, with no application behind them.
class TestToolkitSettings : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each data row as well, so the row "none set" really starts without
    // settings, whatever ran before it.
    void cleanup() { ToolkitSettings::Set(nullptr); }

    void widgetsTakeTheSettings_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<bool>("wheel");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<QString>("lengthUnit");
        QTest::addColumn<QString>("temperatureUnit");

        QTest::newRow("none set") << false << true << false << int(Units::Metric) << int(Celsius) << "m"
                                  << "°C";
        QTest::newRow("day, metric, keys") << true << true << false << int(Units::Metric) << int(Celsius) << "m"
                                           << "°C";
        QTest::newRow("night, imperial, wheel")
            << true << false << true << int(Units::Imperial) << int(Fahrenheit) << "ft"
            << "°F";
        QTest::newRow("night, metric, kelvin, wheel")
            << true << false << true << int(Units::Metric) << int(Kelvin) << "m"
            << "K";
    }
    void widgetsTakeTheSettings()
    {
        QFETCH(bool, set);
        QFETCH(bool, dayMode);
        QFETCH(bool, wheel);
        QFETCH(int, units);
        QFETCH(int, temperature);
        QFETCH(QString, lengthUnit);
        QFETCH(QString, temperatureUnit);

        FixedSettings settings;
        settings.dayMode = dayMode;
        settings.wheel = wheel;
        // The enums travel through the table as int, which needs no metatype declaration, and are
        // cast back here.
        settings.units = Units::MeasuringUnits(units);
        settings.temperature = UnitTemperature(temperature);
        // In the row "none set" the object is filled but not installed, so the expected values
        // must come from the toolkit's own fallback.
        if (set)
            ToolkitSettings::Set(&settings);

        QCOMPARE(TriStateButton().IsDayMode(), dayMode);
        const QString length = Shown(Units::Length, 3.0);
        // The leading space is part of the check: without it, "m" would also match a text ending
        // in "mm" or "cm".
        QVERIFY2(length.endsWith(QLatin1Char(' ') + lengthUnit), qPrintable(length));
        // The value is in kelvin: 293.15 is shown as 20 in °C, 68 in °F and unchanged in K. The
        // check looks at the unit alone, not at the number.
        const QString warmth = Shown(Units::Temperature, 293.15);
        QVERIFY2(warmth.endsWith(temperatureUnit), qPrintable(warmth));
        QCOMPARE(IndexAfterAWheelTurn(), wheel ? 2 : 1);
    }

    void widgetsFollowTheSettingsWhenTold()
    {
        Sources sources;
        FixedSettings settings;
        settings.sources = &sources;
        ToolkitSettings::Set(&settings);

        // Declared after the settings and the sources, so the widgets are destroyed before the
        // objects they listen to.
        TriStateButton button;
        DoubleSpinBox box;
        box.SetUnit(Units::Length);
        box.SetValue(3.0);
        QVERIFY(button.IsDayMode());
        QVERIFY(box.GetLineEdit()->text().endsWith(QStringLiteral(" m")));

        // The field changes before the signal goes out, so a widget that asks the settings again
        // while handling the signal finds the new answer.
        settings.dayMode = false;
        emit sources.DayModeChanged(false);
        QVERIFY(!button.IsDayMode());

        settings.units = Units::Imperial;
        emit sources.MeasuringUnitsChanged();
        QVERIFY2(box.GetLineEdit()->text().endsWith(QStringLiteral(" ft")), qPrintable(box.GetLineEdit()->text()));
        // A change of units alters the text alone: 3 m now reads as about 9.84 ft, while the
        // stored value stays in metres.
        QCOMPARE(box.GetStoredValue(), 3.0);
    }

    // A hearing lasts as long as the object that hears: a change after it
    // is gone reaches nothing, and one hearing is one call per change.
    void aHearingEndsWithItsReceiver()
    {
        Sources sources;
        FixedSettings settings;
        settings.sources = &sources;
        ToolkitSettings::Set(&settings);

        // Counters rather than flags, so a handler connected twice would show as 2.
        int looks = 0;
        int units = 0;
        auto* receiver = new QObject;
        ToolkitSettings::HearLook(receiver, [&looks](bool) { ++looks; });
        ToolkitSettings::HearUnits(receiver, [&units] { ++units; });
        emit sources.DayModeChanged(false);
        emit sources.MeasuringUnitsChanged();
        QCOMPARE(looks, 1);
        QCOMPARE(units, 1);
        // Deleted at once rather than by deleteLater(), so the receiver is gone before the next
        // emit.
        delete receiver;
        emit sources.DayModeChanged(true);
        emit sources.MeasuringUnitsChanged();
        QCOMPARE(looks, 1);
        QCOMPARE(units, 1);
    }
};

QTEST_MAIN(TestToolkitSettings)
#include "tst_toolkitsettings.moc"
