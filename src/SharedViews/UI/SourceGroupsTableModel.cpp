/*
 * Feeds the source-group tables: it turns a row into its stored unique id, the id into a group
 * through the project's manager, and the group into texts, lamps and editor values. Edits travel
 * the same way back, from setData() into the group itself, and no cell value is kept here. For
 * that reason setData() reports no changed cells; the views refresh from the groups' own signals
 * and from EditorUpdateNecessary. Drops do not touch the rows either: the manager is asked to move
 * or duplicate groups, and the rows follow from its signals.
 */
#include "SharedViews/UI/SourceGroupsTableModel.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QAction>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

using Column = TrevaloTables::SourceGroupColumn;

// Both names go to the base class in the constructor, which ties this table's drags to its own
// kind of data.
const char* const SourceGroupsTableModel::MimeTypeFrom = "application/x-sourceGroupIndexFrom";
const char* const SourceGroupsTableModel::MimeTypeTo = "application/x-sourceGroupIndexTo";

namespace
{
// Pixels of the colour strip that data() paints for the Color column.
constexpr int ColorBarWidth = 2;
constexpr int ColorBarHeight = 24;
// Steps of a main array's delay in seconds: a click, and with Ctrl held.
constexpr double FineDelayStep = 0.0001;
// Ten fine steps: 1 ms against 0.1 ms.
constexpr double CoarseDelayStep = 0.001;
} // namespace

SourceGroupsTableModel::SourceGroupsTableModel(ApplicationExtended_Interface* application, QObject* parent)
    : UniqueIdTableModel(MimeTypeFrom, MimeTypeTo, parent), m_application(application)
{
}

// Looked up on each call and not kept, so a project that is not there yet simply gives null.
SourceGroupsManager* SourceGroupsTableModel::Manager() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// The id is stored as decimal text and parsed here. The result is null for a row out of range and
// may be null for an id the manager does not find, so callers test it before use.
QSharedPointer<SourceGroup_Abstract> SourceGroupsTableModel::GroupOfRow(int row) const
{
    SourceGroupsManager* manager = Manager();
    if (!manager || row < 0 || row >= m_rowIds.size())
        return {};
    return manager->GetSourceGroup(m_rowIds.at(row).toULongLong());
}

// A flat table: a valid parent is a cell, and cells have no children.
int SourceGroupsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Column::Count);
}

// Main arrays alone have a load lamp. Without one the cell is empty for all roles, text included,
// which is why the view fits the column's width again when the limits change.
QVariant SourceGroupsTableModel::LoadStateData(const QSharedPointer<SourceGroup_Abstract>& group, int role) const
{
    const auto* array = qobject_cast<const MainArrayController*>(group.data());
    if (!array)
        return {};
    // The lamp is derived from two maxima of the load, asked with the flag on and off; the
    // thresholds are in LoadLampOf.
    const SourceGroupsUi::LoadLamp lamp = SourceGroupsUi::LoadLampOf(array->GetMaxLoad(true), array->GetMaxLoad(false));
    if (lamp == SourceGroupsUi::LoadLamp::None)
        return {};
    switch (role)
    {
    case Qt::DisplayRole:
        return tr("Load");
    case Qt::DecorationRole:
        return SourceGroupsUi::IconPixmap(lamp == SourceGroupsUi::LoadLamp::Error
                ? QStringLiteral(":/Resources/kelvonLoadError.svg")
                : QStringLiteral(":/Resources/kelvonLoadWarning.svg"));
    // The description is given when the load could not be computed; a warning or an error shows
    // its icon without a tip.
    case Qt::ToolTipRole:
        if (lamp == SourceGroupsUi::LoadLamp::NotComputable)
            return array->GetLimitDescription(true, MainArrayController::LoadLimitModeNormal);
        return {};
    default:
        return {};
    }
}

