/*
 * Draws one row of a beamcraft slot list and turns mouse, focus and key input on it into
 * selection, renaming, clearing and dragging. Input on the row's child widgets passes through
 * eventFilter, which selects the row, steps to a neighbour or starts a drag. Name edits and clear
 * requests leave as signals carrying the slot number; the widget itself writes only slot numbers,
 * when its index changes. Changes in the slot come back through its signals to Update, which
 * redraws the row from the slot, the enabled and selected flags and the day mode.
 */
#include "Beamcraft/UI/BeamcraftSlotWidget.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/UiUtilities.h"
#include "ui_beamcraftSlotWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <algorithm>

#include <QByteArray>
#include <QDataStream>
#include <QKeyEvent>
#include <QDrag>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>

#include <cmath>

// The warning icons of the slot numbers live with the sources view's
// resources.
static void InitSlotWidgetResources()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so this function has to stay at global
    // scope.
    Q_INIT_RESOURCE(sourcesView);
    Q_INIT_RESOURCE(mainWindow);
}

namespace Beamcraft
{
namespace
{
BeamcraftSlotWidget::DragRunner& Runner()
{
    // One runner is shared by every row and is created on first use. It stays empty until
    // SetDragRunner fills it.
    static BeamcraftSlotWidget::DragRunner runner;
    return runner;
}

// Builds a resource path: "kelvonNavDelete" gives ":/Resources/kelvonNavDelete_day.svg" by day and
// ":/Resources/kelvonNavDelete.svg" otherwise.
QString DayOrNight(const QString& base, bool dayMode)
{
    return QStringLiteral(":/Resources/%1%2.svg").arg(base, dayMode ? QStringLiteral("_day") : QString());
}
} // namespace

BeamcraftSlotWidget::BeamcraftSlotWidget(ApplicationExtended_Interface* application, BeamcraftSlotSettings* slot,
    BeamcraftSlotSettings* partnerSlot, QWidget* parent)
    : DragAndDropItem(parent), m_application(application)
{
    InitSlotWidgetResources();
    m_ui = new Ui_CBeamcraftSlotWidgetClass();
    m_ui->setupUi(this);
    ShownField::Follow(m_ui->ledQhSlotName);
    m_dayMode = ToolkitSettings::Current().IsDayMode();
    m_slot = slot;
    m_partnerSlot = partnerSlot;
    UiUtilities::SetCustomStyleSheet(this, QStringLiteral("buttonKelvonTableRowDark"));
    // Mouse events go to the child under the cursor first, so the row has to watch its children to
    // notice a press or a move over them.
    for (QWidget* watched : {static_cast<QWidget*>(m_ui->frmContent), static_cast<QWidget*>(m_ui->frmQhSlotWidget),
             static_cast<QWidget*>(m_ui->lblQhSlotNumber), static_cast<QWidget*>(m_ui->ledQhSlotName),
             static_cast<QWidget*>(m_ui->pbClearQhSlot)})
        watched->installEventFilter(this);
    // Without a slot the row stays inert: nothing is connected, and eventFilter passes every event
    // straight to the base class.
    if (!m_slot)
        return;
    {
        const QSignalBlocker blocker(m_ui->ledQhSlotName);
        ShownField::Show(m_ui->ledQhSlotName, m_slot->GetName());
        if (m_slot->IsBypass())
        {
            m_ui->ledQhSlotName->setReadOnly(true);
            m_ui->pbClearQhSlot->hide();
        }
    }
    UpdateTabStops();
    m_ui->lblQhSlotNumber->setText(QString::number(m_slot->GetSlotNumber()));
    UpdateIcons(m_dayMode);
    connect(m_slot, &BeamcraftSlotSettings::Cleared, this, &BeamcraftSlotWidget::OnBeamcraftSlotCleared);
    connect(m_slot, &BeamcraftSlotSettings::FlagsChanged, this, &BeamcraftSlotWidget::OnSlotSettingsChanged);
    connect(
        m_slot, &BeamcraftSlotSettings::BeamcraftDataVersionChanged, this, &BeamcraftSlotWidget::OnSlotSettingsChanged);
    ToolkitSettings::HearLook(this, &BeamcraftSlotWidget::OnDayModeChanged);
    connect(this, &DragAndDropItem::IndexUpdated, this, &BeamcraftSlotWidget::OnIndexUpdate);
}

BeamcraftSlotWidget::~BeamcraftSlotWidget()
{
    delete m_ui;
}

BeamcraftSlotSettings* BeamcraftSlotWidget::GetBeamcraftSlot() const
{
    return m_slot.data();
}

void BeamcraftSlotWidget::SetBeamcraftSlot(BeamcraftSlotSettings* slot)
{
    m_slot = slot;
    Update();
}

void BeamcraftSlotWidget::SetContentStyle()
{
    UiUtilities::SetCustomStyleSheet(m_ui->frmContent,
        m_selected ? QStringLiteral("frameKelvonTableRowSelected") : QStringLiteral("frameKelvonTableRowNotSelected"));
}

// A disabled row refreshes only its frame, number and icons; name, tooltip and clear button wait
// until SetEnabled(true) calls this again. Does nothing without a slot.
void BeamcraftSlotWidget::Update()
{
    if (!m_slot)
        return;
    if (m_enabled)
    {
        // The earlier blocking state is put back below instead of plain false, so a caller that
        // already blocks the field's signals keeps them blocked.
        const bool wasBlocked = m_ui->ledQhSlotName->blockSignals(true);
        if (m_slot->IsBypass())
            m_ui->ledQhSlotName->setReadOnly(true);
        m_ui->lblQhSlotNumber->setToolTip(m_slot->GetWarningMessageText());
        // A selected row keeps what is typed in its name field.
        if (!m_selected)
            ShownField::Show(m_ui->ledQhSlotName, m_slot->GetName());
        SetContentStyle();
        m_ui->pbClearQhSlot->setEnabled(!m_slot->IsEmpty() || m_slot->IsUserModified());
        m_ui->ledQhSlotName->blockSignals(wasBlocked);
    }
    else
        SetContentStyle();
    // The resources hold a warning icon for slot numbers 2 to 10.
    if (m_slot->IsInWarningState() && m_slot->GetSlotNumber() >= 2 && m_slot->GetSlotNumber() <= 10)
    {
        // Slot 3 in a warning state by day loads "kelvonBeamcraftSlotWarning3_day.svg", while slot
        // 1 or 11 falls to the other branch and keeps its plain number.
        const QIcon icon(DayOrNight(QStringLiteral("kelvonBeamcraftSlotWarning%1").arg(m_slot->GetSlotNumber()),
            ToolkitSettings::Current().IsDayMode()));
        m_ui->lblQhSlotNumber->setText(QString());
        m_ui->lblQhSlotNumber->setPixmap(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off)
                                             .scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    else
    {
        // A QLabel shows either a pixmap or a text, and setting one drops the other. The number
        // therefore has to be set after the pixmap is emptied.
        m_ui->lblQhSlotNumber->setPixmap(QPixmap());
        m_ui->lblQhSlotNumber->setText(QString::number(m_slot->GetSlotNumber()));
    }
    // Has to follow the setEnabled call above, because the clear icon is picked by the button's
    // current enabled state.
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

void BeamcraftSlotWidget::UpdateIcons(bool dayMode)
{
    m_clearIcon = QIcon(DayOrNight(QStringLiteral("kelvonNavDelete"), dayMode));
    m_clearIconDisabled = QIcon(DayOrNight(QStringLiteral("kelvonNavDeleteDisabled"), dayMode));
    m_ui->pbClearQhSlot->setIcon(m_ui->pbClearQhSlot->isEnabled() ? m_clearIcon : m_clearIconDisabled);
}

bool BeamcraftSlotWidget::IsEnabled() const
{
    return m_enabled;
}

void BeamcraftSlotWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_ui->lblQhSlotNumber->setEnabled(enabled);
    m_ui->ledQhSlotName->setEnabled(enabled);
    // Only a first setting when enabling: Update then disables the button again for a slot that is
    // empty and not modified by the user.
    m_ui->pbClearQhSlot->setEnabled(enabled);
    Update();
}

bool BeamcraftSlotWidget::IsSelected() const
{
    return m_selected;
}

// With force set, an unchanged state is applied again, and a selected row emits Selected once
// more. Deselecting emits nothing, but on an enabled row Update then replaces the field's text
// with the slot's name.
void BeamcraftSlotWidget::SetSelected(bool selected, bool force)
{
    if (selected == m_selected && !force)
        return;
    m_selected = selected;
    UpdateTabStops();
    Update();
    if (m_selected && m_slot)
        emit Selected(m_slot->GetSlotNumber());
}

void BeamcraftSlotWidget::SelectByUser()
{
    m_selected = true;
    UpdateTabStops();
    Update();
    if (m_slot)
        emit Selected(m_slot->GetSlotNumber());
}

void BeamcraftSlotWidget::UpdateTabStops()
{
    // The list of slots is one stop for Tab, the selected slot's name and
    // its clear button: Tab through every row's name selected each slot it
    // passed. Another row's controls take a click; the arrows move between
    // the slots.
    m_ui->ledQhSlotName->setFocusPolicy(m_selected ? Qt::StrongFocus : Qt::ClickFocus);
    if (m_slot && !m_slot->IsBypass())
        m_ui->pbClearQhSlot->setFocusPolicy(m_selected ? Qt::TabFocus : Qt::ClickFocus);
}

// Returns false when there is no usable neighbour, and the caller then lets the key go on to the
// name field. A hidden or disabled neighbour is not skipped; it ends the step.
bool BeamcraftSlotWidget::StepToNeighbour(int step)
{
    QWidget* list = parentWidget();
    if (!list)
        return false;
    QList<BeamcraftSlotWidget*> rows = list->findChildren<BeamcraftSlotWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The order of child widgets need not match what is on screen, so the rows are sorted by their
    // vertical position.
    std::sort(rows.begin(), rows.end(),
        [](const BeamcraftSlotWidget* a, const BeamcraftSlotWidget* b) { return a->y() < b->y(); });
    // From the first row, a step of -1 gives -1, which is out of range and yields no neighbour.
    const int at = rows.indexOf(this) + step;
    BeamcraftSlotWidget* next = at >= 0 && at < rows.size() ? rows.at(at) : nullptr;
    if (!next || !next->isVisible() || !next->m_enabled)
        return false;
    // The field's editing ends when the focus moves on, after the next
    // slot is selected: the name belongs to this row, so it is taken now.
    CommitName();
    next->SelectByUser();
    // The next row is already selected here, so the FocusIn this causes does not select it a
    // second time.
    next->m_ui->ledQhSlotName->setFocus(Qt::OtherFocusReason);
    return true;
}

void BeamcraftSlotWidget::SetDragAndDropStyle(const QString& style)
{
    m_ui->frmContent->setProperty("dragAndDropStyle", style);
    UiUtilities::Restyle(m_ui->frmContent);
}

QString BeamcraftSlotWidget::GetMimeType() const
{
    return QStringLiteral("application/x-beamcraft-slot");
}

QDrag* BeamcraftSlotWidget::GetDragObject()
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Whoever decodes the drop has to read in this order: the text, then the index as a 32-bit
    // integer.
    stream << text() << static_cast<qint32>(GetIndex());
    auto* mime = new QMimeData();
    mime->setData(GetMimeType(), payload);
    mime->setText(text());
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, so deleting the drag frees both.
    drag->setMimeData(mime);
    QImage image(width(), height(), QImage::Format_ARGB32);
    image.fill(m_dayMode ? QColor(102, 102, 102, 127) : QColor(115, 140, 155, 127));
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(0, 0));
    return drag;
}

