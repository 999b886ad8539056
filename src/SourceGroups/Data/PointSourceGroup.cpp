/*
 * Keeps a row of individually placed point-source cabinets: its symmetry, switch and mute state,
 * spacing settings and the one cabinet used for alignment. The cabinets live in the base's locked
 * list, and most methods here work on a copy of that list taken with Get(). State goes to the
 * project database and to an XML element; the XML path also serves as the backup that undoes a
 * failed file import. Cabinet and room changes arrive through signals and refresh the alignment
 * choice and the test points. The export methods write the cabinets as numbered EASE files,
 * coordinate records or DXF faces.
 */
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Project/Controller/ProjectFileKinds.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Venue/Controller/VenueManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QSqlQuery>
#include <QFileInfo>
#include <QTextStream>

#include <limits>

// Wires the signals before the default series is set at the end, so whatever the series change
// emits already finds its receivers.
PointSourceGroup::PointSourceGroup(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : LoudspeakerListGroup_Abstract(application, projectServiceProvider, parent)
{
    SetType(Trevalo::SourceGroupPointSource);
    // Single shot: a start leads to one timeout, and starting it again while it runs begins the
    // wait anew, so quick successive starts end in one call of the slot.
    m_symmetricTimer.setSingleShot(true);
    connect(&m_symmetricTimer, &QTimer::timeout, this, &PointSourceGroup::OnSymmetricTimerFinished);
    // Signal-to-signal chain: a mute or switch change is passed on as AcousticChanged, and the
    // connection two lines down turns that into SplRecalculationNeeded. Emitting AcousticChanged
    // is therefore enough to request a recalculation; emitting both would request it twice.
    connect(this, &PointSourceGroup::MuteStateChanged, this, &SourceGroup_Abstract::AcousticChanged);
    connect(this, &PointSourceGroup::SwitchChanged, this, &SourceGroup_Abstract::AcousticChanged);
    connect(this, &SourceGroup_Abstract::AcousticChanged, this, &SourceGroup_Abstract::SplRecalculationNeeded);
    // For the group's life, whatever happens to its cabinets.
    if (Project_Interface* project = GetProject(); project && project->GetVenueManager())
        connect(project->GetVenueManager(), &VenueManager::RoomSettingsChanged, this,
            &PointSourceGroup::OnRoomSettingsChanged);
    // Without that plug-in the group stays without series until one is
    // chosen.
    SetLoudspeakerSeries(PluginProvider::GetInstance()->GetPlugin(DefaultSeriesName()));
}

// The constructor looks the plug-in up by this exact string, so it has to match the name under
// which the series is registered.
QString PointSourceGroup::DefaultSeriesName()
{
    return QStringLiteral("Jasper");
}

PointSourceGroup::~PointSourceGroup() = default;

// The base part brings the copied cabinets; the rest are this kind's own values. The alignment
// choice is taken over as a list position and not as a pointer, so it refers to this group's own
// copy of the cabinet. The symmetry timer and the signal connections stay those of this object. A
// new data member has to be added here by hand.
PointSourceGroup& PointSourceGroup::operator=(const PointSourceGroup& other)
{
    // Without this check a self-assignment would have the base replace the cabinet list from
    // itself.
    if (this == &other)
        return *this;
    LoudspeakerListGroup_Abstract::operator=(other);
    m_symmetric = other.m_symmetric;
    m_deltaT = other.m_deltaT;
    m_muteState = other.m_muteState;
    m_topSwitches = other.m_topSwitches;
    m_subSwitches = other.m_subSwitches;
    m_equallySpacing = other.m_equallySpacing;
    m_selectedLoudspeakerForAlignmentIndex = other.m_selectedLoudspeakerForAlignmentIndex;
    m_hearingPoints = other.m_hearingPoints;
    m_hearingPointsZeroDegree = other.m_hearingPointsZeroDegree;
    m_listenerHeights = other.m_listenerHeights;
    m_aimingPlane = other.m_aimingPlane;
    m_zeroDegreePlane = other.m_zeroDegreePlane;
    m_minimumDistanceTestPoint = other.m_minimumDistanceTestPoint;
    return *this;
}

void PointSourceGroup::ConfigureDevices(bool update, RemoteAddress* address)
{
    SourceGroup_Abstract::ConfigureDevices(
        update, address, /*reverse=*/false, /*completeSet=*/false, /*mixedOutputModes=*/true);
}

int PointSourceGroup::GetMaxLoudspeakerCount()
{
    return MaxLoudspeakerCountOfSeries(Trevalo::DescriptorPointSource);
}

// The answer is the same for every position. It is empty while the group has no series or no
// cabinets.
QList<QObject*> PointSourceGroup::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (!series || m_loudspeakers.Count() == 0)
        return {};
    // Tops first, then the subwoofers the group may hold.
    return series->GetLoudspeakerDescriptors(Trevalo::DescriptorPointSource | Trevalo::DescriptorTop)
        + series->GetLoudspeakerDescriptors(Trevalo::DescriptorPointSource | Trevalo::DescriptorSub);
}

