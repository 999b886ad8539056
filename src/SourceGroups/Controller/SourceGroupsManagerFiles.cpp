#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Controller/SourceGroupsManagerSupport.h"
#include "Project/Controller/UniqueIdManager.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Data/ThreadSync.h"

#include <QDomDocument>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

using namespace SourceGroupsManagerSupport;

// --- project file ---------------------------------------------------------------

Trevalo::ReturnData SourceGroupsManager::PrepareDbSelectQuery(QSqlQuery& query) const
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : nullptr;
    if (!versions)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    const int major = versions->GetDbTableVersion(QStringLiteral("SourceGroups")).GetMajor();
    if (major == 2)
    {
        query.prepare(
            QStringLiteral("SELECT Id, Type, HasPrevious, OrderIndex FROM 'SourceGroups' ORDER BY OrderIndex ASC"));
        return {};
    }
    if (major != 3)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    if (!ProjectDbAccess::HasTable(query.driver(), QStringLiteral("SourceGroupsAdditionalData")))
    {
        query.prepare(QStringLiteral("SELECT SourceGroups.SourceGroupId, Type, 'false' AS HasPrevious, OrderIndex "
                                     "FROM SourceGroups ORDER BY OrderIndex ASC"));
        return {};
    }
    const int additional = versions->GetDbTableVersion(QStringLiteral("SourceGroupsAdditionalData")).GetMajor();
    if (additional < 1 || additional > 6)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of a source group related table."));
    query.prepare(QStringLiteral(
        "SELECT SourceGroups.SourceGroupId, Type, IFNULL(HasPrevious, 0) AS HasPrevious, OrderIndex FROM SourceGroups "
        "LEFT OUTER JOIN SourceGroupsAdditionalData ON SourceGroups.SourceGroupId = "
        "SourceGroupsAdditionalData.SourceGroupId ORDER BY OrderIndex ASC"));
    return {};
}

namespace
{
struct StoredGroupRow
{
    quint64 id = 0;
    int type = 0;
    bool hasPrevious = false;
    int orderIndex = 0;
    // The partner a main array names (0 for none) and the stored name.
    quint64 next = 0;
    QString name;
};

// The partner ids and names of the rows, which the selection of the rows
// leaves out; false when the statement fails (reported).
bool ReadPartnerColumns(const QSqlDatabase& database, int sourceGroupsMajor, QList<StoredGroupRow>& rows)
{
    QSqlQuery query(database);
    if (!query.exec(sourceGroupsMajor == 2
                ? QStringLiteral("SELECT Id, Next, Name FROM 'SourceGroups'")
                : QStringLiteral("SELECT SourceGroupId, NextSourceGroupId, Name FROM 'SourceGroups'")))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    QHash<quint64, QPair<quint64, QString>> columns;
    while (query.next())
        columns.insert(query.value(0).toULongLong(), {query.value(1).toULongLong(), query.value(2).toString()});
    for (StoredGroupRow& row : rows)
    {
        row.next = columns.value(row.id).first;
        row.name = columns.value(row.id).second;
    }
    return true;
}

// Every group read on its own and every partner its array reads is one
// object with the row's id: a row read twice would make every save fail.
// A partner row that lost its flag is read as the partner of the one
// array that names it (a warning says so); partner ids whose meaning is
// not clear refuse the file. A second array of a pair that no array names
// is never read, and a warning says so.
Trevalo::ReturnData CheckPartnerRows(QList<StoredGroupRow>& rows, QStringList& warnings)
{
    const QString damaged = QObject::tr("The table 'SourceGroups' is damaged: %1");
    // Partner id to the row of the array that names it.
    QHash<quint64, int> namedBy;
    for (int i = 0; i < rows.size(); ++i)
    {
        const StoredGroupRow& row = rows.at(i);
        if (row.type != Trevalo::SourceGroupMainArray || row.hasPrevious || row.next == 0 || row.next == row.id)
            continue;
        if (namedBy.contains(row.next))
            return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                damaged.arg(QObject::tr("the arrays '%1' and '%2' both name the source group %3 as their partner.")
                                .arg(rows.at(namedBy.value(row.next)).name, row.name, QString::number(row.next))));
        namedBy.insert(row.next, i);
    }
    for (StoredGroupRow& partner : rows)
    {
        if (!namedBy.contains(partner.id))
            continue;
        const StoredGroupRow& array = rows.at(namedBy.value(partner.id));
        const bool ownPartner = partner.next != 0 && partner.next != partner.id;
        if (partner.type != Trevalo::SourceGroupMainArray || (!partner.hasPrevious && ownPartner))
            return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing,
                damaged.arg(
                    QObject::tr("the array '%1' names the %2 '%3' as its partner, which is no second array "
                                "of a pair.")
                        .arg(array.name, TypeText(static_cast<Trevalo::SourceGroupType>(partner.type)), partner.name)));
        if (!partner.hasPrevious)
        {
            partner.hasPrevious = true;
            warnings.append(QObject::tr("The array '%1' (row %2) is read as the partner of the array '%3', which "
                                        "names it; its row did not mark it as a partner.")
                                .arg(partner.name, QString::number(partner.id), array.name));
        }
    }
    for (const StoredGroupRow& row : rows)
    {
        if (row.hasPrevious && !namedBy.contains(row.id))
            warnings.append(
                QObject::tr("The %1 '%2' (row %3) is stored as the second array of a pair that no "
                            "array names, and was left out.")
                    .arg(TypeText(static_cast<Trevalo::SourceGroupType>(row.type)), row.name, QString::number(row.id)));
    }
    return {};
}

