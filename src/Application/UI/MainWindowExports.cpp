// The window's exports: EASE, DXF, part-list CSV, device preset and viewer
// file. Each proposes a name in a remembered folder, asks, forces the
// suffix and lets the data's owner write the file.

#include "Application/UI/MainWindow.h"

#include "Common/Controller/ApplicationExtended_Interface.h"

#include "Application/Controller/Preferences.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/UI/MainWindowServices.h"
#include "Devices/UI/DevicesView.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

using Trevalo::MessageBoxValues;

namespace
{
// Settings keys, one for each export that remembers its own folder. The strings are what is stored
// on the user's machine, so changing one makes RecentFolder miss the saved value and fall back to
// the default path.
const char* const RecentEaseKey = "recentEaseExportDirectory";
const char* const RecentEaseCoordinatesKey = "recentEaseExportCoordinatesDirectory";
const char* const RecentDxfKey = "recentDxfExportDirectory";
const char* const RecentPartsListKey = "recentCsvExportPartsListDirectory";
const char* const RecentDantePresetKey = "recentDatePresetExportDirectory";
const char* const Recent3dPlotDataKey = "recentCsvExport3DPlotDataDirectory";
const char* const RecentPatchKey = "recentCsvExportPatchDirectory";
const char* const Recent3dPlotPictureKey = "recent3DPlotExportDirectory";

// Letters a device preset's path may not carry, with their plain forms, in
// the order they are replaced.
const QList<QPair<QString, QString>>& AccentedLetters()
{
    // No plain form is itself a letter to be replaced, so one pass over the list is enough. The
    // list is built on the first call and shared by later ones.
    static const QList<QPair<QString, QString>> replacements{{QStringLiteral("\u00eb"), QStringLiteral("e")},
        {QStringLiteral("\u00ea"), QStringLiteral("e")}, {QStringLiteral("\u00e9"), QStringLiteral("e")},
        {QStringLiteral("\u00e8"), QStringLiteral("e")}, {QStringLiteral("\u00e7"), QStringLiteral("c")},
        {QStringLiteral("\u00f3"), QStringLiteral("o")}, {QStringLiteral("\u00f6"), QStringLiteral("o")},
        {QStringLiteral("\u00fc"), QStringLiteral("u")}, {QStringLiteral("\u00dc"), QStringLiteral("U")},
        {QStringLiteral("\u00f9"), QStringLiteral("u")}, {QStringLiteral("\u00d9"), QStringLiteral("U")},
        {QStringLiteral("\u00fb"), QStringLiteral("u")}, {QStringLiteral("\u00db"), QStringLiteral("U")},
        {QStringLiteral("\u00f1"), QStringLiteral("n")}, {QStringLiteral("\u00e4"), QStringLiteral("a")},
        {QStringLiteral("\u00c4"), QStringLiteral("A")}, {QStringLiteral("\u00e1"), QStringLiteral("a")},
        {QStringLiteral("\u00c1"), QStringLiteral("A")}, {QStringLiteral("\u00e0"), QStringLiteral("a")},
        {QStringLiteral("\u00c0"), QStringLiteral("A")}, {QStringLiteral("\u00ef"), QStringLiteral("i")}};
    return replacements;
}
} // namespace

// Returns the folder stored under the key, or the default path from the preferences if nothing was
// ever stored. The fallback uses m_application unchecked, so callers test it first.
QString MainWindow::RecentFolder(const QString& key) const
{
    // A default-constructed QSettings takes its place from the application and organization names
    // set on QCoreApplication. StoreRecentFolder builds its own the same way, so both reach the
    // same store.
    const QSettings settings;
    if (settings.contains(key))
        return settings.value(key).toString();
    return m_application->GetPreferences()->GetDefaultPath();
}

// Expects the path of a file, not of a folder: "/shows/tour/plan.dxf" stores "/shows/tour". Given
// "/shows/tour" it would store "/shows".
void MainWindow::StoreRecentFolder(const QString& key, const QString& chosenFile) const
{
    QSettings().setValue(key, QFileInfo(chosenFile).absolutePath());
}

