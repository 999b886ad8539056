// The view manager's project-file tables, the legacy SPL blobs and the
// older XML form.
#include "Application/Controller/ViewManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Utility/Controller/OutsideText.h"
#include "Utility/Controller/XmlNumber.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <mutex>

namespace
{
const QString SimulationTable = QStringLiteral("SimulationProperties");
const QString ViewTable = QStringLiteral("ViewProperties");
const QString PointsTable = QStringLiteral("ViewPropertiesPoints");
const QString FrequenciesTable = QStringLiteral("SimulationPropertiesFrequencies");
const QString SplDataTable = QStringLiteral("SplData");
// The number of entries the polar list must hold before the readers fill it or WriteFrequencies
// saves it; a list of another length is passed over and never resized here.
constexpr int PolarFrequencyCount = 4;
// Must match both the list of seven values WriteFrequencies streams for GeneralProperties and the
// pointer array in ReadFrequencies, since the values are told apart by position alone.
constexpr int GeneralFrequencyCount = 7;
// Bytes one quad takes in the SplData blob. ReadSplData uses it to judge the stored count before
// it reserves memory, so it has to follow the stream format of Quad.
constexpr int QuadStreamBytes = 165;
constexpr int SplDataCountBytes = 4;

// Columns of a simulation row, whatever the table version.
enum SimulationColumn
{
    ColumnType,
    ColumnSignalLevel,
    ColumnWeighting,
    ColumnX,
    ColumnY,
    ColumnZ,
    ColumnResolution,
    ColumnAutoCalculate,
    ColumnRotationX,
    ColumnRotationY,
    ColumnRotationZ,
    ColumnTranslationX,
    ColumnTranslationY,
    ColumnShowInterferences,
    ColumnShowSolid,
    ColumnShowSourceDispersion,
    ColumnTopColorSpl,
    ColumnViewDirection,
    ColumnZoomFactor,
    ColumnDbPerDiv,
    ColumnShowOrientation
};

// The shared error of the reading steps: it covers a refused statement as well as a table layout
// the step cannot read, so the caller cannot tell the two apart by the code.
Trevalo::ReturnData ReadFailed()
{
    return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
        QCoreApplication::translate("ViewManager", "Failed to read simulation properties."));
}

// A failed statement is logged before the caller's own error.
bool Run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
    return false;
}

// Keeps an absent or unreadable number apart from a stored zero: a NULL or a text such as "abc"
// gives the fallback, while a stored 0 comes back as 0.
double DoubleOr(const QVariant& value, double fallback)
{
    bool ok = false;
    const double converted = value.toDouble(&ok);
    return ok ? converted : fallback;
}

int IntOr(const QVariant& value, int fallback)
{
    bool ok = false;
    const int converted = value.toInt(&ok);
    return ok ? converted : fallback;
}

// Takes the three coordinates from the current row of a simulation statement. A view without a row
// in the points table has NULLs there through the LEFT JOIN, which convert to 0, so it yields the
// origin.
Point PointOf(const QSqlQuery& query)
{
    return Point(query.value(ColumnX).toDouble(), query.value(ColumnY).toDouble(), query.value(ColumnZ).toDouble());
}

// Opens the connection the way every reader and writer of the project
// file does: an empty name is a warning and the caller's own code.
Trevalo::ReturnData Open(const QString& connectionName, QSqlDatabase& database, int emptyNameCode)
{
    const Trevalo::ReturnData opened = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    // Just this one code is exchanged: Read and ReadSplData then answer ReturnNotOpen and Write
    // answers ReturnNotCreated, without a text. Other failures pass through with the text they
    // came with.
    if (opened.code == Trevalo::ReturnFailed)
        return Trevalo::ReturnData(emptyNameCode, QString());
    return opened;
}

bool ShowInterferencesFromXml(const QString& text)
{
    // Older files wrote the switch both as 0/1 and as false/true.
    return text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
} // namespace

// The version comes from the project's table versions and not from the connection being read, so
// the provider must already hold the versions of that file. Without a provider or a version list
// the missing version is returned, and the callers' range checks decide what follows.
int ViewManager::TableMajor(const QString& table, int* minor) const
{
    const TableVersions::VersionNumber version =
        m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(table)
        : TableVersions::GetMissingVersion();
    if (minor)
        *minor = version.GetMinor();
    return version.GetMajor();
}

// Runs in steps that each store straight into the manager's fields: view records and project-wide
// values, then alignment ids and comments, then frequencies. A step that fails ends the reading,
// but what earlier steps stored stays, so a caller that needs the old state has to keep it itself.
Trevalo::ReturnData ViewManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = Open(connectionName, database, Trevalo::ReturnNotOpen);
    if (!result.IsSuccess())
        return result;
    // A file without the table counts as success: the result still holds the successful opening,
    // and the settings stay as they were.
    if (!ProjectDbAccess::HasTable(database, SimulationTable))
        return result;
    int minor = 0;
    const int major = TableMajor(SimulationTable, &minor);
    // Layouts 1 and 2 keep everything in one table, 3 moves type, comment and points into the view
    // tables, and 4 moves the frequencies into a table of their own. The branches below rest on
    // these limits; a new major version needs a look at each of them.
    if (major < 1 || major > 4)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, tr("Invalid version of simulation properties table."));
    result = ReadSimulationProperties(database, major, minor);
    if (result.IsSuccess())
        result = ReadViewProperties(database, major);
    if (result.IsSuccess())
        result = major < 4 ? ReadFrequenciesVersion1To3(database, major) : ReadFrequencies(database);
    // Comes last, so the application keeps its live point when one of the steps has failed, even
    // if the manager's own copy has already been replaced.
    if (result.IsSuccess())
        HandOverArrivalTimesTestPoint();
    return result;
}