// Gives the numbered green lamp of the group's function group. The application pointer is used
// unchecked: data() has already found a group, which it cannot do without an application.
QVariant SourceGroupsTableModel::FunctionGroupStateData(
    const QSharedPointer<SourceGroup_Abstract>& group, int role) const
{
    const Project_Interface* project = m_application->GetProject();
    if (!project || !project->GetProjectServiceProvider())
        return {};
    const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings();
    FunctionGroup* functionGroup = group->GetFunctionGroup();
    FunctionGroupsManager* functionGroups = project->GetFunctionGroupsManager();
    if (!settings || !settings->IsPanorionEnabled() || !functionGroup || !functionGroups)
        return {};
    // Numbers start at 1 here; zero or less leaves the cell empty.
    const int number = functionGroups->GetFunctionGroupNumber(functionGroup);
    if (number <= 0)
        return {};
    switch (role)
    {
    case Qt::DisplayRole:
        return QStringLiteral("FG");
    case Qt::DecorationRole:
    {
        // The number is painted onto the lamp itself, so the cell needs no text beside it. Its x
        // position depends on the number, so that the digits can be placed to suit.
        QPixmap pixmap =
            SourceGroupsUi::IconPixmap(SourceGroupsUi::DayNightIcon(QStringLiteral(":/Resources/kelvonLedGreen.svg")));
        QPainter painter(&pixmap);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(6);
        painter.setFont(font);
        painter.drawText(QPoint(SourceGroupsUi::FunctionGroupNumberX(number), 11), QString::number(number));
        return pixmap;
    }
    // The name is filled in last: a percent sign with a digit inside it would otherwise be taken
    // for a place marker by a later arg().
    case Qt::ToolTipRole:
        return UiUtilities::PlainToolTip(
            tr("%1 set to %2: %3").arg(tr("Function group")).arg(number).arg(functionGroup->GetName()));
    default:
        return {};
    }
}

QVariant SourceGroupsTableModel::data(const QModelIndex& index, int role) const
{
    // Roles 0 to 3 (display, decoration, edit, tool tip) and those from Qt::UserRole up pass. The
    // standard ones between, such as the font (6) or the check state (10), are left to the view's
    // defaults.
    if ((role >= 4 && role < Qt::UserRole) || role < 0 || index.row() < 0 || index.row() >= rowCount())
        return {};
    const QSharedPointer<SourceGroup_Abstract> group = GroupOfRow(index.row());
    if (!group)
        return {};
    // Tested ahead of the columns, so for such a group this tip replaces the load, function-group
    // and gain-reduction tips.
    if (role == Qt::ToolTipRole && group->ContainsLoudspeakersWithoutBalloonData())
        return tr("This source group contains cabinets that do not provide acoustic data and cannot be simulated.");
    auto* mainArray = qobject_cast<MainArrayController*>(group.data());
    // The kind and pair roles are answered whatever the column, since they describe the whole
    // group.
    if (role == TrevaloTables::MuteKindRole)
        return int(group->GetType());
    if (role == TrevaloTables::MutePairRole)
        return mainArray && mainArray->IsPair();
    switch (static_cast<Column>(index.column()))
    {
    case Column::Color:
        if (role == Qt::DecorationRole)
        {
            QPixmap bar(ColorBarWidth, ColorBarHeight);
            bar.fill(group->GetColor());
            return bar;
        }
        break;
    case Column::Type:
        if (role == Qt::DecorationRole)
        {
            const QString icon = SourceGroupsUi::TypeIcon(group->GetType());
            // A type without an icon gives a null pixmap, so no file is looked for under an empty
            // name.
            return icon.isEmpty() ? QPixmap() : SourceGroupsUi::IconPixmap(SourceGroupsUi::DayNightIcon(icon));
        }
        break;
    case Column::Name:
        // The editor takes the name as it is; the row shows it on its line.
        if (role == Qt::EditRole)
            return group->GetName();
        if (role == Qt::DisplayRole)
            return ShownText::Line(group->GetName());
        break;

    case Column::LoadState:
        return LoadStateData(group, role);
    case Column::BeamcraftState:
        if (!mainArray)
            break;
        if (role == Qt::DisplayRole)
            return tr("QH");
        if (role == Qt::DecorationRole)
        {
            // Off when disabled, green when enabled, orange when enabled and in its warning state;
            // the warning is not asked for while the function is off.
            QString lamp = QStringLiteral(":/Resources/kelvonLedOff.svg");
            if (mainArray->IsBeamcraftEnabled())
                lamp = mainArray->IsBeamcraftInWarningState() ? QStringLiteral(":/Resources/kelvonLedOrange.svg")
                                                              : QStringLiteral(":/Resources/kelvonLedGreen.svg");
            return SourceGroupsUi::IconPixmap(SourceGroupsUi::DayNightIcon(lamp));
        }
        break;
    case Column::GainReduction:
        if (role == Qt::DisplayRole)
            return tr("GR");
        if (role == Qt::DecorationRole)
            return SourceGroupsUi::IconPixmap(SourceGroupsUi::DayNightIcon(group->GetGainReduction()
                    ? QStringLiteral(":/Resources/kelvonLedOrange.svg")
                    : QStringLiteral(":/Resources/kelvonLedOff.svg")));
        // The tip appears while the reduction is active and names the signal the project simulates
        // with.
        if (role == Qt::ToolTipRole && group->GetGainReduction() && m_application->GetProject())
            return tr("GR at %1").arg(m_application->GetProject()->GetSimulatedSignalString());
        break;
    case Column::FunctionGroup:
        // The editor's text, such as "3: Main"; "--" stands for a group without a function group.
        // The name is filled in last here too, so percent signs in it stay as they are.
        if (role == Qt::EditRole)
        {
            FunctionGroup* functionGroup = group->GetFunctionGroup();
            FunctionGroupsManager* functionGroups =
                m_application->GetProject() ? m_application->GetProject()->GetFunctionGroupsManager() : nullptr;
            if (!functionGroup || !functionGroups)
                return QStringLiteral("--");
            return QStringLiteral("%1: %2")
                .arg(functionGroups->GetFunctionGroupNumber(functionGroup))
                .arg(functionGroup->GetName());
        }
        break;
    case Column::FunctionGroupState:
        return FunctionGroupStateData(group, role);
    case Column::Mute:
        // Three roles share this column: the edit role carries the single state of sub-arrays and
        // point sources, while a main array answers left for itself and right for the array
        // GetNext() returns. A missing partner counts as not muted.
        if (role == Qt::EditRole)
            return GetSingleMuteState(group);
        if (role == TrevaloTables::MuteLeftRole)
            return mainArray && mainArray->GetMute();
        if (role == TrevaloTables::MuteRightRole)
            return mainArray && mainArray->GetNext() && mainArray->GetNext()->GetMute();
        break;
    case Column::Delay:
        // Seconds. Groups that are not main arrays have no single delay to show and answer 0.0.
        if (role == Qt::EditRole)
            return mainArray ? mainArray->GetDelay() : 0.0;
        if (role == TrevaloTables::EditorOptionsRole)
            return group->GetType() == Trevalo::SourceGroupPointSource ? QVariantList{0} : QVariantList{};
        if (role == TrevaloTables::UnitRole)
            return int(Units::Time);
        break;
    case Column::ShowInCollisionView:
        if (role == Qt::EditRole)
            return group->IsShownInCollisionView();
        break;
    default:
        break;
    }
    return {};
}

