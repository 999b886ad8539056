/*
 * Looks up speaker classes, output-mode texts and driver GUIDs in the remote-driver database. The
 * functions share one static record holding the read counters, the number of living ReadMemo
 * objects and the results kept for them. While that number is above zero, SpeakerClass and
 * OutputModeTexts try the kept results first and add what they read; otherwise they go to the
 * database on every call. NewestGuid does not take part in this.
 */
#include "Devices/Data/RemoteDriverQueries.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// An unknown connection name yields an invalid database object rather than a failure, so callers
// test isOpen() before they query.
QSqlDatabase Database()
{
    // Opens the connection when it exists but is closed.
    return QSqlDatabase::database(RemoteDriverQueries::ConnectionName(), true);
}

// Free functions have no tr() of their own, so the translation context is named explicitly.
QString Text(const char* text)
{
    return QCoreApplication::translate("RemoteDriverQueries", text);
}

// What was read while a memo lives: only reads that found what they
// looked for, so a failure is asked and reported again.
struct MemoisedReads
{
    // Nesting depth of the living memos; results are looked up and stored only while it is above
    // 0.
    int scopes = 0;
    // The two counters run on for the life of the program and are not reset when the kept results
    // are cleared.
    int modeReads = 0;
    int classReads = 0;
    QHash<int, int> speakerClasses;
    // Keyed by model and speaker id. A successful read that found no modes is kept too, as an
    // empty map.
    QHash<QPair<int, int>, QMap<int, QString>> modes;
};

MemoisedReads& MemoOfReads()
{
    static MemoisedReads read;
    return read;
}

// Works in two steps: find the driver GUID for this model and speaker, then read the modes listed
// under it. The map is filled only after both queries have succeeded, so an error leaves it
// untouched.
Trevalo::ReturnData ReadOutputModeTexts(Trevalo::DeviceModel model, int speakerId, QMap<int, QString>& modes)
{
    QSqlDatabase database = Database();
    if (!database.isOpen())
        return Trevalo::ReturnData(
            Trevalo::ReturnStatementFailed, Text("The remote-driver database is not available."));
    QSqlQuery guidQuery(database);
    guidQuery.prepare(QStringLiteral(
        "SELECT DISTINCT (GuidsSpeakersFilters.GUID), Guids.DeviceType FROM GuidsSpeakersFilters, Guids WHERE "
        "GuidsSpeakersFilters.SpeakerId=:speakerId AND GuidsSpeakersFilters.GUID = Guids.GUID AND "
        "Guids.DeviceType = :devType ORDER BY Guids.GUID DESC"));
    guidQuery.bindValue(QStringLiteral(":speakerId"), speakerId);
    guidQuery.bindValue(QStringLiteral(":devType"), Trevalo::DeviceModelToString(model));
    if (!guidQuery.exec())
    {
        ProjectDbAccess::ReportDbError(guidQuery, __FILE__, __LINE__);
        return Trevalo::ReturnData(
            Trevalo::ReturnStatementFailed, Text("Failed to read the output modes from the remote-driver database."));
    }
    // Rows come in descending order, so the first is the highest GUID. Without a row the GUID
    // stays null, the second query matches nothing, and the result is an empty map with success.
    const QString guid = guidQuery.next() ? guidQuery.value(0).toString() : QString();

    QSqlQuery modeQuery(database);
    modeQuery.prepare(QStringLiteral(
        "SELECT TextsObjectValues.Value, Objects.TextOffset, TextsObjectValues.TextShort_en_US, Objects.Max FROM "
        "Guids, GuidsAndObjects, Objects, TextsObjectValues WHERE  Guids.GUID=GuidsAndObjects.GUID AND "
        "GuidsAndObjects.ObjectId=Objects.Id AND Objects.TextOffset=TextsObjectValues.TextOffset AND "
        "Guids.GUID=:guid AND Objects.Name=:objectName"));
    modeQuery.bindValue(QStringLiteral(":guid"), guid);
    modeQuery.bindValue(QStringLiteral(":objectName"), QStringLiteral("Settings_OutputMode"));
    if (!modeQuery.exec())
    {
        ProjectDbAccess::ReportDbError(modeQuery, __FILE__, __LINE__);
        return Trevalo::ReturnData(
            Trevalo::ReturnStatementFailed, Text("Failed to read the output modes from the remote-driver database."));
    }
    // Should two rows carry the same value, the later one replaces the text of the earlier.
    while (modeQuery.next())
        modes.insert(modeQuery.value(0).toInt(), modeQuery.value(2).toString());
    return {};
}

} // namespace

