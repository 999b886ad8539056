/*
 * Exercises the project settings: how they are stored and read, which signals a change sends, how
 * current values relate to their defaults, and how calculations on other threads read the air.
 * Most tests take a TableVersions object from VersionsWith, set values or insert rows, run Read or
 * Write against a database fixture and compare getters. SignalLog shows the order of signals, and
 * PreferencesApplication supplies the Preferences with which the settings exchange defaults in
 * both directions. The threading tests rely on a static count of live reads, so they compare
 * differences and not totals.
 */
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/PoolTasks.h"

#include "ProjectDbFixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Builds the table versions that the settings consult when they read. An empty list keeps what
// InitDbTableVersions(33) sets up. Otherwise the given major versions, each with minor 0, go into
// a temporary database and come back through ReadDbTableVersions, so {"ProjectInformation", 1}
// arrives the way it would from a file.
QSharedPointer<TableVersions> VersionsWith(std::initializer_list<QPair<QString, int>> majors)
{
    auto versions = QSharedPointer<TableVersions>::create();
    // QVERIFY and QFAIL contain a plain return, which does not compile in a function with a
    // result. qFail only records the failure, and the function runs on to return its pointer.
    if (!versions->InitDbTableVersions(33).IsSuccess())
        QTest::qFail("InitDbTableVersions failed", __FILE__, __LINE__);
    if (majors.size() == 0)
    {
        return versions;
    }
    ProjectDbFixture db;
    db.CreateTables({ProjectDbFixture::TableVersionsSchema});
    for (const auto& entry : majors)
    {
        db.SetTableVersion(entry.first, entry.second, 0);
    }
    if (!versions->ReadDbTableVersions(db.Connection()).IsSuccess())
        QTest::qFail("ReadDbTableVersions failed", __FILE__, __LINE__);
    return versions;
}

// Records the names of the settings' signals in the order the slots run.
// The settings connect their change signals to Modified in their
// constructor, before this log, so a change shows as "Modified" followed by
// the change signal.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it. It has to be created
    // after any preparing changes that a test does not want to see.
    explicit SignalLog(ProjectSettings& settings)
    {
        // Makes one slot per signal, each with its name built in. Only the pointer is captured,
        // which holds for string literals because they live as long as the program.
        const auto add = [this](const char* name) { return [this, name]() { m_names.append(QLatin1String(name)); }; };
        connect(&settings, &ProjectSettings::AirAbsorptionSettingsChanged, this, add("AirAbsorptionSettingsChanged"));
        connect(&settings, &ProjectSettings::AirAbsorptionEnabledChanged, this, add("AirAbsorptionEnabledChanged"));
        connect(&settings, &ProjectSettings::Modified, this, add("Modified"));
        connect(&settings, &ProjectSettings::MurmoraAvailableChanged, this, add("MurmoraAvailableChanged"));
        connect(&settings, &ProjectSettings::BeamcraftAvailableChanged, this, add("BeamcraftAvailableChanged"));
        connect(&settings, &ProjectSettings::BeamcraftVisibleChanged, this, add("BeamcraftVisibleChanged"));
        connect(&settings, &ProjectSettings::MeasuringUnitsChanged, this, add("MeasuringUnitsChanged"));
    }

    // Returns the names gathered since the last call and empties the log, so that each check sees
    // only the step just before it.
    QStringList Take()
    {
        const QStringList names = m_names;
        m_names.clear();
        return names;
    }

private:
    QStringList m_names;
};

// Gives a test values that cannot be mistaken for defaults. Murmora is left out, and
// writtenSettingsReadBack expects it to be off; switching it on would also force air absorption
// on. A new setting should be added both here and in the comparisons of that test.
void SetEveryValueAwayFromItsDefault(ProjectSettings& settings)
{
    settings.SetAirAbsorption(true);
    // Reading snaps humidity to a table of values. 35.6 comes back unchanged, while 42 would come
    // back as 40 and break the round trip.
    settings.SetHumidity(35.6);
    settings.SetTemperature(301.5);
    settings.SetMeasuringUnits(Units::Imperial, Fahrenheit);
    settings.SetAmplifierNamingMode(Trevalo::AmplifierNamingSourceNameAndDeviceCounting);
    settings.SetVeloxProjectStartMode(Trevalo::VeloxProjectStartModeShow);
    settings.EnableBeamcraft(true);
    // Set after EnableBeamcraft, so that available and visible end up different. If reading
    // derived one from the other, the round trip would show it.
    settings.SetBeamcraftVisible(false);
    settings.SetBeamcraftLevelAvoidanceEnabled(true);
    settings.EnablePanorion(true);
    settings.EnableAudioNetworking(true);
    settings.EnableTiltmark(true);
    settings.EnableCustomRigging(true);
}

// An application that offers nothing but its preferences (which may be
// null).
class PreferencesApplication : public ApplicationExtended_Interface
{
public:
    // The pointer is not owned. The tests declare the preferences first, then the application,
    // then the settings, so that destruction runs in reverse and nobody holds a dangling pointer.
    explicit PreferencesApplication(Preferences* preferences) : m_preferences(preferences) {}
    virtual ~PreferencesApplication() = default;