// Sub-arrays have two states; point sources hand on the state they compute for the group. A main
// array falls through to unchecked, because its mutes are read through the left and right roles.
int SourceGroupsTableModel::GetSingleMuteState(const QSharedPointer<SourceGroup_Abstract>& sourceGroup) const
{
    if (const auto* subArray = qobject_cast<const SubArray*>(sourceGroup.data()))
        return subArray->GetMute() ? Qt::Checked : Qt::Unchecked;
    if (const auto* pointSources = qobject_cast<const PointSourceGroup*>(sourceGroup.data()))
        return pointSources->GetMuteState();
    return Qt::Unchecked;
}

// Writes into the group, not into the model. True means that the column takes edits, not that a
// value changed: a refused name returns true as well.
bool SourceGroupsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QSharedPointer<SourceGroup_Abstract> group = GroupOfRow(index.row());
    if (!group)
        return false;
    switch (static_cast<Column>(index.column()))
    {
    case Column::Name:
    {
        // Blanks around a typed name are dropped; a name the rule refuses
        // (empty, a control character, longer than a group's name can be)
        // keeps the old one and is told.
        const QString name = value.toString().trimmed();
        // An unchanged name is tested first, so closing the editor without typing neither asks the
        // rule nor marks the project as changed.
        if (name != group->GetName()
            && InputRefusal::AcceptName(m_application, tr("Name"), name, SourceGroup_Abstract::GetMaxNameLength()))
        {
            group->SetName(name);
            m_application->SetChanged(true);
        }
        return true;
    }
    case Column::FunctionGroup:
        // The value must hold a FunctionGroup pointer; a value of another kind arrives as null and
        // is passed on as such.
        group->SetFunctionGroup(value.value<FunctionGroup*>());
        return true;
    case Column::Mute:
        SetMuteData(group, value, role);
        return true;
    case Column::Delay:
        SetDelayData(group, value, role);
        // Sent after the value is set, so the editor reads back what the group really took. For
        // point sources this is needed after every step, as the view listens to a delay signal
        // from main arrays alone.
        emit EditorUpdateNecessary(group.data(), Column::Delay);
        // The array keeps its delay within the range its amplifiers can
        // set: a typed value it limited is told, with the value it took.
        if (const auto* mainArray = qobject_cast<const MainArrayController*>(group.data());
            mainArray && role == Qt::EditRole && mainArray->GetLoudspeakerCount() > 0)
        {
            // Formats seconds in the user's units. The same function serves the delay the array
            // holds and, handed on, the typed one, so both appear in one notation.
            const auto asShown = [](double seconds) {
                const ToolkitSettings& settings = ToolkitSettings::Current();
                return StringHelpers::FormatUnitValue(seconds, Units::Time, settings.GetMeasuringUnits(),
                    settings.GetTemperatureUnit(), -1, /*withUnit=*/true, /*withSpace=*/true);
            };
            // The column's header text names the field in the message, so a new header in
            // headerData() changes the message as well.
            InputRefusal::TellIfTakenOtherwise(m_application,
                headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), value.toDouble(),
                asShown(mainArray->GetDelay()), asShown, /*angle=*/false);
        }
        return true;
    case Column::ShowSource:
        // The value is not read: a click is the whole request. The group is selected before the
        // view changes, so the sources view opens with it selected.
        if (SourceGroupsManager* manager = Manager())
            manager->SelectSource(group.data());
        // Without a main window or its action the selection stands and the view stays as it is.
        if (const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application))
        {
            if (QAction* sources = window->GetChangeViewAction(ApplicationExtended_Interface::ViewSources))
                sources->trigger();
        }
        return true;
    case Column::ShowInCollisionView:
        group->SetShowInCollisionView(value.toBool());
        return true;
    default:
        return false;
    }
}