// A group without a series answers false.
bool PointSourceGroup::SupportsSplayAngle() const
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    return series && series->SupportsPointSourceHFAngle();
}

// Returns the position of the first cabinet selected in that view, or -1. In symmetric mode a
// position in the right half is folded onto its twin in the left half: with 5 cabinets, position 3
// gives min(3, 1) = 1, while the middle one, 2, stays 2.
int PointSourceGroup::GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewType view) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int n = cabinets.size();
    for (int i = 0; i < n; ++i)
    {
        if (cabinets.at(i) && cabinets.at(i)->IsSelected(view))
            return m_symmetric ? std::min(i, n - 1 - i) : i;
    }
    return -1;
}

// Because the index is folded in symmetric mode, this can be the left twin of the cabinet that is
// actually selected, so don't use it to find out which side was clicked.
QSharedPointer<Loudspeaker> PointSourceGroup::GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewType view) const
{
    const int index = GetSelectedLoudspeakerIndex(view);
    return index >= 0 ? m_loudspeakers.At(index) : QSharedPointer<Loudspeaker>();
}

bool PointSourceGroup::IsSymmetric() const
{
    return m_symmetric;
}

QSet<FunctionGroup::FunctionGroupMode> PointSourceGroup::GetValidFunctionGroupModes() const
{
    return {FunctionGroup::FunctionGroupModeNone, FunctionGroup::FunctionGroupModeMainSystem,
        FunctionGroup::FunctionGroupModeFrontfill, FunctionGroup::FunctionGroupModeSurround,
        FunctionGroup::FunctionGroupModeOutfill, FunctionGroup::FunctionGroupModeDelayLine,
        FunctionGroup::FunctionGroupModeSubsGroup, FunctionGroup::FunctionGroupModeCeiling,
        FunctionGroup::FunctionGroupModeMonoOut};
}

// Returns the id of the stored group, or 0 for failure. The group's row has to come first because
// the cabinets are stored under its id. When the cabinets cannot be stored the result is 0 as
// well, although the row already received an id.
quint64 PointSourceGroup::Write(const QString& connectionName, bool exportMode) const
{
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    return WriteStoredCabinets(connectionName, id) ? id : 0;
}

bool PointSourceGroup::Read(const QString& connectionName)
{
    QSqlQuery row;
    if (!ReadKindRow(connectionName, row))
        return false;
    // No row for this kind is not an error: the group keeps its current values and the read counts
    // as done.
    if (!row.isValid())
        return true;
    // Taken by column position, so it depends on the column order of the query behind ReadKindRow;
    // a column inserted before it would shift the value.
    m_symmetric = row.value(15).toBool();
    if (!ReadStoredCabinets(connectionName))
        return false;
    // Links join cabinets of this group, so they can be read only once the cabinets exist. A
    // negative result is a failure; zero is accepted.
    if (ReadLoudspeakerLinks(connectionName) < 0)
        return false;
    // What follows from the cabinets read is known now, as after any other
    // change of them: whether they have directivity data (the alignment
    // page lists the group by it), the layout they stand in.
    TakeLayoutFromCabinets();
    CheckLoudspeakersForBalloonData();
    return true;
}