void BeamcraftSlotWidget::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

// Uses the runner if one is set; otherwise Qt's own drag runs and blocks until the drop or cancel.
Qt::DropAction BeamcraftSlotWidget::ExecuteDrag(QDrag* drag)
{
    return Runner() ? Runner()(drag) : drag->exec(Qt::MoveAction);
}

void BeamcraftSlotWidget::StartDragAndDrop()
{
    // Set before the drag begins, so that moves arriving during its event loop are swallowed by
    // eventFilter instead of starting a second drag.
    SetDragAndDropState(true);
    QDrag* drag = GetDragObject();
    // The drag runs its own event loop; the container has moved the row
    // and the dialog has moved the slot by the time it returns.
    (void)ExecuteDrag(drag);
    SetDragAndDropState(false);
    emit ExitDragAndDropMode();
    delete drag;
}

// Left empty because dragging is handled in eventFilter; the base class's move handling does not
// run for this row.
void BeamcraftSlotWidget::mouseMoveEvent(QMouseEvent*) {}

QPoint BeamcraftSlotWidget::RowPosition(QObject* watched, QEvent* event) const
{
    // For a label at (4, 2) in the row, a press at (3, 5) on the label becomes (7, 7). Press and
    // move can then be compared even if they come from different widgets.
    const QPoint position = static_cast<QMouseEvent*>(event)->localPos().toPoint();
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget != this ? widget->mapTo(this, position) : position;
}

