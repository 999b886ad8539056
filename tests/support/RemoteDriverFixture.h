#pragma once

#include "Common/Controller/Common.h"
#include "ScopedDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace TestSupport
{

// The output-mode texts the drivers of the four- and two-channel models
// list, in mode order.
inline QStringList FourChannelModeTexts()
{
    return {QStringLiteral("Dual Channel / Dual Channel"), QStringLiteral("Mix TOP/SUB / Dual Channel"),
        QStringLiteral("2-Way Active / Dual Channel"), QStringLiteral("Dual Channel / Mix TOP/SUB"),
        QStringLiteral("Dual Channel / 2-Way Active"), QStringLiteral("Mix TOP/SUB / Mix TOP/SUB"),
        QStringLiteral("2-Way Active / Mix TOP/SUB"), QStringLiteral("Mix TOP/SUB / 2-Way Active"),
        QStringLiteral("2-Way Active / 2-Way Active")};
}
inline QStringList TwoChannelModeTexts()
{
    return {QStringLiteral("Dual Channel"), QStringLiteral("Mix TOP/SUB"), QStringLiteral("2-Way Active")};
}

// A small remote-driver database under the connection the program reads
// ("kvRemoteDriverDatabase"), in memory, with the generator's schema and
// only the rows a test adds. It lives as long as the fixture.
class RemoteDriverFixture
{
public:
    static QString ConnectionName() { return QString::fromLatin1(Trevalo::RemoteDriverConnectionName); }

    RemoteDriverFixture()
    {
        for (const char* statement :
            {"CREATE TABLE Guids (GUID TEXT PRIMARY KEY, DeviceType TEXT NOT NULL, Access INTEGER NOT NULL)",
                "CREATE TABLE Speakers (SpeakerId INTEGER PRIMARY KEY, Class INTEGER NOT NULL, Name TEXT, Series TEXT)",
                "CREATE TABLE GuidsSpeakersFilters (GUID TEXT NOT NULL, SpeakerId INTEGER NOT NULL, PRIMARY KEY "
                "(GUID, SpeakerId))",
                "CREATE TABLE Objects (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL, TextOffset INTEGER NOT NULL, Max "
                "INTEGER NOT NULL)",
                "CREATE TABLE GuidsAndObjects (GUID TEXT NOT NULL, ObjectId INTEGER NOT NULL)",
                "CREATE TABLE TextsObjectValues (TextOffset INTEGER NOT NULL, Value INTEGER NOT NULL, "
                "TextShort_en_US TEXT)"})
            Run(QString::fromLatin1(statement));
    }

    void AddSpeaker(int speakerId, int speakerClass)
    {
        Run(QStringLiteral("INSERT INTO Speakers (SpeakerId, Class) VALUES (?, ?)"), {speakerId, speakerClass});
    }

    // A driver of the model that knows the speakers and offers the output
    // modes of the list (value = position) through its own object.
    void AddDriver(const QString& guid, const QString& model, const QList<int>& speakerIds, const QStringList& modes,
        const QList<int>& modeValues = {})
    {
        Run(QStringLiteral("INSERT INTO Guids (GUID, DeviceType, Access) VALUES (?, ?, 0)"), {guid, model});
        for (int speakerId : speakerIds)
            Run(QStringLiteral("INSERT INTO GuidsSpeakersFilters (GUID, SpeakerId) VALUES (?, ?)"), {guid, speakerId});
        const int objectId = ++m_objects;
        const int textOffset = 100 * objectId;
        Run(QStringLiteral("INSERT INTO Objects (Id, Name, TextOffset, Max) VALUES (?, 'Settings_OutputMode', ?, ?)"),
            {objectId, textOffset, modes.size() - 1});
        Run(QStringLiteral("INSERT INTO GuidsAndObjects (GUID, ObjectId) VALUES (?, ?)"), {guid, objectId});
        for (int i = 0; i < modes.size(); ++i)
            Run(QStringLiteral("INSERT INTO TextsObjectValues (TextOffset, Value, TextShort_en_US) VALUES (?, ?, ?)"),
                {textOffset, modeValues.isEmpty() ? i : modeValues.at(i), modes.at(i)});
    }

    // Lists the amplifier model among those that can drive the speaker id
    // (a group's possible amplifier models), without output modes of its
    // own. The last two hexadecimal digits of the GUID are the model number.
    void AddPossibleAmplifier(Trevalo::DeviceModel model, int speakerId)
    {
        const QString fullGuid =
            QStringLiteral("POSSIBLE-%1").arg(static_cast<quint32>(model) & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
        Run(QStringLiteral("INSERT INTO Guids (GUID, DeviceType, Access) VALUES (?, ?, 0)"),
            {fullGuid, Trevalo::DeviceModelToString(model)});
        Run(QStringLiteral("INSERT INTO GuidsSpeakersFilters (GUID, SpeakerId) VALUES (?, ?)"), {fullGuid, speakerId});
    }

    // A coupling-filter table whose positions run from low 0 to 22 and mid
    // -3 to 12: one neutral section at each end of the range.
    bool AddCouplingFilterRange()
    {
        return Run(QStringLiteral("CREATE TABLE CplFilter (LowPos INTEGER, MidPos INTEGER, BiquadType INTEGER, "
                                  "BiquadFX REAL, BiquadQ REAL, BiquadVdB REAL)"))
            && Run(QStringLiteral("INSERT INTO CplFilter VALUES (0, -3, 0, 1000, 1, 0), (22, 12, 0, 1000, 1, 0)"));
    }

    // Breaks every later query on the output modes.
    void DropOutputModeTables() { Run(QStringLiteral("DROP TABLE TextsObjectValues")); }

    bool Run(const QString& statement, const QVariantList& values = {})
    {
        QSqlQuery query(m_database.Database());
        query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec();
    }

private:
    ScopedDatabase m_database{QStringLiteral(":memory:"), ScopedDatabase::Named{ConnectionName()}};
    int m_objects = 0;
};

} // namespace TestSupport