// Keeps the application's point in step with the one just read. WriteViewPoint saves the
// application's point when there is an application, so without this a later save would write the
// former point back.
void ViewManager::HandOverArrivalTimesTestPoint()
{
    if (!m_application)
        return;
    const Point point = GetArrivalTimesTestPoint();
    // The application owns the live point; a read hands it over silently so
    // that nothing redraws or marks the project changed for a half-read file.
    auto* object = dynamic_cast<QObject*>(m_application);
    // The interface need not be a QObject; if the cast gives null there is nothing to block and
    // the flag stays false. The former state is remembered so that signals someone else had
    // already blocked remain blocked afterwards.
    const bool wasBlocked = object && object->blockSignals(true);
    m_application->SetArrivalTimesTestPoint(point);
    if (object)
        object->blockSignals(wasBlocked);
}

// Fills the view records and the project-wide values that share their rows. The statement is
// chosen by version, but its columns sit at the same positions in all layouts, so one loop serves
// them all.
Trevalo::ReturnData ViewManager::ReadSimulationProperties(const QSqlDatabase& database, int major, int minor)
{
    const QString statement = SimulationPropertiesStatement(major, minor);
    if (statement.isEmpty())
        return ReadFailed();
    QSqlQuery query(database);
    if (!query.prepare(statement) || !Run(query))
        return ReadFailed();
    // Table version 1.0 has no Murmora reference point of its own to take: 1.0 gives false, 1.1
    // and 2.0 give true. When false, the point the manager holds is kept.
    const bool withMurmoraPoint = major >= 2 || minor != 0;
    // Held for the whole loop, because both Take methods write the manager's fields without
    // locking. They must not lock themselves: std::mutex is not recursive.
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (query.next())
    {
        const auto type = ViewPropertiesType(query.value(ColumnType).toInt());
        TakeProjectWideFields(query, type, major, withMurmoraPoint);
        TakeSimulationRecord(query, type, major);
    }
    return {};
}

// Columns a layout lacks are filled with constants under the same position, so the row has one
// shape for the callers. An empty string tells ReadSimulationProperties that the view tables have
// a layout it does not read.
QString ViewManager::SimulationPropertiesStatement(int major, int minor) const
{
    if (major <= 2)
    {
        // Version 2 has both columns, 1.2 and later 1.x have only DbPerDiv, and 1.0 and 1.1 have
        // neither. The NULL step is deliberate input for IntOr, which turns it into 6 dB, whereas
        // the missing zoom is a plain 0.
        const QString zoomAndStep = major == 2 ? QStringLiteral("ZoomFactor, DbPerDiv")
            : minor >= 2                       ? QStringLiteral("0.0 AS ZoomFactor, DbPerDiv")
                                               : QStringLiteral("0.0 AS ZoomFactor, NULL AS DbPerDiv");
        return QStringLiteral(
            "SELECT Type, SignalLevel, Weighting, TestPointX, TestPointY, TestPointZ, Resolution, AutoCalculate, "
            "RotationX, RotationY, RotationZ, TranslationX, TranslationY, ShowInterferences, ShowSolid, "
            "ShowSourceDispersion, TopColorSpl, ViewDirection, %1, 'false' AS ShowOrientation FROM "
            "SimulationProperties")
            .arg(zoomAndStep);
    }
    // From major version 3 on, the type and the points come from tables with versions of their
    // own, so these must match as well before the join can be trusted to find its columns.
    if (TableMajor(ViewTable) != 1 || TableMajor(PointsTable) != 1)
        return QString();
    // ViewProperties leads the LEFT JOINs so that a view without a point or a simulation row still
    // yields a row; its missing values arrive as NULL and take the fallbacks of
    // TakeSimulationRecord. ShowOrientation exists from minor version 1 on; the text 'false' used
    // otherwise converts to false in QVariant::toBool.
    return QStringLiteral(
        "SELECT ViewProperties.Type, SimulationProperties.SignalLevel, SimulationProperties.Weighting, "
        "ViewPropertiesPoints.X, ViewPropertiesPoints.Y, ViewPropertiesPoints.Z, SimulationProperties.Resolution, "
        "SimulationProperties.AutoCalculate, SimulationProperties.RotationX, SimulationProperties.RotationY, "
        "SimulationProperties.RotationZ, SimulationProperties.TranslationX, SimulationProperties.TranslationY, "
        "SimulationProperties.ShowInterferences, SimulationProperties.ShowSolid, "
        "SimulationProperties.ShowSourceDispersion, SimulationProperties.TopColorSpl, "
        "SimulationProperties.ViewDirection, SimulationProperties.ZoomFactor, SimulationProperties.DbPerDiv, %1 "
        "FROM ViewProperties LEFT JOIN ViewPropertiesPoints ON ViewProperties.ViewPropertiesId = "
        "ViewPropertiesPoints.ViewPropertiesId LEFT JOIN SimulationProperties ON ViewProperties.ViewPropertiesId "
        "= SimulationProperties.ViewPropertiesId")
        .arg(minor == 0 ? QStringLiteral("'false' AS ShowOrientation")
                        : QStringLiteral("IFNULL(SimulationProperties.ShowOrientation, 'false')"));
}