    Preferences* GetPreferences() const override { return m_preferences; }
    void SetWaitCursor() override {}
    void UnsetWaitCursor() override {}
    Project_Interface* GetProject() const override { return nullptr; }
    ApplicationSignals* GetSignals() const override { return &m_signals; }
    void SetChanged(bool) override {}
    bool GetChanged() const override { return false; }
    quint64 GetEditCount() const override { return 0; }
    QString GetCurrentFile() const override { return QString(); }
    void SetCurrentLoadedFileIsOlderTrevaloVersion(bool) override {}
    QWidget* GetMainWidget() const override { return nullptr; }
    QWidget* GetMainWindow() const override { return nullptr; }
    void UpdateProgressMessage(const QString&) override {}
    void ShowProgress(int, bool, int, int, bool, bool) override {}
    void SetProgressCancellable(bool) override {}
    bool IsProgressCancelled() const override { return false; }
    OperatingState GetOperatingState() const override { return OperatingStateIdle; }
    OperatingState SetOperatingState(OperatingState) override { return OperatingStateIdle; }
    ViewType GetSelectedView() const override { return ViewHome; }
    Trevalo::ReturnData ShowValidationError(const QList<Trevalo::ReturnData>&, bool) override { return {}; }
    Trevalo::ReturnData ConfigureDevices(bool) override { return {}; }
    void LinkCabinets() override {}
    void TraceCurrentSource() override {}
    Trevalo::ReturnData ShowTI() override { return {}; }
    void WebSearchAll() override {}
    void EmitAudioNetworkDevicesTabSelected(bool) override {}
    ShellServices_Interface* GetShellServices() override { return nullptr; }
    bool IsHintMsgEmptyProjToBeShown() const override { return false; }
    void SetHintMsgEmptyProjToBeShown(bool) override {}
    QSharedPointer<CommandLineManager> GetCommandLineManager() const override { return m_commandLine; }
    int ShowMessageBox(MessageBoxIcon, const QString&, const QString&, int, int defaultButton) override
    {
        // Answers at once with the default button, so code that asks a question does not wait for
        // a user during a test.
        return defaultButton;
    }
    int ShowMessageBoxWithButtons(MessageBoxIcon, const QString&, const QString&, int, int defaultButton,
        const QStringList&, int* customIndex, const QList<int>& = {}) override
    {
        // The output is optional. -1 is no index into the list of button texts, so a caller cannot
        // mistake the answer for one of its own buttons.
        if (customIndex)
            *customIndex = -1;
        return defaultButton;
    }
    Trevalo::ReturnData DisplayPasswordRequest(Q5577::DataModel::ProjectInfo*) override
    {
        // Nobody can type a password here, so the request ends as an error that callers have to
        // handle.
        return Trevalo::ReturnData(
            Trevalo::ReturnPasswordMissing, QStringLiteral("Password protected file could not be opened."));
    }
    int RunTiltmarkDialog() override { return ButtonCancel; }
    int RunDialog(QDialog*) override { return 0; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QStringList GetOpenFileNames(const QString&, const QString&, const QString&) override { return QStringList(); }
    SharedLock* GetCalculationLock() const override { return nullptr; }
    // Minus infinity is the level in decibels of no sound at all, whereas 0 would be an audible
    // level.
    double CalculateSpl(const Point&, double, bool) const override { return -std::numeric_limits<double>::infinity(); }
    bool IsRoomSettingsValid() const override { return false; }
    void ExportPlane(
        QTextStream&, const Point&, const Point&, const Point&, const Point&, bool, const QString&) override
    {
    }
    Point ClipPointToBounds(const Point& point, double) const override { return point; }
    Point GetArrivalTimesTestPoint() const override { return Point(); }
    void SetArrivalTimesTestPoint(const Point&) override {}
    bool IsHidden(const Point&, const Point&) const override { return false; }
    double CalculateAirAbsorption(double) const override { return 0.0; }
    QString GetPartName(const QString&) const override { return QString(); }
    void CalculateSplAtPoints(const Point*, int count, double, bool, double* levels) const override
    {
        // Every one of the count entries is written, so the caller's array holds no uninitialised
        // levels. The array must have room for count values.
        std::fill(levels, levels + count, -std::numeric_limits<double>::infinity());
    }
    void SetPhaseResponseTestPoint(const Point&) override {}
    void SetAudioNetworkingWarningState(bool) override {}

private:
    // Mutable because GetSignals is const but hands out a pointer through which signals can be
    // sent and connected.
    mutable ApplicationSignals m_signals;
    Preferences* m_preferences = nullptr;
    QSharedPointer<CommandLineManager> m_commandLine = QSharedPointer<CommandLineManager>::create();
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test itself: it fills the rows for the slot of the same name, which then runs once per
// row.
class TestProjectSettings : public QObject
{
    Q_OBJECT

private slots:
    void writtenSettingsReadBack();
    void writtenRows();
    void readValues_data();
    void readValues();
    void aFileWithoutATemperatureUnitReadsTheUserDefault();
    void failingReadsAreErrors_data();
    void failingReadsAreErrors();
    void unusableDatabaseIsAnError_data();
    void unusableDatabaseIsAnError();
    void failingWriteIsAnError();
    void olderFilesKeepAirAbsorptionInProjectInformation();
    void murmoraReadSwitchesAirAbsorptionOn();
    void temperatureSetsTheSpeedOfSound();
    void aCalculationReadsTheAirItStartedWith();
    void liveReadsOffItsThreadAreCounted();
    void eachWriteOfTheAirMovesItsCount_data();
    void eachWriteOfTheAirMovesItsCount();
    void switchesAndTheirSignals();
    void measuringUnits();
    void validateHumidity_data();
    void validateHumidity();
    void humidityDisplayValue();
    void namingModeDescription();
    void clearTakesTheTwins();
    void twinSettersWriteThePreferences_data();
    void twinSettersWriteThePreferences();
    void preferencesDeliverTheDefaults();
    void preferencesDeliverTheUnits();
    void missingPreferencesAreTolerated();
};

void TestProjectSettings::writtenSettingsReadBack()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    const auto versions = VersionsWith({});

    // Two objects are used on purpose. The second starts from the defaults, so a value that
    // differs from them can only have come through the database.
    ProjectSettings written(nullptr, versions);
    SetEveryValueAwayFromItsDefault(written);
    QCOMPARE(written.Write(db.Connection()).code, Trevalo::ReturnSuccess);

    ProjectSettings read(nullptr, versions);
    const Trevalo::ReturnData result = read.Read(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnSuccess);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(read.GetAirAbsorption(), true);
    QCOMPARE(read.GetHumidity(), 35.6);
    QCOMPARE(read.GetTemperature(), 301.5);
    // The speed of sound follows from the temperature as 20.05 times the square root of the kelvin
    // value, here about 348.14 m/s.
    QCOMPARE(read.GetSpeedOfSound(), 20.05 * std::sqrt(301.5));
    QCOMPARE(read.GetMeasuringUnits(), Units::Imperial);
    QCOMPARE(read.GetTemperatureUnit(), Fahrenheit);
    QCOMPARE(read.GetAmplifierNamingMode(), Trevalo::AmplifierNamingSourceNameAndDeviceCounting);
    QCOMPARE(read.GetVeloxProjectStartMode(), Trevalo::VeloxProjectStartModeShow);
    QCOMPARE(read.IsBeamcraftAvailable(), true);
    QCOMPARE(read.IsBeamcraftVisible(), false);
    QCOMPARE(read.IsBeamcraftLevelAvoidanceEnabled(), true);
    QCOMPARE(read.IsMurmoraAvailable(), false);
    QCOMPARE(read.IsPanorionEnabled(), true);
    QCOMPARE(read.IsAudioNetworkingEnabled(), true);
    QCOMPARE(read.IsTiltmarkAvailable(), true);
    QCOMPARE(read.IsCustomRiggingEnabled(), true);
}

// Looks at the raw rows, which a round trip cannot judge: a wrong name or number used by both
// Write and Read would still read back correctly.
void TestProjectSettings::writtenRows()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    ProjectSettings settings(nullptr, VersionsWith({}));
    // The mixed pair shows which rows belong together: Imperial sets UnitLength and UnitWeight to
    // 1, while UnitTemperature is 1 for Celsius, whatever the unit system.
    settings.SetMeasuringUnits(Units::Imperial, Celsius);
    QVERIFY(settings.Write(db.Connection()).IsSuccess());

