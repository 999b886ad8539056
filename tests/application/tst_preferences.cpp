/*
 * Checks how Preferences reads and writes the user settings: the defaults from an empty store, the
 * correction of stored values and a round trip through two instances. Everything goes through
 * QSettings, which initTestCase points at a temporary folder before the first test. The store is
 * then emptied before each test and data row, so no test depends on what another one wrote.
 */
#include "Application/Controller/Preferences.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes its folder when destroyed, so the settings file
    // is there for all tests and gone afterwards.
    QTemporaryDir m_settingsFolder;

    // Writes below the UserSettings group, so "PlotResolution" becomes
    // "UserSettings/PlotResolution". Call it before ReadUserSettings, or the value comes too late.
    static void Store(const QString& key, const QVariant& value)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("UserSettings/") + key, value);
    }

private slots:
    void initTestCase()
    {
        // Format, path and names must be set before the first QSettings object is created: setPath
        // does not affect existing objects, and the default constructor takes its file from these
        // values.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_preferences"));
        // QSignalSpy can record signal arguments of these enum types once they are known to the
        // meta type system.
        qRegisterMetaType<UnitTemperature>();
        qRegisterMetaType<Trevalo::VeloxProjectStartMode>();
        qRegisterMetaType<Trevalo::AmplifierNamingMode>();
    }

    void init() { QSettings().clear(); }

    void emptyStoreDeliversTheDefaults()
    {
        Preferences preferences;
        QSignalSpy temperatureUnit(&preferences, &Preferences::UnitTemperatureDefaultChanged);
        QSignalSpy startMode(&preferences, &Preferences::VeloxProjectStartModeDefaultChanged);
        QSignalSpy naming(&preferences, &Preferences::AmplifierNamingModeDefaultChanged);
        QSignalSpy read(&preferences, &Preferences::PreferencesRead);
        // The spies are attached before this call because reading itself sends the signals, once
        // each, even when nothing is stored.
        preferences.ReadUserSettings();
        QCOMPARE(preferences.GetUnitTemperatureDefault(), Celsius);
        QCOMPARE(int(preferences.GetVeloxProjectStartModeDefault()), 0);
        QCOMPARE(int(preferences.GetAmplifierNamingModeDefault()), 0);
        QCOMPARE(temperatureUnit.size(), 1);
        QCOMPARE(startMode.size(), 1);
        QCOMPARE(naming.size(), 1);
        QCOMPARE(read.size(), 1);
        QVERIFY(preferences.IsLoadLastProjectOnProgramStart());
        QVERIFY(preferences.IsStartNewProjectWithExampleData());
        QCOMPARE(preferences.Get3dPlotResolution(), 2.0);
        // 20.0 degrees C with the 273.15 K of the unit conversion.
        QCOMPARE(preferences.GetTemperatureDefault(), 293.15);
    }

    void storedValuesAreCorrected_data()
    {
        QTest::addColumn<double>("storedResolution");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("storedSeparator");
        QTest::addColumn<int>("separator");
        // Stored 3.0 falls back to 2.0, the value an empty store also gives, while 5.0 and 1.0 are
        // kept. Separator 0 is the comma and 1 the semicolon.
        QTest::newRow("resolution 3 reads as 2, separator 7 as a semicolon") << 3.0 << 2.0 << 7 << 1;
        QTest::newRow("resolution 5 and a comma stay") << 5.0 << 5.0 << 0 << 0;
        QTest::newRow("resolution 1 and a semicolon stay") << 1.0 << 1.0 << 1 << 1;
    }

    void storedValuesAreCorrected()
    {
        QFETCH(double, storedResolution);
        QFETCH(double, resolution);
        QFETCH(int, storedSeparator);
        QFETCH(int, separator);
        Store(QStringLiteral("PlotResolution"), storedResolution);
        Store(QStringLiteral("CSVExportSettings/CSVSeparator"), storedSeparator);
        Preferences preferences;
        preferences.ReadUserSettings();
        QCOMPARE(preferences.Get3dPlotResolution(), resolution);
        QCOMPARE(int(preferences.GetCsvSeparator()), separator);
    }

    void writtenValuesReadBack()
    {
        {
            Preferences preferences;
            // Reads before the setters run, since a read delivers defaults for missing entries and
            // would replace the new values.
            preferences.ReadUserSettings();
            preferences.SetLoadLastProjectOnProgramStart(false);
            preferences.SetHumidityDefault(35.0);
            preferences.SetRecentProjectSaveDirectory(QStringLiteral("/shows"));
            preferences.WriteUserSettings();
        }
        // A second instance, created after the first is destroyed, can get these values from the
        // store alone. False is a telling value here, as an empty store gives true.
        Preferences preferences;
        preferences.ReadUserSettings();
        QVERIFY(!preferences.IsLoadLastProjectOnProgramStart());
        QCOMPARE(preferences.GetHumidityDefault(), 35.0);
        QCOMPARE(preferences.GetRecentProjectSaveDirectory(), QStringLiteral("/shows"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