// Returns the chosen name with its suffix in place, or an empty string after a cancel. Callers
// stop on the empty string before they write or remember anything.
QString MainWindow::AskExportFileName(
    const QString& title, const QString& proposal, const QString& filter, const QString& suffix)
{
    QString name = m_application->GetSaveFileName(title, proposal, filter);
    // A cancel has to stay an empty string. Forcing the suffix onto it could turn the cancel into
    // a file name.
    if (!name.isEmpty())
        ForceFileNameExtension(name, suffix, Qt::CaseSensitive);
    return name;
}

// Ends the exports that report a plain number: 0 is success, and any other code shows the same
// general message. The folder is remembered only on success, unlike in AskCsvFileName, which
// stores it before anything is written.
void MainWindow::FinishExport(int code, const QString& key, const QString& name)
{
    if (code == 0)
        StoreRecentFolder(key, name);
    else
        ShowBox(MessageBoxValues::Critical, tr("Trevalo - Error"), tr("Failed to save file."));
}

// Exports the selected source group. Without a project, without a selection, or with a group of an
// unsuitable type or series, it returns silently before any dialog opens.
void MainWindow::on_actionExportEase_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    const QString folder = RecentFolder(QLatin1String(RecentEaseKey));
    // The shared pointer keeps the group alive until the function returns, including the time the
    // file dialog is open.
    const QSharedPointer<SourceGroup_Abstract> group = project->GetSourceGroupsManager()->GetSelectedSource();
    if (!group)
        return;
    Trevalo::SourceGroupType type = group->GetType();
    // Only main arrays and point sources go on. The same type value later picks the format and
    // tells the project what to export.
    if (type != Trevalo::SourceGroupMainArray && type != Trevalo::SourceGroupPointSource)
        return;
    // The cast gives null both for a missing series and for an object that is no
    // LoudspeakerSeries_Interface, so one test covers both.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(group->GetLoudspeakerSeries());
    if (!series)
        return;
    // The series decides the format, which then sets the proposed name, the filter and the forced
    // suffix. The three have to agree, so take them all from this value.
    const QString format = series->GetEaseFormat(type);
    // The group's name becomes part of a file name: a separator in it must
    // not move the proposal into another folder.
    const QString groupName = StringHelpers::ToValidFilename(group->GetName(), QStringLiteral("_"));
    // With folder "/exports", base name "Hall", group "Main" and format "txt" this gives
    // "/exports/Hall_EASE_Main.txt". All four values go in with one arg() call, so a "%1" inside a
    // folder or project name is not taken for a placeholder.
    const QString proposal = QStringLiteral("%1/%2_EASE_%3.%4").arg(folder, CurrentBaseName(), groupName, format);
    const QString filter = format == QLatin1String("txt")
        ? tr("Text files")
        : tr("GLL files") + QStringLiteral("(*.") + format + QStringLiteral(")");
    const QString name =
        AskExportFileName(tr("Export configuration to EASE"), proposal, filter, QStringLiteral(".%1").arg(format));
    if (name.isEmpty())
        return;
    // The export runs while the arguments are evaluated, so FinishExport already receives its
    // outcome.
    FinishExport(project->ExportToEase(name, type), QLatin1String(RecentEaseKey), name);
}

// Unlike the configuration export this needs no selected source: the project writes the
// coordinates from the file name alone. The format is fixed, and the folder is remembered under a
// key of its own.
void MainWindow::on_actionExportEaseCoordinates_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    const QString folder = RecentFolder(QLatin1String(RecentEaseCoordinatesKey));
    const QString format = QStringLiteral("xld");
    const QString proposal = QStringLiteral("%1/%2_EASE.%3").arg(folder, CurrentBaseName(), format);
    const QString filter = tr("XLD files") + QStringLiteral("(*.") + format + QStringLiteral(")");
    const QString name =
        AskExportFileName(tr("Export coordinates to EASE"), proposal, filter, QStringLiteral(".%1").arg(format));
    if (name.isEmpty())
        return;
    FinishExport(project->ExportToEaseCoordinates(name), QLatin1String(RecentEaseCoordinatesKey), name);
}

void MainWindow::on_actionExportDxfAllSources_triggered()
{
    ExportToDxf(0);
}

