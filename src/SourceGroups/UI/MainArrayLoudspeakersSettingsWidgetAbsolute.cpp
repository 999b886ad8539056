/*
 * Edits the type, setup, HFC, splay angle, level and linking of the selected cabinets of a main
 * array as one. Each Update method condenses the whole selection into one editor: it offers only
 * what all the cabinets share and marks the editor when their values differ. User input runs the
 * other way, through a slot that writes the value to each cabinet; the cabinets' change signals
 * then call the Update methods again. Signals are therefore blocked while an editor is refilled,
 * or the refill would be taken for user input. The array has to be set before the cabinets,
 * because the type list is built from its series.
 */
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "Utility/Controller/StringHelpers.h"
#include "ui_MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QLayout>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace
{
// Fixed widths of the five editors in Qt's pixels. The constants below fill it by position, so the
// order of the fields must match the order of their numbers.
struct EditorWidths
{
    int type;
    int setup;
    int level;
    int hfc;
    int splay;
};

// High-frequency compensation is controller switch 2.
constexpr int HfcSwitch = 2;

// The normal set adds up to 345 pixels and the compact one to 314. The splay box is the one editor
// that does not shrink: it gains a pixel, 67 to 68.
constexpr EditorWidths NormalWidths{111, 66, 50, 51, 67};
constexpr EditorWidths CompactWidths{88, 65, 46, 47, 68};

// Rebuilding a box never applies a value: its signals stay blocked and its
// mark is reset before it is filled again.
class BoxRebuild
{
public:
    // Keeps the blocking state found on entry rather than assuming false, so a rebuild inside a
    // section that is already blocked does not unblock it at its end.
    explicit BoxRebuild(ComboBox* box) : m_box(box), m_blocked(box->blockSignals(true))
    {
        m_box->clear();
        m_box->SetStateFlags(Trevalo::NoStateFlag);
    }
    // Runs on every way out of the scope, early returns included. The final setCurrentIndex must
    // therefore come while the object is still alive.
    ~BoxRebuild() { m_box->blockSignals(m_blocked); }
    // A copy would restore the signals a second time, and possibly too early, so copying is ruled
    // out.
    BoxRebuild(const BoxRebuild&) = delete;
    BoxRebuild& operator=(const BoxRebuild&) = delete;

private:
    ComboBox* m_box;
    bool m_blocked;
};

// The descriptor's name as the type box lists it: a triple cabinet drops
// its "3x" and the " VAV" of its model name.
QString TypeBoxName(const QString& name)
{
    // "3xAB VAV" becomes "AB": two characters are cut from the front, then every " VAV" is
    // removed. A name without the "3x" keeps its " VAV".
    if (!name.startsWith(QLatin1String("3x")))
        return name;
    QString shortened = name.mid(2);
    shortened.remove(QStringLiteral(" VAV"));
    return shortened;
}

// Finds the item by the descriptor's identity, not by its name. The result -1, also given for a
// null descriptor, leaves the box without a current item when passed to setCurrentIndex.
int IndexOfDescriptor(const QComboBox* box, const QObject* descriptor)
{
    // Item data that holds no object reads as null, so a null descriptor would otherwise match
    // such an item.
    if (!descriptor)
        return -1;
    for (int i = 0; i < box->count(); ++i)
    {
        if (box->itemData(i).value<QObject*>() == descriptor)
            return i;
    }
    return -1;
}

// Compares without tolerance: the angle has to equal the number stored in the item, not the
// rounded text shown. An angle that is not listed gives -1.
int IndexOfAngle(const QComboBox* box, double degrees)
{
    for (int i = 0; i < box->count(); ++i)
    {
        if (box->itemData(i).toDouble() == degrees)
            return i;
    }
    return -1;
}
} // namespace