    // Write stores one row per setting, so this number has to change whenever a stored setting is
    // added or removed.
    QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM ProjectSettings")).toInt(), 18);
    const auto value = [&db](const char* name) {
        return db.Scalar(
            QStringLiteral("SELECT Value FROM ProjectSettings WHERE Name = ?"), {QString::fromLatin1(name)});
    };
    QCOMPARE(value("UnitLength").toInt(), 1);
    QCOMPARE(value("UnitWeight").toInt(), 1);
    QCOMPARE(value("UnitDelay").toInt(), 0);
    QCOMPARE(value("UnitTemperature").toInt(), 1);
    // Without a project there is no project snapshot.
    QCOMPARE(value("ProjectSnapshotId").toULongLong(), 0ULL);
    // SQLite keeps a type with each value, and toULongLong above would turn the text '0' into 0 as
    // well. Only typeof shows that a number was stored.
    QCOMPARE(db.Scalar(QStringLiteral("SELECT typeof(Value) FROM ProjectSettings WHERE Name = 'ProjectSnapshotId'"))
                 .toString(),
        QStringLiteral("integer"));
}

// Each row stores a single name and value, names the getter to ask and gives the expected answer.
// Everything not stored must keep its default, which several rows use to show that a stored pair
// had no effect.
void TestProjectSettings::readValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("getter");
    // Compared as a QVariant, so the type should match what readValues assigns: int for the
    // enumerations, double for the physical values.
    QTest::addColumn<QVariant>("expected");

    // A unit that is none of the three, or none stored, reads as the
    // default unit (Celsius without preferences), so that a unit button is
    // lit where the toolbar shows a temperature.
    QTest::newRow("temperature unit 7 reads as the default unit")
        << "UnitTemperature" << QVariant(7) << "temperatureUnit" << QVariant(1);
    QTest::newRow("temperature unit none reads as the default unit")
        << "UnitTemperature" << QVariant(-1) << "temperatureUnit" << QVariant(1);
    QTest::newRow("no temperature unit reads as the default unit")
        << "UnitLength" << QVariant(0) << "temperatureUnit" << QVariant(1);
    QTest::newRow("temperature unit 0 is kelvin")
        << "UnitTemperature" << QVariant(0) << "temperatureUnit" << QVariant(0);
    QTest::newRow("unit length 2 reads as imperial") << "UnitLength" << QVariant(2) << "measuringUnits" << QVariant(1);
    QTest::newRow("unit length 0 reads as metric") << "UnitLength" << QVariant(0) << "measuringUnits" << QVariant(0);
    QTest::newRow("unknown names are ignored") << "SomethingElse" << QVariant(5) << "humidity" << QVariant(60.0);
    // Only humidity is in the table, so the temperature has to stay at the default of 293.16 K.
    QTest::newRow("a missing key keeps its twin") << "Humidity" << QVariant(44.7) << "temperature" << QVariant(293.16);
    // 42 is no value of the humidity table and 40 is the nearest one. Files may hold such numbers,
    // so Read snaps them rather than rejecting them.
    QTest::newRow("humidity is snapped") << "Humidity" << QVariant(42.0) << "humidity" << QVariant(40.0);
    // The lower-case name counts as unknown and is skipped, which leaves the default of 60.
    QTest::newRow("names are case-sensitive") << "humidity" << QVariant(90.0) << "humidity" << QVariant(60.0);
    QTest::newRow("start mode") << "StartMode" << QVariant(1) << "startMode" << QVariant(1);
    QTest::newRow("naming mode") << "AmplifierNamingMode" << QVariant(2) << "namingMode" << QVariant(2);
    // The speed is worked out again after reading: 273.15 K gives about 331.37 m/s, while the
    // default temperature gives about 343.29.
    QTest::newRow("speed of sound follows the temperature")
        << "Temperature" << QVariant(273.15) << "speedOfSound" << QVariant(20.05 * std::sqrt(273.15));
}

void TestProjectSettings::readValues()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES (?, ?)"), {name, value}));

    ProjectSettings settings(nullptr, VersionsWith({}));
    QCOMPARE(settings.Read(db.Connection()).code, Trevalo::ReturnSuccess);

    // Stays invalid if a row names a getter that the chain below does not know, so a misspelt name
    // fails the comparison and does not pass unnoticed.
    QVariant actual;
    if (getter == QLatin1String("temperatureUnit"))
        actual = static_cast<int>(settings.GetTemperatureUnit());
    else if (getter == QLatin1String("measuringUnits"))
        actual = static_cast<int>(settings.GetMeasuringUnits());
    else if (getter == QLatin1String("humidity"))
        actual = settings.GetHumidity();
    else if (getter == QLatin1String("temperature"))
        actual = settings.GetTemperature();
    else if (getter == QLatin1String("startMode"))
        actual = static_cast<int>(settings.GetVeloxProjectStartMode());
    else if (getter == QLatin1String("namingMode"))
        actual = static_cast<int>(settings.GetAmplifierNamingMode());
    else if (getter == QLatin1String("speedOfSound"))
        actual = settings.GetSpeedOfSound();
    QCOMPARE(actual, expected);
}

