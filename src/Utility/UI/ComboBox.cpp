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
#include <QSet>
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
    ToolkitSettings::HearLook(this, &ComboBox::OnDayModeChanged);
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
    if (watched != this)
    {
        if (watched == m_keysOfList && event->type() == QEvent::KeyPress)
        {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tab on the open list ends the typing and walks on, as on the
            // closed box.
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !m_typedNumber.isEmpty())
            {
                FinishTypedNumber();
                focusNextPrevChild(key->key() == Qt::Key_Tab);
                return true;
            }
            return TypedNumberKey(key);
        }
        // The popup chooses its highlighted entry at Return's shortcut
        // check, before the key is pressed: a number being typed ends
        // there instead.
        if (watched == m_keysOfList && event->type() == QEvent::ShortcutOverride && !m_typedNumber.isEmpty())
        {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
            {
                FinishTypedNumber();
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
    // The keys that end a typing, before a table delegate's filter takes
    // them to close the cell (the filter is put first again at each focus).
    if (event->type() == QEvent::KeyPress && !m_typedNumber.isEmpty())
    {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key())
        {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            FinishTypedNumber();
            return false;
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (TypedNumberKey(key))
            {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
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
    // The open list's keys come to the box first, before the popup's own
    // filter, which a show may install again: a typed number means there
    // what it means on the closed box.
    if (QAbstractItemView* list = view())
    {
        list->installEventFilter(this);
        m_keysOfList = list;
    }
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
    // The box's own filter goes before any put on it later (a table's
    // delegate closes its cell on Escape, Return and Tab): installed again,
    // it is the first again.
    if (event->type() == QEvent::FocusIn)
        installEventFilter(this);
    if (event->type() == QEvent::ShortcutOverride)
    {
        // Every key press is offered here first, before the filters a
        // table's delegate puts on its editors see the press itself (and
        // close the cell on Escape, Return or Tab): a character typed is
        // the box's, before any shortcut of the window on that key ("+", a
        // letter); the keys that end a typing end it here.
        auto* key = static_cast<QKeyEvent*>(event);
        m_keyEndedTyping = 0;
        if (GathersKey(*key))
        {
            event->accept();
            return true;
        }
        if (!m_typedNumber.isEmpty())
        {
            switch (key->key())
            {
            case Qt::Key_Escape:
                m_typedNumber.clear();
                m_typedNumberEnd.stop();
                m_keyEndedTyping = key->key();
                event->accept();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                m_keyEndedTyping = key->key();
                FinishTypedNumber();
                break;
            default:
                break;
            }
        }
    }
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

void ComboBox::SetTypedNumberPicksEntry(ApplicationExtended_Interface* application)
{
    SetTypedNumberTaken(nullptr);
    m_typedNumberApplication = application;
}

namespace
{
// The number a text begins with, and how much of the text it takes. A sum
// of entries ("1+2", an amplifier's two inputs together) is no number.
std::optional<double> LeadingNumber(const QString& text, int* length = nullptr)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)(?!\\s*\\+\\s*\\d)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool read = false;
    const double value = match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&read);
    if (!read)
        return std::nullopt;
    if (length)
        *length = match.capturedLength(0);
    return value;
}

// The entries' texts as a list in words: "1, 2 or 4".
QString Listed(const QStringList& texts)
{
    if (texts.size() < 2)
        return texts.value(0);
    return ComboBox::tr("%1 or %2").arg(texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")), texts.last());
}

// Up to this many entries are named one by one in a refusal.
constexpr int EntriesListed = 8;
constexpr double SameNumber = 1e-9;
} // namespace

std::optional<double> ComboBox::EntryNumber(int entry) const
{
    const QVariant number = itemData(entry, EntryNumberRole);
    if (number.isValid())
    {
        bool read = false;
        const double value = number.toDouble(&read);
        return read ? std::optional<double>(value) : std::nullopt;
    }
    return LeadingNumber(itemText(entry));
}

bool ComboBox::TakesTypedNumbers() const
{
    return m_typedNumberTaken || !isEditable();
}

bool ComboBox::HasNumberedEntries() const
{
    for (int entry = 0; entry < count(); ++entry)
    {
        if (EntryNumber(entry))
            return true;
    }
    return false;
}

void ComboBox::SetTypedNumberRange(const QString& words)
{
    m_typedNumberRange = words;
}

QString ComboBox::OfferedInWords(const QComboBox& box)
{
    const auto* house = qobject_cast<const ComboBox*>(&box);
    if (house && !house->m_typedNumberRange.isEmpty())
        return house->m_typedNumberRange;
    QStringList texts;
    for (int entry = 0; entry < box.count(); ++entry)
        texts << box.itemText(entry).trimmed();
    if (texts.size() <= EntriesListed)
        return Listed(texts);
    // Many entries: the numbered ones by their ends (and their step where
    // it is one), the others by name.
    QStringList numbered;
    QStringList others;
    QList<double> numbers;
    for (int entry = 0; entry < box.count(); ++entry)
    {
        const std::optional<double> number = house ? house->EntryNumber(entry) : LeadingNumber(box.itemText(entry));
        if (number)
        {
            numbered << texts.at(entry);
            numbers << *number;
        }
        else
            others << texts.at(entry);
    }
    if (numbers.size() < 2 || others.size() > 2)
        return tr("one of the %1 entries of the list").arg(texts.size());
    const double step = numbers.at(1) - numbers.at(0);
    bool even = std::abs(step) > SameNumber;
    for (int i = 2; even && i < numbers.size(); ++i)
        even = std::abs(numbers.at(i) - numbers.at(i - 1) - step) < 1e-6 * std::max(1.0, std::abs(step));
    int length = 0;
    (void)LeadingNumber(numbered.first(), &length);
    const QString unit = numbered.first().mid(length).trimmed();
    QString range;
    if (even && std::abs(std::abs(step) - 1.0) < SameNumber && numbers.first() == std::floor(numbers.first()))
    {
        const QString whole = unit.startsWith(QChar(0x00B0)) ? tr("a whole degree from %1 to %2")
            : unit == QLatin1String("K")                     ? tr("a whole kelvin from %1 to %2")
                                                             : tr("a whole number from %1 to %2");
        range = whole.arg(numbered.first(), numbered.last());
    }
    else if (even)
        range = tr("a value from %1 to %2 in steps of %3")
                    .arg(numbered.first(), numbered.last(),
                        (QString::number(std::abs(step), 'g', 6) + QLatin1Char(' ') + unit).trimmed());
    else
        range = tr("one of the %1 values from %2 to %3 in the list")
                    .arg(numbered.size())
                    .arg(numbered.first(), numbered.last());
    return others.isEmpty() ? range : Listed(QStringList{range} + others);
}

void ComboBox::TellNotOffered(
    ApplicationExtended_Interface* application, const QString& field, const QString& typed, const QString& offered)
{
    InputRefusal::Tell(application, field,
        tr("%1 takes %2; %3 is not offered. Nothing was changed.").arg(field, offered, typed.trimmed()));
}

QString ComboBox::TypedNumberTitle() const
{
    return InputRefusal::FieldName(this, tr("Choice"));
}

void ComboBox::ChooseTyped(int entry)
{
    setCurrentIndex(entry);
    emit activated(entry);
    emit textActivated(itemText(entry));
}

bool ComboBox::Offered(int entry) const
{
    // An entry the list shows disabled is none a click can choose.
    return model()->flags(model()->index(entry, modelColumn(), rootModelIndex())) & Qt::ItemIsEnabled;
}

void ComboBox::PickTypedEntry(const QString& typed)
{
    // The typed characters name an entry by its whole text ("1" is "1",
    // never "1+2"; "3+4" is "3+4"), as written or in other case.
    const QString text = typed.trimmed();
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
    {
        for (int entry = 0; entry < count(); ++entry)
        {
            if (Offered(entry) && QString::compare(itemText(entry).trimmed(), text, sensitivity) == 0)
            {
                ChooseTyped(entry);
                return;
            }
        }
    }
    int length = 0;
    const std::optional<double> value = LeadingNumber(text, &length);
    if (value && length == text.size())
    {
        // Or by its whole number ("63" the entry "63 Hz").
        QList<int> named;
        for (int entry = 0; entry < count(); ++entry)
        {
            const std::optional<double> number = EntryNumber(entry);
            if (number && Offered(entry) && std::abs(*number - *value) < SameNumber)
                named << entry;
        }
        if (named.size() == 1)
        {
            ChooseTyped(named.first());
            return;
        }
        if (named.size() > 1)
        {
            QStringList texts;
            for (int entry : named)
                texts << itemText(entry).trimmed();
            InputRefusal::Tell(m_typedNumberApplication, TypedNumberTitle(),
                tr("%1 begins more than one entry (%2): choose one from the list. Nothing was changed.")
                    .arg(text, Listed(texts)));
            return;
        }
        TellNotOffered(m_typedNumberApplication, TypedNumberTitle(), text, OfferedInWords(*this));
        return;
    }
    // A name's beginning, without digits, finds the first entry it begins,
    // as a list's search by letters does; digits name a whole entry alone
    // ("A7" is no "A1", "1+" no "1+2").
    static const QRegularExpression digit(QStringLiteral("\\d"));
    bool begins = false;
    for (int entry = 0; entry < count() && !begins; ++entry)
        begins = itemText(entry).trimmed().startsWith(text, Qt::CaseInsensitive);
    if (begins && !text.contains(digit))
    {
        for (int entry = 0; entry < count(); ++entry)
        {
            if (Offered(entry) && itemText(entry).trimmed().startsWith(text, Qt::CaseInsensitive))
            {
                ChooseTyped(entry);
                return;
            }
        }
    }
    // Digits that read as no number, nor a sum of them, where the entries
    // are numbers.
    static const QRegularExpression sum(QStringLiteral("^\\d+(?:\\s*\\+\\s*\\d+)+$"));
    if (!begins && text.contains(digit) && !text.contains(sum) && HasNumberedEntries())
        DoubleSpinBox::TellUnreadable(this, typed, m_typedNumberApplication);
    else
        TellNotOffered(m_typedNumberApplication, TypedNumberTitle(), text, OfferedInWords(*this));
}

void ComboBox::FinishTypedNumber()
{
    m_typedNumberEnd.stop();
    if (m_typedNumber.isEmpty())
        return;
    const QString typed = m_typedNumber;
    m_typedNumber.clear();
    // The list was open: the number chooses as a click would, and the
    // list closes before the choice or its refusal is told.
    if (m_keysOfList && m_keysOfList->isVisible())
        hidePopup();
    if (m_typedNumberTaken)
        m_typedNumberTaken(typed);
    else
        PickTypedEntry(typed);
}

bool ComboBox::GathersKey(const QKeyEvent& event) const
{
    if (!TakesTypedNumbers())
        return false;
    const QString text = event.text();
    const bool plain = !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier));
    bool printable = plain && !text.isEmpty();
    for (const QChar character : text)
        printable = printable && character.isPrint();
    // A space begins no text: it opens the list.
    return printable && (!m_typedNumber.isEmpty() || !text.trimmed().isEmpty());
}