MainArrayLoudspeakersSettingsWidgetAbsolute::MainArrayLoudspeakersSettingsWidgetAbsolute(
    ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    // Without an application no ui is created. SetLoudspeakers then returns before it stores
    // anything, so the list stays empty, and the empty-list checks in the other methods keep them
    // away from the null ui and application.
    if (!m_app)
        return;
    m_enabled = true;
    ui = std::make_unique<Ui_MainArrayLoudspeakersSettingsWidgetAbsoluteClass>();
    // Besides creating the controls, setupUi connects the slots named on_object_signal by their
    // names. Renaming such a slot breaks its connection at run time, not at build time.
    ui->setupUi(this);
    // This editor alone decides when a box is enabled.
    for (ComboBox* box : {ui->cbxLoudspeakerType, ui->cbxHFC, ui->cbxSpeakerSetup, ui->cbxSplayAngle})
        box->SetAutoDisable(false);
    // A number typed on the splay names an angle the cabinets take or is
    // refused; Qt's search by first characters took "11" as "1 °".
    ui->cbxSplayAngle->SetTypedNumberTaken([this](const QString& typed) {
        // An empty result means the number is refused: neither the box nor a cabinet changes.
        const std::optional<int> index = SourceGroupsUi::TypedSplayAngle(
            m_app, ui->cbxSplayAngle, typed, static_cast<Units::MeasuringUnits>(MeasuringUnits()));
        if (!index)
            return;
        // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the slot
        // has to be called directly for the typed angle to reach the cabinets.
        ui->cbxSplayAngle->setCurrentIndex(*index);
        on_cbxSplayAngle_activated(*index);
    });
    // Each theme's icon registers its own disabled picture for both On and Off. Otherwise Qt would
    // derive a greyed picture from the normal one for the state left out.
    QIcon day(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    day.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled_day.svg"), QSize(), QIcon::Disabled, QIcon::On);
    day.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled_day.svg"), QSize(), QIcon::Disabled, QIcon::Off);
    QIcon night(QStringLiteral(":/Resources/kelvonLink.svg"));
    night.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled.svg"), QSize(), QIcon::Disabled, QIcon::On);
    night.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled.svg"), QSize(), QIcon::Disabled, QIcon::Off);
    ui->pbLink->SetIconDay(day);
    ui->pbLink->SetIconNight(night);
    connect(
        ui->edLevel, &LineEdit::ValueChanged, this, &MainArrayLoudspeakersSettingsWidgetAbsolute::OnLevelValueChanged);
}

MainArrayLoudspeakersSettingsWidgetAbsolute::~MainArrayLoudspeakersSettingsWidgetAbsolute()
{
    m_mainArray.reset();
    m_loudspeakers.clear();
}

// Stores the array without refreshing an editor. UpdateLoudspeakerTypes does nothing without an
// array, so this call belongs before SetLoudspeakers.
void MainArrayLoudspeakersSettingsWidgetAbsolute::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        SetLoudspeakers({});
    m_mainArray = mainArray;
}

// Replaces the edited selection and refills all the editors from it.
void MainArrayLoudspeakersSettingsWidgetAbsolute::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    if (!ui)
        return;
    // The old cabinets are disconnected before the new ones are connected. Going from A, B to B,
    // C, cabinet B would otherwise be connected twice and each of its changes would rebuild the
    // editors twice.
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
        Disconnect(cabinet);
    if (loudspeakers.isEmpty())
        return;
    m_loudspeakers = loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
        Connect(cabinet);
    UpdateLoudspeakerTypes();
    UpdateSetups();
    UpdateHFCs();
    UpdateSplayAngles();
    UpdateLevel();
    UpdateLinking();
}

QList<QSharedPointer<Loudspeaker>> MainArrayLoudspeakersSettingsWidgetAbsolute::GetLoudspeakers() const
{
    return m_loudspeakers;
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    if (enabled != m_enabled)
        m_enabled = enabled;
}

bool MainArrayLoudspeakersSettingsWidgetAbsolute::IsEnabled() const
{
    return m_enabled;
}

// The compact widths need both conditions: an array that supports the compression mode and is
// flown. Nothing in this class calls the method, so the owner has to call it once the array is set
// and again when either condition changes.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateWidgetsWidth()
{
    if (!ui || !m_mainArray)
        return;
    const EditorWidths& widths =
        m_mainArray->SupportsCompressionMode() && m_mainArray->IsFlown() ? CompactWidths : NormalWidths;
    ui->cbxLoudspeakerType->setFixedWidth(widths.type);
    ui->cbxSpeakerSetup->setFixedWidth(widths.setup);
    ui->edLevel->setFixedWidth(widths.level);
    ui->cbxHFC->setFixedWidth(widths.hfc);
    ui->cbxSplayAngle->setFixedWidth(widths.splay);
    // Makes the layout drop its cached sizes and arrange the editors by the new widths.
    ui->frmContent->layout()->invalidate();
}

