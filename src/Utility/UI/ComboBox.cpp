#include "Utility/UI/ComboBox.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QVariant>

#include <cmath>

namespace
{
constexpr int entriesToStayEnabled = 2;
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setProperty("customStyle", m_normalStyleClass);
    installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    PushButtonTrevalo::ConnectDayMode(this);
    m_typedNumberEnd.setSingleShot(true);
    connect(&m_typedNumberEnd, &QTimer::timeout, this, &ComboBox::FinishTypedNumber);
}

void ComboBox::UpdateIcons(bool dayMode)
{
    // Read at the first paint that shows it, as a button does.
    m_dayMode = dayMode;
    m_differentValuesPicture = QPixmap();
    update();
}

void ComboBox::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void ComboBox::AddStateFlag(Trevalo::StateFlag flag)
{
    m_stateFlags |= flag;
    update();
}

void ComboBox::RemoveStateFlag(Trevalo::StateFlag flag)
{
    m_stateFlags &= ~Trevalo::StateFlags(flag);
    update();
}

void ComboBox::SetStateFlags(Trevalo::StateFlags flags)
{
    m_stateFlags = flags;
    update();
}

Trevalo::StateFlags ComboBox::GetStateFlags() const
{
    return m_stateFlags;
}

void ComboBox::SetAutoDisable(bool on)
{
    if (m_autoDisable == on)
        return;
    m_autoDisable = on;
    if (on)
    {
        CheckAutoDisable();
    }
    else
    {
        SetAutoDisabled(false);
        QWidget::setEnabled(true);
    }
}

bool ComboBox::GetAutoDisable() const
{
    return m_autoDisable;
}

bool ComboBox::GetAutoDisabled() const
{
    return m_autoDisabled;
}

void ComboBox::SetAutoDisabled(bool state)
{
    if (m_autoDisabled == state)
        return;
    m_autoDisabled = state;
    UiUtilities::SetCustomStyleSheet(this, state ? m_singleElementStyleClass : m_normalStyleClass);
}

void ComboBox::setEnabled(bool enabled)
{
    if (enabled && m_autoDisabled)
        SetAutoDisabled(false);
    QWidget::setEnabled(enabled);
}

void ComboBox::SetStylesheets(const QString& normal, const QString& singleElement)
{
    m_normalStyleClass = normal;
    m_singleElementStyleClass = singleElement;
}

void ComboBox::CheckAutoDisable()
{
    if (isEnabled())
    {
        // A box enabled from outside is no longer auto-disabled; its style
        // class is left for the next change.
        m_autoDisabled = false;
        if (m_autoDisable && count() < entriesToStayEnabled)
        {
            QWidget::setEnabled(false);
            SetAutoDisabled(true);
        }
    }
    else if (m_autoDisabled && m_autoDisable && count() >= entriesToStayEnabled)
    {
        SetAutoDisabled(false);
        QWidget::setEnabled(true);
    }
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && !ToolkitSettings::Current().SpinComboBoxesByWheel())
    {
        event->ignore();
        return true;
    }
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ComboBox::SetPopupMadeWhenOpened(bool on)
{
    m_popupWhenOpened = on;
}

bool ComboBox::HasPopup() const
{
    // The popup holds the box's list view.
    return findChild<QAbstractItemView*>() != nullptr;
}

void ComboBox::changeEvent(QEvent* event)
{
    // QComboBox makes its popup for a style or a font change (it asks the
    // popup's list for its delegate and gives the popup its font); until
    // the box is opened, the change needs only what any widget does with
    // it, and the popup takes it when it is made.
    const bool forPopup = event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
    if (forPopup && m_popupWhenOpened && !HasPopup())
    {
        m_popupChangesPending = true;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ComboBox::showPopup()
{
    if (m_popupChangesPending)
    {
        m_popupChangesPending = false;
        // As the box would have taken them: the popup is made here with
        // the delegate of the style, then takes the box's font.
        QEvent style(QEvent::StyleChange);
        QComboBox::changeEvent(&style);
        QEvent font(QEvent::FontChange);
        QComboBox::changeEvent(&font);
    }
    QComboBox::showPopup();
}

QString ComboBox::ShownCurrentText() const
{
    if (isEditable())
        return currentText();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return ShownCurrentText(option);
}

QString ComboBox::ShownCurrentText(const QStyleOptionComboBox& option) const
{
    // The room Qt's styles give the label: the edit field, less the icon
    // and a pixel either side.
    QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        room.setWidth(room.width() - option.iconSize.width() - 4);
    const int width = qMax(0, room.width() - 2);
    if (fontMetrics().horizontalAdvance(option.currentText) <= width)
        return option.currentText;
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, width);
}

bool ComboBox::event(QEvent* event)
{
    // A name cut in the box shows whole in the tooltip (unless the box has
    // a tooltip of its own).
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !isEditable() && ShownCurrentText() != currentText())
    {
        QToolTip::showText(
            static_cast<QHelpEvent*>(event)->globalPos(), UiUtilities::PlainToolTip(currentText()), this);
        return true;
    }
    return QComboBox::event(event);
}