// Why a stored group could not be built, in the user's terms: the series
// or cabinet that is not loaded when that is the cause.
QString DescribeUnreadableGroup(const QSqlDatabase& database, const StoredGroupRow& row, const QString& name,
    const QStringList& seriesNotLoaded = {})
{
    QString what = TypeText(static_cast<Trevalo::SourceGroupType>(row.type));
    if (!seriesNotLoaded.isEmpty())
        return QStringLiteral("%1: %2").arg(what, SeriesNotLoadedText(seriesNotLoaded));
    QString storedName = name;
    if (row.type != Trevalo::SourceGroupUnusedChannels && storedName.isEmpty())
    {
        QSqlQuery named(database);
        named.prepare(QStringLiteral("SELECT Name FROM SourceGroups WHERE SourceGroupId = :id"));
        named.bindValue(QStringLiteral(":id"), row.id);
        if (named.exec() && named.next())
            storedName = named.value(0).toString();
    }
    if (!storedName.isEmpty())
        what += QStringLiteral(" '%1'").arg(storedName);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT System FROM SourceGroupsAdditionalData WHERE SourceGroupId = :id"));
    query.bindValue(QStringLiteral(":id"), row.id);
    QString series;
    if (query.exec() && query.next())
        series = query.value(0).toString();
    if (!series.isEmpty() && series != QLatin1String("mixed"))
    {
        QObject* plugin = PluginProvider::GetInstance()->GetPlugin(series);
        auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!seriesInterface)
            return QStringLiteral("%1: %2").arg(what, SeriesNotLoadedText({series}));
        QSqlQuery cabinets(database);
        cabinets.prepare(QStringLiteral("SELECT CabinetsAdditionalData.Name FROM Cabinets JOIN CabinetsAdditionalData "
                                        "ON Cabinets.CabinetId = CabinetsAdditionalData.CabinetId "
                                        "WHERE Cabinets.SourceGroupId = :id"));
        cabinets.bindValue(QStringLiteral(":id"), row.id);
        if (cabinets.exec())
        {
            while (cabinets.next())
            {
                const QString cabinet = cabinets.value(0).toString();
                if (!cabinet.isEmpty() && !seriesInterface->GetLoudspeakerDescriptor(cabinet))
                    return QObject::tr("%1: the cabinet '%2' of the series '%3' is not loaded")
                        .arg(what, cabinet, series);
            }
        }
    }
    return QObject::tr("%1: its stored data could not be read").arg(what);
}

// The warning of an open that left out or repaired rows, written to the
// log as well.
QString RowWarningsText(const QStringList& warnings)
{
    const QString text =
        QObject::tr("Some rows of the project file were left out or repaired; a save writes the project as it "
                    "was opened:")
        + QLatin1Char('\n') + warnings.join(QLatin1Char('\n'));
    qWarning("%s", qUtf8Printable(text));
    return text;
}
} // namespace