// The slots ignore which cabinet sent the signal and recompute from the whole selection, since one
// changed cabinet can alter both the common choices and the mark for different values.
void MainArrayLoudspeakersSettingsWidgetAbsolute::Connect(const QSharedPointer<Loudspeaker>& cabinet)
{
    if (!cabinet)
        return;
    Loudspeaker* source = cabinet.data();
    using Self = MainArrayLoudspeakersSettingsWidgetAbsolute;
    connect(source, &Loudspeaker::LoudspeakerTypeChanged, this, &Self::OnLoudspeakerTypeChanged);
    // A new descriptor and a new type both concern the type box, so they share a slot. A change
    // that emits both signals rebuilds the box twice, with the same result.
    connect(source, &Loudspeaker::DescriptorChanged, this, &Self::OnLoudspeakerTypeChanged);
    connect(source, &Loudspeaker::LoudspeakerSetupChanged, this, &Self::OnLoudspeakerSetupChanged);
    connect(source, &Loudspeaker::SwitchChanged, this, &Self::OnSwitchChanged);
    connect(source, &Loudspeaker::SplayAngleChanged, this, &Self::OnSplayAngleChanged);
    connect(source, &Loudspeaker::LevelChanged, this, &Self::OnLevelChanged);
    connect(source, &Loudspeaker::LinkedChanged, this, &Self::OnLinkedChanged);
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::Disconnect(const QSharedPointer<Loudspeaker>& cabinet)
{
    // The seven connections of Connect are the only ones from a cabinet.
    if (cabinet)
        disconnect(cabinet.data(), nullptr, this, nullptr);
}

// Read from the settings at each call, so a change of units shows the next time the angles are
// rebuilt or a number is typed.
int MainArrayLoudspeakersSettingsWidgetAbsolute::MeasuringUnits() const
{
    return int(ToolkitSettings::Current().GetMeasuringUnits());
}

// A missing application, project, service provider or settings object counts as off, which leaves
// the HFC box disabled.
bool MainArrayLoudspeakersSettingsWidgetAbsolute::IsAirAbsorptionOn() const
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (project && project->GetProjectServiceProvider())
    {
        if (const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings())
            return settings->GetAirAbsorption();
    }
    return false;
}

// With a first cabinet allowing A, B, C and a second allowing C, A, the box lists A, C: the order
// is the first cabinet's, the content what both allow.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateLoudspeakerTypes()
{
    if (m_loudspeakers.isEmpty() || !m_mainArray)
        return;
    QObject* series = m_mainArray->GetLoudspeakerSeries();
    const QSharedPointer<Loudspeaker>& first = m_loudspeakers.first();
    // The first cabinet's order of its allowed models, kept to those that
    // every other cabinet allows as well.
    QList<QObject*> common = first->GetAllowedLoudspeakerDescriptors(series);
    // One cabinet with Beamcraft enabled is enough to lock the type box for the whole selection.
    bool beamcraft = false;
    bool same = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        beamcraft = beamcraft || cabinet->IsBeamcraftEnabled();
        same = same && cabinet->GetDescriptor() == first->GetDescriptor();
        if (cabinet == first)
            continue;
        const QList<QObject*> allowedList = cabinet->GetAllowedLoudspeakerDescriptors(series);
        const QSet<QObject*> allowed(allowedList.cbegin(), allowedList.cend());
        common.erase(std::remove_if(common.begin(), common.end(),
                         [&allowed](QObject* descriptor) { return !allowed.contains(descriptor); }),
            common.end());
    }
    ComboBox* box = ui->cbxLoudspeakerType;
    {
        BoxRebuild rebuild(box);
        if (!common.isEmpty())
        {
            for (QObject* object : qAsConst(common))
            {
                // The item stores the QObject pointer, not the interface pointer, because
                // IndexOfDescriptor and the activated slot read it back as a QObject. An object
                // without the descriptor interface is left out.
                const auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
                if (descriptor)
                    box->addItem(TypeBoxName(descriptor->GetName()), QVariant::fromValue(object));
            }
            if (same)
                box->setCurrentIndex(IndexOfDescriptor(box, first->GetDescriptor()));
            else
            {
                // With differing types the box shows the last cabinet's model beside the mark. The
                // other editors follow the same convention.
                box->SetStateFlags(Trevalo::DifferentValues);
                box->setCurrentIndex(IndexOfDescriptor(box, m_loudspeakers.last()->GetDescriptor()));
            }
        }
        box->setEnabled(!common.isEmpty() && !beamcraft);
    }
}