// Some project-wide values are kept in the row of one particular view, so the type decides which
// columns of the row mean anything here. Expects the mutex to be held and the query to stand on a
// valid row.
void ViewManager::TakeProjectWideFields(
    const QSqlQuery& query, ViewPropertiesType type, int major, bool withMurmoraPoint)
{
    switch (type)
    {
    case Plot3dTab:
        if (withMurmoraPoint)
        {
            const Point point = PointOf(query);
            // The qualified calls go to Point's own setters and change only the coordinates; name,
            // colour and whatever else the measuring point carries stay untouched.
            m_murmoraReferencePoint.Point::setX(point.x());
            m_murmoraReferencePoint.Point::setY(point.y());
            m_murmoraReferencePoint.Point::setZ(point.z());
            // A point that comes from the file counts as the project's own, so the next Write
            // stores these coordinates instead of the unset mark.
            m_murmoraReferencePointPlaced = false;
        }
        // The AutoCalculate value of the row is not used: after a read, automatic calculation of
        // the 3D plot is off whatever the file says.
        m_autocalculate3dPlot = false;
        break;
    case Alignment:
        m_arrivalTimesTestPoint = PointOf(query);
        break;
    case GeneralProperties:
        m_signalLevel = query.value(ColumnSignalLevel).toDouble();
        m_broadbandWeighting = query.value(ColumnWeighting).toInt();
        break;
    case Venue:
        // In the one-table layouts the coordinates of this row come from the TestPoint columns,
        // which are not a venue origin, so the current origin is kept for versions 1 and 2.
        if (major >= 3)
            m_venueOrigin = PointOf(query);
        break;
    default:
        break;
    }
}

// Stores the view's own settings; maps, highest level, display rectangle and measuring points in
// an existing record are left as they are. Expects the mutex to be held.
void ViewManager::TakeSimulationRecord(const QSqlQuery& query, ViewPropertiesType type, int major)
{
    // The subscript creates the record when the type has none. This includes GeneralProperties,
    // which is no view but needs a record: Write goes through the records, and the signal level,
    // weighting and general frequencies are saved with that one.
    SplMappingProperties& record = m_records[type];
    // WriteView takes the type from this field and not from the hash key, so a new record has to
    // carry it.
    record.type = type;
    if (type == Plot3dTab)
    {
        record.scaleX = 1.0;
        record.scaleY = 1.0;
    }
    // Version 1 leaves the resolution the record already has; only later versions replace it.
    if (major >= 2)
    {
        // The stored double as written; a value that would never end a
        // refinement takes the view's default.
        const double resolution = DoubleOr(query.value(ColumnResolution), 0.0);
        // A NULL or unreadable text has become 0.0 above and fails the first test, as does a
        // negative number or NaN; infinity fails the second. A stored 0.5 is kept as 0.5.
        record.resolution = resolution > 0.0 && std::isfinite(resolution) ? resolution : DefaultResolutionOf(type);
    }
    record.rotation = Point(query.value(ColumnRotationX).toDouble(), query.value(ColumnRotationY).toDouble(),
        query.value(ColumnRotationZ).toDouble());
    record.translation =
        QPointF(query.value(ColumnTranslationX).toDouble(), query.value(ColumnTranslationY).toDouble());
    record.showInterferences = query.value(ColumnShowInterferences).toBool();
    record.showSolid = query.value(ColumnShowSolid).toBool();
    record.showSourceDispersion = query.value(ColumnShowSourceDispersion).toBool();
    // These fallbacks apply to missing or unreadable values only: a view without a simulation row
    // gets 120 dB as its top colour, no zoom and 6 dB per division, while a stored 0 is taken as
    // 0.
    record.topColorSpl = DoubleOr(query.value(ColumnTopColorSpl), 120.0);
    record.viewDirection = ApplicationExtended_Interface::ViewDirection(IntOr(query.value(ColumnViewDirection), 0));
    record.zoomFactor = DoubleOr(query.value(ColumnZoomFactor), 0.0);
    record.dbPerDivision = IntOr(query.value(ColumnDbPerDiv), 6);
    record.showOrientation = query.value(ColumnShowOrientation).toBool();
}

