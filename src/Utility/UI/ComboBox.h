#pragma once

#include "Common/Controller/WidgetTypes.h"

#include <QComboBox>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <optional>

class QAbstractItemView;

class ApplicationExtended_Interface;

// The program's combo box: a box with fewer than two entries disables
// itself with a look of its own (and enables itself again once it has
// two), the wheel does not change the selection unless the preferences
// allow it, and Control-Tab goes on to the parent. A box takes typed text,
// closed or with its list open, by one rule over its entries' whole texts,
// whatever characters they hold: the keys gather into one text (a Shift
// pressed for "+" or a capital is no end of it), which, once the typing
// ends, selects the entry whose whole text it is ("1" stays "1", not
// "1+2"; "3+4" is "3+4"), else the one entry of that whole number ("63"
// the entry "63 Hz"), else, for a text without digits, the first entry
// whose name it begins ("Pa" the entry "Passive"); any other text is
// refused under the field's name (found beside the box) with what it
// takes in words. Never the list's search by first characters, which
// took "190" as "180 °", "34" as "3" and "A7" as "A1".
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    // The number an entry stands for where its text does not begin with
    // it (a slot shown by its name alone).
    static constexpr int EntryNumberRole = Qt::UserRole + 0x4e;

    explicit ComboBox(QWidget* parent = nullptr);

    void UpdateIcons(bool dayMode);
    void AddStateFlag(Trevalo::StateFlag flag);
    void RemoveStateFlag(Trevalo::StateFlag flag);
    void SetStateFlags(Trevalo::StateFlags flags);
    Trevalo::StateFlags GetStateFlags() const;

    void SetAutoDisable(bool on);
    bool GetAutoDisable() const;
    bool GetAutoDisabled() const;
    void SetStylesheets(const QString& normal, const QString& singleElement);
    // Applies the single-entry style class (true) or the normal one.
    void SetAutoDisabled(bool state);
    // The box makes its list's popup when it is first opened, not at its
    // first style: a table's editors are many, and their popups, made at
    // their polish, were about a third of a patch table's build.
    void SetPopupMadeWhenOpened(bool on);
    void showPopup() override;
    // A box that reads the typed text itself: the gathered text is handed
    // to taken once the typing ends (Return or Enter, Tab or the focus
    // leaving otherwise, or the keyboard input interval passing without a
    // key; Escape drops it), and taken decides what it selects or why it
    // is refused. Null: the box's own rule again.
    void SetTypedNumberTaken(std::function<void(const QString&)> taken);
    // The application a refusal of the box's own rule is told through
    // (else the registered one). A text chosen selects the entry as a
    // user's choice does (activated is emitted).
    void SetTypedNumberPicksEntry(ApplicationExtended_Interface* application);
    // The words a refusal gives for what the box offers, where the
    // entries' own (OfferedInWords) would not do.
    void SetTypedNumberRange(const QString& words);
    // What a box offers in words: its entries named ("1, 2 or 4"), or
    // many of them by their ends ("a whole degree from -20 °C to 50 °C").
    static QString OfferedInWords(const QComboBox& box);
    // The one refusal of a typed value no entry of a box holds: under the
    // field's name, with what the field takes.
    static void TellNotOffered(
        ApplicationExtended_Interface* application, const QString& field, const QString& typed, const QString& offered);
    // True where typed text goes to the box's own handler or its rule
    // (see above): every box but an editable one.
    bool TakesTypedNumbers() const;
    // The number entry stands for, if any.
    std::optional<double> EntryNumber(int entry) const;
    // The current entry's text as the box shows it: cut with "…" where it
    // is wider than the box (the whole in the tooltip).
    QString ShownCurrentText() const;

public slots:
    // Enabling an auto-disabled box first leaves the auto-disabled state.
    void setEnabled(bool enabled);
    void OnDayModeChanged(bool dayMode);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString ShownCurrentText(const QStyleOptionComboBox& option) const;
    void CheckAutoDisable();
    // Hands the gathered text on, if any, the list closed first.
    void FinishTypedNumber();
    // The keys of a typed number, the box closed or its list open: true
    // where the key was taken.
    bool TypedNumberKey(QKeyEvent* event);
    // Whether a key's character joins the typed text.
    bool GathersKey(const QKeyEvent& event) const;
    void PickTypedEntry(const QString& typed);
    void ChooseTyped(int entry);
    QString TypedNumberTitle() const;
    bool HasNumberedEntries() const;
    bool Offered(int entry) const;
    bool HasPopup() const;

    Trevalo::StateFlags m_stateFlags;
    // Null until a paint with the flag needs it.
    QPixmap m_differentValuesPicture;
    bool m_dayMode = true;
    bool m_autoDisable = true;
    bool m_autoDisabled = false;
    bool m_popupWhenOpened = false;
    // A style or font change that the popup, not made yet, is still to
    // take.
    bool m_popupChangesPending = false;
    std::function<void(const QString&)> m_typedNumberTaken;
    ApplicationExtended_Interface* m_typedNumberApplication = nullptr;
    QString m_typedNumberRange;
    // The open list whose keys the box reads first.
    QPointer<QAbstractItemView> m_keysOfList;
    QString m_typedNumber;
    // The key whose shortcut check ended (or dropped) the typing, until
    // its press.
    int m_keyEndedTyping = 0;
    QTimer m_typedNumberEnd;
    QString m_normalStyleClass = QStringLiteral("comboBoxKelvonDefault");
    QString m_singleElementStyleClass = QStringLiteral("comboBoxKelvonSingleElementDefault");
};