// Collects every setup offered by some cabinet, then strikes those that another cabinet lacks.
// Offers of 1, 2 and 2, 3 collect to 1, 2, 3; the first cabinet removes 3, the second removes 1,
// and 2 remains. The map keeps the items ordered by id.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateSetups()
{
    if (m_loudspeakers.isEmpty())
        return;
    const QSharedPointer<Loudspeaker>& first = m_loudspeakers.first();
    QMap<int, QString> setups;
    bool same = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        const QMap<LoudspeakerSetupId, QString> offered = cabinet->GetLoudspeakerSetupIdsAndDisplayNames();
        for (auto it = offered.cbegin(); it != offered.cend(); ++it)
        {
            // Id -1 is never offered. For an id that several cabinets offer, the name given by the
            // first of them is kept.
            if (int(it.key()) != -1 && !setups.contains(int(it.key())))
                setups.insert(int(it.key()), it.value());
        }
        // Equality is judged by the displayed name, so cabinets whose ids differ but whose names
        // agree count as the same.
        same = same && cabinet->GetLoudspeakerSetupDisplayName() == first->GetLoudspeakerSetupDisplayName();
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        const QMap<LoudspeakerSetupId, QString> offered = cabinet->GetLoudspeakerSetupIdsAndDisplayNames();
        // The loop header has no increment: erase already returns the following element, and
        // advancing again would skip one.
        for (auto it = setups.begin(); it != setups.end();)
            it = offered.contains(LoudspeakerSetupId(it.key())) ? std::next(it) : setups.erase(it);
    }
    ComboBox* box = ui->cbxSpeakerSetup;
    BoxRebuild rebuild(box);
    for (auto it = setups.cbegin(); it != setups.cend(); ++it)
        box->addItem(it.value(), it.key());
    if (same)
        box->setCurrentIndex(box->findText(first->GetLoudspeakerSetupDisplayName(), Qt::MatchExactly));
    else
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        box->setCurrentIndex(box->findData(int(m_loudspeakers.last()->GetLoudspeakerSetupId())));
    }
    if (const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(first->GetLoudspeakerSeries()))
        box->setEnabled(series->GetSplayAngleRange() != Trevalo::SplayAngleRange2);
    // Comes last so that an empty list disables the box whatever the series allowed just before.
    if (box->count() == 0)
        box->setEnabled(false);
}

// Offers the switch texts common to all the cabinets. The first cabinet is intersected with
// itself, which changes nothing and spares a special case.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateHFCs()
{
    if (m_loudspeakers.isEmpty())
        return;
    const QSharedPointer<Loudspeaker>& first = m_loudspeakers.first();
    const QStringList firstValues = first->GetSwitchValues(HfcSwitch);
    QSet<QString> common(firstValues.cbegin(), firstValues.cend());
    bool same = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        const QStringList values = cabinet->GetSwitchValues(HfcSwitch);
        common.intersect(QSet<QString>(values.cbegin(), values.cend()));
        same = same && cabinet->GetSwitchValue(HfcSwitch) == first->GetSwitchValue(HfcSwitch);
    }
    ComboBox* box = ui->cbxHFC;
    BoxRebuild rebuild(box);
    if (common.isEmpty())
    {
        box->setEnabled(false);
        // The box stays empty and disabled; leaving here still restores its signals through the
        // BoxRebuild object.
        return;
    }
    QStringList texts(common.cbegin(), common.cend());
    // A QSet has no defined order, so without sorting the entries could change places from one
    // rebuild to the next.
    std::sort(texts.begin(), texts.end());
    // The number stored beside the text is what on_cbxHFC_activated hands to the switch: "--"
    // stores 0, and a text such as "2" stores 2.
    for (const QString& text : qAsConst(texts))
        box->addItem(text, text == QLatin1String("--") ? 0 : text.toInt());
    if (same)
        box->setCurrentIndex(box->findText(first->GetSwitchValue(HfcSwitch), Qt::MatchExactly));
    else
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        box->setCurrentIndex(box->findText(m_loudspeakers.last()->GetSwitchValue(HfcSwitch), Qt::MatchExactly));
    }
    box->setEnabled(IsAirAbsorptionOn());
}