bool PointSourceGroup::Write(QDomElement& element) const
{
    if (!SourceGroup_Abstract::Write(element))
        return false;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    element.setAttribute(QStringLiteral("Symmetric"), m_symmetric ? 1 : 0);
    element.setAttribute(QStringLiteral("Series"), series ? series->GetName() : QString());
    QDomElement spacing = element.ownerDocument().createElement(QStringLiteral("EquallySpacingParameters"));
    // Writes the fewest digits that read back as the same double, with a point as decimal
    // separator whatever the locale: 0.1 becomes "0.1". Saving and loading repeatedly therefore
    // doesn't make the values drift.
    const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    spacing.setAttribute(QStringLiteral("equalSpacingDistance"), number(m_equallySpacing.equalSpacingDistance));
    spacing.setAttribute(QStringLiteral("rotationAngle"), number(m_equallySpacing.rotationAngle));
    spacing.setAttribute(QStringLiteral("verticalAimingAngle"), number(m_equallySpacing.verticalAimingAngle));
    spacing.setAttribute(QStringLiteral("x"), number(m_equallySpacing.x));
    spacing.setAttribute(QStringLiteral("z"), number(m_equallySpacing.z));
    element.appendChild(spacing);
    WriteNameRemoteIdAndCabinets(element);
    return true;
}

bool PointSourceGroup::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    // Cabinets of a named series that is not loaded cannot be read; reading
    // on would drop the group's cabinets, so such an element leaves the
    // group as it was.
    const QString seriesName = element.attribute(QStringLiteral("Series"));
    // This has to be checked before the base reads anything, since the base call already changes
    // the group. An element with an empty series name or without Box children passes, as no
    // cabinets would be lost.
    if (!element.isNull() && !seriesName.isEmpty() && !FindLoadedSeries(seriesName)
        && !element.firstChildElement(QStringLiteral("Box")).isNull())
    {
        SetReadFailureReason(tr("The series '%1' is not loaded.").arg(seriesName));
        return false;
    }
    if (!SourceGroup_Abstract::Read(element, fromOlderProject, version))
        return false;
    if (element.isNull())
        return true;
    // The old index belongs to the cabinets about to be replaced. If it stayed, at 0 for example,
    // and the new choice were 0 too, the setter would see no change and skip the mechanics and the
    // test point for the new cabinets.
    m_selectedLoudspeakerForAlignmentIndex = -1;
    // Everything but an exact "0" means symmetric, including a missing attribute.
    m_symmetric = element.attribute(QStringLiteral("Symmetric"), QStringLiteral("1")) != QLatin1String("0");
    const QDomElement spacing = element.firstChildElement(QStringLiteral("EquallySpacingParameters"));
    if (!spacing.isNull())
    {
        const auto value = [&spacing](const char* name) {
            constexpr double missing = 0.0;
            return XmlNumber::Decimal(spacing, QLatin1String(name), missing);
        };
        // The distance is the one value brought into its permitted range here; the angles and the
        // x and z values are taken as read. An absent attribute counts as 0 before clamping.
        m_equallySpacing.equalSpacingDistance = SourceGroupLayout::ClampSpacingDistance(value("equalSpacingDistance"));
        m_equallySpacing.rotationAngle = value("rotationAngle");
        m_equallySpacing.verticalAimingAngle = value("verticalAimingAngle");
        m_equallySpacing.x = value("x");
        m_equallySpacing.z = value("z");
    }
    // The series must be in place before ReadCabinets, because the cabinets are read with its
    // help. The qualified name calls the inherited setter directly, without virtual dispatch.
    LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(FindLoadedSeries(element.attribute(QStringLiteral("Series"))));
    if (!ReadCabinets(element, version, fromOlderProject, {}))
        return false;
    ResetVavSwitches(m_loudspeakers.Get());
    SelectDefaultLoudspeakerForAlignment();
    UpdateMuteState();
    UpdateSwitchStates();
    UpdateGainReduction();
    Calculate();
    SetChannelsForLinkedLoudspeakers();
    emit Reset();
    (void)ValidateAmplifiers(); // the findings are shown where amplifiers are edited
    CheckLoudspeakersForBalloonData();
    return true;
}

QList<QSharedPointer<Loudspeaker>> PointSourceGroup::GetLoudspeakers() const
{
    return m_loudspeakers.Get();
}