// Reads the alignment ids and the comments. The statements differ in length by version, with the
// positions fixed as type 0, source 1, comment 2 and cabinet 3, so each use of a later column has
// to allow for a shorter row.
Trevalo::ReturnData ViewManager::ReadViewProperties(const QSqlDatabase& database, int major)
{
    QString statement;
    if (major <= 2)
    {
        statement = QStringLiteral("SELECT Type, SourceForAlignment FROM SimulationProperties");
    }
    else
    {
        int viewMinor = 0;
        const int viewMajor = TableMajor(ViewTable, &viewMinor);
        if (viewMajor != 1 || TableMajor(PointsTable) != 1)
            return ReadFailed();
        // The length is limited in the statement itself as well as by OutsideText::Bounded below,
        // which also notes in the list of cuts which comment was affected.
        const QString boundedComment =
            ProjectDbAccess::BoundedColumn(QStringLiteral("Comment"), OutsideText::MaximumCommentLength);
        statement = viewMinor >= 1
            ? QStringLiteral("SELECT Type, SourceGroupForAlignmentId, %1, CabinetForAlignmentId FROM ViewProperties")
                  .arg(boundedComment)
            : QStringLiteral("SELECT Type, SourceGroupForAlignmentId, %1 FROM ViewProperties").arg(boundedComment);
    }
    QSqlQuery query(database);
    if (!query.prepare(statement) || !Run(query))
        return ReadFailed();
    const std::lock_guard<std::mutex> lock(m_mutex);
    QStringList cuts;
    // Works on the row the query stands on at the moment of the call, so it may only be used
    // inside the loop, and only where column 2 was selected.
    const auto comment = [&](const QString& what) {
        return OutsideText::Bounded(query.value(2).toString(), OutsideText::MaximumCommentLength, what, &cuts);
    };
    while (query.next())
    {
        switch (ViewPropertiesType(query.value(0).toInt()))
        {
        case Alignment:
            m_sourceForAlignmentId = query.value(1).toULongLong();
            // Version 1 and 2 files and view tables of minor version 0 select no column 3.
            // QSqlQuery::value then gives an invalid variant, which converts to 0, the id that
            // stands for no cabinet.
            m_loudspeakerForAlignmentId = query.value(3).toULongLong();
            break;
        case RiggingPlotArray:
            if (major >= 3)
                m_riggingComment = comment(tr("The comment of the rigging plot"));
            break;
        case Venue:
            if (major >= 3)
                m_venueComment = comment(tr("The comment of the venue"));
            break;
        default:
            break;
        }
    }
    // The project opens with the comments as they are shown; the user is
    // told where they were cut.
    if (!cuts.isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnWarningResolved, OutsideText::CutsText(cuts));
    return {};
}

// Reads the version 4 form, one row per frequency. Nothing in a row says which setting it belongs
// to; the order of insertion does, and it must stay the order in which WriteFrequencies writes.
Trevalo::ReturnData ViewManager::ReadFrequencies(const QSqlDatabase& database)
{
    if (TableMajor(FrequenciesTable) != 1)
        return ReadFailed();
    // Collects the frequencies of one view in key order. The keys grow with each insert, so ORDER
    // BY restores the written sequence; without it the values could land in the wrong fields.
    const auto select = [&database](ViewPropertiesType type, QList<double>& frequencies) {
        QSqlQuery query(database);
        if (!query.prepare(QStringLiteral(
                "SELECT SimulationPropertiesFrequencies.Frequency FROM SimulationPropertiesFrequencies LEFT JOIN "
                "SimulationProperties ON SimulationPropertiesFrequencies.SimulationPropertiesId = "
                "SimulationProperties.SimulationPropertiesId LEFT JOIN ViewProperties ON "
                "ViewProperties.ViewPropertiesId = SimulationProperties.ViewPropertiesId WHERE ViewProperties.Type = "
                ":type ORDER BY SimulationPropertiesFrequencies.SimulationPropertiesFrequenciesId")))
            return false;
        query.bindValue(QStringLiteral(":type"), int(type));
        if (!Run(query))
            return false;
        while (query.next())
            frequencies.append(query.value(0).toDouble());
        return true;
    };
    QList<double> sub;
    QList<double> general;
    // Both lists are fetched before a field is touched, so a refused statement leaves all
    // frequencies as they were.
    if (!select(SourcesTabSubArray, sub) || !select(GeneralProperties, general))
        return ReadFailed();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The first value is the mapping frequency and the next four are the polar entries. From 50,
    // 12, 15, 18, 21 the mapping frequency becomes 50 and the polar list 12, 15, 18, 21. A shorter
    // list fills the leading entries and leaves the others alone.
    if (m_subArrayPolarFrequencies.size() == PolarFrequencyCount && !sub.isEmpty())
    {
        m_mappingFrequencySubArray = sub.at(0);
        for (int i = 0; i < PolarFrequencyCount && i + 1 < sub.size(); ++i)
            m_subArrayPolarFrequencies[i] = int(std::lround(sub.at(i + 1)));
    }
    double* const generalFields[GeneralFrequencyCount] = {&m_mappingFrequencyMainArraysHigh,
        &m_mappingFrequencyMainArraysLow, &m_mappingFrequencyArcArraysHigh, &m_mappingFrequencyArcArraysLow,
        &m_mappingFrequency3dPlot, &m_mappingFrequencyPointSources, &m_mappingFrequencySubArray};
    // Same order as in WriteFrequencies. A shorter list leaves the remaining fields unchanged. The
    // seventh value is the sub array mapping frequency again; being applied after the sub array's
    // own list, it wins over that one when both are present.
    for (int i = 0; i < GeneralFrequencyCount && i < general.size(); ++i)
        *generalFields[i] = general.at(i);
    return {};
}