// Offers the angles that every cabinet accepts. If the first cabinet hangs at a frame, its list is
// just 0; a second cabinet that accepts 0 leaves that single entry, and one that does not leaves
// the box empty and disabled.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateSplayAngles()
{
    if (m_loudspeakers.isEmpty())
        return;
    const QSharedPointer<Loudspeaker>& first = m_loudspeakers.first();
    // A cabinet right below (or on) a frame, an adapter or a cart has no
    // splay of its own.
    QList<double> angles =
        qobject_cast<RiggingHardware*>(first->GetPreviousObject()) ? QList<double>{0.0} : first->GetSplayAngles(true);
    bool same = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        same = same && cabinet->GetSplayAngle(true) == first->GetSplayAngle(true);
        if (cabinet == first)
            continue;
        const QList<double> allowed = cabinet->GetSplayAngles(true);
        angles.erase(std::remove_if(angles.begin(), angles.end(),
                         [&allowed](double degrees) { return !allowed.contains(degrees); }),
            angles.end());
    }
    // The order of these two steps matters, since unique only drops equal neighbours: 3, 1, 3 is
    // sorted to 1, 3, 3 and then reduced to 1, 3.
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    ComboBox* box = ui->cbxSplayAngle;
    BoxRebuild rebuild(box);
    const auto units = static_cast<Units::MeasuringUnits>(MeasuringUnits());
    // The text follows the current units, while the item's data keeps the angle itself for
    // IndexOfAngle and the activated slot.
    for (double degrees : qAsConst(angles))
        box->addItem(StringHelpers::FormatMeasuringValueWithUnit(degrees, Units::Angle, units, 0, true), degrees);
    box->setEnabled(box->count() > 0);
    if (same)
        box->setCurrentIndex(IndexOfAngle(box, first->GetSplayAngle(true)));
    else
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        // A single common angle is shown even if the last cabinet has another one at the moment;
        // with several, an unlisted angle shows no item.
        box->setCurrentIndex(box->count() == 1 ? 0 : IndexOfAngle(box, m_loudspeakers.last()->GetSplayAngle(true)));
    }
}

// Shows the common level, or the last cabinet's level with the mark when at least one differs from
// the first. The comparison is exact.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateLevel()
{
    if (m_loudspeakers.isEmpty())
        return;
    const double firstLevel = m_loudspeakers.first()->GetLevel();
    const bool same = std::all_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [firstLevel](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->GetLevel() == firstLevel; });
    // Without the block, a ValueChanged caused by setting the text would reach OnLevelValueChanged
    // and write the displayed level to all the cabinets.
    const bool blocked = ui->edLevel->blockSignals(true);
    if (same)
    {
        ui->edLevel->setText(CabinetEditors::FieldText(m_app, CabinetEditors::Quantity::Level, firstLevel));
        ui->edLevel->SetStateFlags(Trevalo::NoStateFlag);
    }
    else
    {
        ui->edLevel->setText(
            CabinetEditors::FieldText(m_app, CabinetEditors::Quantity::Level, m_loudspeakers.last()->GetLevel()));
        ui->edLevel->SetStateFlags(Trevalo::DifferentValues);
    }
    ui->edLevel->blockSignals(blocked);
}

// One linked cabinet is enough for the mixed state. The signals must be blocked, because the slot
// of this button takes Unchecked as the user's request to unlink the whole selection.
void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateLinking()
{
    if (m_loudspeakers.isEmpty())
        return;
    const bool anyLinked = std::any_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->IsLinked(); });
    // The mixed state is how this button shows linked cabinets: its halves
    // then offer to link or to unlink them all.
    const bool blocked = ui->pbLink->blockSignals(true);
    ui->pbLink->SetState(anyLinked ? Qt::PartiallyChecked : Qt::Unchecked);
    ui->pbLink->blockSignals(blocked);
}