// The user's default temperature unit, where the file names none.
void TestProjectSettings::aFileWithoutATemperatureUnitReadsTheUserDefault()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('UnitTemperature', -1)")));
    Preferences preferences;
    PreferencesApplication application(&preferences);
    ProjectSettings settings(&application, VersionsWith({}));
    // Changed after the settings were built, so Read has to use the default valid at that moment
    // and not the one from construction. The stored -1 stands for no unit.
    preferences.SetUnitTemperatureDefault(Fahrenheit);
    QCOMPARE(settings.Read(db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(settings.GetTemperatureUnit(), Fahrenheit);
}

// Covers failures of the table, of its version and of single values. The message column holds a
// part of the expected text; for a damaged value that is the setting's name, so that a user can
// tell which entry is wrong.
void TestProjectSettings::failingReadsAreErrors_data()
{
    QTest::addColumn<bool>("createTable");
    // The major version recorded for the settings table; -1 means that no version row is written
    // at all.
    QTest::addColumn<int>("settingsMajor");
    // An empty name adds no damaged row, for the cases that fail before any value is looked at.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("the settings table is missing")
        << false << 1 << "" << QVariant() << "Failed to read project settings.";
    QTest::newRow("table version 0 is not known")
        << true << 0 << "" << QVariant() << "Invalid version of project settings table.";
    QTest::newRow("no table version recorded")
        << true << -1 << "" << QVariant() << "Invalid version of project settings table.";
    QTest::newRow("humidity is not a number")
        << true << 1 << "Humidity" << QVariant(QStringLiteral("humid")) << "Humidity";
    // An invalid QVariant is bound as NULL, which must be an error and must not turn into 0 by
    // conversion.
    QTest::newRow("temperature is NULL") << true << 1 << "Temperature" << QVariant() << "Temperature";
    // Zero is a number but no usable temperature: the speed of sound would come out as 0.
    QTest::newRow("temperature of zero kelvin") << true << 1 << "Temperature" << QVariant(0.0) << "Temperature";
    QTest::newRow("unit length is text") << true << 1 << "UnitLength" << QVariant(QStringLiteral("feet"))
                                         << "UnitLength";
    QTest::newRow("snapshot id is not a number")
        << true << 1 << "ProjectSnapshotId" << QVariant(QStringLiteral("first")) << "ProjectSnapshotId";
}

void TestProjectSettings::failingReadsAreErrors()
{
    QFETCH(bool, createTable);
    QFETCH(int, settingsMajor);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    if (settingsMajor >= 0)
    {
        QVERIFY(db.SetTableVersion(QStringLiteral("ProjectSettings"), settingsMajor, 0));
    }
    if (createTable)
    {
        QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
        // A readable row before the damaged one must not stay half-read.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('AAAIgnored', 1), "
                                       "('AirAbsorption', 1)")));
        if (!name.isEmpty())
        {
            QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES (?, ?)"), {name, value}));
        }
    }
    // Read straight from the prepared database instead of VersionsWith, because some rows need
    // version 0 or no version, which the initialised versions would hide.
    auto versions = QSharedPointer<TableVersions>::create();
    QVERIFY(versions->ReadDbTableVersions(db.Connection()).IsSuccess());

    ProjectSettings settings(nullptr, versions);
    // Changes only the default; the current temperature is still 293.16 at this point. That makes
    // 290 at the end a sign that the settings were reset.
    settings.SetTemperatureDefault(290.0);
    const Trevalo::ReturnData result = settings.Read(db.Connection());
    QVERIFY(result.IsError());
    QVERIFY2(result.message.contains(message), qPrintable(result.message));
    // After a failed read the settings hold their defaults, whichever step failed. The stored
    // AirAbsorption of 1 was readable and still must not stick, or a project would mix file values
    // with defaults.
    QCOMPARE(settings.GetAirAbsorption(), false);
    QCOMPARE(settings.GetTemperature(), 290.0);
}

void TestProjectSettings::unusableDatabaseIsAnError_data()
{
    // The fixture supplies the columns write, emptyName and code, so other tests of database
    // access can share the same cases.
    ProjectDbFixture::AddUnusableDatabaseRows();
}

void TestProjectSettings::unusableDatabaseIsAnError()
{
    QFETCH(bool, write);
    QFETCH(bool, emptyName);
    QFETCH(int, code);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    db.Close();
    if (emptyName)
    {
        // Announces the expected warning. Qt Test also fails the test if the message does not
        // appear, so this belongs only to the rows that cause it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection"));
    }
    ProjectSettings settings(nullptr, VersionsWith({}));
    // The fixture is already closed here, so its connection name no longer leads to an open
    // database.
    const QString connection = emptyName ? QString() : db.Connection();
    const Trevalo::ReturnData result = write ? settings.Write(connection) : settings.Read(connection);
    QCOMPARE(result.code, code);
    QVERIFY(!result.message.isEmpty());
}

void TestProjectSettings::failingWriteIsAnError()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    // Write adds rows and does not replace them: the Temperature row already present makes it
    // fail. A save therefore needs a table without rows of these names.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('Temperature', 300)")));
    ProjectSettings settings(nullptr, VersionsWith({}));
    const Trevalo::ReturnData result = settings.Write(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
    QCOMPARE(result.message, QStringLiteral("Error while writing project settings."));
}