// The role decides whose mute is set: the edit role serves point sources and sub-arrays, the left
// and right roles a main array and its partner. A role that does not fit the group changes
// nothing.
void SourceGroupsTableModel::SetMuteData(
    const QSharedPointer<SourceGroup_Abstract>& sourceGroup, const QVariant& value, int role)
{
    const int v = value.toInt();
    auto* mainArray = qobject_cast<MainArrayController*>(sourceGroup.data());
    if (role == Qt::EditRole)
    {
        // Point sources take the check state as it is; a sub-array has two states, so any value
        // but 0, a partial check (1) included, mutes it.
        if (auto* pointSources = qobject_cast<PointSourceGroup*>(sourceGroup.data()))
            pointSources->SetMuteState(Qt::CheckState(v));
        else if (auto* subArray = qobject_cast<SubArray*>(sourceGroup.data()))
            subArray->SetMute(v != 0);
    }
    else if (role == TrevaloTables::MuteLeftRole && mainArray)
        mainArray->SetMute(v != 0);
    else if (role == TrevaloTables::MuteRightRole && mainArray && mainArray->GetNext())
        mainArray->GetNext()->SetMute(v != 0);
}

// The edit role sets an absolute delay in seconds on a main array and is ignored for other groups.
// The step role carries a code: the sign gives the direction, 1 a fine step and 2 a coarse one.
void SourceGroupsTableModel::SetDelayData(
    const QSharedPointer<SourceGroup_Abstract>& sourceGroup, const QVariant& value, int role)
{
    auto* mainArray = qobject_cast<MainArrayController*>(sourceGroup.data());
    if (role == Qt::EditRole)
    {
        if (mainArray)
            mainArray->SetDelay(value.toDouble());
        return;
    }
    if (role != TrevaloTables::StepRequestRole)
        return;
    const int code = value.toInt();
    if (auto* pointSources = qobject_cast<PointSourceGroup*>(sourceGroup.data()))
    {
        // Point sources step by themselves, told the direction and size; there is no single delay
        // here to add to. Other codes do nothing.
        if (code == 1 || code == 2)
            pointSources->IncrementDelay(/*coarse=*/code == 2);
        else if (code == -1 || code == -2)
            pointSources->DecrementDelay(/*coarse=*/code == -2);
        return;
    }
    if (!mainArray)
        return;
    // From 0.0100 s, code 2 leads to 0.0110 s and code -1 to 0.0099 s. No limit is applied here;
    // the array keeps the result within its own range.
    double delay = mainArray->GetDelay();
    switch (code)
    {
    case 1:
        delay += FineDelayStep;
        break;
    case 2:
        delay += CoarseDelayStep;
        break;
    case -1:
        delay -= FineDelayStep;
        break;
    case -2:
        delay -= CoarseDelayStep;
        break;
    // An unknown code writes the present delay back unchanged.
    default:
        break;
    }
    mainArray->SetDelay(delay);
}