// Puts switch 2 back to 0 on the cabinets where it is on and described as VAV. The decision rests
// on the description and not on the position number, so cabinets with another function on that
// switch keep their setting.
void PointSourceGroup::ResetVavSwitches(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    constexpr int vavSwitch = 2;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // Descriptions carry the layout padding of the controller's display.
        if (cabinet && cabinet->GetSwitch(vavSwitch) > 0
            && cabinet->GetSwitchDescription(vavSwitch).trimmed() == QLatin1String("VAV"))
            cabinet->SetSwitch(vavSwitch, 0);
    }
}

// The first cabinet with balloon data is the one aligned by default; -1 means that no cabinet has
// such data.
int PointSourceGroup::FindLoudspeakerForAlignment() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    for (int i = 0; i < cabinets.size(); ++i)
    {
        if (cabinets.at(i) && cabinets.at(i)->HasBalloonData())
            return i;
    }
    return -1;
}

void PointSourceGroup::SelectDefaultLoudspeakerForAlignment()
{
    const int index = FindLoudspeakerForAlignment();
    if (index >= 0)
        SetSelectedLoudspeakerForAlignmentIndex(index);
    else
        m_selectedLoudspeakerForAlignmentIndex = -1;
    // Emitted here in any case, since the setter stays silent when the index is unchanged and
    // isn't called when no cabinet qualifies. After an actual change, receivers get the signal
    // twice and must tolerate that.
    emit SelectedLoudspeakerForAlignmentChanged(GetSelectedLoudspeakerForAlignment());
}

void PointSourceGroup::OnRoomSettingsChanged()
{
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    CalculateMinimumDistancePhaseResponseTestPoint();
}

// Meant to run as a slot: the switch check below takes the changed cabinet from sender(). Called
// directly, sender() is null and that check is skipped, while the rest still runs.
void PointSourceGroup::OnLoudspeakerDescriptorChanged()
{
    ReadPossibleAmplifierTypesFromKvRemLib();
    CheckLoudspeakersForBalloonData();
    const int index = FindLoudspeakerForAlignment();
    if (index >= 0)
        SetSelectedLoudspeakerForAlignmentIndex(index);
    else
        m_selectedLoudspeakerForAlignmentIndex = -1;
    // A top that does not offer the group's value of switch 3 sets the
    // tops to a value it offers.
    if (auto* cabinet = qobject_cast<Loudspeaker*>(sender());
        cabinet && cabinet->IsDescriptorTypeOf(Trevalo::DescriptorPointSource | Trevalo::DescriptorTop))
    {
        // Example: the tops stand at 2 and the new cabinet offers 0 and 1, so all tops go to 0,
        // the first offered. A cabinet that offers no positions also leads to 0.
        const QList<int> offered = cabinet->GetSwitchPositions(3);
        if (!offered.contains(m_topSwitches.value(3, 0)))
            SetSwitch(3, offered.isEmpty() ? 0 : offered.first(), Trevalo::LoudspeakerTop);
    }
    emit LoudspeakerDescriptorChanged();
}

// Accepts only a position in the list that differs from the current one; with 3 cabinets that is 0
// to 2. It cannot clear the choice, which is why callers write -1 to the member themselves. The
// mechanics and the test point are brought up to date before the signal, so receivers find
// matching values.
void PointSourceGroup::SetSelectedLoudspeakerForAlignmentIndex(int index)
{
    if (index < 0 || index >= m_loudspeakers.Count() || index == m_selectedLoudspeakerForAlignmentIndex)
        return;
    m_selectedLoudspeakerForAlignmentIndex = index;
    CalculateMechanics();
    UpdatePhaseResponseTestPoint();
    emit SelectedLoudspeakerForAlignmentChanged(m_loudspeakers.At(index));
}

QSharedPointer<Loudspeaker> PointSourceGroup::GetSelectedLoudspeakerForAlignment() const
{
    return m_loudspeakers.At(m_selectedLoudspeakerForAlignmentIndex);
}

// Gives a default-constructed Point when no cabinet is chosen for alignment, which a caller can't
// tell from a real point with the same coordinates.
Point PointSourceGroup::GetPhaseResponseTestPointAtZeroDegree() const
{
    const QSharedPointer<Loudspeaker> cabinet = GetSelectedLoudspeakerForAlignment();
    return cabinet ? cabinet->GetPhaseResponseTestPointAtZeroDegree() : Point();
}