// Up to version 3 the frequencies are five numbered columns of the simulation row, whose meaning
// depends on the view type. Version 3 has the type in ViewProperties and needs the join; versions
// 1 and 2 have it in the same row.
Trevalo::ReturnData ViewManager::ReadFrequenciesVersion1To3(const QSqlDatabase& database, int major)
{
    QString statement;
    if (major <= 2)
    {
        statement = QStringLiteral(
            "SELECT Type, Frequency1, Frequency2, Frequency3, Frequency4, Frequency5 FROM SimulationProperties");
    }
    else
    {
        if (TableMajor(ViewTable) != 1 || TableMajor(PointsTable) != 1)
            return ReadFailed();
        statement = QStringLiteral(
            "SELECT ViewProperties.Type, SimulationProperties.Frequency1, SimulationProperties.Frequency2, "
            "SimulationProperties.Frequency3, SimulationProperties.Frequency4, SimulationProperties.Frequency5 FROM "
            "ViewProperties LEFT JOIN SimulationProperties ON ViewProperties.ViewPropertiesId = "
            "SimulationProperties.ViewPropertiesId");
    }
    QSqlQuery query(database);
    if (!query.prepare(statement) || !Run(query))
        return ReadFailed();
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (query.next())
    {
        switch (ViewPropertiesType(query.value(0).toInt()))
        {
        case SourcesTabSubArray:
            if (m_subArrayPolarFrequencies.size() == PolarFrequencyCount)
            {
                // Frequency1 is the mapping frequency, rounded to whole hertz (62.5 becomes 63),
                // and Frequency2 to Frequency5 are the four polar entries, hence the offset of 2
                // into the row below.
                m_mappingFrequencySubArray = double(std::lround(query.value(1).toDouble()));
                for (int i = 0; i < PolarFrequencyCount; ++i)
                    m_subArrayPolarFrequencies[i] = int(std::lround(query.value(2 + i).toDouble()));
            }
            break;
        case GeneralProperties:
            // The order differs from version 4: these layouts have no arc array frequencies, so
            // the third column is already the 3D-plot frequency. The arc array fields keep their
            // present values.
            m_mappingFrequencyMainArraysHigh = query.value(1).toDouble();
            m_mappingFrequencyMainArraysLow = query.value(2).toDouble();
            m_mappingFrequency3dPlot = query.value(3).toDouble();
            m_mappingFrequencyPointSources = query.value(4).toDouble();
            m_mappingFrequencySubArray = query.value(5).toDouble();
            break;
        default:
            break;
        }
    }
    return {};
}

// The records decide what is saved: a view type without a record gets no rows, and for
// GeneralProperties that would include the project-wide signal settings. The first failure ends
// the writing; this method opens no transaction, so undoing the rows inserted before it is up to
// the caller.
Trevalo::ReturnData ViewManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    const Trevalo::ReturnData opened = Open(connectionName, database, Trevalo::ReturnNotCreated);
    if (!opened.IsSuccess())
        return opened;
    QList<SplMappingProperties> records;
    {
        // The records are copied and the mutex released before the loop, because WriteView locks
        // it again and std::mutex would deadlock on a second lock by the same thread. QHash gives
        // the records in no fixed order, which is harmless as the readers go by the Type column.
        const std::lock_guard<std::mutex> lock(m_mutex);
        records = m_records.values();
    }
    for (const SplMappingProperties& record : records)
    {
        const Trevalo::ReturnData written = WriteView(database, record);
        if (!written.IsSuccess())
            return written;
    }
    return {};
}

// Inserts parents before children, as each row needs the key of the one above it: the view row,
// its point, its simulation row, then the frequencies of that simulation row. The record is the
// caller's copy, while comments, ids and frequencies are read from the manager's fields.
Trevalo::ReturnData ViewManager::WriteView(const QSqlDatabase& database, const SplMappingProperties& record)
{
    const auto type = ViewPropertiesType(record.type);
    const Trevalo::ReturnData viewFailed(Trevalo::ReturnStatementFailed, tr("Error while writing view properties."));
    // Covers the helper methods called below too; they read the manager's fields and take no lock
    // themselves.
    const std::lock_guard<std::mutex> lock(m_mutex);

    // Keys are left to the written database's own AUTOINCREMENT, so they
    // belong to the connection being written whatever its name.
    QSqlQuery view(database);
    view.prepare(QStringLiteral(
        "INSERT INTO 'ViewProperties' (Type, Name, Comment, SourceGroupForAlignmentId, CabinetForAlignmentId) "
        "VALUES(:type, :name, :comment, :sourceGroupForAlignmentId, :cabinetForAlignmentId)"));
    view.bindValue(QStringLiteral(":type"), int(type));
    view.bindValue(QStringLiteral(":name"), ViewPropertiesTypeToString(type));
    view.bindValue(QStringLiteral(":comment"),
        type == RiggingPlotArray ? QVariant(m_riggingComment)
            : type == Venue      ? QVariant(m_venueComment)
                                 : QVariant(QVariant::String));
    // Columns that have no meaning for the view are bound as typed null variants, so they are
    // stored as NULL and not as 0 or an empty text. The same pattern is used for the signal level,
    // the weighting and the automatic calculation.
    view.bindValue(QStringLiteral(":sourceGroupForAlignmentId"),
        type == Alignment ? QVariant(m_sourceForAlignmentId) : QVariant(QVariant::LongLong));
    view.bindValue(QStringLiteral(":cabinetForAlignmentId"),
        type == Alignment ? QVariant(m_loudspeakerForAlignmentId) : QVariant(QVariant::LongLong));
    if (!Run(view))
        return viewFailed;
    // Has to be read from this query after its insert; the point and the simulation row both refer
    // to it.
    const QVariant viewId = view.lastInsertId();
    if (!WriteViewPoint(database, type, viewId))
        return viewFailed;
    QVariant simulationId;
    if (!WriteSimulationProperties(database, record, viewId, simulationId))
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing simulation properties."));
    if (!WriteFrequencies(database, type, simulationId))
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing simulation frequencies."));
    return {};
}