bool ComboBox::TypedNumberKey(QKeyEvent* event)
{
    if (!TakesTypedNumbers())
        return false;
    const int key = event->key();
    // A modifier pressed alone (Shift for "+" or a capital) is part of
    // the typing, not its end: it took "3+4" as "3", then "+4" as "4".
    switch (key)
    {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
        return false;
    default:
        break;
    }
    // The key that ended the typing at its shortcut check is the box's:
    // Escape or Return reaches no dialog's button (Tab walks on).
    if (m_keyEndedTyping == key && key != Qt::Key_Tab && key != Qt::Key_Backtab)
    {
        m_keyEndedTyping = 0;
        return true;
    }
    if (GathersKey(*event))
    {
        m_typedNumber += event->text();
        m_typedNumberEnd.start(QApplication::keyboardInputInterval());
        return true;
    }
    if (m_typedNumber.isEmpty())
        return false;
    if (key == Qt::Key_Escape)
    {
        // The typing is dropped, and the list closed, with nothing chosen.
        m_typedNumber.clear();
        m_typedNumberEnd.stop();
        if (m_keysOfList && m_keysOfList->isVisible())
            hidePopup();
        return true;
    }
    if (key == Qt::Key_Backspace)
    {
        m_typedNumber.chop(1);
        m_typedNumberEnd.start(QApplication::keyboardInputInterval());
        return true;
    }
    FinishTypedNumber();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (TypedNumberKey(event))
    {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    FinishTypedNumber();
    QComboBox::focusOutEvent(event);
}