void MainWindow::on_actionExportDxfSelectedSource_triggered()
{
    ExportToDxf(1);
}

// Shared by both DXF commands. The mode picks the name part here and goes on to the project
// unchanged: 0 for all sources, 1 for the selected one. A new mode needs a name part here as well
// as support in the project's export.
void MainWindow::ExportToDxf(int mode)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    const QString suffix = QStringLiteral(".dxf");
    // For a current file with the base name "Hall", mode 0 proposes "Hall_all.dxf" and mode 1
    // "Hall_selected.dxf". Other modes add nothing to the name.
    const QString part = mode == 0 ? QStringLiteral("_all") : mode == 1 ? QStringLiteral("_selected") : QString();
    const QString proposal =
        RecentFolder(QLatin1String(RecentDxfKey)) + QLatin1Char('/') + CurrentBaseName() + part + suffix;
    const QString filter = tr("DXF files") + QStringLiteral("(*") + suffix + QStringLiteral(")");
    const QString name = AskExportFileName(tr("Export to DXF"), proposal, filter, suffix);
    if (name.isEmpty())
        return;
    FinishExport(project->ExportToDxf(name, mode), QLatin1String(RecentDxfKey), name);
}

void MainWindow::on_actionExportPartsListSummaryToCsv_triggered()
{
    ExportPartsList(0);
}

void MainWindow::on_actionExportPartsListDetailedToCsv_triggered()
{
    ExportPartsList(1);
}

// With the separator description "semicolon" the title ends in "(semicolon delimited)", so the
// user sees the format before choosing a name.
QString MainWindow::CsvTitle() const
{
    return tr("Export to CSV") + QLatin1Char(' ') + CsvDelimited();
}

// The file pattern stands in the last parentheses, after the delimiter text: "CSV (semicolon
// delimited) (*.csv)".
QString MainWindow::CsvFilter() const
{
    return QStringLiteral("CSV ") + CsvDelimited() + QStringLiteral(" (*.csv)");
}

// Reads the preference on each call, so a changed separator shows in the next dialog. It uses
// m_application unchecked, as do the title and filter built on it; the export commands test it
// beforehand.
QString MainWindow::CsvDelimited() const
{
    return QStringLiteral("(%1 delimited)").arg(m_application->GetPreferences()->GetCsvSeparatorDescription());
}

// Common first half of the CSV exports: builds the proposal, asks and remembers the folder. An
// empty result means the user cancelled, and then the stored folder stays as it was.
QString MainWindow::AskCsvFileName(const QString& key, const QString& namePart)
{
    const QString suffix = QStringLiteral(".csv");
    const QString proposal = RecentFolder(key) + QLatin1Char('/') + CurrentBaseName() + namePart + suffix;
    const QString name = AskExportFileName(CsvTitle(), proposal, CsvFilter(), suffix);
    // The folder is remembered for every chosen name, whether or not the
    // writer then succeeds.
    if (!name.isEmpty())
        StoreRecentFolder(key, name);
    return name;
}

// Both part-list commands end here. The type, 0 for the summary and 1 for the detailed list, is
// only passed on to the services; the proposed name is "_PartsList" for both.
void MainWindow::ExportPartsList(int type)
{
    MainWindowServices* services = CommandServices();
    // Qt 5 runs a disabled action's slots on trigger(): triggered while
    // disabled (also from the part list's menu), the export does nothing.
    const auto* action = qobject_cast<const QAction*>(sender());
    // The two slots call this function directly, so sender() still returns the action that was
    // triggered. Called from plain code there is no sender, the action is null and the enabled
    // test is skipped.
    if (!m_application || !services || (action && !action->isEnabled()))
        return;
    const QString name = AskCsvFileName(QLatin1String(RecentPartsListKey), QStringLiteral("_PartsList"));
    if (name.isEmpty())
        return;
    // The services write the file themselves, so this export does not pass through ExportCsvFile
    // and its failure is shown here.
    const Trevalo::ReturnData result = services->ExportPartsListToCsv(name, type);
    if (!result.IsSuccess())
    {
        // The project may be missing at this point; the message then carries an empty name.
        const QString projectName = m_application->GetProject() ? m_application->GetProject()->GetName() : QString();
        QString text = tr("Failed to export parts list of '%1'").arg(projectName);
        if (!result.message.isEmpty())
            text += QLatin1Char('\n') + result.message;
        ShowBox(MessageBoxValues::Warning, tr("Export parts list"), text);
    }
}