// At most one point per view is written. That matters for reading: the join in
// SimulationPropertiesStatement would return a view once for each of its points. The name is
// stored but plays no part when the point is read back.
bool ViewManager::WriteViewPoint(const QSqlDatabase& database, ViewPropertiesType type, const QVariant& viewId)
{
    QString pointName;
    Point point;
    if (type == Plot3dTab)
    {
        pointName = QStringLiteral("Murmora reference point");
        // A point the program placed is not the project's: the file keeps
        // it unset, as it was read.
        constexpr double Unset = -1000.0;
        // A point placed by the program at (3, 0, 1.2), say, goes out as (-1000, -1000, -1000),
        // whereas a point that was set or read goes out with its own coordinates.
        point = m_murmoraReferencePointPlaced ? Point(Unset, Unset, Unset) : Point(m_murmoraReferencePoint);
    }
    else if (type == Alignment)
    {
        pointName = QStringLiteral("Alignment reference point");
        // The live point belongs to the application; the manager's copy is used only when there is
        // no application.
        point = m_application ? m_application->GetArrivalTimesTestPoint() : m_arrivalTimesTestPoint;
    }
    else if (type == Venue)
    {
        pointName = QStringLiteral("Venue move origin offset");
        point = m_venueOrigin;
    }
    // The other views have no point, and having nothing to write counts as success.
    if (pointName.isEmpty())
        return true;
    QSqlQuery points(database);
    points.prepare(QStringLiteral(
        "INSERT INTO 'ViewPropertiesPoints' (ViewPropertiesId, Name, X, Y, Z) VALUES(:viewPropertiesId, :name, "
        ":x, :y, :z)"));
    points.bindValue(QStringLiteral(":viewPropertiesId"), viewId);
    points.bindValue(QStringLiteral(":name"), pointName);
    points.bindValue(QStringLiteral(":x"), point.x());
    points.bindValue(QStringLiteral(":y"), point.y());
    points.bindValue(QStringLiteral(":z"), point.z());
    return Run(points);
}

// Writes the version 4 layout including ShowOrientation, so the table being written must have that
// column. The frequencies are not part of this row; WriteFrequencies adds them under the key
// returned in simulationId, which is set only after a successful insert.
bool ViewManager::WriteSimulationProperties(
    const QSqlDatabase& database, const SplMappingProperties& record, const QVariant& viewId, QVariant& simulationId)
{
    const auto type = ViewPropertiesType(record.type);
    const bool general = type == GeneralProperties;
    QSqlQuery simulation(database);
    simulation.prepare(QStringLiteral(
        "INSERT INTO 'SimulationProperties' (ViewPropertiesId, SignalLevel, Weighting, Resolution, TopColorSpl, "
        "RotationX, RotationY, RotationZ, TranslationX, TranslationY, ZoomFactor, ViewDirection, ShowInterferences, "
        "ShowSourceDispersion, ShowOrientation, ShowSolid, AutoCalculate, DbPerDiv) VALUES(:viewPropertiesId, "
        ":signalLevel, :weighting, :resolution, :topColorSpl, :rotationX, :rotationY, :rotationZ, :translationX, "
        ":translationY, :zoomFactor, :viewDirection, :showInterferences, :showSourceDispersion, :showOrientation, "
        ":showSolid, :autoCalculate, :dbPerDiv)"));
    // Values are bound by name, so the order of these lines is free, but each name must appear in
    // the statement above.
    simulation.bindValue(QStringLiteral(":viewPropertiesId"), viewId);
    simulation.bindValue(
        QStringLiteral(":signalLevel"), general ? QVariant(m_signalLevel) : QVariant(QVariant::Double));
    simulation.bindValue(
        QStringLiteral(":weighting"), general ? QVariant(m_broadbandWeighting) : QVariant(QVariant::Int));
    simulation.bindValue(QStringLiteral(":resolution"), record.resolution);
    simulation.bindValue(QStringLiteral(":topColorSpl"), record.topColorSpl);
    simulation.bindValue(QStringLiteral(":rotationX"), record.rotation.x());
    simulation.bindValue(QStringLiteral(":rotationY"), record.rotation.y());
    simulation.bindValue(QStringLiteral(":rotationZ"), record.rotation.z());
    simulation.bindValue(QStringLiteral(":translationX"), record.translation.x());
    simulation.bindValue(QStringLiteral(":translationY"), record.translation.y());
    simulation.bindValue(QStringLiteral(":zoomFactor"), record.zoomFactor);
    simulation.bindValue(QStringLiteral(":viewDirection"), int(record.viewDirection));
    simulation.bindValue(QStringLiteral(":showInterferences"), record.showInterferences);
    simulation.bindValue(QStringLiteral(":showSourceDispersion"), record.showSourceDispersion);
    simulation.bindValue(QStringLiteral(":showOrientation"), record.showOrientation);
    simulation.bindValue(QStringLiteral(":showSolid"), record.showSolid);
    simulation.bindValue(QStringLiteral(":autoCalculate"),
        type == Plot3dTab ? QVariant(m_autocalculate3dPlot) : QVariant(QVariant::Bool));
    simulation.bindValue(QStringLiteral(":dbPerDiv"), record.dbPerDivision);
    if (!Run(simulation))
        return false;
    simulationId = simulation.lastInsertId();
    return true;
}