// With version 1 recorded for ProjectInformation, the air values come from columns of that table
// and not from name and value rows. This database has no ProjectSettings table, so the values
// cannot have come from there.
void TestProjectSettings::olderFilesKeepAirAbsorptionInProjectInformation()
{
    ProjectDbFixture db;
    QVERIFY(db.Exec(QStringLiteral("CREATE TABLE ProjectInformation (Id INTEGER PRIMARY KEY, AirAbsorption BOOL, "
                                   "Humidity REAL, ProjectSnapshotId INTEGER, Temperature REAL)")));
    // The second row is the one that counts: absorption on, humidity 42 snapped to 40, and 300 K.
    // The first row would give off, 20 and 280.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation VALUES (1, 0, 20, 0, 280), (2, 1, 42, 0, 300)")));
    const auto versions = VersionsWith({{QStringLiteral("ProjectInformation"), 1}});

    ProjectSettings settings(nullptr, versions);
    QCOMPARE(settings.Read(db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(settings.GetAirAbsorption(), true);
    QCOMPARE(settings.GetHumidity(), 40.0);
    QCOMPARE(settings.GetTemperature(), 300.0);
    // 20.05 times the square root of 300 is about 347.276, within the allowed 0.01 of the rounded
    // figure.
    QVERIFY(std::abs(settings.GetSpeedOfSound() - 347.28) < 0.01);

    // Without the table the same read has to fail, and with a message that names the project
    // information rather than the settings.
    QVERIFY(db.Exec(QStringLiteral("DROP TABLE ProjectInformation")));
    const Trevalo::ReturnData result = settings.Read(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
    QCOMPARE(result.message, QStringLiteral("Failed to read project information."));
}

void TestProjectSettings::murmoraReadSwitchesAirAbsorptionOn()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
    // The rows contradict each other on purpose: Murmora needs air absorption, so the stored 0 has
    // to give way.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('AirAbsorption', 0), "
                                   "('MurmoraAvailable', 1)")));

    ProjectSettings settings(nullptr, VersionsWith({}));
    SignalLog log(settings);
    QCOMPARE(settings.Read(db.Connection()).code, Trevalo::ReturnSuccess);
    // Read reports the Murmora change but is silent about switching absorption on, unlike
    // EnableMurmora, which sends the air signals as well. Code that shows the air must not rely on
    // those signals after a read.
    QCOMPARE(log.Take(), (QStringList{"Modified", "MurmoraAvailableChanged"}));
    QCOMPARE(settings.IsMurmoraAvailable(), true);
    QCOMPARE(settings.GetAirAbsorption(), true);
}

void TestProjectSettings::temperatureSetsTheSpeedOfSound()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    // The default of 293.16 K put through the formula: 20.05 times its square root of about
    // 17.122.
    QCOMPARE(settings.GetSpeedOfSound(), 343.2944114022249);
    SignalLog log(settings);
    settings.SetTemperature(273.15);
    QVERIFY(std::abs(settings.GetSpeedOfSound() - 331.37) < 0.01);
    QCOMPARE(log.Take(), (QStringList{"Modified", "AirAbsorptionSettingsChanged"}));
    // Setting the value it already has sends nothing, not even Modified, so a project is not
    // marked as changed by an edit that alters nothing.
    settings.SetTemperature(273.15);
    QVERIFY(log.Take().isEmpty());
}

namespace
{
// Compares with ==, without the tolerance QCOMPARE allows for doubles, because a copy has to be
// exact. The source counts too: equal numbers taken from other settings are not the same air.
bool SameAir(const CalculationAir& a, const CalculationAir& b)
{
    return a.source == b.source && a.airAbsorption == b.airAbsorption && a.temperature == b.temperature
        && a.humidity == b.humidity && a.speedOfSound == b.speedOfSound;
}
} // namespace

// A calculation started with a copy of the air reads it, on every thread it
// starts, while the GUI thread writes the settings as an edit, an open
// (Read starts from the defaults) and a failed open's restore do; the copy
// holds the values the getters gave, bit for bit.
void TestProjectSettings::aCalculationReadsTheAirItStartedWith()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    settings.SetAirAbsorption(true);
    settings.SetTemperature(301.5);
    settings.SetHumidity(35.6);
    const CalculationAir air = settings.Air();
    // The source holds the address of the settings. It lets AirForCalculation tell a copy of these
    // settings from a copy of others.
    QCOMPARE(air.source, static_cast<const void*>(&settings));
    QCOMPARE(air.airAbsorption, settings.GetAirAbsorption());
    QCOMPARE(air.temperature, settings.GetTemperature());
    QCOMPARE(air.humidity, settings.GetHumidity());
    QCOMPARE(air.speedOfSound, settings.GetSpeedOfSound());
    QVERIFY(SameAir(settings.AirForCalculation(), air));

    const quint64 liveReadsBefore = ProjectSettings::LiveReadsOffItsThread();
    QSemaphore started;
    QSemaphore written;
    constexpr int Helpers = 3;
    // Sized before the threads start, and each task writes a slot of its own, so no lock is
    // needed: 0 before the edits, 1 after them, 2 to 4 for the helpers.
    QVector<CalculationAir> read(2 + Helpers);
    QFuture<void> calculation = StartCalculation(air, [&] {
        read[0] = settings.AirForCalculation();
        started.release();
        // The two semaphores fix the order: first read, edits on this thread, second read. Without
        // them both reads could happen before or after the edits, and the test would prove
        // nothing.
        written.acquire();
        read[1] = settings.AirForCalculation();
        // Helper t fills slot 2 + t. The helpers start after the edits, so they see the original
        // air only if the calculation passes its copy on to them.
        PoolTasks helpers(Helpers, [&](int t) { read[2 + t] = settings.AirForCalculation(); });
    });
    // Returns once the first read is done, so the edits below happen while the calculation is
    // running.
    started.acquire();
    settings.SetTemperature(280.0);
    settings.SetHumidity(80.0);
    settings.SetAirAbsorption(false);
    ProjectSettings other(nullptr, VersionsWith({}));
    // Assignment replaces all the air at once, including a temperature back at the default, which
    // a single setter call would not cover.
    settings = other;
    written.release();
    // The slots may be read only after this, when the calculation has finished writing them.
    calculation.waitForFinished();
    for (const CalculationAir& each : qAsConst(read))
        QVERIFY(SameAir(each, air));
    // Equal values alone could be luck; the unchanged count shows that no thread went to the live
    // settings.
    QCOMPARE(ProjectSettings::LiveReadsOffItsThread(), liveReadsBefore);
    // The GUI thread reads the live settings.
    QCOMPARE(settings.AirForCalculation().temperature, other.GetTemperature());
}