double PointSourceGroup::GetMinimumDistancePhaseResponseTestPoint() const
{
    return m_minimumDistanceTestPoint;
}

double PointSourceGroup::GetDeltaT() const
{
    return m_deltaT;
}

QString PointSourceGroup::GetValidFilename() const
{
    return ValidFilename();
}

// The settings key is the same string in the export, import and directory-storing methods below,
// so they share one remembered folder. Change it in all of them together.
QString PointSourceGroup::GetImportExportPath() const
{
    return ProposedImportExportPath(QStringLiteral("recentImportExportPointSourceDirectory"),
        ProjectFileKinds::DottedSuffix(ProjectFileKinds::Kind::PointSourceGroupFile));
}

void PointSourceGroup::SetImportExportPath(const QString& directory)
{
    StoreImportExportDirectory(QStringLiteral("recentImportExportPointSourceDirectory"), directory);
}

bool PointSourceGroup::ExportToFile(const QString& path)
{
    return ExportDocumentToFile(path, QStringLiteral("recentImportExportPointSourceDirectory"),
        tr("Point source group '%1' exported successfully."));
}

bool PointSourceGroup::ImportFromFile(const QString& path)
{
    const ImportTexts texts{tr("Importing point source group '%1'..."), tr("Failed to import Point source group '%1'."),
        tr("Point source group '%1' imported successfully.")};
    // A failed import must leave the group as it was: keep its element and
    // read it back when the file cannot be taken.
    QDomDocument keep;
    QDomElement before = keep.createElement(QStringLiteral("PointSourceGroup"));
    // The result is remembered so that a partly filled element is never read back over the group.
    const bool kept = Write(before);
    if (!ImportDocumentFromFile(path, QStringLiteral("recentImportExportPointSourceDirectory"), texts, 5, nullptr))
    {
        constexpr bool fromOlderProject = true;
        // Restoring through Read also redoes the calculations and emits Reset, so views that
        // already picked up parts of the failed import refresh themselves.
        if (kept)
            (void)Read(before, fromOlderProject, 5); // the group's own element, known to be readable
        return false;
    }
    if (m_application)
        m_application->SetChanged(true);
    emit Modified();
    return true;
}

// Writes a complete GLL configuration for a single cabinet: the header, the system line, the frame
// lines and then the cabinet's own data. The return value is that of the cabinet's export, and a
// negative one ends the loop in ExportToEase.
int PointSourceGroup::ExportLoudspeakerToEaseV2(
    LoudspeakerSeries_Interface& series, Loudspeaker& cabinet, QTextStream& stream)
{
    const QString model = cabinet.GetName();
    QString system = series.GetName();
    if (system == QLatin1String("Topaz") && model == QLatin1String("Topaz-SUB"))
        system += QStringLiteral(" Line array");
    const bool flush = model == QLatin1String("Beryl-N-Flush-30x90") || model == QLatin1String("Beryl-N-Flush-90x30");
    const int version = series.GetEaseFormatVersion(Trevalo::SourceGroupPointSource);
    const QString indent(4, QLatin1Char(' '));
    stream << "\"GLC\"\n"
           << "\"Format\", \"GLL Configuration\"\n"
           << "\"FormatVersion\", \"1.0\"\n"
           << "\n"
           << "\"Configuration\"\n";
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the series name is
    // not taken for a placeholder. %4 occurs twice: with series ID 7 and version 2 the third field
    // starts with "007" and ends in "-2", and the number after "LA" reads 2.00.
    stream << indent
           << QStringLiteral("\"Used System\", \"%1\", \"%2-%3-%4\", \"LA\", %4.00, \"Kelvon\"")
                  .arg(system, QStringLiteral("%1").arg(series.GetID(), 3, 10, QLatin1Char('0')))
                  .arg(static_cast<int>(Trevalo::SourceGroupPointSource))
                  .arg(version)
           << "\n";
    stream << indent << (flush ? "\"Frame\", \"Flush Mount\"" : "\"Frame\", \"noFrame\"") << "\n";
    stream << indent << "\"Pinpoint Used\", \"No\"\n";
    stream << indent << "\"Pinpoint\", 0\n";
    stream << indent << "\"Angle\", 0\n";
    stream << indent << "\"Elements\", 1\n";
    // A cabinet without source points has no setup to name, so "--" fills that place in the box
    // type.
    const QString setup =
        cabinet.GetSourcePoints().isEmpty() ? QStringLiteral("--") : cabinet.GetLoudspeakerSetupDisplayName();
    QString boxType = QStringLiteral("%1-%2-%3").arg(cabinet.GetPartNumber(), model, setup);
    const QString tailpiece = cabinet.GetEaseLoudspeakerTypeTailpiece();
    if (!tailpiece.isEmpty())
        boxType += QStringLiteral("-%1").arg(tailpiece);
    // The angle follows the text before it without a separator and with at most six significant
    // digits, for example 12.5 as "12.5".
    if (flush)
        boxType += QString::number(cabinet.GetSplayAngle(true), 'g', 6);
    constexpr int NoBeamcraftData = -1;
    constexpr double ConnectingAngle = 0.0;
    return cabinet.ExportToEase(
        stream, boxType, Trevalo::SourceGroupPointSource, NoBeamcraftData, ConnectingAngle, QString());
}