Trevalo::ReturnData SourceGroupsManager::ReadSourceGroups(const QString& connectionName)
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : nullptr;
    const int major = versions ? versions->GetDbTableVersion(QStringLiteral("SourceGroups")).GetMajor() : 0;
    if (major != 2 && major != 3)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, QStringLiteral("Invalid version of source group table."));
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (open.IsError())
        return open;

    QSqlQuery count(database);
    if (!count.exec(QStringLiteral("SELECT count(*) from 'Cabinets'")))
    {
        ProjectDbAccess::ReportDbError(count, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QStringLiteral("Failed to read cabinets."));
    }
    const int cabinetCount = count.next() ? count.value(0).toInt() : 0;

    QSqlQuery select(database);
    const Trevalo::ReturnData prepared = PrepareDbSelectQuery(select);
    if (prepared.IsError())
        return prepared;
    if (!select.exec())
    {
        ProjectDbAccess::ReportDbError(select, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QStringLiteral("Failed to read source groups."));
    }
    QList<StoredGroupRow> rows;
    while (select.next())
    {
        StoredGroupRow row;
        row.id = select.value(0).toULongLong();
        row.type = select.value(1).toInt();
        const QVariant hasPrevious = select.value(2);
        row.hasPrevious = hasPrevious.toString() != QLatin1String("false") && hasPrevious.toBool();
        row.orderIndex = select.value(3).toInt();
        rows.append(row);
    }
    select.finish();
    if (!ReadPartnerColumns(database, major, rows))
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, QStringLiteral("Failed to read source groups."));
    QStringList rowWarnings;
    const Trevalo::ReturnData partners = CheckPartnerRows(rows, rowWarnings);
    if (partners.IsError())
        return partners;

    // The project clears the manager before it opens a file. Groups that a
    // caller put in place beforehand are kept only when the file holds no
    // group of its own to replace them.
    const bool fileHasGroups = std::any_of(rows.cbegin(), rows.cend(),
        [](const StoredGroupRow& row) { return row.type != Trevalo::SourceGroupUnusedChannels; });
    if (m_unusedChannelsGroup)
        m_unusedChannelsGroup->SetUniqueId(0);
    if (fileHasGroups)
    {
        ReplaceList({});
    }
    else
    {
        RemoveFromList(m_unusedChannelsGroup);
    }
    m_unreadSourceGroups.clear();

    const double factor = cabinetCount > 0 ? 55.0 / cabinetCount : 0.0;
    int tally = 0;
    // What the groups that were read replaced or left out, each text once
    // (the two arrays of a pair may report the same).
    const auto takeWarnings = [&rowWarnings](const QStringList& warnings) {
        for (const QString& warning : warnings)
        {
            if (!rowWarnings.contains(warning))
                rowWarnings.append(warning);
        }
    };
    bool unusedChannelsRowRead = false;
    for (const StoredGroupRow& row : rows)
    {
        if (row.hasPrevious)
            continue;
        if (row.type == Trevalo::SourceGroupUnusedChannels)
        {
            if (!m_unusedChannelsGroup)
                continue;
            if (unusedChannelsRowRead)
            {
                // The one group must not stand in the list twice (a save
                // would then write its rows twice and fail).
                m_unreadSourceGroups.append(QObject::tr("%1: the file holds a further group of this kind")
                                                .arg(TypeText(Trevalo::SourceGroupUnusedChannels)));
                continue;
            }
            unusedChannelsRowRead = true;
            InsertIntoList(99, m_unusedChannelsGroup);
            m_unusedChannelsGroup->SetUniqueId(row.id);
            // The group stays (a project always has it) with what it could
            // read; its rows count as not read, so that a save asks before
            // it writes the file without them.
            if (!m_unusedChannelsGroup->Read(connectionName))
                m_unreadSourceGroups.append(
                    DescribeUnreadableGroup(database, row, QString(), m_unusedChannelsGroup->GetSeriesNotLoaded()));
            takeWarnings(m_unusedChannelsGroup->GetReadWarnings());
        }
        else
        {
            const QSharedPointer<SourceGroup_Abstract> group =
                CreateSourceGroup(static_cast<Trevalo::SourceGroupType>(row.type));
            if (!group)
            {
                m_unreadSourceGroups.append(
                    QObject::tr("source group %1: unknown source group type %2").arg(row.id).arg(row.type));
                continue;
            }
            AddSourceGroup(group, row.orderIndex);
            group->SetUniqueId(row.id);
            if (!group->Read(connectionName))
            {
                // The group is left out; the rest of the project loads,
                // unless the group's rows refuse the whole file.
                const QString damage = group->GetReadDamage();
                if (damage.isEmpty())
                    m_unreadSourceGroups.append(DescribeUnreadableGroup(database, row, group->GetName()));
                RemoveFromList(group);
                if (const auto array = group.objectCast<MainArrayController>())
                    m_mainArrayColors.prepend(array->GetColor());
                else if (group->GetType() == Trevalo::SourceGroupPointSource)
                    m_pointSourceGroupColors.prepend(group->GetColor());
                group->ClearUniqueIds();
                if (!damage.isEmpty())
                    return Trevalo::ReturnData(Trevalo::ReturnDatabaseFileMissing, damage);
                continue;
            }
            takeWarnings(group->GetReadWarnings());
            if (const auto array = group.objectCast<MainArrayController>())
            {
                const QSharedPointer<MainArrayController> partner = array->GetNext();
                if (partner)
                    takeWarnings(partner->GetReadWarnings());
                tally += array->GetLoudspeakerCount() * (partner ? 2 : 1);
            }
            else if (const auto subArray = group.objectCast<SubArray>())
                tally += subArray->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false).size();
            else
                tally += group->GetLoudspeakerCount();
        }
        if (cabinetCount > 0 && m_app)
            m_app->ShowProgress(5 + qRound(tally * factor), /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
    }

    if (m_unusedChannelsGroup)
    {
        if (m_unusedChannelsGroup->GetUniqueId() == 0)
        {
            m_unusedChannelsGroup->SetUniqueId(
                m_projectServiceProvider->GetUniqueIdManager()->CreateUniqueId(Trevalo::DataTypeSourceGroup));
            InsertIntoList(m_sourceGroups.size(), m_unusedChannelsGroup);
        }
        else if (m_sourceGroups.last() != m_unusedChannelsGroup)
        {
            // A gap in the stored order indices must not put groups behind it.
            const ExclusiveLockGuard locker(CalculationLock());
            m_sourceGroups.move(m_sourceGroups.indexOf(m_unusedChannelsGroup), m_sourceGroups.size() - 1);
        }
    }

    const QList<QSharedPointer<MainArrayController>> mainArrays = GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
    GiveUnstoredBeamcraftSlotsFreeIds(mainArrays);

    ViewManager* viewManager = m_app && m_app->GetProject() ? m_app->GetProject()->GetViewManager() : nullptr;
    if (viewManager)
    {
        if (const QSharedPointer<SourceGroup_Abstract> saved = GetSourceGroup(viewManager->GetSourceForAlignmentId()))
        {
            if (const auto pointSourceGroup = saved.objectCast<PointSourceGroup>())
            {
                const quint64 cabinetId = viewManager->GetLoudspeakerForAlignmentId();
                if (cabinetId == 0)
                {
                    pointSourceGroup->SelectDefaultLoudspeakerForAlignment();
                }
                else
                {
                    const QList<QSharedPointer<Loudspeaker>> cabinets = pointSourceGroup->GetLoudspeakers();
                    for (int i = 0; i < cabinets.size(); ++i)
                    {
                        if (cabinets.at(i) && cabinets.at(i)->GetUniqueId() == cabinetId)
                        {
                            pointSourceGroup->SetSelectedLoudspeakerForAlignmentIndex(i);
                            break;
                        }
                    }
                }
            }
            m_sourceForAlignment = saved;
        }
    }
    RestoreSelectionAfterReading(mainArrays, pointSourceGroups, subArrays);

    Trevalo::ReturnData result;
    if (!m_unreadSourceGroups.isEmpty())
        result = Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
            QObject::tr("These source groups could not be read and were left out; the rest "
                        "of the project was opened:\n%1")
                .arg(m_unreadSourceGroups.join(QLatin1Char('\n'))));
    if (!rowWarnings.isEmpty())
    {
        const QString text = RowWarningsText(rowWarnings);
        // The application shows the changes and asks before it goes on, as
        // for groups left out: a save would drop or rewrite those rows.
        if (result.IsSuccess())
            result = Trevalo::ReturnData(Trevalo::ReturnWarningResolved, text);
        else
            result.message += QLatin1Char('\n') + text;
    }
    return result;
}