// What a calculation without its copy reads of the live settings on
// another thread counts, through the getters and through
// AirForCalculation; a copy of other settings is no copy of these.
void TestProjectSettings::liveReadsOffItsThreadAreCounted()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    ProjectSettings other(nullptr, VersionsWith({}));
    // The count is static and other tests may have moved it, so only the difference is checked.
    // The two reads that follow run on the settings' own thread and must not add to it.
    const quint64 before = ProjectSettings::LiveReadsOffItsThread();
    (void)settings.GetTemperature();
    (void)settings.AirForCalculation();
    QCOMPARE(ProjectSettings::LiveReadsOffItsThread(), before);
    // Waited for by a semaphore: a wait for the future would run a task
    // not started yet on this thread.
    QSemaphore done;
    // Started on the pool directly and not through StartCalculation, so the task has no copy of
    // the air and its reads go to the live settings.
    QFuture<void> reads = QtConcurrent::run(&CalculationPool(), [&] {
        (void)settings.GetAirAbsorption();
        (void)settings.GetHumidity();
        (void)settings.GetTemperature();
        (void)settings.GetSpeedOfSound();
        (void)settings.AirForCalculation();
        // Makes the air of other settings the current copy. Its source does not match, so the next
        // AirForCalculation falls back to the live values and counts.
        const CalculationAirScope scope(other.Air());
        (void)settings.AirForCalculation();
        done.release();
    });
    done.acquire();
    reads.waitForFinished();
    // Four getters and two calls of AirForCalculation make 6. Taking other.Air() on the pool
    // thread adds nothing.
    QCOMPARE(ProjectSettings::LiveReadsOffItsThread() - before, quint64(6));
}

// The moves column tells whether the write leaves a different air behind. The rows with false
// matter as much as the others: a count that moved without need would make a calculation look
// outdated.
void TestProjectSettings::eachWriteOfTheAirMovesItsCount_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("moves");
    QTest::newRow("air absorption") << "absorption" << true;
    QTest::newRow("humidity") << "humidity" << true;
    QTest::newRow("temperature") << "temperature" << true;
    QTest::newRow("the same temperature") << "sameTemperature" << false;
    QTest::newRow("murmora switches air absorption on") << "murmora" << true;
    QTest::newRow("clear") << "clear" << true;
    QTest::newRow("assigned") << "assigned" << true;
    QTest::newRow("assigned the same air") << "assignedSame" << false;
    QTest::newRow("read") << "read" << true;
    QTest::newRow("a setting beside the air") << "units" << false;
}

// A calculation that took the air at its start tells whether the air is
// still the one it read by the count alone: every way the settings are
// written moves it when the air is another, and only then.
void TestProjectSettings::eachWriteOfTheAirMovesItsCount()
{
    QFETCH(QString, write);
    QFETCH(bool, moves);
    ProjectSettings settings(nullptr, VersionsWith({}));
    // Starts switched off, so that both its own setter and EnableMurmora(true) really change the
    // air.
    settings.SetAirAbsorption(false);
    settings.SetTemperature(290.0);
    settings.SetHumidity(50.0);
    ProjectDbFixture db;
    if (write == QLatin1String("read"))
    {
        QVERIFY(db.CreateTables({ProjectDbFixture::ProjectSettingsSchema}));
        // 301 K differs from the 290 K set above, so reading leaves a different air.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES (?, ?)"),
            {QStringLiteral("Temperature"), 301.0}));
    }
    ProjectSettings same(nullptr, VersionsWith({}));
    // A separate object with equal air, which tells assigning settings apart from changing their
    // air.
    same = settings;
    ProjectSettings other(nullptr, VersionsWith({}));
    other.SetTemperature(310.0);
    // Taken after all preparation, since the setters above move the count themselves.
    const quint64 before = settings.AirChangeCount();
    if (write == QLatin1String("absorption"))
        settings.SetAirAbsorption(true);
    else if (write == QLatin1String("humidity"))
        settings.SetHumidity(70.0);
    else if (write == QLatin1String("temperature"))
        settings.SetTemperature(300.0);
    else if (write == QLatin1String("sameTemperature"))
        settings.SetTemperature(290.0);
    else if (write == QLatin1String("murmora"))
        settings.EnableMurmora(true);
    else if (write == QLatin1String("clear"))
    {
        // Does not touch the current air; the Clear that follows puts 305 K in place of 290 K.
        settings.SetTemperatureDefault(305.0);
        settings.Clear();
    }
    else if (write == QLatin1String("assigned"))
        settings = other;
    else if (write == QLatin1String("assignedSame"))
        settings = same;
    else if (write == QLatin1String("read"))
        QCOMPARE(settings.Read(db.Connection()).code, Trevalo::ReturnSuccess);
    else
        settings.SetMeasuringUnits(Units::Imperial, settings.GetTemperatureUnit());
    // Only a difference is asked for, not a step of one, so a write may move the count more than
    // once.
    QCOMPARE(settings.AirChangeCount() != before, moves);
}

void TestProjectSettings::switchesAndTheirSignals()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    SignalLog log(settings);

    settings.EnableMurmora(true);
    // There are two changes, each with its own Modified: Murmora becomes available first, then
    // absorption is switched on and sends both air signals. Listeners to the first signal may
    // therefore run before absorption has changed.
    QCOMPARE(log.Take(),
        (QStringList{"Modified", "MurmoraAvailableChanged", "Modified", "AirAbsorptionSettingsChanged",
            "AirAbsorptionEnabledChanged"}));
    // The link works one way: switching Murmora off leaves air absorption on, as the user may want
    // it for its own sake.
    settings.EnableMurmora(false);
    QCOMPARE(settings.GetAirAbsorption(), true);
    log.Take();

    // Made visible beforehand, so that enabling Beamcraft changes just its availability and the
    // log shows that signal alone.
    settings.SetBeamcraftVisible(true);
    log.Take();
    settings.EnableBeamcraft(true);
    QCOMPARE(log.Take(), (QStringList{"Modified", "BeamcraftAvailableChanged"}));
    settings.EnableBeamcraft(false);
    // Disabling also hides Beamcraft, with availability reported before visibility.
    QCOMPARE(log.Take(), (QStringList{"Modified", "BeamcraftAvailableChanged", "Modified", "BeamcraftVisibleChanged"}));
    QCOMPARE(settings.IsBeamcraftVisible(), false);
}