bool BeamcraftSlotWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_slot)
        return DragAndDropItem::eventFilter(watched, event);
    if (!m_enabled)
    {
        // Forgets a press made before the row was disabled, so it cannot turn into a drag once the
        // row is enabled again.
        m_pressed = false;
        return DragAndDropItem::eventFilter(watched, event);
    }
    if (watched == m_ui->ledQhSlotName)
    {
        // Focus arriving by keyboard or from code selects the row too. A row that is pressed or
        // already selected is left alone, which avoids a repeated Selected signal.
        if (event->type() == QEvent::FocusIn && !m_pressed && !m_selected)
            SelectByUser();
        if (event->type() == QEvent::KeyPress)
        {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && StepToNeighbour(key == Qt::Key_Up ? -1 : 1))
                return true;
        }
        return DragAndDropItem::eventFilter(watched, event);
    }
    // The clear button takes no part in the handling below, so pressing it neither selects the row
    // nor begins a drag.
    if (watched == m_ui->pbClearQhSlot)
        return DragAndDropItem::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        if (!m_selected)
            SelectByUser();
        m_pressed = true;
        // In the row's own coordinates: the press reaches the watched
        // widgets one after another as it propagates to their parents.
        SetMousePressPosition(RowPosition(watched, event));
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::MouseMove:
    {
        if (!m_pressed)
            break;
        const QPoint position = RowPosition(watched, event);
        // Horizontal and vertical travel are added: from (10, 10) to (13, 14) the distance is 3 +
        // 4 = 7.
        const int distance =
            std::abs(position.x() - GetMousePressPosition().x()) + std::abs(position.y() - GetMousePressPosition().y());
        // These moves are consumed without effect. A bypass slot can be selected but never
        // dragged.
        if (GetDragAndDropState() || distance < DragStartDistance || m_slot->IsBypass())
            return true;
        StartDragAndDrop();
        // The release that ends a drag may not reach the watched widgets, so the press is
        // forgotten here as well.
        m_pressed = false;
        return true;
    }
    default:
        break;
    }
    return DragAndDropItem::eventFilter(watched, event);
}