// Asks for a name, opens the file and lets the writer fill it. The writer is called only after
// both steps succeeded, so a cancel or a failed open never reaches it.
void MainWindow::ExportCsvFile(
    const QString& key, const QString& namePart, const std::function<void(QTextStream&)>& writer)
{
    const QString name = AskCsvFileName(key, namePart);
    if (name.isEmpty())
        return;
    // The file takes its place only once all of it is written: a failed
    // export leaves a file of the same name as it was.
    QSaveFile file(name);
    // QSaveFile writes to a temporary file and replaces the target on commit. If it is destroyed
    // uncommitted, the temporary file is dropped and the target is not touched.
    if (!file.open(QIODevice::WriteOnly))
    {
        ShowBox(
            MessageBoxValues::Warning, tr("Export as CSV"), AtomicTextFile::CreateFailure(name, file.errorString()));
        return;
    }
    (void)WriteCsvFile(file, name, writer); // a failure is reported by its box
}

// Returns true once everything is written; otherwise it has already shown the reason, so callers
// must not report it again. The name serves only the message: the data goes to the file device
// passed in.
bool MainWindow::WriteCsvFile(QFileDevice& file, const QString& name, const std::function<void(QTextStream&)>& writer)
{
    // An empty reason stands for success.
    const QString reason = AtomicTextFile::WriteAll(file, writer);
    if (reason.isEmpty())
        return true;
    ShowBox(MessageBoxValues::Warning, tr("Export as CSV"), AtomicTextFile::WriteFailure(name, reason));
    return false;
}

void MainWindow::on_actionExportCsv3dPlotData_triggered()
{
    // Without an application or a plot view in the window nothing happens. The lambda holds a
    // plain pointer to the view and is called before ExportCsvFile returns, so it must not be kept
    // for later use.
    if (auto* view = m_application ? findChild<C3dPlotView*>() : nullptr)
        ExportCsvFile(QLatin1String(Recent3dPlotDataKey), QStringLiteral("_3DPlotData"),
            [view](QTextStream& stream) { view->ExportCsv(stream); });
}

// Takes the same path as the plot data export, with the devices view as the writer and its own key
// and name part.
void MainWindow::on_actionExportCsvPatch_triggered()
{
    if (auto* view = m_application ? findChild<DevicesView*>() : nullptr)
        ExportCsvFile(QLatin1String(RecentPatchKey), QStringLiteral("_Patch"),
            [view](QTextStream& stream) { view->ExportCsv(stream); });
}

// The view writes the picture file itself from the chosen name, so neither QSaveFile nor
// FinishExport is involved.
void MainWindow::on_actionExportPng3dPlot_triggered()
{
    auto* view = m_application ? findChild<C3dPlotView*>() : nullptr;
    if (!view)
        return;
    const QString key = QLatin1String(Recent3dPlotPictureKey);
    const QString suffix = QStringLiteral(".png");
    const QString proposal =
        RecentFolder(key) + QLatin1Char('/') + CurrentBaseName() + QStringLiteral("_3DPlot") + suffix;
    const QString filter = tr("Portable Network Graphics") + QStringLiteral("(*") + suffix + QStringLiteral(")");
    const QString name = AskExportFileName(tr("Export to PNG"), proposal, filter, suffix);
    if (name.isEmpty())
        return;
    (void)view->ExportPng(name); // the picture's outcome is not reported
    // Runs after every chosen name, whatever became of the picture, much as the CSV exports do.
    StoreRecentFolder(key, name);
}

// Returns a changed copy. Letters that are not in the table pass through unchanged.
QString MainWindow::ReplaceAccentedLetters(const QString& text)
{
    QString replaced = text;
    // Case matters because capitals have their own entries: "Übung_Café.xml" becomes
    // "Ubung_Cafe.xml", while ignoring case would let the first entry that fits decide the case of
    // the result.
    for (const QPair<QString, QString>& pair : AccentedLetters())
        replaced.replace(pair.first, pair.second, Qt::CaseSensitive);
    return replaced;
}