QString PointSourceGroup::CabinetEaseFileName(const QString& fileName, int number)
{
    // The number goes before the last suffix only: "Hall.site.gll" becomes
    // "Hall.site_01.gll", a name without suffix just gets it appended.
    const QString numberText = EaseCoordinatesRecord::FormatNumber(number);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 doesn't count as a suffix either: ".gll" becomes ".gll_01" and not
    // "_01.gll".
    if (dot <= 0)
        return QStringLiteral("%1_%2").arg(fileName, numberText);
    return QStringLiteral("%1_%2%3").arg(fileName.left(dot), numberText, fileName.mid(dot));
}

int PointSourceGroup::ExportToEase(const QString& path)
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (!series || cabinets.isEmpty())
        return Trevalo::ReturnFailed;
    // All cabinets are checked before the first file is opened, so a refused export leaves no
    // files behind.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet || !cabinet->HasBalloonData())
        {
            if (m_application)
            {
                m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"),
                    tr("Export to EASE of cabinets without acoustic data is not supported."),
                    ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
            }
            return Trevalo::ReturnFailed;
        }
    }

    const QFileInfo target(path);
    int result = Trevalo::ReturnSuccess;
    // One file per cabinet, numbered from 1: "Hall.gll" with two cabinets gives "Hall_01.gll" and
    // "Hall_02.gll". The first negative result stops the loop and is returned; files written
    // before it remain.
    for (int k = 1; k <= cabinets.size() && result >= 0; ++k)
    {
        const QString file = target.dir().filePath(CabinetEaseFileName(target.fileName(), k));
        // The raw pointer stays valid while the file is written because the local list holds a
        // shared pointer to the cabinet.
        Loudspeaker* cabinet = cabinets.at(k - 1).data();
        result = AtomicTextFile::Write(
            file,
            [series, cabinet](QTextStream& stream) {
                // Format 2 is preferred and format 1 is used only when the series doesn't support
                // 2. With neither, the export fails.
                if (series->SupportsEaseExport(Trevalo::SourceGroupPointSource, 2))
                    return ExportLoudspeakerToEaseV2(*series, *cabinet, stream);
                if (series->SupportsEaseExport(Trevalo::SourceGroupPointSource, 1))
                    return series->ExportToEase(cabinet, stream);
                return Trevalo::ReturnFailed;
            },
            -8);
    }
    return result;
}

// The counter belongs to the caller and runs on across calls: entered with 4 and three cabinets,
// it numbers them 4, 5 and 6 and leaves 7 for the next group. A null entry ends the export, with
// the earlier records already in the stream.
int PointSourceGroup::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            return Trevalo::ReturnFailed;
        const QString label =
            QStringLiteral("%1_%2_%3").arg(EaseCoordinatesRecord::FormatNumber(counter), GetName(), cabinet->GetName());
        EaseCoordinatesRecord::ForCabinet(*cabinet, label, false).Write(stream);
        ++counter;
    }
    return Trevalo::ReturnSuccess;
}

// The layer name is fixed, so several groups of this kind written to one drawing share a layer.
void PointSourceGroup::ExportToDxf(QTextStream& stream)
{
    ExportOwnCabinetsToDxf(stream, QStringLiteral("CabinetsPointSourceGroup"));
}