// Four columns have a caption; the others answer with nothing, as does the vertical header.
QVariant SourceGroupsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (static_cast<Column>(section))
    {
    case Column::Name:
        return QStringLiteral("Source");
    case Column::FunctionGroup:
        return QStringLiteral("Function group");
    case Column::Mute:
        return QStringLiteral("Mute");
    case Column::Delay:
        return QStringLiteral("Delay");
    default:
        return {};
    }
}

// Reads the dragged rows and the target from the mime data, not from the row and column arguments,
// which serve the check in the base class. The manager does the work, and the rows follow when the
// views answer its signals.
bool SourceGroupsTableModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    const QList<int> rows = DraggedRows(data);
    if (rows.isEmpty())
        return false;
    int target = DropTarget(data);
    SourceGroupsManager* manager = Manager();
    for (int dragged : rows)
    {
        if (action == Qt::CopyAction)
        {
            // A copy may land behind the last row, so the row count itself is allowed. With 4
            // rows, copying rows 0 and 1 to target 4 puts them at 4 and then 5; the second fits
            // because the first copy has added a row by then.
            if (target < 0 || target > rowCount())
                return false;
            if (manager)
                manager->DuplicateSourceGroup(dragged, target);
            ++target;
        }
        else if (action == Qt::MoveAction)
        {
            // A move ends on a place that exists: with 4 rows the last target is 3, where a copy
            // could take 4.
            if (target < 0 || target >= rowCount())
                return false;
            if (dragged != target)
            {
                if (manager)
                    manager->MoveSourceGroup(dragged, target);
                ++target;
            }
        }
        else
            ++target;
    }
    return true;
}

// Decides which cells can open an editor. Mute and Delay are editable in all rows, the name by the
// switch below, and the function group by the content of the group.
Qt::ItemFlags SourceGroupsTableModel::flags(const QModelIndex& index) const
{
    // The empty area below the rows takes drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    switch (static_cast<Column>(index.column()))
    {
    case Column::Mute:
    case Column::Delay:
        return result | Qt::ItemIsEditable;
    case Column::Name:
        // Both are needed: the table's switch and a group that is still found for the row.
        if (m_nameEditable && GroupOfRow(index.row()))
            result |= Qt::ItemIsEditable;
        return result;
    case Column::FunctionGroup:
    {
        const QSharedPointer<SourceGroup_Abstract> group = GroupOfRow(index.row());
        // A group without loudspeakers has nothing to assign to a function group.
        if (group && group->GetLoudspeakerCount() >= 1)
            result |= Qt::ItemIsEditable;
        return result;
    }
    default:
        return result;
    }
}

void SourceGroupsTableModel::SetNameEditable(bool editable)
{
    // Read by flags() on each request, so it holds from the next attempt to edit; an editor
    // already open stays.
    m_nameEditable = editable;
}

SourceGroupsTableModelAlignment::SourceGroupsTableModelAlignment(
    ApplicationExtended_Interface* application, QObject* parent)
    : SourceGroupsTableModel(application, parent)
{
}

Qt::ItemFlags SourceGroupsTableModelAlignment::flags(const QModelIndex& index) const
{
    // The base flags are taken first and the edit bit cleared afterwards, so SetNameEditable(true)
    // has no effect on this table.
    Qt::ItemFlags result = SourceGroupsTableModel::flags(index);
    if (index.column() == int(TrevaloTables::SourceGroupColumn::Name))
        result &= ~Qt::ItemIsEditable;
    return result;
}