void SourceGroupsManager::GiveUnstoredBeamcraftSlotsFreeIds(
    const QList<QSharedPointer<MainArrayController>>& mainArrays) const
{
    // Only now does the id manager hold every slot id of the file.
    const QSharedPointer<UniqueIdManager> ids =
        m_projectServiceProvider ? m_projectServiceProvider->GetUniqueIdManager() : nullptr;
    if (!ids)
        return;
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
    {
        for (const QSharedPointer<MainArrayController>& side : {array, array->GetNext()})
        {
            if (!side)
                continue;
            for (Beamcraft::BeamcraftSlotSettings* slot : side->GetBeamcraftSlotSettingsList())
            {
                if (slot && slot->GetUniqueId() == 0)
                    slot->SetUniqueId(ids->CreateUniqueId(Trevalo::DataTypeBeamcraftSlot));
            }
        }
    }
}

void SourceGroupsManager::RestoreSelectionAfterReading(const QList<QSharedPointer<MainArrayController>>& mainArrays,
    const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, const QList<QSharedPointer<SubArray>>& subArrays)
{
    auto selectionEmpty = [this]() { return m_selectedSources.isEmpty() || !m_selectedSources.first(); };
    if (!mainArrays.isEmpty())
    {
        m_selectedSources = {mainArrays.first()};
        if (!m_sourceForAlignment)
            m_sourceForAlignment = FindSourceGroupForAlignment(mainArrays.first());
    }
    if (selectionEmpty() && !pointSourceGroups.isEmpty())
        m_selectedSources = {pointSourceGroups.first()};
    if (!subArrays.isEmpty())
        m_subArrayForAlignment = FindSubArrayForAlignment(subArrays.first());
    if (!m_sourceForAlignment && !pointSourceGroups.isEmpty())
    {
        m_sourceForAlignment = FindSourceGroupForAlignment(pointSourceGroups.first());
        pointSourceGroups.first()->SetSelectedLoudspeakerForAlignmentIndex(0);
    }
    if (selectionEmpty() && !subArrays.isEmpty())
        m_selectedSources = {subArrays.first()};
    if (selectionEmpty())
        SelectSource(nullptr);
    UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
}

