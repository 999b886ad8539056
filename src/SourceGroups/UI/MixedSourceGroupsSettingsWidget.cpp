/*
 * Shows a shared x, y and z origin for a mixed selection of source groups and writes edits of it
 * back to them. A change in a field runs through its slot into OnValueChanged, which either sets
 * that coordinate on the groups or turns the edit into a step for MoveSourceGroupOrigins. In the
 * other direction the groups' OriginChanged signals lead to UpdateOrigin, which fills the fields
 * with their signals blocked, so that a refresh is not taken for an edit. The first group of the
 * list decides how the fields behave: with a main array there they show its coordinates, otherwise
 * they have no coordinate to show.
 */
#include "SourceGroups/UI/MixedSourceGroupsSettingsWidget.h"

#include "Utility/UI/FoldingRows.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace
{
constexpr int OriginFieldWidth = 80;

// Gives null for a null group and for one of another type, so callers need only test the result.
QSharedPointer<MainArrayController> AsMainArray(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group || group->GetType() != Trevalo::SourceGroupMainArray)
        return {};
    return group.objectCast<MainArrayController>();
}

bool IsMainArrayPair(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const QSharedPointer<MainArrayController> array = AsMainArray(group);
    return array && array->IsPair();
}
} // namespace

MixedSourceGroupsSettingsWidget::MixedSourceGroupsSettingsWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    // Without an application the three field pointers stay null. The public methods that touch the
    // fields therefore test m_app first, and the private helpers rely on their having done so.
    if (!m_app)
        return;
    // Has to run before the connects below, since it creates the fields they are attached to.
    SetupUi();
    connect(
        m_dsbOriginX, &DoubleSpinBox::ValueChanged, this, &MixedSourceGroupsSettingsWidget::OnDsbOriginXValueChanged);
    connect(
        m_dsbOriginY, &DoubleSpinBox::ValueChanged, this, &MixedSourceGroupsSettingsWidget::OnDsbOriginYValueChanged);
    connect(
        m_dsbOriginZ, &DoubleSpinBox::ValueChanged, this, &MixedSourceGroupsSettingsWidget::OnDsbOriginZValueChanged);
    Project_Interface* project = m_app->GetProject();
    // Listens for removals so that the panel does not go on holding and editing a group that has
    // left the project.
    if (SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr)
        connect(manager, &SourceGroupsManager::SourceGroupRemoved, this,
            &MixedSourceGroupsSettingsWidget::OnSourceGroupRemoved);
}

MixedSourceGroupsSettingsWidget::~MixedSourceGroupsSettingsWidget()
{
    m_sourceGroups.clear();
}

void MixedSourceGroupsSettingsWidget::SetupUi()
{
    auto* panelLayout = new QHBoxLayout(this);
    panelLayout->setContentsMargins(0, 3, 0, 6);
    panelLayout->setSpacing(0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("mixedOriginContainer"));
    container->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    panelLayout->addWidget(container);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(1, 0, 0, 0);
    containerLayout->setSpacing(1);

    auto* caption = new QLabel(tr("Origin"), container);
    caption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    containerLayout->addWidget(caption);

    auto* row = new QWidget(container);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(6, 6, 6, 0);
    rowLayout->setSpacing(10);
    // Builds one captioned field and returns it. The Qt parent chain from field to cell to row
    // owns the widgets, so the m_dsbOrigin members are plain pointers that nobody deletes here.
    const auto cell = [row, rowLayout](const QString& name, const QString& objectName) {
        auto* widget = new QWidget(row);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(3);
        auto* label = new QLabel(name, widget);
        label->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
        layout->addWidget(label);
        auto* field = new DoubleSpinBox(widget, QStringLiteral("lineEditKelvonSpinbox"));
        field->setObjectName(objectName);
        field->SetUnit(Units::Length);
        // Three cells fit the dock's width beside each other.
        field->GetLineEdit()->setFixedWidth(OriginFieldWidth);
        layout->addWidget(field);
        rowLayout->addWidget(widget);
        return field;
    };
    m_dsbOriginX = cell(QStringLiteral("x:"), QStringLiteral("dsbOriginX"));
    m_dsbOriginY = cell(QStringLiteral("y:"), QStringLiteral("dsbOriginY"));
    m_dsbOriginZ = cell(QStringLiteral("z:"), QStringLiteral("dsbOriginZ"));
    containerLayout->addWidget(row);
    // Where the dock is narrower than the three cells, each lies under the
    // one before.
    auto* rows = new FoldingRows(this);
    rows->AddRow(rowLayout, {1, 2});

    auto* line = new QFrame(container);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDark"));
    containerLayout->addWidget(line);
    // The expanding spacer takes the spare height, which keeps the row and the line at the top of
    // the panel.
    containerLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// AxisZ leaves the switch and is answered by the last return, so there is a result on each path
// without a default case.
DoubleSpinBox* MixedSourceGroupsSettingsWidget::Field(Axis axis) const
{
    switch (axis)
    {
    case AxisX:
        return m_dsbOriginX;
    case AxisY:
        return m_dsbOriginY;
    case AxisZ:
        break;
    }
    return m_dsbOriginZ;
}

// An empty list or a null first entry counts as no main array. The answer decides whether the
// fields show coordinates, how they look in relative editing and how OnValueChanged works out a
// step.
bool MixedSourceGroupsSettingsWidget::ReferenceSourceIsMainArray() const
{
    return !m_sourceGroups.isEmpty() && m_sourceGroups.first()
        && m_sourceGroups.first()->GetType() == Trevalo::SourceGroupMainArray;
}

void MixedSourceGroupsSettingsWidget::SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups)
{
    // The comparison is by pointer and in order. The same groups in another order count as a new
    // selection, because another one may now be the reference; the same list again changes nothing
    // here, not even the shown values, which is what Update is for.
    if (!m_app || sourceGroups == m_sourceGroups)
        return;
    // The old groups must be let go before the list is replaced. Otherwise a group no longer
    // selected would still trigger refreshes, and one selected again later would be connected
    // twice.
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            disconnect(group.data(), &SourceGroup_Abstract::OriginChanged, this,
                &MixedSourceGroupsSettingsWidget::OnSourceGroupOriginChanged);
    }
    m_sourceGroups = sourceGroups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            connect(group.data(), &SourceGroup_Abstract::OriginChanged, this,
                &MixedSourceGroupsSettingsWidget::OnSourceGroupOriginChanged);
    }
    // The updates act only with a main array as reference and the clearing only without one, so
    // together they leave no value of the previous selection behind in absolute editing.
    UpdateOriginX();
    UpdateOriginY();
    UpdateOriginZ();
    ClearOriginIfNeeded();
    UpdateDisabledStatesOfGuiControls();
}