namespace RemoteDriverQueries
{

QString ConnectionName()
{
    return QString::fromLatin1(Trevalo::RemoteDriverConnectionName);
}

int SpeakerClass(int speakerId)
{
    MemoisedReads& read = MemoOfReads();
    if (read.scopes > 0)
    {
        const auto known = read.speakerClasses.constFind(speakerId);
        if (known != read.speakerClasses.constEnd())
            return *known;
    }
    QSqlDatabase database = Database();
    if (!database.isOpen())
        return -1;
    // Counted before the query runs, so a failed or empty look-up counts, while an answer from the
    // memo or a closed database does not.
    ++read.classReads;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT SpeakerId, Class FROM Speakers WHERE SpeakerId=:speakerId"));
    query.bindValue(QStringLiteral(":speakerId"), speakerId);
    if (!query.exec() || !query.next())
        return -1;
    const int speakerClass = query.value(1).toInt();
    // Reached only for a speaker that was found; a -1 is not kept, so the next call asks again.
    if (read.scopes > 0)
        read.speakerClasses.insert(speakerId, speakerClass);
    return speakerClass;
}

ReadMemo::ReadMemo()
{
    ++MemoOfReads().scopes;
}

ReadMemo::~ReadMemo()
{
    MemoisedReads& read = MemoOfReads();
    // With two nested memos the inner one takes the depth from 2 to 1 and keeps the results; the
    // outer one reaches 0 and clears them, so the next memo starts from the database's current
    // content. A copied memo would lower the depth without having raised it, hence the deleted
    // copy operations.
    if (--read.scopes > 0)
        return;
    read.speakerClasses.clear();
    read.modes.clear();
}

int OutputModeReadCount()
{
    return MemoOfReads().modeReads;
}

int SpeakerClassReadCount()
{
    return MemoOfReads().classReads;
}

Trevalo::ReturnData OutputModeTexts(Trevalo::DeviceModel model, int speakerId, QMap<int, QString>& modes)
{
    MemoisedReads& read = MemoOfReads();
    const QPair<int, int> key(int(model), speakerId);
    if (read.scopes > 0)
    {
        const auto known = read.modes.constFind(key);
        if (known != read.modes.constEnd())
        {
            // Results are merged into the caller's map: entries under other keys stay, equal keys
            // are overwritten.
            for (auto mode = known->cbegin(); mode != known->cend(); ++mode)
                modes.insert(mode.key(), mode.value());
            return {};
        }
    }
    // Reading into a separate map keeps entries the caller already had out of the memo.
    QMap<int, QString> found;
    ++read.modeReads;
    const Trevalo::ReturnData result = ReadOutputModeTexts(model, speakerId, found);
    if (!result.IsError() && read.scopes > 0)
        read.modes.insert(key, found);
    for (auto mode = found.cbegin(); mode != found.cend(); ++mode)
        modes.insert(mode.key(), mode.value());
    return result;
}

quint32 NewestGuid(Trevalo::DeviceModel model)
{
    QSqlDatabase database = Database();
    if (!database.isOpen())
    {
        qCritical("Failed to open database");
        return 0;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT GUID FROM 'Guids' WHERE DeviceType = :devType ORDER BY GUID DESC LIMIT 1"));
    query.bindValue(QStringLiteral(":devType"), Trevalo::DeviceModelToString(model));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }
    if (!query.next())
        return 0;
    bool ok = false;
    // The text is parsed in base 16, so "1A" gives 26. Text that is not hexadecimal or exceeds 32
    // bits clears ok and gives 0, the same answer as for a missing driver or a failed query.
    const quint32 guid = query.value(0).toString().toUInt(&ok, 16);
    return ok ? guid : 0;
}

} // namespace RemoteDriverQueries