void ComboBox::paintEvent(QPaintEvent* event)
{
    CheckAutoDisable();
    if (isEditable())
        QComboBox::paintEvent(event);
    else
    {
        // As Qt's box paints itself, with a name too long for it cut with
        // "…" rather than at the edge.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0 && !placeholderText().isEmpty())
        {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = placeholderText();
        }
        option.currentText = ShownCurrentText(option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    if (m_stateFlags.testFlag(Trevalo::DifferentValues) && m_differentValuesPicture.isNull())
        m_differentValuesPicture = PushButtonTrevalo::DifferentValuesPicture(m_dayMode);
    PushButtonTrevalo::PaintDifferentValues(this, m_stateFlags, m_differentValuesPicture);
}

void ComboBox::SetTypedNumberTaken(std::function<void(const QString&)> taken)
{
    m_typedNumberTaken = std::move(taken);
    m_typedNumber.clear();
    m_typedNumberEnd.stop();
}

void ComboBox::SetTypedNumberPicksEntry(ApplicationExtended_Interface* application, const QString& title)
{
    SetTypedNumberTaken([this, application, title](const QString& typed) {
        const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)"));
        const auto numberOf = [&leading](const QString& text, bool* read) {
            const QRegularExpressionMatch match = leading.match(text);
            *read = false;
            return match.hasMatch() && match.capturedLength(0) > 0
                ? match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(read)
                : 0.0;
        };
        bool read = false;
        const double value = numberOf(typed, &read);
        if (!read || typed.trimmed() != leading.match(typed).captured(0).trimmed())
        {
            DoubleSpinBox::TellUnreadable(typed, application);
            return;
        }
        QStringList entries;
        for (int entry = 0; entry < count(); ++entry)
        {
            bool entryRead = false;
            if (std::abs(numberOf(itemText(entry), &entryRead) - value) < 1e-9 && entryRead)
            {
                setCurrentIndex(entry);
                emit activated(entry);
                return;
            }
            entries << itemText(entry);
        }
        InputRefusal::Tell(application, title,
            tr("%1 is none of the values offered here (%2). Nothing was changed.")
                .arg(typed.trimmed(), entries.join(QStringLiteral(", "))));
    });
}

void ComboBox::FinishTypedNumber()
{
    m_typedNumberEnd.stop();
    if (m_typedNumber.isEmpty())
        return;
    const QString typed = m_typedNumber;
    m_typedNumber.clear();
    if (m_typedNumberTaken)
        m_typedNumberTaken(typed);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_typedNumberTaken || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
    {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool numberKey = text.size() == 1 && (text.at(0).isDigit() || QStringLiteral("-+.,").contains(text.at(0)));
    if (numberKey)
    {
        m_typedNumber += text;
        m_typedNumberEnd.start(QApplication::keyboardInputInterval());
        event->accept();
        return;
    }
    if (!m_typedNumber.isEmpty())
    {
        const int key = event->key();
        if (key == Qt::Key_Escape)
        {
            m_typedNumber.clear();
            m_typedNumberEnd.stop();
            event->accept();
            return;
        }
        if (key == Qt::Key_Backspace)
        {
            m_typedNumber.chop(1);
            m_typedNumberEnd.start(QApplication::keyboardInputInterval());
            event->accept();
            return;
        }
        FinishTypedNumber();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
        {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    FinishTypedNumber();
    QComboBox::focusOutEvent(event);
}