void MixedSourceGroupsSettingsWidget::SetRelativeEditing(bool relative)
{
    // Stored even without an application. The mode also decides whether a symmetric group locks y,
    // hence the refresh of the enabled states at the end.
    m_relativeEditing = relative;
    if (!m_app)
        return;
    for (DoubleSpinBox* field : {m_dsbOriginX, m_dsbOriginY, m_dsbOriginZ})
    {
        if (ReferenceSourceIsMainArray())
        {
            // With a main array as reference the coordinate stays visible in both modes, and
            // relative editing makes the field read-only.
            field->SetReadOnly(relative);
            field->SetLineEditVisible(true);
        }
        else
        {
            // Bare step buttons: there is no common value to show.
            field->SetLineEditVisible(!relative);
        }
    }
    ClearOriginIfNeeded();
    UpdateDisabledStatesOfGuiControls();
}

void MixedSourceGroupsSettingsWidget::Update()
{
    if (!m_app)
        return;
    UpdateOrigin();
    ClearOriginIfNeeded();
    UpdateDisabledStatesOfGuiControls();
}

void MixedSourceGroupsSettingsWidget::UpdateOrigin()
{
    UpdateOriginX();
    UpdateOriginY();
    UpdateOriginZ();
}

// Needs a non-null first group. Both callers make sure of it through ReferenceSourceIsMainArray.
double MixedSourceGroupsSettingsWidget::ShownCoordinate(Axis axis) const
{
    const Point origin = m_sourceGroups.first()->GetOrigin();
    switch (axis)
    {
    case AxisX:
        return origin.x();
    case AxisY:
        // A pair whose origin lies at y = -4 is shown as 4, its distance from the centre line.
        return IsMainArrayPair(m_sourceGroups.first()) ? std::abs(origin.y()) : origin.y();
    case AxisZ:
        break;
    }
    return origin.z();
}

void MixedSourceGroupsSettingsWidget::ShowCoordinate(Axis axis)
{
    if (!m_app || !ReferenceSourceIsMainArray())
        return;
    DoubleSpinBox* field = Field(axis);
    // Without the blocker a change signal from SetValue would enter OnValueChanged as if the user
    // had typed. In absolute editing that would write the reference's coordinate to the whole
    // selection, and for a pair at y = -4 it would write +4.
    const QSignalBlocker blocker(field);
    field->SetValue(ShownCoordinate(axis));
}

void MixedSourceGroupsSettingsWidget::UpdateOriginX()
{
    ShowCoordinate(AxisX);
}

void MixedSourceGroupsSettingsWidget::UpdateOriginY()
{
    ShowCoordinate(AxisY);
}

void MixedSourceGroupsSettingsWidget::UpdateOriginZ()
{
    ShowCoordinate(AxisZ);
}

void MixedSourceGroupsSettingsWidget::ClearOriginIfNeeded()
{
    // A main array's coordinate must not be overwritten. In relative editing OnValueChanged itself
    // puts the field back to zero after each press.
    if (m_relativeEditing || ReferenceSourceIsMainArray())
        return;
    for (DoubleSpinBox* field : {m_dsbOriginX, m_dsbOriginY, m_dsbOriginZ})
    {
        const QSignalBlocker blocker(field);
        field->SetValue(0.0);
    }
}