// Asks for a file, removes accents from its name, then has the network devices manager write it
// between progress updates. It stops silently if the project or one of the two managers is
// missing.
void MainWindow::on_actionWriteDantePreset_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetDevicesManager())
        return;
    AudioNetworkDevicesManager* devices = project->GetDevicesManager()->GetAudioNetworkDevicesManager();
    if (!devices)
        return;
    const QString suffix = QStringLiteral(".xml");
    const QString proposal =
        QStringLiteral("%1/%2").arg(RecentFolder(QLatin1String(RecentDantePresetKey)), CurrentBaseName() + suffix);
    const QString filter = tr("Dante Preset files") + QStringLiteral("(*") + suffix + QStringLiteral(")");
    const QString chosen = AskExportFileName(tr("Export Dante Preset file"), proposal, filter, suffix);
    if (chosen.isEmpty())
        return;
    // Only the file's own name loses its accents: the chosen folder is the
    // folder the user picked, whatever its name.
    const QFileInfo chosenInfo(chosen);
    // "/Möbel/Bühne.xml" becomes "/Möbel/Buhne.xml": the folder keeps its letters and only the
    // last part changes.
    const QString path = chosenInfo.dir().filePath(ReplaceAccentedLetters(chosenInfo.fileName()));
    // The file dialog knew only the chosen name. If the accents changed it, the new path may
    // belong to another existing file, so the user is asked here. The box appears only when the
    // path changed and exists, and anything but Yes ends the export before the file is written.
    if (path != chosen && QFileInfo::exists(path)
        && ShowBox(MessageBoxValues::Question, tr("Export Dante Preset file"),
               tr("The file '%1' already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
               MessageBoxValues::Yes | MessageBoxValues::No, MessageBoxValues::No)
            != MessageBoxValues::Yes)
        return;
    m_application->UpdateProgressMessage(QStringLiteral("Exporting to Dante Preset file..."));
    // Both ways out below end with a ShowProgress call whose second argument is false. An added
    // return after this line needs the same closing call.
    m_application->ShowProgress(0, true, 0, 100, false, false);
    const Trevalo::ReturnData result = devices->WriteDantePresetFile(path);
    m_application->ShowProgress(90, true, 0, 100, false, false);
    // The progress is ended before the box opens, so it does not stay active while the message
    // waits for an answer.
    if (result.IsError())
    {
        m_application->UpdateProgressMessage(QStringLiteral("Export failed"));
        m_application->ShowProgress(0, false, 0, 100, false, false);
        ShowBox(MessageBoxValues::Critical, tr("Error writing Dante Preset"), result.message);
        return;
    }
    // Only the file name was changed, so this is still the folder the user picked. A failed export
    // has already returned and leaves the old folder stored.
    StoreRecentFolder(QLatin1String(RecentDantePresetKey), path);
    m_application->UpdateProgressMessage(QStringLiteral("Export completed successfully."));
    m_application->ShowProgress(100, false, 0, 100, false, false);
}

// Starts in the folder for recent project saves instead of an export key of its own, and stores no
// folder itself.
void MainWindow::on_actionExportToMobileFile_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    // The suffix already has its dot, so it can follow the base name in the proposal and the
    // asterisk in the filter directly.
    const QString suffix = ProjectFileKinds::DottedSuffix(ProjectFileKinds::Kind::Viewer);
    const QString proposal = QStringLiteral("%1/%2").arg(
        m_application->GetPreferences()->GetRecentProjectSaveDirectory(), CurrentBaseName() + suffix);
    const QString filter = tr("Trevalo Viewer files") + QStringLiteral("(*") + suffix + QStringLiteral(")");
    const QString path = AskExportFileName(tr("Export project"), proposal, filter, suffix);
    if (path.isEmpty())
        return;
    // The result carries a text, so the box can give the reason, which the number passed to
    // FinishExport cannot.
    const Trevalo::ReturnData result = project->ExportProject(path);
    if (result.IsError())
        ShowBox(
            MessageBoxValues::Critical, tr("Trevalo - Error"), tr("Failed to export file.\n\n%1").arg(result.message));
}