void TestProjectSettings::measuringUnits()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    SignalLog log(settings);
    // 5 is no known unit system and falls back to Metric, while the valid temperature unit in the
    // same call is still taken over.
    settings.SetMeasuringUnits(static_cast<Units::MeasuringUnits>(5), Fahrenheit);
    QCOMPARE(settings.GetMeasuringUnits(), Units::Metric);
    QCOMPARE(settings.GetTemperatureUnit(), Fahrenheit);
    QCOMPARE(log.Take(), (QStringList{"Modified", "MeasuringUnitsChanged"}));
    settings.SetMeasuringUnits(Units::Metric, Fahrenheit);
    QVERIFY(log.Take().isEmpty());

    // The opposite mix: the unit system is valid, and the unknown temperature unit 7 becomes
    // Celsius. A change of the defaults sends MeasuringUnitsChanged too, although the current
    // units stay.
    settings.SetMeasuringUnitsDefault(Units::Imperial, static_cast<UnitTemperature>(7));
    QCOMPARE(settings.GetMeasuringUnitsDefault(), Units::Imperial);
    QCOMPARE(settings.GetTemperatureUnitDefault(), Celsius);
    QCOMPARE(log.Take(), (QStringList{"Modified", "MeasuringUnitsChanged"}));
}

// Shows the rounding rule: values outside the table go to its ends, 10 and 100, and others go to
// the nearest entry.
void TestProjectSettings::validateHumidity_data()
{
    QTest::addColumn<double>("humidity");
    QTest::addColumn<double>("expected");

    QTest::newRow("table value stays") << 60.0 << 60.0;
    QTest::newRow("below the table") << 5.0 << 10.0;
    QTest::newRow("above the table") << 150.0 << 100.0;
    QTest::newRow("nearer the higher value") << 19.0 << 20.0;
    QTest::newRow("nearer the lower value") << 42.0 << 40.0;
    // 95 lies halfway between 90 and 100, so the comparison has to prefer the higher entry when
    // the distances are equal.
    QTest::newRow("a tie takes the higher value") << 95.0 << 100.0;
    // 11.8 is 0.6 from 11.2 and 0.8 from 12.6. The entries are not evenly spaced, so rounding to a
    // fixed step would not do.
    QTest::newRow("between 11.2 and 12.6") << 11.8 << 11.2;
}

void TestProjectSettings::validateHumidity()
{
    QFETCH(double, humidity);
    QFETCH(double, expected);
    // Static, and changes its argument in place instead of returning the result.
    ProjectSettings::ValidateHumidity(humidity);
    QCOMPARE(humidity, expected);
}

void TestProjectSettings::humidityDisplayValue()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    settings.SetHumidity(56.2);
    // The table value 56.2 is shown as a rounder 55, while 57, which has no display value of its
    // own, is shown as it is. The shown number must not be stored in place of the value.
    QCOMPARE(settings.GetHumidityDisplayValue(), 55.0);
    settings.SetHumidity(57.0);
    QCOMPARE(settings.GetHumidityDisplayValue(), 57.0);
    QCOMPARE(ProjectSettings::GetPossibleHumidityValuesAndDisplayValues().size(), 23);
}

void TestProjectSettings::namingModeDescription()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    settings.SetAmplifierNamingMode(Trevalo::AmplifierNamingSourceNameAndDeviceCounting);
    // -1 asks for the mode currently set; other numbers pick a mode directly, and one beyond the
    // known modes gives an empty text and no error.
    QCOMPARE(settings.GetAmplifierNamingModeDescription(-1), QStringLiteral("Source name + device counting"));
    QCOMPARE(settings.GetAmplifierNamingModeDescription(0), QStringLiteral("Source name + ID"));
    QVERIFY(settings.GetAmplifierNamingModeDescription(3).isEmpty());
}

// Clear resets each current value to its default twin. The defaults are set first, then the
// current values are moved away, so an unchanged value would be noticed.
void TestProjectSettings::clearTakesTheTwins()
{
    ProjectSettings settings(nullptr, VersionsWith({}));
    settings.SetMurmoraEnabledDefault(true);
    settings.SetTemperatureDefault(300.0);
    settings.SetBeamcraftEnabledDefault(true);
    SetEveryValueAwayFromItsDefault(settings);
    SignalLog log(settings);
    settings.Clear();
    // Clear sends no signals, so whoever calls it has to refresh what depends on the settings.
    QVERIFY(log.Take().isEmpty());
    QCOMPARE(settings.IsMurmoraAvailable(), true);
    // No default for absorption was set here; it is on because the Murmora default is.
    QCOMPARE(settings.GetAirAbsorption(), true);
    QCOMPARE(settings.GetTemperature(), 300.0);
    QCOMPARE(settings.GetSpeedOfSound(), 20.05 * std::sqrt(300.0));
    QCOMPARE(settings.IsBeamcraftAvailable(), true);
    // The helper had switched visibility off, so this shows that it follows the Beamcraft default
    // on a reset.
    QCOMPARE(settings.IsBeamcraftVisible(), true);
    QCOMPARE(settings.GetMeasuringUnits(), Units::Metric);
    QCOMPARE(settings.IsPanorionEnabled(), false);
}

void TestProjectSettings::twinSettersWriteThePreferences_data()
{
    QTest::addColumn<QString>("setting");

    QTest::newRow("humidity") << "humidity";
    QTest::newRow("naming mode") << "namingMode";
    QTest::newRow("level avoidance") << "levelAvoidance";
    QTest::newRow("custom rigging") << "customRigging";
    QTest::newRow("temperature unit") << "temperatureUnit";
}