// Every cabinet in the list must be non-null, as each is dereferenced. The callback must carry the
// chosen value itself: the first cabinet's signal may already clear and refill the box, after
// which the index can point to another item.
void MainArrayLoudspeakersSettingsWidgetAbsolute::ApplyChoice(
    ComboBox* markedBox, const std::function<void(Loudspeaker&)>& apply)
{
    // The cabinets' signals rebuild the editors while the loop runs.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        apply(*cabinet);
    // Rebuilds during the loop see a half-applied selection. With splay angles 1 and 2 and a
    // choice of 5, the first step gives 5 and 2 and sets the mark, so it is cleared after the last
    // cabinet.
    markedBox->SetStateFlags(Trevalo::NoStateFlag);
    m_app->SetChanged(true);
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::on_cbxLoudspeakerType_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    QObject* descriptor = ui->cbxLoudspeakerType->itemData(index).value<QObject*>();
    // An item without a descriptor changes nothing and does not mark the project as changed.
    if (!qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor))
        return;
    ApplyChoice(ui->cbxSpeakerSetup, [descriptor](Loudspeaker& cabinet) {
        cabinet.SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
    });
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::on_cbxSpeakerSetup_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    // Turns the number stored by UpdateSetups back into an id, before the cabinets' signals can
    // rebuild the box.
    const auto id = LoudspeakerSetupId(ui->cbxSpeakerSetup->itemData(index).toInt());
    ApplyChoice(ui->cbxSpeakerSetup, [id](Loudspeaker& cabinet) { cabinet.SetLoudspeakerSetupId(id); });
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::on_cbxHFC_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    const int value = ui->cbxHFC->itemData(index).toInt();
    ApplyChoice(ui->cbxHFC, [value](Loudspeaker& cabinet) { cabinet.SetSwitch(HfcSwitch, value); });
}

// Reached by a pick from the list and by a typed number, so both apply an angle in the same way.
void MainArrayLoudspeakersSettingsWidgetAbsolute::on_cbxSplayAngle_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    const double degrees = ui->cbxSplayAngle->itemData(index).toDouble();
    ApplyChoice(ui->cbxSplayAngle, [degrees](Loudspeaker& cabinet) { cabinet.SetSplayAngle(degrees); });
}

// LevelChanged of the edited cabinets leads back to UpdateLevel, which sets the text with signals
// blocked, so the edit does not start itself again.
void MainArrayLoudspeakersSettingsWidgetAbsolute::OnLevelValueChanged()
{
    if (m_loudspeakers.isEmpty())
        return;
    CabinetEditors::EditCabinets(m_app, ui->edLevel, m_loudspeakers, CabinetEditors::Quantity::Level);
    // The field shows the first cabinet's level, even when a text that is
    // not a number left the cabinets differing.
    const QSignalBlocker blocker(ui->edLevel);
    ui->edLevel->SetStateFlags(Trevalo::NoStateFlag);
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::on_pbLink_StateChanged(Qt::CheckState state) const
{
    // The mixed state only displays that there are linked cabinets; it is not a request and must
    // not touch them.
    if (state == Qt::PartiallyChecked || m_loudspeakers.isEmpty())
        return;
    // Each SetLinked can emit LinkedChanged and run the slots of this editor, so the loops work on
    // their own copy of the list.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    if (state == Qt::Unchecked)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetLinked(false);
    }
    else
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // A cabinet without a source, or one that cannot be linked to it, is skipped and keeps
            // its state, while the rest are still linked.
            const QPointer<Loudspeaker> source = cabinet->GetLinkingSourceLoudspeaker();
            if (source && cabinet->CanBeLinked(source, /*recommended=*/false))
                cabinet->SetLinked(true);
        }
        // The button goes from the requested Checked state to the mixed state used for linked
        // cabinets, without calling this slot again.
        const bool blocked = ui->pbLink->blockSignals(true);
        ui->pbLink->SetState(Qt::PartiallyChecked);
        ui->pbLink->blockSignals(blocked);
    }
    m_app->SetChanged(true);
}

// Refreshes the type box alone; setups, HFC values and splay angles are refreshed by their own
// signals.
void MainArrayLoudspeakersSettingsWidgetAbsolute::OnLoudspeakerTypeChanged()
{
    UpdateLoudspeakerTypes();
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::OnLoudspeakerSetupChanged()
{
    UpdateSetups();
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::OnLevelChanged()
{
    UpdateLevel();
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::OnLinkedChanged()
{
    UpdateLinking();
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::OnSplayAngleChanged()
{
    UpdateSplayAngles();
}

// Runs for a change of whichever switch, as the number is not looked at; for a switch other than
// the HFC one the rebuild gives the same list.
void MainArrayLoudspeakersSettingsWidgetAbsolute::OnSwitchChanged()
{
    UpdateHFCs();
}