// Writes one row per value, and the order of the rows is the format: ReadFrequencies assigns the
// values by position. A new frequency therefore belongs at the end of its list, with the matching
// count and field added there.
bool ViewManager::WriteFrequencies(const QSqlDatabase& database, ViewPropertiesType type, const QVariant& simulationId)
{
    QList<double> frequencies;
    // With a polar list of another length no rows are written for this view; the sub array mapping
    // frequency is still saved as the last of the general values.
    if (type == SourcesTabSubArray && m_subArrayPolarFrequencies.size() == PolarFrequencyCount)
    {
        frequencies << m_mappingFrequencySubArray;
        for (int index : m_subArrayPolarFrequencies)
            frequencies << double(index);
    }
    else if (type == GeneralProperties)
    {
        frequencies << m_mappingFrequencyMainArraysHigh << m_mappingFrequencyMainArraysLow
                    << m_mappingFrequencyArcArraysHigh << m_mappingFrequencyArcArraysLow << m_mappingFrequency3dPlot
                    << m_mappingFrequencyPointSources << m_mappingFrequencySubArray;
    }
    // For other view types the list is empty, so no rows are inserted and the result is true.
    for (double frequency : frequencies)
    {
        QSqlQuery row(database);
        row.prepare(QStringLiteral("INSERT INTO 'SimulationPropertiesFrequencies' (SimulationPropertiesId, Frequency) "
                                   "VALUES(:simulationPropertiesId, :frequency)"));
        row.bindValue(QStringLiteral(":simulationPropertiesId"), simulationId);
        row.bindValue(QStringLiteral(":frequency"), frequency);
        if (!Run(row))
            return false;
    }
    return true;
}

// Changes only the fields it names and leaves the rest of the record as the caller prepared it. A
// null element changes nothing.
int ViewManager::FillSplMappingPropertiesFromXml(const QDomElement& element, SplMappingProperties& properties)
{
    if (element.isNull())
        return -1;
    // A missing attribute is read as "0", and a text that is no integer also converts to 0, so
    // both give the same direction.
    properties.viewDirection = ApplicationExtended_Interface::ViewDirection(
        element.attribute(QStringLiteral("ViewDirection"), QStringLiteral("0")).toInt());
    const auto number = [&element](const char* name) { return XmlNumber::Decimal(element, QLatin1String(name), 0.0); };
    properties.rotation = Point(number("RotationX"), number("RotationY"), number("RotationZ"));
    properties.translation = QPointF(number("TranslationX"), number("TranslationY"));
    properties.zoomFactor = number("ZoomFactor");
    // A missing attribute counts as off through its default "0". Of the written forms, "0" and
    // "false" in any case are off, while "1" and "true" are on.
    properties.showInterferences =
        ShowInterferencesFromXml(element.attribute(QStringLiteral("ShowInterferences"), QStringLiteral("0")));
    return 0;
}