// A default set on the project settings is passed on to the user's preferences. Each branch checks
// the stored preference and that it was reported exactly once, since settings and preferences
// listen to each other and a loop would repeat the signal.
void TestProjectSettings::twinSettersWriteThePreferences()
{
    QFETCH(QString, setting);

    Preferences preferences;
    PreferencesApplication application(&preferences);
    ProjectSettings settings(&application, VersionsWith({}));
    if (setting == QLatin1String("humidity"))
    {
        QSignalSpy spy(&preferences, &Preferences::HumidityDefaultChanged);
        settings.SetHumidityDefault(80.0);
        QCOMPARE(preferences.GetHumidityDefault(), 80.0);
        QCOMPARE(settings.GetHumidityDefault(), 80.0);
        QCOMPARE(spy.count(), 1);
        // Setting the same default again must not report a change, which also ends any echo
        // between the two objects.
        settings.SetHumidityDefault(80.0);
        QCOMPARE(spy.count(), 1);
        // The current value waits for a reset.
        QCOMPARE(settings.GetHumidity(), 60.0);
    }
    else if (setting == QLatin1String("namingMode"))
    {
        QSignalSpy spy(&preferences, &Preferences::AmplifierNamingModeDefaultChanged);
        settings.SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingSourceNameAndCabinetCounting);
        QCOMPARE(preferences.GetAmplifierNamingModeDefault(), Trevalo::AmplifierNamingSourceNameAndCabinetCounting);
        QCOMPARE(spy.count(), 1);
    }
    else if (setting == QLatin1String("levelAvoidance"))
    {
        QSignalSpy spy(&preferences, &Preferences::LevelAvoidanceEnabledDefaultChanged);
        settings.SetBeamcraftLevelAvoidanceEnabledDefault(true);
        QCOMPARE(preferences.GetLevelAvoidanceEnabledDefault(), true);
        QCOMPARE(settings.GetBeamcraftLevelAvoidanceEnabledDefault(), true);
        QCOMPARE(spy.count(), 1);
    }
    else if (setting == QLatin1String("customRigging"))
    {
        QSignalSpy spy(&preferences, &Preferences::CustomRiggingEnabledDefaultChanged);
        settings.SetCustomRiggingEnabledDefault(true);
        QCOMPARE(preferences.GetCustomRiggingEnabledDefault(), true);
        QCOMPARE(spy.count(), 1);
    }
    else if (setting == QLatin1String("temperatureUnit"))
    {
        QSignalSpy spy(&preferences, &Preferences::UnitTemperatureDefaultChanged);
        QSignalSpy units(&settings, &ProjectSettings::MeasuringUnitsChanged);
        // Metric stays as it was, so only the temperature unit has something to pass on.
        settings.SetMeasuringUnitsDefault(Units::Metric, Fahrenheit);
        QCOMPARE(preferences.GetUnitTemperatureDefault(), Fahrenheit);
        QCOMPARE(settings.GetTemperatureUnitDefault(), Fahrenheit);
        QCOMPARE(spy.count(), 1);
        // Exactly one signal, although the changed preference also reports back to the settings
        // that caused it.
        QCOMPARE(units.count(), 1);
    }
}

void TestProjectSettings::preferencesDeliverTheDefaults()
{
    Preferences preferences;
    PreferencesApplication application(&preferences);
    ProjectSettings settings(&application, VersionsWith({}));

    preferences.SetTemperatureDefault(300.0);
    preferences.SetMurmoraEnabledDefault(true);
    preferences.SetBeamcraftEnabledDefault(true);
    preferences.SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartModeTuning);
    QCOMPARE(settings.GetTemperatureDefault(), 300.0);
    QCOMPARE(settings.GetMurmoraEnabledDefault(), true);
    QCOMPARE(settings.GetVeloxProjectStartModeDefault(), Trevalo::VeloxProjectStartModeTuning);
    // The defaults above have arrived, but the current temperature still has its old value:
    // changing a preference must not alter an open project.
    QCOMPARE(settings.GetTemperature(), 293.16);

    SignalLog log(settings);
    // This signal resets the current values to the defaults, silently like Clear, as the empty log
    // shows.
    emit preferences.PreferencesRead();
    QVERIFY(log.Take().isEmpty());
    QCOMPARE(settings.GetTemperature(), 300.0);
    QCOMPARE(settings.GetSpeedOfSound(), 20.05 * std::sqrt(300.0));
    QCOMPARE(settings.IsMurmoraAvailable(), true);
    // Follows from the Murmora default, as no preference for absorption was set.
    QCOMPARE(settings.GetAirAbsorption(), true);
    QCOMPARE(settings.IsBeamcraftAvailable(), true);
    QCOMPARE(settings.IsBeamcraftVisible(), true);
    QCOMPARE(settings.GetVeloxProjectStartMode(), Trevalo::VeloxProjectStartModeTuning);
}

void TestProjectSettings::preferencesDeliverTheUnits()
{
    Preferences preferences;
    PreferencesApplication application(&preferences);
    ProjectSettings settings(&application, VersionsWith({}));
    SignalLog log(settings);

    preferences.SetMeasuringUnitsDefault(Units::Imperial);
    QCOMPARE(settings.GetMeasuringUnitsDefault(), Units::Imperial);
    // The change signal is held back; only Modified reports it.
    QCOMPARE(log.Take(), QStringList{"Modified"});

    preferences.SetUnitTemperatureDefault(Kelvin);
    QCOMPARE(settings.GetTemperatureUnitDefault(), Kelvin);
    // A change of one unit preference must not reset the other, although the settings have a
    // single setter for both.
    QCOMPARE(settings.GetMeasuringUnitsDefault(), Units::Imperial);
    QCOMPARE(log.Take(), QStringList{"Modified"});
}

// An application may have no preferences. The defaults then live in the settings alone, where
// Clear still finds them: 70 for humidity, Imperial and Kelvin for the units.
void TestProjectSettings::missingPreferencesAreTolerated()
{
    PreferencesApplication application(nullptr);
    ProjectSettings settings(&application, VersionsWith({}));
    settings.SetHumidityDefault(70.0);
    settings.SetMeasuringUnitsDefault(Units::Imperial, Kelvin);
    settings.Clear();
    QCOMPARE(settings.GetHumidity(), 70.0);
    QCOMPARE(settings.GetMeasuringUnits(), Units::Imperial);
    QCOMPARE(settings.GetTemperatureUnit(), Kelvin);
}

// Runs under a QCoreApplication without a display, which is why PreferencesApplication can answer
// null for its widgets.
QTEST_GUILESS_MAIN(TestProjectSettings)
#include "tst_projectsettings.moc"