QStringList SourceGroupsManager::GetUnreadSourceGroups() const
{
    return m_unreadSourceGroups;
}

// --- older XML projects ------------------------------------------------------

bool SourceGroupsManager::ReadSourceGroups(const QDomElement& root, bool olderThan677)
{
    const QString arrayForAlignment = root.attribute(QStringLiteral("MainArrayForAlignment"));

    const QDomElement arraysElement = root.firstChildElement(QStringLiteral("MainArrays"));
    const int arrayNodes = arraysElement.childNodes().count();
    int read = 0;
    for (QDomElement element = arraysElement.firstChildElement(QStringLiteral("MainArray")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("MainArray")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupMainArray);
        AddSourceGroup(group, -1);
        // An older element describes a pair in itself: its partner is no
        // element of its own.
        if (!group->Read(element, true, 0))
            return false;
        ++read;
        if (m_app && arrayNodes > 0)
            m_app->ShowProgress(read * 50 / arrayNodes, /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
    }
    const QList<QSharedPointer<MainArrayController>> mainArrays = GetMainArrays(true);
    if (!mainArrays.isEmpty())
    {
        m_selectedSources = {mainArrays.first()};
        m_sourceForAlignment = FindSourceGroupForAlignment(mainArrays.first());
    }
    if (!arrayForAlignment.isEmpty())
    {
        for (const QSharedPointer<MainArrayController>& array : mainArrays)
        {
            if (array->GetName() == arrayForAlignment)
                m_sourceForAlignment = FindSourceGroupForAlignment(array);
        }
    }

    const QDomElement pointSourcesElement = root.firstChildElement(QStringLiteral("PointSourceGroups"));
    const int pointSourceNodes = pointSourcesElement.childNodes().count();
    read = 0;
    for (QDomElement element = pointSourcesElement.firstChildElement(QStringLiteral("PointSourceGroup"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("PointSourceGroup")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupPointSource);
        AddSourceGroup(group, -1);
        if (!group->Read(element, true, 0))
            return false;
        ++read;
        if (m_app && pointSourceNodes > 0)
            m_app->ShowProgress(50 + 10 * read / pointSourceNodes, /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
    }

    ReadAdditionalLoudspeakersFromKvjx1(root.firstChildElement(QStringLiteral("AdditionalLoudspeakerGroups")));

    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    if ((m_selectedSources.isEmpty() || !m_selectedSources.first()) && !pointSourceGroups.isEmpty())
        m_selectedSources.append(pointSourceGroups.first());
    if (!m_sourceForAlignment && !pointSourceGroups.isEmpty())
    {
        m_sourceForAlignment = FindSourceGroupForAlignment(pointSourceGroups.first());
        pointSourceGroups.first()->SetSelectedLoudspeakerForAlignmentIndex(0);
    }

    const QDomElement subArraysElement = root.firstChildElement(QStringLiteral("SubArrays"));
    for (QDomElement element = subArraysElement.firstChildElement(QStringLiteral("SubArray")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("SubArray")))
    {
        const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(Trevalo::SourceGroupSubArray);
        AddSourceGroup(group, -1);
        if (!group->Read(element, true, olderThan677 ? -1 : 0))
            return false;
    }
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
    if (!subArrays.isEmpty())
        m_subArrayForAlignment = FindSubArrayForAlignment(subArrays.first());
    if ((m_selectedSources.isEmpty() || !m_selectedSources.first()) && !subArrays.isEmpty())
        m_selectedSources = {subArrays.first()};
    if (m_selectedSources.isEmpty() || !m_selectedSources.first())
        SelectSource(nullptr);
    UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    return true;
}

namespace
{
// The output channel a "ControllerR" element names: the channel with that
// number on the amplifier with that remote id, of any model, or else the
// one the amplifiers manager finds or creates for the element; null when
// neither exists.
AmplifierOutputChannel* FindChannel(ApplicationExtended_Interface* app, const QDomElement& controller)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr;
    if (!amplifiers || controller.isNull())
        return nullptr;
    const RemoteId id(
        static_cast<unsigned char>(controller.attribute(QStringLiteral("Subnet"), QStringLiteral("0")).toUInt()),
        static_cast<unsigned char>(controller.attribute(QStringLiteral("Device"), QStringLiteral("1")).toUInt()));
    const uint number = controller.attribute(QStringLiteral("Channel"), QStringLiteral("1")).toUInt();
    for (Amplifier* amplifier : amplifiers->GetAmplifiers())
    {
        if (!amplifier || amplifier->GetRemoteId() != id)
            continue;
        for (AmplifierOutputChannel* output : amplifier->GetOutputChannels())
        {
            if (output && output->GetChannelId() == number)
                return output;
        }
    }
    return amplifiers->ReadAmplifierChannelFromXml(controller, true, nullptr);
}
} // namespace

bool SourceGroupsManager::ReadAdditionalLoudspeakersFromKvjx1(const QDomElement& groups)
{
    int elements = 0;
    int refused = 0;
    for (QDomElement element = groups.firstChildElement(QStringLiteral("LoudspeakerGroup")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("LoudspeakerGroup")))
    {
        ++elements;
        const QSharedPointer<SourceGroup_Abstract> left = CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        if (!left->Read(element, true, 0) && m_app)
            m_app->UpdateProgressMessage(
                QObject::tr("Failed to convert additional loudspeaker group %1 into an additional amplifier group.")
                    .arg(element.attribute(QStringLiteral("Name"))));
        if (GetAdditionalAmplifierGroups().size() < MaxAdditionalAmplifierGroups)
        {
            AddSourceGroup(left, -1);
        }
        else
        {
            ++refused;
            left->ClearUniqueIds();
        }
        if (element.attribute(QStringLiteral("Mono"), QStringLiteral("0")) != QLatin1String("0"))
            continue;
        const QString name = left->GetName();
        left->SetName(name + QStringLiteral(" L"));
        if (GetAdditionalAmplifierGroups().size() >= MaxAdditionalAmplifierGroups)
        {
            ++refused;
            continue;
        }
        const QSharedPointer<SourceGroup_Abstract> rightGroup =
            CreateSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        const auto right = rightGroup.objectCast<AdditionalAmplifierGroup>();
        AddSourceGroup(rightGroup, -1);
        *right = *left.objectCast<AdditionalAmplifierGroup>();
        right->GenerateNewUniqueIds();
        right->SetDefaultRemoteId(
            RemoteId(static_cast<unsigned char>(
                         element.attribute(QStringLiteral("DefaultSubnetR"), QStringLiteral("0")).toUInt()),
                static_cast<unsigned char>(
                    element.attribute(QStringLiteral("DefaultDeviceR"), QStringLiteral("1")).toUInt())));
        const QList<QSharedPointer<Loudspeaker>> cabinets = right->GetLoudspeakers();
        int i = 0;
        for (QDomElement box = element.firstChildElement(QStringLiteral("Box")); !box.isNull() && i < cabinets.size();
             box = box.nextSiblingElement(QStringLiteral("Box")), ++i)
        {
            const QDomElement controller = box.firstChildElement(QStringLiteral("ControllerR"));
            if (AmplifierOutputChannel* channel = FindChannel(m_app, controller))
            {
                channel->SetChannelName(controller.attribute(QStringLiteral("ChannelName")), QString());
                cabinets.at(i)->SetAmplifierChannel(channel);
            }
            right->ConnectSignals(cabinets.at(i));
        }
        right->SetName(name + QStringLiteral(" R"));
        right->CalculateMechanics();
    }

    if (!m_app || elements == 0)
        return true;
    QString text;
    if (refused == 0 && elements == 1)
        text = QObject::tr("NOTE: %1 additional loudspeaker group has been converted into an additional amplifier "
                           "group.")
                   .arg(1);
    else if (refused == 0)
        text = QObject::tr("NOTE: %1 additional loudspeaker groups have been converted into an additional amplifier "
                           "group.")
                   .arg(elements);
    else if (refused == 1)
        text = QObject::tr("NOTE: %1 of %2 additional loudspeaker groups has not been converted into an additional "
                           "amplifier group. Maximum number of additional amplifier groups reached.")
                   .arg(1)
                   .arg(elements);
    else
        text = QObject::tr("NOTE: %1 of %2 additional loudspeaker groups have not been converted into an additional "
                           "amplifier group. Maximum number of additional amplifier groups reached.")
                   .arg(refused)
                   .arg(elements);
    m_app->UpdateProgressMessage(text);
    return true;
}

Trevalo::ReturnData SourceGroupsManager::CorrectStoredCabinetSettings()
{
    constexpr int HfcSwitch = 2;
    QStringList corrected;
    QList<QSharedPointer<MainArrayController>> arrays;
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(/*withGroupsWithoutBalloonData=*/true))
    {
        arrays.append(array);
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            arrays.append(partner);
    }
    for (const QSharedPointer<MainArrayController>& array : qAsConst(arrays))
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets =
            array->GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
        for (int i = 0; i < cabinets.size(); ++i)
        {
            const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
            // A main array's SUB uses switch 2 for its dispersion mode.
            if (!cabinet || cabinet->IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub))
                continue;
            // The values of the cabinet's setup, by switch value.
            const QList<SourcePoint*> sources = cabinet->GetSourcePoints();
            const QMap<int, QString> values =
                sources.isEmpty() ? QMap<int, QString>() : sources.first()->GetSwitchValues(HfcSwitch);
            const int stored = cabinet->GetSwitch(HfcSwitch);
            if (values.isEmpty() || values.contains(stored))
                continue;
            cabinet->SetSwitch(HfcSwitch, values.lastKey());
            corrected.append(QObject::tr("Cabinet %1 of the array '%2' was stored with the HFC setting %3, which its "
                                         "setup does not offer; it takes the last one, '%4'.")
                                 .arg(i + 1)
                                 .arg(array->GetName())
                                 .arg(stored)
                                 .arg(values.last()));
        }
    }
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(/*withGroupsWithoutBalloonData=*/true))
        corrected.append(subArray->ApplyFixedStackHeights());
    if (corrected.isEmpty())
        return Trevalo::ReturnData();
    return Trevalo::ReturnData(Trevalo::ReturnWarningResolved, RowWarningsText(corrected));
}
