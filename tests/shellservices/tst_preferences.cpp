/*
 * Exercises Preferences against a settings store redirected into a temporary folder: defaults,
 * correction of stored values, writing and reading back, signals and assignment. initTestCase sets
 * the names, format and path that each later default QSettings relies on, and init empties the
 * store before every test and every data row. Most tests follow one path: put values in the store
 * or into setters, call ReadUserSettings or WriteUserSettings, then compare getters and recorded
 * signals. A new object and an object that has read an empty store differ in some values, and
 * several tests depend on that difference.
 */
#include "Application/Controller/Preferences.h"
#include "Utility/Controller/StringHelpers.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Every test starts from an empty settings store of its own folder.
class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes the folder with it, so the store must not be
    // used after that.
    QTemporaryDir m_settingsFolder;

    // Puts one raw value under the UserSettings group, where ReadUserSettings looks for it.
    // Slashes in the key make subgroups, so "Audio/X" ends up as "UserSettings/Audio/X". Nothing
    // is corrected on the way in, which lets a test store values that the setters would refuse.
    static void Store(const QString& key, const QVariant& value)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("UserSettings/") + key, value);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsFolder.isValid());
        // A default QSettings finds its store by these two names, and the format and path below
        // must be set before the first one is created. Without the redirection the tests would
        // clear and write the settings of the user running them.
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_preferences"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
    }

    // QtTest runs this before each data row too, so no row sees what the row before it stored.
    void init() { QSettings().clear(); }

    void storeLivesInTheUserConfigurationFolder()
    {
        // Writing an untouched object is enough to create the file; fileName alone would give a
        // path whether or not the file exists.
        Preferences().WriteUserSettings();
        const QString file = QSettings().fileName();
        QVERIFY2(file.startsWith(m_settingsFolder.path()), qPrintable(file));
        QVERIFY(QFileInfo::exists(file));
    }

    // Each row holds two expected values: the one right after construction and the one after
    // reading an empty store. They are kept apart because reading is what fills in the unset
    // values.
    void defaultsOfAnEmptyStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("constructed");
        QTest::addColumn<QVariant>("read");

        // The name is both the label of the row and the key that the test looks up in its table of
        // getters. A name changed here has to be changed there as well, or the lookup gives an
        // invalid value and the row fails.
        auto row = [](const char* name, const QVariant& constructed, const QVariant& read) {
            QTest::newRow(name) << QString::fromLatin1(name) << constructed << read;
        };
        row("measuring units metric", 0, 0);
        // Enumerations are compared as integers. The unit starts at -1, meaning unset, and reading
        // without a stored value turns it into 1, Celsius. The two other rows that start at -1 end
        // at 0.
        row("temperature unit from unset to Celsius", -1, 1);
        row("day mode off", false, false);
        row("no SPL gradients", false, false);
        row("no anti-aliasing", 0, 0);
        row("plot resolution 2 m", 2.0, 2.0);
        row("load the last project", true, true);
        row("new projects with example data", true, true);
        row("remote-control start mode from unset to configuration", -1, 0);
        row("amplifier naming from unset to name and id", -1, 0);
        row("no air absorption", false, false);
        row("humidity 60 %", 60.0, 60.0);
        row("temperature 293.15 K", 293.15, 293.15);
        // Off until the settings are read, then on. Code that asks before ReadUserSettings gets
        // the opposite answer.
        row("Beamcraft on once read", false, true);
        row("level avoidance off", false, false);
        row("inclinometer off", false, false);
        row("noise prediction off", false, false);
        row("audio networking off", false, false);
        row("spatial audio off", false, false);
        row("custom rigging off", false, false);
        row("configuration editable", true, true);
        row("layout section visible", true, true);
        row("semicolon separator", 1, 1);
        row("coarse SUB-array mapping", false, false);
        row("wheel changes spin boxes", true, true);
        // The reverse case: true after construction, false once an empty store was read.
        row("wheel back zooms out until read", true, false);
        row("right button rotates", true, true);
        row("volume 50", 50, 50);
        row("not muted", false, false);
    }

    void defaultsOfAnEmptyStore()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, constructed);
        QFETCH(QVariant, read);

        // Calls every listed getter on the given object and picks the value of the current row, so
        // the same function serves before and after reading. Enumerations are cast to int to match
        // the integers in the rows.
        auto valueOf = [&name](const Preferences& p) -> QVariant {
            const QHash<QString, QVariant> values = {
                {QStringLiteral("measuring units metric"), int(p.GetMeasuringUnitsDefault())},
                {QStringLiteral("temperature unit from unset to Celsius"), int(p.GetUnitTemperatureDefault())},
                {QStringLiteral("day mode off"), p.IsDayMode()},
                {QStringLiteral("no SPL gradients"), p.ShowSplGradients()},
                {QStringLiteral("no anti-aliasing"), p.GetMSAAQuality()},
                {QStringLiteral("plot resolution 2 m"), p.Get3dPlotResolution()},
                {QStringLiteral("load the last project"), p.IsLoadLastProjectOnProgramStart()},
                {QStringLiteral("new projects with example data"), p.IsStartNewProjectWithExampleData()},
                {QStringLiteral("remote-control start mode from unset to configuration"),
                    int(p.GetVeloxProjectStartModeDefault())},
                {QStringLiteral("amplifier naming from unset to name and id"), int(p.GetAmplifierNamingModeDefault())},
                {QStringLiteral("no air absorption"), p.GetAirAbsorptionEnabledDefault()},
                {QStringLiteral("humidity 60 %"), p.GetHumidityDefault()},
                {QStringLiteral("temperature 293.15 K"), p.GetTemperatureDefault()},
                {QStringLiteral("Beamcraft on once read"), p.GetBeamcraftEnabledDefault()},
                {QStringLiteral("level avoidance off"), p.GetLevelAvoidanceEnabledDefault()},
                {QStringLiteral("inclinometer off"), p.GetTiltmarkEnabledDefault()},
                {QStringLiteral("noise prediction off"), p.GetMurmoraEnabledDefault()},
                {QStringLiteral("audio networking off"), p.GetAudioNetworkingEnabledDefault()},
                {QStringLiteral("spatial audio off"), p.GetPanorionEnabledDefault()},
                {QStringLiteral("custom rigging off"), p.GetCustomRiggingEnabledDefault()},
                {QStringLiteral("configuration editable"), p.IsSourceGroupConfigurationEditable()},
                {QStringLiteral("layout section visible"), p.IsSourceGroupLayoutSectionVisible()},
                {QStringLiteral("semicolon separator"), int(p.GetCsvSeparator())},
                {QStringLiteral("coarse SUB-array mapping"), p.GetSubArraySplMappingResolution()},
                {QStringLiteral("wheel changes spin boxes"), p.SpinComboBoxesByWheel()},
                {QStringLiteral("wheel back zooms out until read"), p.ScrollBackToZoomOut()},
                {QStringLiteral("right button rotates"), p.RightButtonToRotate()},
                {QStringLiteral("volume 50"), p.GetAudioPlayBackVolume()},
                {QStringLiteral("not muted"), p.IsAudioPlayBackMuted()},
            };
            return values.value(name);
        };

        Preferences preferences;
        // Has to come before ReadUserSettings, as the same object is then read and compared again.
        QCOMPARE(valueOf(preferences), constructed);
        preferences.ReadUserSettings();
        QCOMPARE(valueOf(preferences), read);
    }

    // Several signals append to one list, so the test checks their order across signals as well as
    // their number, which separate spies could not show.
    void readingAnEmptyStoreSignalsWhatChanged()
    {
        Preferences preferences;
        QStringList order;
        connect(&preferences, &Preferences::UnitTemperatureDefaultChanged, this,
            [&order](UnitTemperature unit) { order << QStringLiteral("temperature unit %1").arg(int(unit)); });
        connect(&preferences, &Preferences::VeloxProjectStartModeDefaultChanged, this,
            [&order](Trevalo::VeloxProjectStartMode mode) { order << QStringLiteral("start mode %1").arg(int(mode)); });
        connect(&preferences, &Preferences::AmplifierNamingModeDefaultChanged, this,
            [&order](Trevalo::AmplifierNamingMode mode) { order << QStringLiteral("naming %1").arg(int(mode)); });
        connect(&preferences, &Preferences::BeamcraftEnabledDefaultChanged, this,
            [&order](bool on) { order << QStringLiteral("Beamcraft %1").arg(on); });
        connect(&preferences, &Preferences::PreferencesRead, this, [&order]() { order << QStringLiteral("read"); });
        QSignalSpy units(&preferences, &Preferences::MeasuringUnitsDefaultChanged);
        QSignalSpy temperature(&preferences, &Preferences::TemperatureDefaultChanged);
        QSignalSpy dayMode(&preferences, &Preferences::DayModeChanged);

        preferences.ReadUserSettings();
        // These four values differ between construction and an empty store, for example the
        // temperature unit going from -1 to 1. The closing "read" tells listeners that all values
        // are in place. The zoom direction changes as well, but its signal is not connected here.
        QCOMPARE(order,
            (QStringList{QStringLiteral("temperature unit 1"), QStringLiteral("start mode 0"),
                QStringLiteral("naming 0"), QStringLiteral("Beamcraft 1"), QStringLiteral("read")}));
        // Metric units and 293.15 K are the same before and after reading, so they must stay
        // silent.
        QCOMPARE(units.count(), 0);
        QCOMPARE(temperature.count(), 0);

        // A second read of the same store changes nothing.
        order.clear();
        preferences.ReadUserSettings();
        // PreferencesRead comes at the end of each read, even when no value changed.
        QCOMPARE(order, QStringList{QStringLiteral("read")});

        // Day mode is read silently: the application applies the sheet.
        Store(QStringLiteral("DayMode"), true);
        preferences.ReadUserSettings();
        QVERIFY(preferences.IsDayMode());
        // The spy was attached before the first read, so the zero covers all three reads,
        // including the one that turned day mode on.
        QCOMPARE(dayMode.count(), 0);
    }

    // Each row stores one raw value and names what the getter must return after reading. Rows that
    // stay as stored stand beside rows that are replaced, to show where the correction begins.
    void storedValuesAreCorrected_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("read");

        // 1 and 5 are kept, while 3 and 0.5 fall back to 2, the default. The value is replaced by
        // the default and not moved to the nearest accepted one: 0.5 is closer to 1 but still
        // reads as 2.
        QTest::newRow("plot resolution 3 reads as 2") << "PlotResolution" << QVariant(3.0) << QVariant(2.0);
        QTest::newRow("plot resolution 5 stays") << "PlotResolution" << QVariant(5.0) << QVariant(5.0);
        QTest::newRow("plot resolution 1 stays") << "PlotResolution" << QVariant(1.0) << QVariant(1.0);
        QTest::newRow("plot resolution 0.5 reads as 2") << "PlotResolution" << QVariant(0.5) << QVariant(2.0);
        QTest::newRow("CSV separator 7 reads as semicolon")
            << "CSVExportSettings/CSVSeparator" << QVariant(7) << QVariant(1);
        // 2 is the first number above semicolon, which is 1, so this row tests the edge of the
        // range and the row with 7 a value far outside it.
        QTest::newRow("CSV separator 2 reads as semicolon")
            << "CSVExportSettings/CSVSeparator" << QVariant(2) << QVariant(1);
        QTest::newRow("CSV comma stays") << "CSVExportSettings/CSVSeparator" << QVariant(0) << QVariant(0);
        QTest::newRow("stored -4 samples read as 0") << "MSAA" << QVariant(-4) << QVariant(0);
        // For this option and the layout section below, a stored false is overruled and reads as
        // true.
        QTest::newRow("configuration kept off reads as editable")
            << "DisplayingOptions/SourceGroupConfigurationEditable" << QVariant(false) << QVariant(true);
        QTest::newRow("layout section kept hidden reads as visible")
            << "DisplayingOptions/DisplaySourceGroupLayoutSection" << QVariant(false) << QVariant(true);
        // Just 0.01 K above the default of 293.15 K, so reading must not pull a value near the
        // default onto it.
        QTest::newRow("temperature of 293.16 K stays as stored")
            << "AirAbsorption/TemperatureDefault" << QVariant(293.16) << QVariant(293.16);
    }

    void storedValuesAreCorrected()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, read);

        // Must precede ReadUserSettings, which is the step that fetches the value and corrects it.
        Store(key, stored);
        Preferences preferences;
        preferences.ReadUserSettings();
        // Looked up by the settings key of the row. A row with a new key needs an entry here too,
        // or the lookup gives an invalid value and the comparison fails.
        const QHash<QString, QVariant> values = {{QStringLiteral("PlotResolution"), preferences.Get3dPlotResolution()},
            {QStringLiteral("CSVExportSettings/CSVSeparator"), int(preferences.GetCsvSeparator())},
            {QStringLiteral("MSAA"), preferences.GetMSAAQuality()},
            {QStringLiteral("DisplayingOptions/SourceGroupConfigurationEditable"),
                preferences.IsSourceGroupConfigurationEditable()},
            {QStringLiteral("DisplayingOptions/DisplaySourceGroupLayoutSection"),
                preferences.IsSourceGroupLayoutSectionVisible()},
            {QStringLiteral("AirAbsorption/TemperatureDefault"), preferences.GetTemperatureDefault()}};
        QCOMPARE(values.value(key), read);
    }

    // Every value set here differs from what an empty store would give, so a setting that is not
    // written, or not read, shows up as its default and fails the test.
    void writtenValuesReadBack()
    {
        Preferences written;
        written.SetMeasuringUnitsDefault(Units::Imperial);
        written.SetUnitTemperatureDefault(Fahrenheit);
        written.SetDayMode(true);
        written.SetShowSplGradients(true);
        written.SetMSAAQuality(8);
        // 5 is one of the resolutions that reading keeps; 3 would come back as 2 and test the
        // correction instead of the round trip.
        written.Set3dPlotResolution(5.0);
        written.SetRecentProjectSaveDirectory(QStringLiteral("/projects"));
        written.SetRecentVenueSaveDirectory(QStringLiteral("/venues"));
        written.SetLoadLastProjectOnProgramStart(false);
        written.SetStartNewProjectWithExampleData(false);
        written.SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartModeTuning);
        written.SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingSourceNameAndCabinetCounting);
        written.SetAirAbsorptionEnabledDefault(true);
        written.SetHumidityDefault(35.0);
        written.SetTemperatureDefault(303.15);
        // False is already the constructed value, but an empty store reads as true. The stored
        // false therefore has to win over the default used for a missing key.
        // SetScrollBackToZoomOut below is the same case with true and false exchanged.
        written.SetBeamcraftEnabledDefault(false);
        written.SetCustomRiggingEnabledDefault(true);
        written.SetCsvSeparator(Trevalo::CsvSeparatorComma);
        written.SetSubArraySplMappingResolution(true);
        written.SetSpinComboBoxesByWheel(false);
        written.SetScrollBackToZoomOut(true);
        written.SetRightButtonToRotate(false);
        written.SetAudioPlayBackVolume(80);
        written.SetAudioPlayBackMuted(true);
        written.WriteUserSettings();

        // A second object, so the values can have come only through the store.
        Preferences read;
        read.ReadUserSettings();
        QCOMPARE(read.GetMeasuringUnitsDefault(), Units::Imperial);
        QCOMPARE(read.GetUnitTemperatureDefault(), Fahrenheit);
        QVERIFY(read.IsDayMode());
        QVERIFY(read.ShowSplGradients());
        QCOMPARE(read.GetMSAAQuality(), 8);
        QCOMPARE(read.Get3dPlotResolution(), 5.0);
        QCOMPARE(read.GetRecentProjectSaveDirectory(), QStringLiteral("/projects"));
        QCOMPARE(read.GetRecentVenueSaveDirectory(), QStringLiteral("/venues"));
        QVERIFY(!read.IsLoadLastProjectOnProgramStart());
        QVERIFY(!read.IsStartNewProjectWithExampleData());
        QCOMPARE(read.GetVeloxProjectStartModeDefault(), Trevalo::VeloxProjectStartModeTuning);
        QCOMPARE(read.GetAmplifierNamingModeDefault(), Trevalo::AmplifierNamingSourceNameAndCabinetCounting);
        QVERIFY(read.GetAirAbsorptionEnabledDefault());
        QCOMPARE(read.GetHumidityDefault(), 35.0);
        QCOMPARE(read.GetTemperatureDefault(), 303.15);
        QVERIFY(!read.GetBeamcraftEnabledDefault());
        QVERIFY(read.GetCustomRiggingEnabledDefault());
        QCOMPARE(read.GetCsvSeparator(), Trevalo::CsvSeparatorComma);
        QVERIFY(read.GetSubArraySplMappingResolution());
        QVERIFY(!read.SpinComboBoxesByWheel());
        QVERIFY(read.ScrollBackToZoomOut());
        QVERIFY(!read.RightButtonToRotate());
        QCOMPARE(read.GetAudioPlayBackVolume(), 80);
        QVERIFY(read.IsAudioPlayBackMuted());
        // Without a stored folder the documents folder is proposed.
        QSettings().clear();
        // Read into the same object, which still holds "/projects" and "/venues". A missing key
        // must replace the old folder and not leave it standing.
        read.ReadUserSettings();
        QCOMPARE(read.GetRecentProjectSaveDirectory(), read.GetDefaultPath());
        QCOMPARE(read.GetRecentVenueSaveDirectory(), read.GetDefaultPath());
    }

    void aDisconnectedAudioDeviceLeavesTheDefault()
    {
        // The stored name is meant to match no output device present, as after a device was
        // removed.
        Store(QStringLiteral("Audio/SelectedAudioOutputDevice"), QStringLiteral("A device unplugged long ago"));
        Preferences preferences;
        QSignalSpy device(&preferences, &Preferences::SelectedAudioOutputDeviceChanged);
        preferences.ReadUserSettings();
        QCOMPARE(preferences.GetSelectedAudioOutputDevice(), QAudioDeviceInfo::defaultOutputDevice());
        // Falling back to the default device is not a change, so listeners are not told of one.
        QCOMPARE(device.count(), 0);
        // Nothing chosen: nothing is remembered, the default holds next time.
        preferences.WriteUserSettings();
        // toString gives an empty text for a missing key too, so this holds whether the key is
        // left out or written empty.
        QVERIFY(QSettings().value(QStringLiteral("UserSettings/Audio/SelectedAudioOutputDevice")).toString().isEmpty());
    }

    // Records three signals in one list to fix their order during a mode switch.
    void dayModeSwitchIsWrappedInTheWaitCursor()
    {
        Preferences preferences;
        QStringList order;
        connect(&preferences, &Preferences::WaitCursorNeeded, this,
            [&order](bool on) { order << (on ? QStringLiteral("wait") : QStringLiteral("done")); });
        connect(&preferences, &Preferences::StyleSheetApplianceNeeded, this, [&order, &preferences]() {
            // The mode is asked from inside the slot, which proves that the new value is already
            // stored when the sheet is requested.
            order << QStringLiteral("sheet %1").arg(preferences.IsDayMode() ? "day" : "night");
        });
        connect(&preferences, &Preferences::DayModeChanged, this,
            [&order](bool day) { order << QStringLiteral("views %1").arg(day ? "day" : "night"); });

        // Off is the constructed value, so this call changes nothing and not even the wait cursor
        // is requested.
        preferences.SetDayMode(false);
        QVERIFY(order.isEmpty());
        preferences.SetDayMode(true);
        // The sheet comes before the views, so views that react to DayModeChanged already find the
        // new sheet applied. The wait cursor is released last, after both have finished.
        QCOMPARE(order,
            (QStringList{QStringLiteral("wait"), QStringLiteral("sheet day"), QStringLiteral("views day"),
                QStringLiteral("done")}));
    }

    void settersSignalChangesOnly()
    {
        Preferences preferences;
        QSignalSpy resolution(&preferences, &Preferences::Resolution3dPlotChanged);
        // 2 is the constructed value, so of the three calls just the second one changes something:
        // 2 to 2 is silent, 2 to 5 signals, 5 to 5 is silent.
        preferences.Set3dPlotResolution(2.0);
        preferences.Set3dPlotResolution(5.0);
        preferences.Set3dPlotResolution(5.0);
        QCOMPARE(resolution.count(), 1);
        QCOMPARE(resolution.at(0).at(0).toDouble(), 5.0);

        QSignalSpy folder(&preferences, &Preferences::RecentVenueSaveDirectoryChanged);
        preferences.SetRecentVenueSaveDirectory(QStringLiteral("/a"));
        preferences.SetRecentVenueSaveDirectory(QStringLiteral("/a"));
        QCOMPARE(folder.count(), 1);

        QSignalSpy subArrays(&preferences, &Preferences::SubArraySplMappingResolutionChanged);
        preferences.SetSubArraySplMappingResolution(true);
        preferences.SetSubArraySplMappingResolution(true);
        QCOMPARE(subArrays.count(), 1);

        // These two always signal, also an unchanged value.
        QSignalSpy zoom(&preferences, &Preferences::ScrollBackToZoomOutChanged);
        // True is the constructed value already, so neither call changes anything and the count of
        // 2 comes from unchanged values alone.
        preferences.SetScrollBackToZoomOut(true);
        preferences.SetScrollBackToZoomOut(true);
        QCOMPARE(zoom.count(), 2);

        preferences.SetMSAAQuality(4);
        // A negative sample count is ignored and the 4 set before it stays; it does not reset the
        // quality to 0.
        preferences.SetMSAAQuality(-4);
        QCOMPARE(preferences.GetMSAAQuality(), 4);

        // A null device is never taken.
        QSignalSpy device(&preferences, &Preferences::SelectedAudioOutputDeviceChanged);
        // A default-constructed QAudioDeviceInfo is a null device.
        preferences.SetSelectedAudioOutputDevice(QAudioDeviceInfo());
        QCOMPARE(device.count(), 0);
    }

    void csvSeparatorTexts_data()
    {
        QTest::addColumn<int>("separator");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("description");
        QTest::newRow("comma") << 0 << ","
                               << "Comma";
        QTest::newRow("semicolon") << 1 << ";"
                                   << "Semicolon";
        // No store is involved, so the correction made by ReadUserSettings cannot help here. The
        // separator texts must come out as semicolon for the odd value without it.
        QTest::newRow("a value 5 set by hand is a semicolon") << 5 << ";"
                                                              << "Semicolon";
    }

    void csvSeparatorTexts()
    {
        QFETCH(int, separator);
        QFETCH(QString, character);
        QFETCH(QString, description);
        Preferences preferences;
        preferences.SetCsvSeparator(static_cast<Trevalo::CsvSeparator>(separator));
        // The getter's single character is turned into a string to match the type of the column.
        QCOMPARE(QString(preferences.GetCsvSeparatorChar()), character);
        QCOMPARE(preferences.GetCsvSeparatorDescription(), description);
    }

    // A QObject has no copy assignment of its own, so Preferences supplies one that carries the
    // values over. Listeners of the target are not told, so code that assigns preferences has to
    // refresh whatever depends on them.
    void assignmentCopiesWithoutSignals()
    {
        Preferences source;
        source.SetDayMode(true);
        source.SetTemperatureDefault(300.0);
        source.SetCsvSeparator(Trevalo::CsvSeparatorComma);
        Preferences copy;
        // Attached before the assignment, and both watched values differ from the defaults of the
        // copy, so going through the setters would be noticed.
        QSignalSpy temperature(&copy, &Preferences::TemperatureDefaultChanged);
        QSignalSpy dayMode(&copy, &Preferences::DayModeChanged);
        copy = source;
        QCOMPARE(copy.GetTemperatureDefault(), 300.0);
        QVERIFY(copy.IsDayMode());
        QCOMPARE(copy.GetCsvSeparator(), Trevalo::CsvSeparatorComma);
        QCOMPARE(temperature.count(), 0);
        QCOMPARE(dayMode.count(), 0);
    }

    void defaultTemperatureIsTwentyDegrees()
    {
        // The default is held in kelvin: 293.15 - 273.15 = 20.00 degrees Celsius, formatted with
        // two decimals.
        QCOMPARE(
            StringHelpers::FormatKelvinValue(Preferences::DefaultTemperature, Celsius, 2), QStringLiteral("20.00"));
    }

    void imperialLengthsBecomeMetres()
    {
        // The number is taken as feet when the units are imperial: 10 * 0.3048 = 3.048 m. With
        // metric units it is metres already and passes through unchanged.
        QCOMPARE(Units::ConvertToMeterWhenImperialIsActive(10.0, Units::Imperial), 3.048);
        QCOMPARE(Units::ConvertToMeterWhenImperialIsActive(10.0, Units::Metric), 10.0);
    }
};

// A core application is enough, because Preferences asks for the wait cursor and the sheet by
// signals and leaves the work on the screen to its listeners.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
