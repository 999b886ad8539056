/*
 * Builds the SQLite file afresh on each call. Write opens a named connection, runs Fill inside one
 * transaction and deletes the file again if filling or committing fails. Fill creates the tables,
 * then enters the settings objects, the drivers, the speakers with the drivers that carry them,
 * the extra drivers of borrowed speakers and the coupling filters, ending at the first statement
 * that fails. The statements of Fill go through Writer, which keeps the error text that Write
 * reports. The string from Guid links drivers, objects and speakers across the tables.
 */
#include "RemoteDriverDatabase.h"

#include "SeriesSheet.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

struct AmplifierModel
{
    // Stored as DeviceType and also looked up in the amplifier lists of the sheets, so both must
    // use the same spelling.
    const char* name;
    int code; // low byte of the device-model code
    bool fourChannel;
};

const AmplifierModel Amplifiers[] = {{"Wren", 0x04, false}, {"Linnet", 0x05, false}, {"Finch", 0x06, false},
    {"Osprey", 0x07, true}, {"Heron", 0x09, true}, {"Curlew", 0x0A, true}, {"Plover", 0x0B, true},
    {"Egret", 0x13, true}};

// Object ids and text offsets of the settings objects.
enum ObjectId
{
    // These values are the primary keys of Objects and the ObjectId in GuidsAndObjects, so they
    // must stay distinct.
    OutputModeTwoChannel = 1,
    OutputModeFourChannel = 2,
    InputModeFinchLinnet = 3,
    InputModesHeronOsprey = 4
};

QString Guid(int modelCode, int version)
{
    // Code 0x13 with version 7 gives 5A130007. Each number is padded to two digits, which keeps
    // the length at eight; arg writes hexadecimal letters in lower case, hence toUpper.
    return QString("5A%1%2%3")
        .arg(modelCode, 2, 16, QChar('0'))
        .arg(0, 2, 16, QChar('0'))
        .arg(version, 2, 16, QChar('0'))
        .toUpper();
}

// Runs single statements on one connection and remembers why the first one failed. It holds only a
// reference, so the database object must outlive it.
class Writer
{
public:
    explicit Writer(QSqlDatabase& database) : m_database(database) {}

    // Values are bound to the ? placeholders by position, so their order must follow the
    // statement. Binding also lets names contain quotes without escaping.
    bool Run(const QString& statement, const QVariantList& values = {})
    {
        QSqlQuery query(m_database);
        if (!query.prepare(statement))
            return Fail(query);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            return Fail(query);
        return true;
    }

    QString GetError() const { return m_error; }

private:
    bool Fail(const QSqlQuery& query)
    {
        // Only the first failure is kept, since it is the cause; a later one would hide it.
        if (m_error.isEmpty())
            m_error = query.lastError().text() + " in: " + query.lastQuery();
        return false;
    }

    QSqlDatabase& m_database;
    QString m_error;
};

