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
// allow it, and Control-Tab goes on to the parent. A box of numbered
// entries (an entry's text begins with its number, or the entry holds
// its number in EntryNumberRole) takes typed number keys, closed or with
// its list open, by one rule: the entry whose whole text is the typed
// text ("1" stays "1", not "1+2"), else the one entry of that whole number
// ("63" the entry "63 Hz"), else a refusal under the field's name with
// what it takes in words; never the list's search by first characters,
// which took "190" as "180 °", "34" as "3" and "12" as "1".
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
    // A box whose entries are numbers the user may type: the keys of a
    // number gather into one text, handed to taken once the typing ends
    // (Return or Enter, the focus leaving, or the keyboard input interval
    // passing without a key), in place of Qt's search by the entries'
    // first characters, which picks an entry for a number it does not
    // hold ("190" as the entry starting with "1"). taken decides what the
    // text selects or why it is refused. Null: the search again.
    void SetTypedNumberTaken(std::function<void(const QString&)> taken);
    // A box whose entries name numbers ("63 Hz"): a number typed on it
    // selects the entry of that number as a user's choice does (activated
    // is emitted); another text is refused, and the user is told which
    // entries there are under the title (the box's caption).
    // Every box of numbered entries does so; this names the application
    // and the title the refusal is told under (else the box's label, its
    // accessible name or its table column's title).
    void SetTypedNumberPicksEntry(ApplicationExtended_Interface* application, const QString& title);
    void SetTypedNumberTitle(const QString& title);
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
    // True where a typed number goes to the box's own handler or picks an
    // entry by its number (see above).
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
    void PickTypedEntry(const QString& typed);
    void ChooseTyped(int entry);
    QString TypedNumberTitle() const;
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
    QString m_typedNumberTitle;
    QString m_typedNumberRange;
    // The open list whose keys the box reads first.
    QPointer<QAbstractItemView> m_keysOfList;
    QString m_typedNumber;
    QTimer m_typedNumberEnd;
    QString m_normalStyleClass = QStringLiteral("comboBoxKelvonDefault");
    QString m_singleElementStyleClass = QStringLiteral("comboBoxKelvonSingleElementDefault");
};