// Takes the project-wide settings from the attributes of the root and, where a main window is
// stored, from its child elements. It emits nothing and does not touch the view records.
Trevalo::ReturnData ViewManager::ReadXml(const QDomElement& root)
{
    if (root.isNull())
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    const auto frequency = [](const QDomElement& element, const char* name, double fallback) {
        return XmlNumber::Decimal(element, QLatin1String(name), fallback, XmlNumber::Positive());
    };
    const QDomElement testPoint = root.firstChildElement(QStringLiteral("TestPoint"));
    const QDomElement mainWindow = root.firstChildElement(QStringLiteral("MainWindow"));
    // The chained lookups need no checks in between: in Qt, firstChildElement on a null element
    // gives a null element again.
    const QDomElement pointSources =
        mainWindow.firstChildElement(QStringLiteral("TabArrays")).firstChildElement(QStringLiteral("PointSources"));
    const QDomElement plot = mainWindow.firstChildElement(QStringLiteral("Tab3DPlot"));
    Trevalo::ReturnData result;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_mappingFrequencyMainArraysHigh = frequency(root, "FrequencyHigh", 4000.0);
        m_mappingFrequencyMainArraysLow = frequency(root, "FrequencyLow", 250.0);
        m_mappingFrequency3dPlot = frequency(root, "FrequencyMapp", 1000.0);
        m_mappingFrequencyPointSources = frequency(root, "FrequencyMappPointSources", 1000.0);
        m_signalLevel = XmlNumber::Decimal(
            root, QStringLiteral("SignalLevel"), 0.0, XmlNumber::Clamped(MinimumSignalLevel, MaximumSignalLevel));
        m_broadbandWeighting = root.attribute(QStringLiteral("Weighting"), QStringLiteral("0")).toInt();
        m_arrivalTimesTestPoint = XmlNumber::Coordinates(testPoint);
        if (!mainWindow.isNull())
        {
            if (!pointSources.isNull())
            {
                // The value in the PointSources element takes precedence over the one read from
                // the root just before, so this order has to stay.
                m_mappingFrequencyPointSources = frequency(pointSources, "Frequency", 1000.0);
                m_autocalculatePointSources = false;
            }
            m_autocalculate3dPlot = false;
            // A main window without Tab3DPlot ends here too, as the lookup on the null element
            // finds no widget; a project without a main window is not tested. The failure is only
            // noted: the values read so far remain and the test point is still handed over.
            if (plot.firstChildElement(QStringLiteral("MappingWidget")).isNull())
                result = Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
        }
    }
    // Placed after the block so that the mutex is free while the application is called, since its
    // setter may lead back into the manager.
    HandOverArrivalTimesTestPoint();
    return result;
}

// Fills an existing view record from one stored map. All checks of the blob come before the first
// change, so a refused map leaves the record as it was, and no signal tells of the new one.
Trevalo::ReturnData ViewManager::ReadSplData(
    const QString& connectionName, quint64 simulationPropertiesId, ViewPropertiesType type)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The key 0 stands for no simulation row. The lock ends with this block, since the
        // database work and GetColourScale below run without it.
        if (simulationPropertiesId == 0 || !m_records.contains(type))
            return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }
    if (TableMajor(SplDataTable) != 2)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of SPL data table."));
    QSqlDatabase database;
    const Trevalo::ReturnData opened = Open(connectionName, database, Trevalo::ReturnNotOpen);
    if (!opened.IsSuccess())
        return opened;
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT Resolution, HighestCalcSpl, DisplayRectX, DisplayRectY, DisplayRectW, DisplayRectH, ScaleX, ScaleY, "
        "Quads FROM SplData WHERE SimulationPropertiesId = :id"));
    query.bindValue(QStringLiteral(":id"), simulationPropertiesId);
    if (!Run(query))
        return ReadFailed();
    // A view for which no map was stored is no error; the record keeps what it has.
    if (!query.next())
        return {};
    const QByteArray blob = query.value(8).toByteArray();
    QDataStream stream(blob);
    // Must be set before the count is read, as QDataStream is big-endian by default.
    stream.setByteOrder(QDataStream::LittleEndian);
    quint32 count = 0;
    stream >> count;
    // The count must fit the blob before anything is allocated for it.
    if (stream.status() != QDataStream::Ok
        || quint64(count) * QuadStreamBytes > quint64(blob.size()) - std::min<quint64>(blob.size(), SplDataCountBytes))
        return Trevalo::ReturnData(Trevalo::ReturnInvalidContent, tr("Invalid SPL data."));
    // The count test makes this reservation sound. Two quads need 330 bytes after the 4 of the
    // count: a blob of 334 bytes passes and one of 333 is refused. The product is taken in 64 bits
    // so that a huge count cannot wrap, and the subtraction is limited so that a short blob cannot
    // go below zero.
    QVector<Quad> quads;
    quads.reserve(int(count));
    for (quint32 i = 0; i < count; ++i)
    {
        Quad quad;
        stream >> quad;
        quads.append(quad);
    }
    // One test after the loop is enough, because a QDataStream keeps its first error status until
    // it is reset.
    if (stream.status() != QDataStream::Ok)
        return Trevalo::ReturnData(Trevalo::ReturnInvalidContent, tr("Invalid SPL data."));
    // Built before the lock is taken, as the colour scale is fetched through the manager's own
    // getter. An empty map gets a null mesh, which is what the record's mesh field promises.
    const QSharedPointer<const SplMesh> mesh =
        quads.isEmpty() ? nullptr : QSharedPointer<const SplMesh>::create(quads, GetColourScale(type));
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Map, mesh and the values that describe them are replaced under one lock, so another thread
    // cannot meet a new map with the old mesh or scale.
    SplMappingProperties& record = m_records[type];
    const double resolution = DoubleOr(query.value(0), 0.0);
    // Same rule as in TakeSimulationRecord: a resolution that is missing, not positive or not
    // finite is replaced by the view's default.
    record.resolution = resolution > 0.0 && std::isfinite(resolution) ? resolution : DefaultResolutionOf(type);
    record.highestCalculatedSpl = query.value(1).toDouble();
    record.displayRect = QRectF(
        query.value(2).toDouble(), query.value(3).toDouble(), query.value(4).toDouble(), query.value(5).toDouble());
    record.scaleX = query.value(6).toDouble();
    record.scaleY = query.value(7).toDouble();
    record.splData = quads;
    record.splMesh = mesh;
    return {};
}