// Returns false as soon as a statement fails and leaves the rows written so far to the caller, who
// must roll back.
bool Fill(Writer& writer, const QList<SeriesSheet>& sheets)
{
    const QStringList schema = {
        "CREATE TABLE Guids (GUID TEXT PRIMARY KEY, DeviceType TEXT NOT NULL, Access INTEGER NOT NULL)",
        "CREATE TABLE Speakers (SpeakerId INTEGER PRIMARY KEY, Class INTEGER NOT NULL, Name TEXT, Series TEXT)",
        "CREATE TABLE GuidsSpeakersFilters (GUID TEXT NOT NULL, SpeakerId INTEGER NOT NULL, PRIMARY KEY (GUID, "
        "SpeakerId))",
        "CREATE TABLE Objects (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, TextOffset INTEGER NOT NULL, Max INTEGER "
        "NOT NULL)",
        "CREATE TABLE GuidsAndObjects (GUID TEXT NOT NULL, ObjectId INTEGER NOT NULL)",
        "CREATE TABLE TextsObjectValues (TextOffset INTEGER NOT NULL, Value INTEGER NOT NULL, TextShort_en_US TEXT)",
        "CREATE TABLE CplFilter (LowPos INTEGER NOT NULL, MidPos INTEGER NOT NULL, BiquadType INTEGER NOT NULL, "
        "BiquadFX REAL NOT NULL, BiquadQ REAL NOT NULL, BiquadVdB REAL NOT NULL)"};
    for (const QString& statement : schema)
        if (!writer.Run(statement))
            return false;

    const QStringList twoChannelModes = {"Dual Channel", "Mix TOP/SUB", "2-Way Active"};
    const QStringList fourChannelModes = {"Dual Channel / Dual Channel", "Mix TOP/SUB / Dual Channel",
        "2-Way Active / Dual Channel", "Dual Channel / Mix TOP/SUB", "Dual Channel / 2-Way Active",
        "Mix TOP/SUB / Mix TOP/SUB", "2-Way Active / Mix TOP/SUB", "Mix TOP/SUB / 2-Way Active",
        "2-Way Active / 2-Way Active"};
    const QStringList inputModesFinchLinnet = {"---", "Analog", "Digital"};
    const QStringList inputModesHeronOsprey = {"---", "Analog", "AES/EBU", "Dante", "Dante redundant"};
    struct Object
    {
        int id;
        const char* name;
        int textOffset;
        QStringList texts;
    };
    // A text is identified by its offset and value together, so each object needs an offset of its
    // own. The two output-mode objects share a name and differ only in id, offset and texts.
    const QList<Object> objects = {{OutputModeTwoChannel, "Settings_OutputMode", 100, twoChannelModes},
        {OutputModeFourChannel, "Settings_OutputMode", 110, fourChannelModes},
        {InputModeFinchLinnet, "Settings_InputMode", 200, inputModesFinchLinnet},
        {InputModesHeronOsprey, "Settings_InputModes", 210, inputModesHeronOsprey}};
    for (const Object& object : objects)
    {
        // Max is the highest value, not the number of texts: values count from 0, so three modes
        // give 2.
        if (!writer.Run("INSERT INTO Objects (Id, Name, TextOffset, Max) VALUES (?, ?, ?, ?)",
                {object.id, object.name, object.textOffset, object.texts.size() - 1}))
            return false;
        for (int value = 0; value < object.texts.size(); ++value)
            if (!writer.Run("INSERT INTO TextsObjectValues (TextOffset, Value, TextShort_en_US) VALUES (?, ?, ?)",
                    {object.textOffset, value, object.texts.at(value)}))
                return false;
    }

    for (const AmplifierModel& amplifier : Amplifiers)
    {
        for (int version = 1; version <= RemoteDriverDatabase::NewestDriverVersion; ++version)
        {
            const QString guid = Guid(amplifier.code, version);
            // The first driver of every model was never released.
            if (!writer.Run("INSERT INTO Guids (GUID, DeviceType, Access) VALUES (?, ?, ?)",
                    {guid, amplifier.name, version == 1 ? 1 : 0}))
                return false;
            // Each driver gets exactly one output-mode object, chosen by the channel count. An
            // input object is added only for the four models named below.
            QList<int> objectIds = {amplifier.fourChannel ? OutputModeFourChannel : OutputModeTwoChannel};
            if (QString(amplifier.name) == "Finch" || QString(amplifier.name) == "Linnet")
                objectIds.append(InputModeFinchLinnet);
            if (QString(amplifier.name) == "Heron" || QString(amplifier.name) == "Osprey")
                objectIds.append(InputModesHeronOsprey);
            for (int objectId : objectIds)
                if (!writer.Run("INSERT INTO GuidsAndObjects (GUID, ObjectId) VALUES (?, ?)", {guid, objectId}))
                    return false;
        }
    }

    for (const SeriesSheet& sheet : sheets)
    {
        for (const SheetSpeaker& speaker : sheet.speakers)
        {
            // SpeakerId is the primary key, so an id listed twice, which CrossSeriesCheck reports,
            // makes this insert fail and with it the whole write.
            if (!writer.Run("INSERT INTO Speakers (SpeakerId, Class, Name, Series) VALUES (?, ?, ?, ?)",
                    {speaker.speakerId, speaker.speakerClass, speaker.name, sheet.series}))
                return false;
            for (const AmplifierModel& amplifier : Amplifiers)
            {
                if (!speaker.amplifiers.contains(amplifier.name))
                    continue;
                // A series is carried from its first driver version up to the newest: 5 gives rows
                // for versions 5, 6 and 7, while a value above 7 gives none.
                for (int version = sheet.firstDriverVersion; version <= RemoteDriverDatabase::NewestDriverVersion;
                     ++version)
                    if (!writer.Run("INSERT INTO GuidsSpeakersFilters (GUID, SpeakerId) VALUES (?, ?)",
                            {Guid(amplifier.code, version), speaker.speakerId}))
                        return false;
            }
        }
    }

    // A speaker that another series ships as well is driven by the amplifiers
    // of both; the owner's sheet has listed its own.
    for (const SeriesSheet& sheet : sheets)
    {
        for (const SheetSpeaker& borrowed : sheet.borrowedSpeakers)
        {
            for (const SeriesSheet& owner : sheets)
            {
                for (const SheetSpeaker& speaker : owner.speakers)
                {
                    // Finds the owner's entry for the borrowed id. Without a match no row is
                    // written and no error is raised here; CrossSeriesCheck is what reports that
                    // case.
                    if (owner.series != borrowed.owner || speaker.speakerId != borrowed.speakerId)
                        continue;
                    for (const AmplifierModel& amplifier : Amplifiers)
                    {
                        // Amplifiers that the owner lists already have their rows from the loop
                        // above, and GUID with SpeakerId is the primary key, so entering them
                        // again would fail.
                        if (!borrowed.amplifiers.contains(amplifier.name)
                            || speaker.amplifiers.contains(amplifier.name))
                            continue;
                        // The versions start at the owner's first driver version, not the
                        // borrower's.
                        for (int version = owner.firstDriverVersion;
                             version <= RemoteDriverDatabase::NewestDriverVersion; ++version)
                            if (!writer.Run("INSERT INTO GuidsSpeakersFilters (GUID, SpeakerId) VALUES (?, ?)",
                                    {Guid(amplifier.code, version), speaker.speakerId}))
                                return false;
                    }
                }
            }
        }
    }

    // Coupling filter of a position pair: a second-order low shelf of the
    // low gain and a bell of the mid gain. Both rows exist also at 0 dB
    // (where they are neutral), so that every position is listed.
    for (int low = 0; low < RemoteDriverDatabase::LowPositionCount; ++low)
    {
        for (int mid = 0; mid < RemoteDriverDatabase::MidPositionCount; ++mid)
        {
            // Both gains move in steps of 0.5 dB, with 0 dB at low 11 and mid 1. The mid factor is
            // negative, so higher positions cut: mid 5 gives -2 dB.
            const double lowGain = (low - 11) * 0.5;
            const double midGain = (mid - 1) * -0.5;
            // No columns are named, so the values must keep the column order of CREATE TABLE. The
            // loops write 23 · 12 · 2 = 552 rows.
            if (!writer.Run("INSERT INTO CplFilter VALUES (?, ?, ?, ?, ?, ?)",
                    {low, mid, 10, RemoteDriverDatabase::LowShelfFrequency, 0.7, lowGain})
                || !writer.Run("INSERT INTO CplFilter VALUES (?, ?, ?, ?, ?, ?)",
                    {low, mid, 8, RemoteDriverDatabase::MidBellFrequency, 0.9, midGain}))
                return false;
        }
    }
    return true;
}

} // namespace