// Qt connects this by its name during setupUi, as it does on_pbClearQhSlot_clicked; renaming the
// method or the child widget breaks the link.
void BeamcraftSlotWidget::on_ledQhSlotName_editingFinished()
{
    CommitName();
}

// Does not write the name to the slot, only announces it with NameChanged, even when it is
// unchanged. Bypass slots are never renamed.
void BeamcraftSlotWidget::CommitName()
{
    if (!m_slot || m_slot->IsBypass())
        return;
    const QString typed = ShownField::Taken(m_ui->ledQhSlotName);
    // A slot may stay without a name; the field holds at most its own
    // maximum of characters.
    const QString refusal = NameRule::Refusal(typed, ShownField::Bound(m_ui->ledQhSlotName), NameRule::Empty::Allowed);
    if (!refusal.isEmpty())
    {
        const bool wasBlocked = m_ui->ledQhSlotName->blockSignals(true);
        // Restored before the message, so if the message takes the focus and editing finishes
        // again, the field already holds the slot's own name.
        ShownField::Show(m_ui->ledQhSlotName, m_slot->GetName());
        m_ui->ledQhSlotName->blockSignals(wasBlocked);
        InputRefusal::Tell(m_application, tr("Beamcraft slot name"), refusal);
        return;
    }
    emit NameChanged(m_slot->GetSlotNumber(), typed);
    Update();
}

void BeamcraftSlotWidget::on_pbClearQhSlot_clicked()
{
    // Only a request: the row changes once the slot emits Cleared.
    if (m_slot)
        emit AboutToBeCleared(m_slot->GetSlotNumber());
}

void BeamcraftSlotWidget::OnBeamcraftSlotCleared()
{
    // Emptied directly, because Update leaves the name field of a selected row untouched.
    m_ui->ledQhSlotName->clear();
    Update();
}

void BeamcraftSlotWidget::OnSlotSettingsChanged()
{
    Update();
}

void BeamcraftSlotWidget::OnDayModeChanged(bool day)
{
    if (day == m_dayMode)
        return;
    m_dayMode = day;
    UpdateIcons(day);
    Update();
}

// Indexes start at 0 and slot numbers at 1, so a row moved to index 4 becomes slot 5. The partner
// slot gets the same number to keep the pair in step.
void BeamcraftSlotWidget::OnIndexUpdate(int newIndex)
{
    if (m_slot)
        m_slot->SetSlotNumber(newIndex + 1);
    if (m_partnerSlot)
        m_partnerSlot->SetSlotNumber(newIndex + 1);
    Update();
}
} // namespace Beamcraft