// Needs a non-null m_app and existing fields, which the callers have checked.
void MixedSourceGroupsSettingsWidget::UpdateDisabledStatesOfGuiControls()
{
    Project_Interface* project = m_app->GetProject();
    SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr;
    // This asks about the manager's current selection, not about m_sourceGroups, and it locks all
    // three axes.
    const bool beamcraft = manager && manager->IsBeamcraftEnabledSomewhereInCurrentSourceGroupSelection();
    bool yLocked = false;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        // A pair locks y in both modes. Another symmetric group locks it only in absolute editing,
        // so in relative editing its y can still be stepped.
        if (IsMainArrayPair(group))
            yLocked = true;
        else if (group->IsSymmetric() && !m_relativeEditing)
            yLocked = true;
    }
    m_dsbOriginX->setDisabled(beamcraft);
    m_dsbOriginZ->setDisabled(beamcraft);
    m_dsbOriginY->setDisabled(beamcraft || yLocked);
}

void MixedSourceGroupsSettingsWidget::OnValueChanged(Axis axis, double value)
{
    // A null first entry stops the edit for the whole selection, even where later entries are
    // valid.
    if (m_sourceGroups.isEmpty() || !m_sourceGroups.first())
        return;
    if (!m_relativeEditing)
    {
        // The groups may report their new origin while this loop runs and so rewrite the field.
        // The value passed in is a copy, so the later groups still get the number that was
        // entered.
        for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
        {
            if (!group)
                continue;
            if (axis == AxisX)
                group->SetOriginX(value);
            else if (axis == AxisY)
                group->SetOriginY(value);
            else
                group->SetOriginZ(value);
        }
        // The venue's bounds hold every group: a typed coordinate beyond
        // them is shown as the groups took it, and told.
        DoubleSpinBox* field = Field(axis);
        if (field->IsTakingTypedValue())
        {
            // The other two coordinates are zero here and are not read back; the clipping serves
            // only to learn what became of the edited one.
            const Point held = m_app->ClipPointToBounds(AlongAxis(axis, value), 0.0);
            {
                // The inner block ends the signal blocking before the refusal is reported, and the
                // field already holds the clipped value when its text is read below.
                const QSignalBlocker blocker(field);
                field->SetValue(axis == AxisX ? held.x() : axis == AxisY ? held.y() : held.z());
            }
            InputRefusal::TellIfTakenOtherwise(
                m_app, field, value, field->GetLineEdit()->text(),
                [field](double taken) { return field->TextOf(taken); },
                /*angle=*/false, InputRefusal::Limit::VenueBounds);
        }
        return;
    }
    double step = value;
    if (ReferenceSourceIsMainArray())
    {
        // The field shows the reference's coordinate: the step is what
        // the edit added to it.
        step = value - ShownCoordinate(axis);
    }
    else
    {
        // The field shows no coordinate and counts each press from zero;
        // keep it there, so that every press is one step whatever the
        // field's visibility.
        DoubleSpinBox* field = Field(axis);
        const QSignalBlocker blocker(field);
        field->SetValue(0.0);
    }
    // The point is zero on the other two axes, so the groups are moved along the edited one alone.
    MoveSourceGroupOrigins(AlongAxis(axis, step));
}

Point MixedSourceGroupsSettingsWidget::AlongAxis(Axis axis, double value)
{
    Point point;
    if (axis == AxisX)
        point.setX(value);
    else if (axis == AxisY)
        point.setY(value);
    else
        point.setZ(value);
    return point;
}

void MixedSourceGroupsSettingsWidget::OnDsbOriginXValueChanged(double value)
{
    OnValueChanged(AxisX, value);
}

void MixedSourceGroupsSettingsWidget::OnDsbOriginYValueChanged(double value)
{
    OnValueChanged(AxisY, value);
}

void MixedSourceGroupsSettingsWidget::OnDsbOriginZValueChanged(double value)
{
    OnValueChanged(AxisZ, value);
}

void MixedSourceGroupsSettingsWidget::MoveSourceGroupOrigins(const Point& delta)
{
    Point move(delta);
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        // A pair's y is its distance from the centre line: moving it
        // outwards moves the left array towards negative y.
        if (move.y() != 0.0 && IsMainArrayPair(group))
            move.setY(-std::abs(move.y()));
        group->MoveOrigin(move);
    }
}

void MixedSourceGroupsSettingsWidget::OnSourceGroupOriginChanged()
{
    // Runs for a change in each selected group, although only the reference is shown. Where the
    // reference is no main array, ShowCoordinate returns without touching a field.
    UpdateOrigin();
}

void MixedSourceGroupsSettingsWidget::OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup)
{
    // Gives up the panel's shared reference, so the panel does not keep a removed group alive. If
    // it was the first entry, the next one becomes the reference.
    m_sourceGroups.removeAll(sourceGroup);
}