Trevalo::ReturnData RemoteDriverDatabase::Write(const QString& path, const QList<SeriesSheet>& sheets)
{
    // An old file has to go first, because the plain CREATE TABLE statements fail on tables that
    // exist.
    QFile::remove(path);
    const QString connection = "SeriesDataGeneratorDatabase";
    Trevalo::ReturnData result;
    {
        // The inner block ends the life of the database object and the writer before
        // removeDatabase, since Qt requires that no open handle or query still uses a connection
        // being removed.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(path);
        if (!database.open())
            return Trevalo::ReturnData(
                Trevalo::ReturnFailed, QString("Cannot create %1: %2").arg(path, database.lastError().text()));
        Writer writer(database);
        // One transaction spares SQLite a separate commit for each of the many inserts and lets a
        // failure undo them together.
        database.transaction();
        if (!Fill(writer, sheets))
        {
            database.rollback();
            result =
                Trevalo::ReturnData(Trevalo::ReturnFailed, QString("Cannot write %1: %2").arg(path, writer.GetError()));
        }
        else if (!database.commit())
            result = Trevalo::ReturnData(
                Trevalo::ReturnFailed, QString("Cannot write %1: %2").arg(path, database.lastError().text()));
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // After a failed fill or commit the file is deleted, so that no empty or partial database is
    // left at the path.
    if (result.IsError())
        QFile::remove(path);
    return result;
}
