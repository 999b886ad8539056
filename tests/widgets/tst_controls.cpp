/*
 * Drives the program's own Qt controls as live widgets and checks what a user gets from them: the
 * chosen entry, the signals, the refusal told, the picture drawn. Most tests build a control,
 * attach signal spies, send keys, clicks or bare events and then read the state back. Table-driven
 * tests take their rows from the slot of the same name ending in _data. One fixture with a fake
 * application serves the whole run, so its preferences and its list of message boxes outlive a
 * single test; tests that count messages clear the list first, and tests that change the look put
 * the day look back. Keyboard tests for open and closed combo boxes share one typing helper, whose
 * failures the caller has to look for itself.
 */
#include "WidgetTestSupport.h"
#include "../support/CaptionFits.h"
#include "../support/ReviewPictures.h"
#include "../support/TypedKeys.h"

#include "Application/UI/ApplicationStyle.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleIncrementDecrementButton.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/ElidedLabel.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/LinkButtonEditor.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/RadioButtonTrevalo.h"
#include "Utility/UI/TextEdit.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QTextDocument>
#include <QWidgetAction>
#include <QLineEdit>
#include <QScrollArea>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QDialog>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Qt Test finds the tests by their private slots and pairs a table with its test by name, so a
// slot and its _data slot have to be renamed together. The place of the _data slot in the list
// does not matter.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void comboAutoDisable();
    void comboAutoDisableKeepsProgramDisabling();
    void comboWheelFilter_data();
    void comboWheelFilter();
    void comboTypedNumberPicksItsEntry_data();
    void comboTypedNumberPicksItsEntry();
    void comboTypedNumberMeansTheSameOpenOrClosed_data();
    void comboTypedTextNamesAWholeEntry_data();
    void comboTypedTextNamesAWholeEntry();
    void comboTypedNumberMeansTheSameOpenOrClosed();
    void comboLooksAsQtsOwnBox_data();
    void comboLooksAsQtsOwnBox();
    void lineEditStateFlagAndValueChanged();
    void pushButtonIcons();
    void menuButtonShowsOnPictureWhileOpen();
    void actionPushButtonReleasesAction();
    void stackedWidgetHints();
    void smallControls();
    void fieldNameIsReadBesideTheField_data();
    void fieldNameIsReadBesideTheField();
    void captionsShowNamesAsText();
    void squeezedCaptionsCutWithAnEllipsis_data();
    void squeezedCaptionsCutWithAnEllipsis();

    void spinBoxRequests_data();
    void spinBoxRequests();
    void spinBoxCoarseStepWithCtrl();
    void spinBoxBounds();
    void spinBoxTextRoundTrip();
    void spinBoxButtonsOnly();
    void incrementDecrementPair();

    void triStateSignals();
    void triStateClickedHandlerHasTheLastWord();
    void triStateHalvesOnHover();
    void triStateEnablingAndLook();
    void dimmedButtonsLookAsHalfOpacityAlone_data();
    void disabledStepButtonsAndFieldsLookDisabled_data();
    void disabledStepButtonsAndFieldsLookDisabled();
    void dimmedButtonsLookAsHalfOpacityAlone();

private:
    // Types text into the box as a keyboard sends it (Shift pressed for
    // "+" and capitals), closed or with its list open, and ends it by a
    // key: Return, Tab or Escape.
    static void TypeAndReturn(ComboBox& box, const QString& typed, bool open, Qt::Key end = Qt::Key_Return)
    {
        // A closed box takes the keys itself. With the list open the list's view takes them, as a
        // popup holds the keyboard, so the target moves there.
        QWidget* keys = &box;
        if (open)
        {
            box.showPopup();
            // The checks in this helper return from the helper alone, not from the test that
            // called it. A caller has to ask QTest::currentTestFailed() afterwards, or it goes on
            // with a box that was never typed into.
            QTRY_VERIFY(box.view()->isVisible());
            keys = box.view();
        }
        TestSupport::TypeOnKeyboard(keys, typed);
        QTest::keyClick(keys, end);
        // Whichever key ended the typing, the list has to be gone. For a box typed into while
        // closed this holds at once.
        QTRY_VERIFY(!box.view()->isVisible());
    }

    // The keys that end a typing, each a row's suffix.
    static QList<QPair<Qt::Key, const char*>> Ends()
    {
        // The suffixes keep row names apart: the same case runs once for each key, and the name is
        // what a failing row is reported by. The pointers are to string literals, so they stay
        // valid after the list is gone.
        return {{Qt::Key_Return, " (Return)"}, {Qt::Key_Tab, " (Tab)"}, {Qt::Key_Escape, " (Escape)"}};
    }

    // Expected field texts are formatted here as metric lengths instead of being written out in
    // the tests, so a comparison covers the whole text of the field, unit included, without
    // repeating the format.
    static QString LengthText(double value, int precision)
    {
        return StringHelpers::FormatUnitValue(value, Units::Length, Units::Metric, Celsius, precision, true, true);
    }

    // The captions squeezedCaptionsCutWithAnEllipsis squeezes.
    enum Caption
    {
        // The values travel through an int column of the test table and are compared with that int
        // again, which a plain enum allows without a cast on the reading side.
        ElidedCaption,
        PanelTitle,
        FittedText
    };

    // Built with the test object, after QTEST_MAIN has made the QApplication, and kept until the
    // last test has run. Whatever a test leaves in its preferences or message lists is what the
    // next test starts with.
    TestSupport::ToolkitFixture m_fixture;
};

// Follows one box from a single entry to two and back. With one entry there is nothing to choose,
// so the box disables itself, and GetAutoDisabled() tells that apart from a call of the program's.
void TestControls::comboAutoDisable()
{
    ComboBox box;
    box.addItem(QStringLiteral("only"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // repaint() paints before it returns, where update() would only queue a paint. The state and
    // the style class are read after a completed paint.
    box.repaint();
    QVERIFY(!box.isEnabled());
    QVERIFY(box.GetAutoDisabled());
    QCOMPARE(box.property("customStyle").toString(), QStringLiteral("comboBoxKelvonSingleElementDefault"));

    // Disabling an auto-disabled box keeps it auto-disabled: a second entry
    // enables it again.
    box.setEnabled(false);
    QVERIFY(box.GetAutoDisabled());
    box.addItem(QStringLiteral("second"));
    box.repaint();
    QVERIFY(box.isEnabled());
    QVERIFY(!box.GetAutoDisabled());
    QCOMPARE(box.property("customStyle").toString(), QStringLiteral("comboBoxKelvonDefault"));

    // With the automatism off, going back to one entry has to leave the box enabled; this is the
    // same single-entry case that disabled it at the start.
    box.SetAutoDisable(false);
    box.removeItem(1);
    box.repaint();
    QVERIFY(box.isEnabled());
}

void TestControls::comboAutoDisableKeepsProgramDisabling()
{
    // Two entries rule out the automatic reason, so the setEnabled(false) below is the one cause
    // of the disabling. The paint that follows must not take the box for one it had disabled
    // itself and enable it again.
    ComboBox box;
    box.addItem(QStringLiteral("a"));
    box.addItem(QStringLiteral("b"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setEnabled(false);
    box.repaint();
    QVERIFY2(!box.isEnabled(), "a box disabled by the program stays disabled");
    QVERIFY(!box.GetAutoDisabled());
}

// A number typed on a box of numbered entries picks the entry of that
// number, as a choice of the user's; another is refused, and told, never
// taken as the entry of its first digit.
void TestControls::comboTypedNumberPicksItsEntry_data()
{
    // "current" is the index expected afterwards and an empty "message" means the number is
    // accepted. The test starts on index 2 (250 Hz), so a refused row expects 2 again, while "125"
    // moves to index 1.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("message");
    // The %1 stays open here. arg() returns a new string, so the one template serves the refused
    // rows with their own numbers.
    const QString refused =
        QStringLiteral("Frequency takes 63 Hz, 125 Hz, 250 Hz or Broadband; %1 is not offered. Nothing was changed.");
    QTest::newRow("an entry's number") << "125" << 1 << QString();
    QTest::newRow("a number beginning as an entry's") << "12" << 2 << refused.arg("12");
    QTest::newRow("past the last entry") << "251" << 2 << refused.arg("251");
    QTest::newRow("below the first") << "-1" << 2 << refused.arg("-1");
    // Text that is not a number at all gets a message of its own, which quotes the typing and
    // lists no entries, since there is no number to look for among them.
    QTest::newRow("no number") << "1.2.5" << 2 << "\"1.2.5\" is not a value this field can take. Nothing was changed.";
}

// The one rule on entries that share a leading number (an amplifier's
// inputs: 1, 2, 1+2, 3, 4, 3+4) or that are few (a count of segments):
// the entry whose whole text was typed, else a refusal naming the field
// and what it takes; the search by first characters took "34" as "3",
// "12" as "1" and "1" on "1" as "1+2".
void TestControls::comboTypedTextNamesAWholeEntry_data()
{
    // A row gives the entries, the index to start on, the typing and the key that ends it, then
    // the index and the message expected. An empty message stands for no refusal, which covers
    // both a choice made and a typing dropped by Escape.
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("end");
    // The sums stand between the single inputs, so index and number differ: "3" is index 3, but
    // "1+2" is index 2 and "3+4" is index 5.
    const QStringList inputs{"1", "2", "1+2", "3", "4", "3+4"};
    const QString inputRefused =
        QStringLiteral("Input source takes 1, 2, 1+2, 3, 4 or 3+4; %1 is not offered. Nothing was changed.");
    const QStringList segments{"1", "2", "4"};
    const QString segmentsRefused = QStringLiteral("Segments takes 1, 2 or 4; %1 is not offered. Nothing was changed.");
    // A long list of 71 entries whose index is the temperature plus 20. Start index 40 is
    // therefore 20 degrees, and the typed -5 is expected at index 15.
    QStringList celsius;
    for (int degrees = -20; degrees <= 50; ++degrees)
        celsius << QStringLiteral("%1 \u00b0C").arg(degrees);
    // Two of these entries begin with the same number, so a typed "2" cannot decide between them.
    const QStringList setups{"2-Way Active / Dual Channel", "2-Way Active / Mix TOP/SUB", "Passive"};
    // Nine entries are past what the refusal spells out; its message gives their count instead of
    // naming them, unlike the six inputs above.
    const QStringList wader{"A1", "A2", "A1+A2", "A3", "A4", "A3+A4", "D1", "D2", "D1+D2"};
    const QString waderRefused = QStringLiteral("Input source takes one of the 9 entries of the list; %1 is not "
                                                "offered. Nothing was changed.");
    const QStringList named{"Passive", "2-Way Active / Dual Channel", "Bypass"};
    // Two states of the list times three ending keys make six passes. The nine cases handed to
    // add() run in all six, the fourteen written out below them in the two Return passes, which
    // makes 82 rows.
    for (const bool open : {false, true})
        for (const auto& [end, endName] : Ends())
        {
            const QString how = open ? QStringLiteral("open: ") : QStringLiteral("closed: ");
            // The name is copied by newRow, while the bytes still live.
            const auto row = [&how, endName = endName](const char* name) {
                return (how + QLatin1String(name) + QLatin1String(endName)).toUtf8();
            };
            // Escape drops the typing: nothing chosen, nothing told.
            const bool dropped = end == Qt::Key_Escape;
            // Turns the expectation of a completed typing into the one for this pass: under Escape
            // the index falls back to the start and the message to none. The end = end copies
            // exist because a structured binding cannot be captured by name before C++20; the row
            // lambda does the same with endName.
            const auto add = [&, end = end](const char* name, bool isOpen, const QStringList& entries, int start,
                                 const char* typed, int current, const QString& message) {
                QTest::newRow(row(name).constData())
                    << isOpen << entries << start << QString::fromUtf8(typed) << (dropped ? start : current)
                    << (dropped ? QString() : message) << int(end);
            };
            add("the other sum of inputs", open, inputs, 0, "1+2", 2, QString());
            add("a sum past the inputs", open, inputs, 0, "3+5", 0, inputRefused.arg("3+5"));
            add("a sum of named inputs", open, wader, 0, "A3+A4", 5, QString());
            // "A1+" is the beginning of one entry, "A1+A2", and is refused all the same. Compare
            // "By" below, which is accepted as the beginning of "Bypass": a begun sum is not
            // completed, a begun name is.
            add("a sum of named inputs begun", open, wader, 0, "A1+", 0, waderRefused.arg("A1+"));
            add("a named input no entry holds", open, wader, 0, "A7", 0, waderRefused.arg("A7"));
            // Letter case does not count: "d2" finds "D2", the eighth entry and so index 7.
            add("a named input in small letters", open, wader, 0, "d2", 7, QString());
            add("a name's whole text", open, named, 0, "2-Way Active / Dual Channel", 1, QString());
            add("a name's beginning", open, named, 0, "By", 2, QString());
            add("a text no entry begins with", open, named, 0, "Xy", 0,
                QStringLiteral("Setup takes Passive, 2-Way Active / Dual Channel or Bypass; Xy is not offered. Nothing "
                               "was changed."));
            // The rows from here on write their expected index and message straight into the
            // table, with no allowance for a typing that is dropped. A case that should also run
            // with Escape has to go through add() instead.
            if (end != Qt::Key_Return)
                continue;
            // Typing the entry that is already current leaves the index at 0 but still counts as a
            // choice: the test expects one activated signal for it, as the message is empty and
            // the key is Return.
            QTest::newRow(row("an input on itself").constData())
                << open << inputs << 0 << "1" << 0 << QString() << int(end);
            // Starts on "1+2". "3" is a whole entry and also the beginning of "3+4"; the whole
            // entry wins, so index 3 is expected and no question about two candidates.
            QTest::newRow(row("a single input").constData())
                << open << inputs << 2 << "3" << 3 << QString() << int(end);
            QTest::newRow(row("two inputs together").constData())
                << open << inputs << 0 << "3+4" << 5 << QString() << int(end);
            // "34" is neither the entry "3" nor the sum "3+4". The plus sign is part of what has
            // to be typed, so the box stays on index 0.
            QTest::newRow(row("two inputs' digits").constData())
                << open << inputs << 0 << "34" << 0 << inputRefused.arg("34") << int(end);
            // The start is index 3 here, away from the entries "1" and "1+2", so a wrong pick by
            // the first digit would show as a move.
            QTest::newRow(row("the first two inputs' digits").constData())
                << open << inputs << 3 << "12" << 3 << inputRefused.arg("12") << int(end);
            QTest::newRow(row("no such input").constData())
                << open << inputs << 0 << "9" << 0 << inputRefused.arg("9") << int(end);
            QTest::newRow(row("a sum begun").constData())
                << open << inputs << 0 << "1+" << 0 << inputRefused.arg("1+") << int(end);
            QTest::newRow(row("a count of segments").constData())
                << open << segments << 0 << "4" << 2 << QString() << int(end);
            QTest::newRow(row("segments beginning as a count").constData())
                << open << segments << 0 << "16" << 0 << segmentsRefused.arg("16") << int(end);
            // The 2 in "24" is an entry and so is the 4, yet the number as a whole is none. The
            // box keeps its start rather than taking the first or the last digit.
            QTest::newRow(row("segments beginning as another").constData())
                << open << segments << 0 << "24" << 0 << segmentsRefused.arg("24") << int(end);
            // A number between two entries is not rounded to a neighbour; 3 moves neither to 2 nor
            // to 4.
            QTest::newRow(row("segments between the counts").constData())
                << open << segments << 0 << "3" << 0 << segmentsRefused.arg("3") << int(end);
            // The unit may be left out and the sign belongs to the number: -5 lies 15 steps above
            // the first entry at -20.
            QTest::newRow(row("a temperature").constData())
                << open << celsius << 40 << "-5" << 15 << QString() << int(end);
            // For a run of whole degrees the message names the range with its ends instead of the
            // entries. 60 lies above the last entry, 50, so index 40 stays.
            QTest::newRow(row("a temperature past the list").constData())
                << open << celsius << 40 << "60" << 40
                << QStringLiteral("Temperature takes a whole degree from -20 \u00b0C to 50 \u00b0C; 60 is not offered. "
                                  "Nothing was changed.")
                << int(end);
            // Not a refusal for want of an entry but for having two, hence its own wording, which
            // names both and sends the user to the list.
            QTest::newRow(row("a number two entries begin with").constData())
                << open << setups << 2 << "2" << 2
                << QStringLiteral("2 begins more than one entry (2-Way Active / Dual Channel or 2-Way Active / Mix "
                                  "TOP/SUB): choose one from the list. Nothing was changed.")
                << int(end);
        }
}

// Runs one row in a window laid out like a form, because the refusal is titled and worded with the
// caption found beside the box. The second field is there to receive the focus when Tab ends the
// typing.
void TestControls::comboTypedTextNamesAWholeEntry()
{
    QFETCH(bool, open);
    QFETCH(QStringList, entries);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, current);
    QFETCH(QString, message);
    QFETCH(int, end);
    // The field's name is its caption in the row, as a form lays it out.
    QWidget window;
    auto* layout = new QGridLayout(&window);
    // The caption is picked by the shape of the entry list: six or nine entries are inputs, three
    // beginning with "1" are segments, another three are setups, and the rest, the 71 degrees, is
    // the temperature. A new list in the table has to fit one of these shapes or get a branch
    // here.
    const QString caption = entries.size() == 6 || entries.size() == 9 ? QStringLiteral("Input source")
        : entries.size() == 3 && entries.first() == QLatin1String("1") ? QStringLiteral("Segments:")
        : entries.size() == 3                                          ? QStringLiteral("Setup:")
                                                                       : QStringLiteral("Temperature:");
    layout->addWidget(new QLabel(caption, &window), 0, 0);
    auto* box = new ComboBox(&window);
    layout->addWidget(box, 0, 1);
    // Where Tab goes on to.
    auto* next = new QLineEdit(&window);
    layout->addWidget(next, 1, 1);
    box->addItems(entries);
    // The start is set before the spy exists and before any key is sent, so it cannot be counted
    // as a choice of the user's.
    box->setCurrentIndex(start);
    window.show();
    window.activateWindow();
    // The window has to be active and not merely exposed: keyboard focus, and its move by Tab,
    // exist in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    // Nothing in this test switches the typing rule on. The box has to find out from its entries
    // that they are numbered.
    QVERIFY(box->TakesTypedNumbers());
    QSignalSpy activated(box, QOverload<int>::of(&QComboBox::activated));
    // Both lists belong to the shared fixture and still hold what earlier rows were told.
    m_fixture.m_application.m_messageBoxes.clear();
    m_fixture.m_application.m_messageBoxTitles.clear();
    TypeAndReturn(*box, typed, open, Qt::Key(end));
    // A failed check inside the typing helper ended the helper but not this function, so the rest
    // is left out here by hand.
    if (QTest::currentTestFailed())
        return;
    // Compared by text, so a failing row prints the two entries instead of two indices.
    QCOMPARE(box->currentText(), entries.at(current));
    // One signal for a choice, none for a refusal. Escape needs its own condition because its rows
    // carry an empty message too, though nothing was chosen.
    QCOMPARE(activated.count(), message.isEmpty() && end != Qt::Key_Escape ? 1 : 0);
    QCOMPARE(m_fixture.m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    // The title is the caption without its colon, "Segments:" becoming "Segments". value(0) gives
    // an empty string if no title was recorded, so a missing one fails the comparison instead of
    // reading past the list.
    if (!message.isEmpty())
        QCOMPARE(m_fixture.m_application.m_messageBoxTitles.value(0), QString(caption).remove(QLatin1Char(':')));
    // Tab walks on, whatever the text chose.
    if (end == Qt::Key_Tab)
        QTRY_COMPARE(QApplication::focusWidget(), next);
}

// Uses the explicit call that switches the typing rule on, with the application that is to tell
// the refusal passed along. The window is never shown; the keys are sent to the box directly.
void TestControls::comboTypedNumberPicksItsEntry()
{
    QFETCH(QString, typed);
    QFETCH(int, current);
    QFETCH(QString, message);
    // The field's name is its label in a form.
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* held = new ComboBox(&window);
    // The label carries an accelerator mark and a colon, while the expected message begins with
    // plain "Frequency": both are dropped when the field's name is made from it.
    form->addRow(QStringLiteral("&Frequency:"), held);
    ComboBox& box = *held;
    for (const char* entry : {"63 Hz", "125 Hz", "250 Hz", "Broadband"})
        box.addItem(QString::fromLatin1(entry));
    // Starting on 250 Hz gives the near misses a meaning: for "251" or "12" the box has to stay
    // where it is, and a jump to another entry would change the index.
    box.setCurrentIndex(2);
    box.SetTypedNumberPicksEntry(&m_fixture.m_application);
    QSignalSpy activated(&box, QOverload<int>::of(&QComboBox::activated));
    m_fixture.m_application.m_messageBoxes.clear();
    QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.currentIndex(), current);
    // A refused number must not reach the receivers of activated, which stand for the program
    // acting on the user's choice.
    QCOMPARE(activated.count(), message.isEmpty() ? 1 : 0);
    QCOMPARE(m_fixture.m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
}

// The same number typed on the box closed or with its list open: the
// entry of that number or a refusal, never the list's search by first
// characters ("190" took "1 °"'s neighbour "180 °", "11" the bypass slot),
// on every box of numbered entries without a call of its own; a slot
// shown by its name alone is picked by its number.
void TestControls::comboTypedNumberMeansTheSameOpenOrClosed_data()
{
    // Here a refusal is a plain flag; the test looks for the typed number in the message and
    // leaves the full wording to the other tables. The box starts on index 0 in all rows, so
    // refused rows expect 0.
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("refused");
    const QStringList rotations{"0 °", "90 °", "180 °", "270 °"};
    const QStringList splays{"0.0 °", "1.0 °", "2.0 °", "10.0 °"};
    // Two entries break the simple pattern: "Q2" shows a name without its slot number in front,
    // and the last entry is number 10 at index 3, so neither the text nor the position can stand
    // in for the number.
    const QStringList slotEntries{"1: Bypass", "Q2", "3: --", "10: --"};
    const QStringList frequencies{"32 Hz", "1000 Hz", "5000 Hz", "8000 Hz", "10000 Hz", "Broadband Pink noise"};
    for (const bool open : {false, true})
    {
        const QString how = open ? QStringLiteral("open: ") : QStringLiteral("closed: ");
        const auto row = [&how](const char* name) { return (how + QLatin1String(name)).toUtf8(); };
        QTest::newRow(row("a rotation").constData()) << open << rotations << "180" << 2 << false;
        QTest::newRow(row("a rotation past the entries").constData()) << open << rotations << "190" << 0 << true;
        QTest::newRow(row("a rotation of three digits").constData()) << open << rotations << "999" << 0 << true;
        // Compared as numbers, not as text: "10" finds "10.0 °" at index 3 although its first
        // digit also begins "1.0 °" at index 1.
        QTest::newRow(row("a splay").constData()) << open << splays << "10" << 3 << false;
        QTest::newRow(row("a splay beginning as another").constData()) << open << splays << "11" << 0 << true;
        QTest::newRow(row("a named slot by its number").constData()) << open << slotEntries << "2" << 1 << false;
        QTest::newRow(row("a slot past the bypass").constData()) << open << slotEntries << "11" << 0 << true;
        // The counterpart of the row before it: "10" begins with the same digit as "1: Bypass" and
        // is a slot itself, so it moves to index 3.
        QTest::newRow(row("the tenth slot").constData()) << open << slotEntries << "10" << 3 << false;
        QTest::newRow(row("a frequency").constData()) << open << frequencies << "10000" << 4 << false;
        // "10" begins both "1000 Hz" and "10000 Hz" but equals neither number, so it is refused.
        // For numbers a beginning is not enough.
        QTest::newRow(row("a frequency beginning as another").constData()) << open << frequencies << "10" << 0 << true;
        QTest::newRow(row("a frequency past the entries").constData()) << open << frequencies << "30000" << 0 << true;
        QTest::newRow(row("a frequency as a part of another").constData()) << open << frequencies << "500" << 0 << true;
    }
}

// Runs a row on a box without any caption beside it. What is compared is the index, the number of
// signals and whether one refusal naming the typed number was told.
void TestControls::comboTypedNumberMeansTheSameOpenOrClosed()
{
    QFETCH(bool, open);
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(int, current);
    QFETCH(bool, refused);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new ComboBox(&window);
    layout->addWidget(box);
    for (const QString& entry : entries)
        box->addItem(entry);
    // The name of slot 2 holds no number; the entry does.
    if (entries.at(1) == QLatin1String("Q2"))
    {
        // The numbers are given per entry in list order, so the list of four has to match the four
        // slot entries; at() does not tolerate an index past its end. With them "2" leads to "Q2".
        for (int entry = 0; entry < box->count(); ++entry)
            box->setItemData(entry, QList<int>{1, 2, 3, 10}.at(entry), ComboBox::EntryNumberRole);
    }
    box->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QVERIFY(box->TakesTypedNumbers());
    QSignalSpy activated(box, QOverload<int>::of(&QComboBox::activated));
    m_fixture.m_application.m_messageBoxes.clear();
    TypeAndReturn(*box, typed, open);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->currentIndex(), current);
    // Unlike the test with Escape rows, a typing here always ends by Return, so accepted and
    // refused are the two outcomes.
    QCOMPARE(activated.count(), refused ? 0 : 1);
    QCOMPARE(m_fixture.m_application.m_messageBoxes.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(
            m_fixture.m_application.m_messageBoxes.first().contains(QStringLiteral("; %1 is not offered").arg(typed)),
            qPrintable(m_fixture.m_application.m_messageBoxes.first()));
}

void TestControls::comboLooksAsQtsOwnBox_data()
{
    QTest::addColumn<bool>("day");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    // Three rows for a look: enabled without the focus, enabled with it, and disabled. A disabled
    // widget cannot hold the focus, so there is no fourth.
    for (const bool day : {true, false})
    {
        for (const bool focused : {false, true})
        {
            const QString look = QStringLiteral("%1%2").arg(day ? "day" : "night", focused ? ", focused" : "");
            QTest::newRow(qPrintable(look)) << day << focused << true;
        }
        QTest::newRow(day ? "day, disabled" : "night, disabled") << day << false << false;
    }
}

// A box of Qt's own class made the program's (for its typed numbers) keeps
// its picture: the same entries, style class and size draw the same
// pixels, with and without the focus, by day and by night.
void TestControls::comboLooksAsQtsOwnBox()
{
    QFETCH(bool, day);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    // Declared before the window, so it is destroyed after it: the sheet and the day look are
    // reset once the boxes are gone, also when a check below returns early.
    const TestSupport::ScopedLook look(m_fixture, day);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* plain = new QComboBox(&window);
    auto* house = new ComboBox(&window);
    // Whatever could make the pictures differ for a reason other than the class is set alike on
    // both boxes: style class, size, entries, index and enabled state. The cast gives the two
    // pointers the common type the list needs.
    for (QComboBox* box : {plain, static_cast<QComboBox*>(house)})
    {
        box->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
        box->setFixedSize(150, 26);
        for (const char* entry : {"1000 Hz", "2000 Hz", "4000 Hz", "8000 Hz"})
            box->addItem(QString::fromLatin1(entry));
        box->setCurrentIndex(2);
        box->setEnabled(enabled);
        layout->addWidget(box);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A window has one focus widget, so focusing the other control is what takes the focus ring
    // off the box. The events are processed before the grab so that the focus change has been
    // handled when the box is drawn.
    const auto picture = [focused](QComboBox* box, QWidget* other) {
        if (focused)
            box->setFocus(Qt::TabFocusReason);
        else
            other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return box->grab().toImage();
    };
    // Each box pictured while the other holds the focus, unless it has it.
    auto* elsewhere = new QPushButton(QStringLiteral("elsewhere"), &window);
    layout->addWidget(elsewhere);
    elsewhere->show();
    const QImage qts = picture(plain, focused ? static_cast<QWidget*>(house) : elsewhere);
    const QImage ours = picture(house, focused ? static_cast<QWidget*>(plain) : elsewhere);
    // The two pictures are written out for looking at before the comparison, since a failing
    // comparison leaves the function.
    if (qts != ours)
    {
        // The row's name becomes part of a file name, "day, focused" turning into "day-focused".
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1String(", "), "-");
        qts.save(TestSupport::ReviewPicture(name + QStringLiteral("-qt.png"), QStringLiteral("controls")));
        ours.save(TestSupport::ReviewPicture(name + QStringLiteral("-ours.png"), QStringLiteral("controls")));
    }
    // Two null images compare equal, so a grab that produced nothing would pass the comparison
    // below without this check.
    QVERIFY(!qts.isNull());
    QCOMPARE(ours, qts);
}

void TestControls::comboWheelFilter_data()
{
    QTest::addColumn<bool>("wheelAllowed");
    QTest::newRow("wheel preference off: the selection stays") << false;
    QTest::newRow("wheel preference on: the selection moves") << true;
}

void TestControls::comboWheelFilter()
{
    QFETCH(bool, wheelAllowed);
    // The preference decides whether the wheel may move a box. Set from the row before the box is
    // built, it is the one difference between the two runs.
    m_fixture.m_application.m_preferences.SetSpinComboBoxesByWheel(wheelAllowed);
    QScrollArea area;
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    auto* box = new ComboBox;
    for (const char* text : {"a", "b", "c"})
        box->addItem(QString::fromLatin1(text));
    layout->addWidget(box);
    area.setWidget(inner);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The middle of three entries leaves room in both directions, so a wheel step cannot be
    // swallowed by the end of the list.
    box->setCurrentIndex(1);
    box->setFocus();
    const QPoint centre = box->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user. The
    // position is given both in the box's and in screen coordinates, as the event requires.
    QWheelEvent wheel(QPointF(centre), QPointF(box->mapToGlobal(centre)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    // Moved or not moved is compared with the preference, so one line serves both rows.
    QCOMPARE(box->currentIndex() != 1, wheelAllowed);
    // The fixture is shared, so the preference goes back to off for the tests that follow.
    m_fixture.m_application.m_preferences.SetSpinComboBoxesByWheel(false);
}

void TestControls::lineEditStateFlagAndValueChanged()
{
    LineEdit edit;
    edit.AddStateFlag(Trevalo::DifferentValues);
    // The flag for differing values reserves 10 pixels at the right end of the text. Removing it
    // has to give the room back, not leave the margin behind.
    QCOMPARE(edit.textMargins(), QMargins(0, 0, 10, 0));
    edit.RemoveStateFlag(Trevalo::DifferentValues);
    QCOMPARE(edit.textMargins(), QMargins(0, 0, 0, 0));

    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QSignalSpy changed(&edit, &LineEdit::ValueChanged);
    // Return without any typing still hands the value on once; the second Return, after a typing,
    // brings the total to two and not three.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    // An edit ended by Return is handed on once: the receiver may have
    // written its own text back before the editingFinished that follows.
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(changed.count(), 2);
}

void TestControls::pushButtonIcons()
{
    PushButtonTrevalo button;
    QPixmap red(8, 8);
    red.fill(Qt::red);
    // Kept for its cache key, which copies of an icon share. Comparing keys proves that the button
    // still holds this very icon and not one that merely looks alike.
    const QIcon previous(red);
    button.setIcon(previous);
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    button.SetIconNight(QIcon(blue));
    QVERIFY2(button.icon().cacheKey() == previous.cacheKey(), "day mode keeps the icon without a day icon");
    // Nothing is called on the button itself: changing the preference has to reach it and make it
    // swap the icon. One pixel from the middle of the single-coloured picture is enough to tell
    // which is shown.
    m_fixture.m_application.m_preferences.SetDayMode(false);
    QCOMPARE(button.icon().pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    m_fixture.m_application.m_preferences.SetDayMode(true);
}

void TestControls::menuButtonShowsOnPictureWhileOpen()
{
    QPixmap off(16, 16);
    off.fill(Qt::darkGray);
    QPixmap on(16, 16);
    on.fill(Qt::yellow);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    PushButtonTrevalo button;
    button.setIcon(icon);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    button.setMenu(&menu);
    // Asks for the picture of the Off state each time. Yellow therefore means that the button has
    // put its On picture in the Off place, not that the test asked for another state.
    auto shown = [&]() { return button.icon().pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage().pixelColor(8, 8); };
    QCOMPARE(shown(), QColor(Qt::darkGray));
    // The menu is not opened. The bare show and hide events are sent to it, so the test covers the
    // button's reaction to them without a popup on the screen.
    QEvent showEvent(QEvent::Show);
    QApplication::sendEvent(&menu, &showEvent);
    QCOMPARE(shown(), QColor(Qt::yellow));
    QEvent hideEvent(QEvent::Hide);
    QApplication::sendEvent(&menu, &hideEvent);
    QCOMPARE(shown(), QColor(Qt::darkGray));
}

void TestControls::actionPushButtonReleasesAction()
{
    QAction first(QStringLiteral("First"));
    QAction second(QStringLiteral("Second"));
    second.setCheckable(true);
    ActionPushButtonTrevalo button(Trevalo::UseActionText);
    button.SetAction(&first);
    QCOMPARE(button.text(), QStringLiteral("First"));
    // A null action is ignored: the button keeps the first one instead of being emptied. Replacing
    // it takes another action, as below.
    button.SetAction(nullptr);
    QCOMPARE(button.GetAction(), &first);
    button.SetAction(&second);
    // The new action's checkable state is taken over along with its text.
    QVERIFY(button.isCheckable());
    QSignalSpy firstTriggered(&first, &QAction::triggered);
    QSignalSpy secondTriggered(&second, &QAction::triggered);
    button.click();
    // The click has to reach the second action alone. A connection to the first that survived the
    // change would trigger both.
    QCOMPARE(firstTriggered.count(), 0);
    QCOMPARE(secondTriggered.count(), 1);
    second.setText(QStringLiteral("Renamed"));
    QCOMPARE(button.text(), QStringLiteral("Renamed"));
    // Renaming checks the other direction, from action to button. The held action's new text
    // arrives, the released one's does not, and the first is gone from the widget's list of
    // actions as well.
    first.setText(QStringLiteral("Ignored"));
    QCOMPARE(button.text(), QStringLiteral("Renamed"));
    QVERIFY(!button.actions().contains(&first));
}

void TestControls::stackedWidgetHints()
{
    StackedWidget stack;
    // An empty stack has no page to ask and answers with an invalid size.
    QCOMPARE(stack.sizeHint(), QSize(-1, -1));
    QCOMPARE(stack.minimumSizeHint(), QSize(-1, -1));
    auto* small = new QWidget;
    small->setFixedSize(50, 20);
    auto* large = new QWidget;
    large->setFixedSize(300, 200);
    stack.addWidget(small);
    stack.addWidget(large);
    // The first page added becomes the current one. The hint has to come from the current page,
    // where Qt's own stack would take the largest of its pages into account.
    QCOMPARE(stack.sizeHint(), small->sizeHint());
    stack.setCurrentIndex(1);
    QCOMPARE(stack.minimumSizeHint(), large->sizeHint());
}

void TestControls::smallControls()
{
    RadioButtonTrevalo left(QStringLiteral("Metric"), RadioButtonTrevalo::Left, 70);
    QCOMPARE(left.property("customStyle").toString(), QStringLiteral("radioKelvonLeft"));
    QCOMPARE(left.minimumWidth(), 70);
    // The cast makes a type that is none of the declared ones. Such a value gets no style class,
    // so the property stays unset instead of naming a wrong one.
    RadioButtonTrevalo other(QStringLiteral("Other"), static_cast<RadioButtonTrevalo::RadioButtonType>(9), 10);
    QVERIFY(!other.property("customStyle").isValid());

    Menu menu;
    menu.addSection(QStringLiteral("Export"));
    // A section is a single action: it counts as a separator and at the same time carries a label
    // as its widget, which is why the cast to QWidgetAction below holds.
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(menu.actions().first()->isSeparator());
    auto* caption = qobject_cast<QLabel*>(static_cast<QWidgetAction*>(menu.actions().first())->defaultWidget());
    QVERIFY(caption);
    QCOMPARE(caption->property("customStyle").toString(), QStringLiteral("labelKelvonMenuSection"));

    TextEdit text;
    text.setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    const QMargins margins = text.contentsMargins();
    // The minimum follows the text: the laid-out height of the six lines, rounded, plus the
    // margins above and below.
    QCOMPARE(text.minimumHeight(), qRound(text.document()->size().height()) + margins.top() + margins.bottom());

    LabelTrevalo label;
    label.setText(QStringLiteral("A rather long caption that cannot fit"));
    // 60 pixels are far too few for the text, so eliding has something to shorten. The same label
    // is then drawn without it, and the two pictures differ only if the mode changes the painting.
    label.resize(60, 20);
    label.SetElideMode(Qt::ElideMiddle);
    QCOMPARE(label.GetElideMode(), Qt::ElideMiddle);
    const QImage elided = label.grab().toImage();
    label.SetElideMode(Qt::ElideNone);
    const QImage plain = label.grab().toImage();
    QVERIFY2(elided != plain, "an elided label paints its text shortened");
}

// Captions that may carry a name the user or a file gave (a dock's title,
// a menu section, a linked cabinet's caption) show it as text.
// The name a refusal is told under is read from the field's place as the
// user reads it: its label in a form, its buddy, the caption before it in
// its row and, where that caption serves several fields, its column's
// caption (in a grid or above a row of boxes); a table cell's column title
// from the table's header or a header row shown over the table; the
// column's title of a table its editors lie over; its own name where
// nothing names it. The first caption to its left named every field of a
// row ("Angle" for Span start), and a cell under a header row took the
// model's number of its column ("13").
void TestControls::fieldNameIsReadBesideTheField_data()
{
    // "kind" selects the window the test builds and "name" is what the lookup has to return. Kinds
    // that share a beginning, such as "grid first" and "grid later", build the same layout and
    // differ in the field asked about.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("a form's label") << "form"
                                    << "Frequency";
    QTest::newRow("a buddy") << "buddy"
                             << "Segments";
    // The row's caption serves three fields, so it cannot name one of them alone. The name joins
    // row and column caption with a dash.
    QTest::newRow("a grid's row, the first of several") << "grid first"
                                                        << "Angle – Rotation";
    QTest::newRow("a grid's row, a later one of several") << "grid later"
                                                          << "Angle – Span start";
    QTest::newRow("a row of its own") << "row alone"
                                      << "Setup";
    // The label directly before the second field wins over the "x" that starts the row and over
    // the column captions above.
    QTest::newRow("a row's second field after its own caption") << "row captioned"
                                                                << "y";
    QTest::newRow("a row of two under column captions") << "row shared"
                                                        << "Input source – R";
    QTest::newRow("a table's cell") << "table"
                                    << "Output mode";
    QTest::newRow("a cell under a header row") << "header row"
                                               << "Output mode";
    QTest::newRow("an editor over a table's columns") << "over columns"
                                                      << "Rotation";
    QTest::newRow("its own name") << "named"
                                  << "Polar pattern, curve 2";
}

// Builds the layout for the row's kind, shows it and asks for the field's name. The window has to
// be shown because several kinds are told apart by where the widgets stand on it.
void TestControls::fieldNameIsReadBesideTheField()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QWidget window;
    window.resize(700, 400);
    QWidget* field = nullptr;
    const auto box = [&window] { return new ComboBox(&window); };
    if (kind == QLatin1String("form"))
    {
        auto* form = new QFormLayout(&window);
        // A second row with another label in front, so that taking the first label of the form
        // would give "Level" and fail.
        form->addRow(QStringLiteral("Level:"), new QLineEdit(&window));
        field = box();
        form->addRow(QStringLiteral("&Frequency:"), field);
    }
    else if (kind == QLatin1String("buddy"))
    {
        auto* column = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Segments:"), &window);
        field = box();
        label->setBuddy(field);
        column->addWidget(label);
        // Stands between the buddy label and its field, so the nearest caption would be the wrong
        // one. The buddy link has to count for more than the distance.
        column->addWidget(new QLabel(QStringLiteral("Other"), &window));
        column->addWidget(field);
    }
    else if (kind.startsWith(QLatin1String("grid")))
    {
        // Captions over the columns (one in a frame with its rule), a
        // rule across, then the row's caption and its fields.
        auto* grid = new QGridLayout(&window);
        grid->addWidget(new QLabel(QStringLiteral("Rotation"), &window), 0, 1);
        // This caption sits one level deeper than its neighbours, inside a frame that also holds
        // another frame without text. The lookup has to find the label within the grid cell.
        auto* header = new QFrame(&window);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->addWidget(new QFrame(header));
        headerRow->addWidget(new QLabel(QStringLiteral("Span start"), header));
        grid->addWidget(header, 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("Span"), &window), 0, 3);
        // Spans the four columns between captions and fields. A search upwards from a field meets
        // this frame without a text first and has to go on to the row above it.
        grid->addWidget(new QFrame(&window), 1, 0, 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("Angle:"), &window), 2, 0);
        QWidget* first = new QLineEdit(&window);
        grid->addWidget(first, 2, 1);
        QWidget* later = box();
        grid->addWidget(later, 2, 2);
        grid->addWidget(box(), 2, 3);
        // Both fields share the caption "Angle:" and differ in the column above them: column 1
        // gives "Rotation", column 2 "Span start".
        field = kind == QLatin1String("grid first") ? first : later;
    }
    else if (kind.startsWith(QLatin1String("row")))
    {
        auto* column = new QVBoxLayout(&window);
        auto* captions = new QHBoxLayout;
        // The room left free equals the width of the row's caption below, 120, and the labels are
        // as wide as the boxes, 100, so "L" comes to stand over the first box and "R" over the
        // second. The lookup depends on these positions.
        captions->addSpacing(120);
        auto* left = new QLabel(QStringLiteral("L"), &window);
        left->setFixedWidth(100);
        auto* right = new QLabel(QStringLiteral("R"), &window);
        right->setFixedWidth(100);
        captions->addWidget(left);
        captions->addWidget(right);
        captions->addStretch();
        column->addLayout(captions);
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(kind == QLatin1String("row alone") ? QStringLiteral("Setup:")
                : kind == QLatin1String("row shared")                 ? QStringLiteral("Input source")
                                                                      : QStringLiteral("x"),
            &window);
        caption->setFixedWidth(120);
        row->addWidget(caption);
        QWidget* first = box();
        first->setFixedWidth(100);
        row->addWidget(first);
        field = first;
        // The row with its own caption ends with one field. The other two kinds add a second and
        // ask about that one, with or without a label "y" right before it.
        if (kind != QLatin1String("row alone"))
        {
            if (kind == QLatin1String("row captioned"))
                row->addWidget(new QLabel(QStringLiteral("y"), &window));
            field = box();
            field->setFixedWidth(100);
            row->addWidget(field);
        }
        row->addStretch();
        column->addLayout(row);
    }
    else if (kind == QLatin1String("table") || kind == QLatin1String("header row"))
    {
        auto* column = new QVBoxLayout(&window);
        column->setSpacing(0);
        auto* model = new QStandardItemModel(2, 3, &window);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Channel"), QStringLiteral("Output mode"), QStringLiteral("Ch.")});
        auto* table = new QTableView(&window);
        table->setModel(model);
        if (kind == QLatin1String("header row"))
        {
            // The header a row of its own shows; the table's own is hidden
            // and its model names no column.
            auto* headerRow = new QTableWidget(0, 3, &window);
            headerRow->setHorizontalHeaderLabels(
                {QStringLiteral("Channel"), QStringLiteral("Output mode"), QStringLiteral("Ch.")});
            // A table without rows cut down to its header's height, so on the screen it looks like
            // a header laid over the table below.
            headerRow->setFixedHeight(headerRow->horizontalHeader()->sizeHint().height());
            headerRow->verticalHeader()->hide();
            table->verticalHeader()->hide();
            table->horizontalHeader()->hide();
            // A model without labels answers with the column's number, here "2" for column 1. The
            // name has to come from the header row above instead.
            table->setModel(new QStandardItemModel(2, 3, &window));
            column->addWidget(headerRow);
        }
        column->addWidget(table);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The box is made a child of the viewport and placed in column 1 as a cell's editor would
        // be, which is what lets the lookup go from the widget to the column title.
        field = new ComboBox(table->viewport());
        table->setIndexWidget(table->model()->index(1, 1), field);
    }
    else if (kind == QLatin1String("over columns"))
    {
        // An editor row laid over a table's columns, no caption beside it.
        auto* column = new QVBoxLayout(&window);
        column->setSpacing(2);
        auto* editors = new QHBoxLayout;
        auto* model = new QStandardItemModel(2, 3, &window);
        model->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Rotation"), QStringLiteral("Splay")});
        auto* table = new QTableView(&window);
        table->setModel(model);
        table->verticalHeader()->hide();
        for (int i = 0; i < 3; ++i)
        {
            // Columns and editors share the width 150, and the margin and spacing set below the
            // loop make the editors start where the columns do. The middle editor then lies over
            // "Rotation".
            table->setColumnWidth(i, 150);
            QWidget* editor = box();
            editor->setFixedWidth(150);
            editors->addWidget(editor);
            if (i == 1)
                field = editor;
        }
        editors->setSpacing(0);
        // The table's first column begins inside its frame, so the editors are moved in by the
        // same width.
        editors->setContentsMargins(table->frameWidth(), 0, 0, 0);
        editors->addStretch();
        column->addLayout(editors);
        column->addWidget(table);
    }
    else
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(QStringLiteral("Free and far field polar pattern"), &window));
        column->addWidget(box());
        field = box();
        // The box has a sibling above it and a label at the top that describes both, so neither
        // names it alone. The name set on the field itself is taken.
        field->setAccessibleName(QStringLiteral("Polar pattern, curve 2"));
        column->addWidget(field);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the pending layout work finish, as the name is read from where the widgets stand.
    QCoreApplication::processEvents();
    QCOMPARE(InputRefusal::FieldName(field), name);
}

void TestControls::captionsShowNamesAsText()
{
    // Looks like markup to a label that guesses its text format, which is QLabel's default; such a
    // label would draw bold text and look for the picture. The tests below want the characters
    // kept and the format set to plain text.
    const QString name = QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
    Menu menu;
    menu.addSection(name);
    auto* section = qobject_cast<QLabel*>(static_cast<QWidgetAction*>(menu.actions().first())->defaultWidget());
    QVERIFY(section);
    QCOMPARE(section->text(), name);
    QCOMPARE(section->textFormat(), Qt::PlainText);

    DockWidget dock(nullptr, nullptr, DockWidget::DockThin, false, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    dock.SetTitle(name);
    LinkButtonEditor link(QIcon(), QIcon(), false, nullptr);
    link.SetText(name);
    QCOMPARE(link.GetText(), name);
    int shown = 0;
    for (QWidget* owner : {static_cast<QWidget*>(&dock), static_cast<QWidget*>(&link)})
    {
        for (const QLabel* label : owner->findChildren<QLabel*>())
        {
            // Both controls may hold other labels. Only those showing the name are checked, and
            // they are counted.
            if (label->text() != name)
                continue;
            ++shown;
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }
    // One label from each control is expected. Without the count, a control that shows the name in
    // no label would pass, as there would be nothing to check.
    QCOMPARE(shown, 2);
}

void TestControls::squeezedCaptionsCutWithAnEllipsis_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("resizedHidden");
    QTest::addColumn<QString>("whole");
    const QString name = QStringLiteral("Westbalcony delay cluster left upper 42");
    // 200 letters without a space in between: wrapping finds no place to break them, so such a
    // text can only be fitted by cutting it.
    const QString word = QStringLiteral("Reading project '%1.kvpr'...").arg(QString(200, QLatin1Char('W')));
    QTest::newRow("an elided label") << int(ElidedCaption) << false << name;
    // As a tool bar short of room lays out its widgets: the width comes
    // while the label is hidden.
    QTest::newRow("an elided label given its width while hidden") << int(ElidedCaption) << true << name;
    QTest::newRow("a panel's title") << int(PanelTitle) << false << name;
    QTest::newRow("a panel's title given its width while hidden") << int(PanelTitle) << true << name;
    // A label that wraps breaks its lines at spaces only.
    QTest::newRow("a fitted label's word") << int(FittedText) << false << word;
    QTest::newRow("a fitted label's word, its width given later") << int(FittedText) << true << word;
}

// A caption given less room than its text shows it cut with "…" and names
// the whole in its tooltip, never cut at its edge.
void TestControls::squeezedCaptionsCutWithAnEllipsis()
{
    // Builds one of the three captions in a window with ample room, then squeezes it to 90 pixels,
    // and checks the label found inside for the cut text, the ellipsis and the tooltip.
    QFETCH(int, kind);
    QFETCH(bool, resizedHidden);
    QFETCH(QString, whole);
    QWidget window;
    window.resize(400, 300);
    QWidget* squeezed = nullptr;
    if (kind == PanelTitle)
    {
        auto* dock =
            new DockWidget(nullptr, &window, DockWidget::Dock, false, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
        dock->SetTitle(whole);
        squeezed = dock;
    }
    else if (kind == ElidedCaption)
    {
        auto* label = new ElidedLabel(60, &window);
        label->SetWholeText(whole);
        squeezed = label;
    }
    else
    {
        auto* label = new QLabel(&window);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // The text comes before the layout gives the label its width.
        label->resize(300, 60);
        // The text is fitted while the label is 300 wide and the label is made 90 wide later. The
        // cut made now is therefore not the last one; it has to be made again for the narrower
        // width.
        UiUtilities::SetFittedPlainText(label, whole, 3);
        squeezed = label;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt holds a hidden widget's resize event back until it is shown. This order makes the new
    // width arrive together with the showing, a different path from the resize of a visible label.
    if (resizedHidden)
        squeezed->hide();
    // A parent without a layout gives a child the width it is given, below
    // what it asks for.
    squeezed->setGeometry(0, 0, 90, kind == PanelTitle ? 200 : 60);
    if (resizedHidden)
        squeezed->show();
    // Delivers the layout requests the squeezing has posted, for all receivers, so the labels have
    // their final widths before they are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // findChildren() leaves out the widget itself, which is the caption in two of the kinds, so it
    // is added by hand. For the panel the cast gives null, and the loop has to skip it.
    const QList<QLabel*> labels = squeezed->findChildren<QLabel*>() << qobject_cast<QLabel*>(squeezed);
    const QLabel* caption = nullptr;
    for (const QLabel* each : labels)
    {
        // The shown text is already cut, so it cannot be matched whole. Its first three letters,
        // "Wes" or "Rea", are enough to find the caption among a panel's labels.
        if (each && each->text().startsWith(whole.left(3)))
            caption = each;
    }
    QVERIFY(caption);
    QVERIFY2(TestSupport::LabelCut(caption).isEmpty(), qPrintable(TestSupport::LabelCut(caption)));
    QVERIFY2(caption->text().contains(ShownText::Ellipsis()), qPrintable(caption->text()));
    // The tooltip has to carry the whole text, not the cut one, in the form that keeps it from
    // being read as markup.
    QCOMPARE(caption->toolTip(), UiUtilities::PlainToolTip(whole));
}

void TestControls::spinBoxRequests_data()
{
    // A maximum of 0.0 means that the test sets none. In rows with "increment" the requested value
    // is not handed in but expected: it is what the click has to ask for.
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("increment");
    QTest::addColumn<double>("requested");
    QTest::addColumn<int>("valueChanges");
    QTest::addColumn<double>("value");
    // The difference is 1e-6, ten times below the limit, so the stored value stays exactly at 1.0;
    // in the next row it is 2e-5 and counts.
    QTest::newRow("a change below 1e-5 is no change") << 1.0 << 0.0 << false << 1.000001 << 0 << 1.0;
    QTest::newRow("a change of 1e-5 is one") << 1.0 << 0.0 << false << 1.00002 << 1 << 1.00002;
    // 9.95 plus the fine step of 0.1 is 10.05, above 10. The value stays at 9.95 and is not moved
    // up to the maximum.
    QTest::newRow("fine step above the maximum is refused") << 9.95 << 10.0 << true << 10.05 << 0 << 9.95;
    QTest::newRow("fine step within the maximum") << 9.85 << 10.0 << true << 9.95 << 1 << 9.95;
}

void TestControls::spinBoxRequests()
{
    QFETCH(double, start);
    QFETCH(double, maximum);
    QFETCH(bool, increment);
    QFETCH(double, requested);
    QFETCH(int, valueChanges);
    QFETCH(double, value);
    DoubleSpinBox box(nullptr, QStringLiteral("lineEditKelvonSpinbox"));
    // Before a first value is set the field is empty; it does not show a formatted zero.
    QCOMPARE(box.GetLineEdit()->text(), QString());
    box.SetPrecision(3);
    box.SetValue(start);
    if (maximum > 0.0)
        QVERIFY(box.SetMaximum(maximum));
    // The spies are attached after the start value and the maximum, so the counts below belong to
    // the one request alone.
    QSignalSpy changed(&box, &DoubleSpinBox::ValueChanged);
    QSignalSpy activated(&box, &DoubleSpinBox::Activated);
    if (increment)
        box.GetIncrementButton()->click();
    else
        box.SetValue(requested);
    QCOMPARE(changed.count(), valueChanges);
    // Activated reports the request, with the value asked for, even when it is refused or too
    // small a change. ValueChanged reports what was stored. A receiver of Activated cannot take
    // its argument for the box's value.
    QCOMPARE(activated.count(), 1);
    // Stepped values carry rounding errors, as 9.95 plus 0.1 need not be the same double as 10.05,
    // so the comparison is a relative one.
    QVERIFY(qFuzzyCompare(activated.first().first().toDouble(), requested));
    QVERIFY(qFuzzyCompare(box.GetStoredValue(), value));
    QCOMPARE(box.GetLineEdit()->text(), LengthText(value, 3));
}

void TestControls::spinBoxCoarseStepWithCtrl()
{
    DoubleSpinBox box(nullptr, QString());
    // First the fine step, then the coarse one that Ctrl selects. From 0, Ctrl and increment give
    // 1.0, and the plain decrement after it gives 1.0 - 0.1 = 0.9, so the second value also shows
    // that the first was stored.
    box.SetIncrementSteps(0.1, 1.0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy activated(&box, &DoubleSpinBox::Activated);
    QTest::mouseClick(box.GetIncrementButton(), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(box.GetDecrementButton(), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(activated.count(), 2);
    QVERIFY(qFuzzyCompare(activated.at(0).first().toDouble(), 1.0));
    QVERIFY(qFuzzyCompare(activated.at(1).first().toDouble(), 0.9));
}

void TestControls::spinBoxBounds()
{
    DoubleSpinBox box(nullptr, QString());
    QVERIFY(box.SetMinimum(5.0));
    // The bounds have to leave a range: a maximum equal to the minimum is turned down, and the
    // return value says so.
    QVERIFY2(!box.SetMaximum(5.0), "a maximum not above the minimum is refused");
    QVERIFY(box.SetMaximum(9.0));
    box.SetValue(7.0);
    QSignalSpy changed(&box, &DoubleSpinBox::ValueChanged);
    // Lowering the maximum below the stored 7 pulls the value down to 6 and tells it once.
    QVERIFY(box.SetMaximum(6.0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toDouble(), 6.0);
    QVERIFY(!box.SetMinimum(6.0));
    // 4 lies below the minimum of 5. A requested value outside the bounds is refused, not moved to
    // the nearest bound as the lowered maximum did, so 6 stays and no further signal comes.
    box.SetValue(4.0);
    QCOMPARE(box.GetStoredValue(), 6.0);
    QCOMPARE(changed.count(), 1);
}

void TestControls::spinBoxTextRoundTrip()
{
    DoubleSpinBox box(nullptr, QString());
    box.SetValue(2.5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &DoubleSpinBox::ValueChanged);
    QSignalSpy activated(&box, &DoubleSpinBox::Activated);
    // setText() does not end an edit, so the signal a user's Return or loss of focus would bring
    // is emitted by hand further down.
    box.GetLineEdit()->setText(QStringLiteral("not a number"));
    bool ok = true;
    box.GetValue(ok);
    QVERIFY(!ok);
    emit box.GetLineEdit()->editingFinished();
    // Unreadable text is replaced by the stored value, written with the default precision of one
    // decimal, and neither signal is sent.
    QCOMPARE(box.GetLineEdit()->text(), LengthText(2.5, 1));
    QCOMPARE(changed.count() + activated.count(), 0);

    // The unit typed after the number is accepted and does not become part of the value.
    box.GetLineEdit()->setText(QStringLiteral("3.5 m"));
    emit box.GetLineEdit()->editingFinished();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.GetStoredValue(), 3.5);
}

void TestControls::spinBoxButtonsOnly()
{
    DoubleSpinBox hidden(nullptr, QString());
    // Asking for the field before the box has been shown does not make it visible, so the order of
    // show() and this call matters to a caller.
    hidden.SetLineEditVisible(true);
    QVERIFY2(hidden.GetLineEdit()->isHidden(), "a spin box not shown yet hides its field");

    DoubleSpinBox box(nullptr, QString());
    box.SetIncrementSteps(0.5, 5.0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetLineEditVisible(false);
    QCOMPARE(box.GetDecrementButton()->property("customStyle").toString(),
        QStringLiteral("buttonKelvonSpinboxDecNoLineEdit"));
    QSignalSpy activated(&box, &DoubleSpinBox::Activated);
    // Without the field the buttons report steps and do not add them up. Three clicks from 0
    // report 0.5 three times, not 0.5, 1.0 and 1.5, and the stored value stays 0.
    for (int i = 0; i < 3; ++i)
        box.GetIncrementButton()->click();
    QCOMPARE(activated.count(), 3);
    for (const QList<QVariant>& arguments : activated)
        QCOMPARE(arguments.first().toDouble(), 0.5);
    QCOMPARE(box.GetStoredValue(), 0.0);
    box.SetLineEditVisible(true);
    QVERIFY(box.GetLineEdit()->isVisible());
    QCOMPARE(box.GetDecrementButton()->property("customStyle").toString(), QStringLiteral("buttonKelvonSpinboxDec"));

    // Read-only locks the typing alone; the step buttons go on working.
    box.SetReadOnly(true);
    QVERIFY(!box.GetLineEdit()->isEnabled());
    QVERIFY(box.GetIncrementButton()->isEnabled());
    // The state shown for differing values has to reach the buttons too, so that field and buttons
    // look alike.
    box.AddStateFlag(Trevalo::DifferentValues);
    QVERIFY(box.GetIncrementButton()->GetStateFlags().testFlag(Trevalo::DifferentValues));
}

void TestControls::incrementDecrementPair()
{
    DoubleIncrementDecrementButton pair;
    // The buttons show which way they step, as a digital editor's do.
    QCOMPARE(pair.GetDecrementButton()->text(), QStringLiteral("-"));
    QCOMPARE(pair.GetIncrementButton()->text(), QStringLiteral("+"));
    QSignalSpy clicked(&pair, &DoubleIncrementDecrementButton::IncDecClicked);
    pair.GetDecrementButton()->click();
    pair.GetIncrementButton()->click();
    QCOMPARE(clicked.count(), 2);
    // The argument is true for the decrement button and false for the increment one. A receiver
    // that reads it as "up" would step the wrong way.
    QCOMPARE(clicked.at(0).first().toBool(), true);
    QCOMPARE(clicked.at(1).first().toBool(), false);
    pair.setDisabled(true);
    QVERIFY(!pair.GetDecrementButton()->isEnabled() && !pair.GetIncrementButton()->isEnabled());
}

void TestControls::triStateSignals()
{
    TriStateButton button;
    QSignalSpy clicked(&button, &TriStateButton::Clicked);
    QSignalSpy changed(&button, &TriStateButton::StateChanged);
    QSignalSpy toggled(button.GetWholeButton(), &QPushButton::toggled);
    // Setting the state works like a click even if nothing changes: Clicked comes both times,
    // StateChanged once.
    button.SetState(Qt::Checked);
    button.SetState(Qt::Checked);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(changed.count(), 1);
    // The whole button did change to checked, yet its own toggled signal stays silent. Code
    // listening to the inner button would miss the change and has to use the switch's signals.
    QCOMPARE(toggled.count(), 0);
    QVERIFY(button.GetWholeButton()->isChecked());
    button.SetState(Qt::PartiallyChecked);
    // The partial state has no checked look of its own. It is shown as differing values on an
    // unchecked button.
    QVERIFY(button.GetWholeButton()->GetStateFlags().testFlag(Trevalo::DifferentValues));
    QVERIFY(!button.GetWholeButton()->isChecked());
}

// A handler of Clicked may show the state its model really took (a switch
// the model refuses goes back off); the requested state must not win.
void TestControls::triStateClickedHandlerHasTheLastWord()
{
    TriStateButton button;
    QObject::connect(&button, &TriStateButton::Clicked, &button, [&button](Qt::CheckState) {
        // SetState emits Clicked itself, so without the blocker this handler would call itself
        // again and again.
        const QSignalBlocker blocker(&button);
        button.SetState(Qt::Unchecked);
    });
    button.SetState(Qt::Checked);
    // The state set inside the handler is the newer one. The outer SetState(Checked) must not
    // write its own state after the signal returns.
    QCOMPARE(button.GetState(), Qt::Unchecked);
    QVERIFY(!button.GetWholeButton()->isChecked());
}

void TestControls::triStateHalvesOnHover()
{
    TriStateButton button;
    // An odd width makes the division show: if the whole button is 81 wide, the left half gets 82
    // / 2 = 41 and the right 40, which fill it without a gap or an overlap.
    button.resize(81, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.SetState(Qt::PartiallyChecked);
    // Read while the whole button is still visible, as hovering replaces it by the halves.
    const int wholeWidth = button.GetWholeButton()->width();
    // The events are sent straight to the switch, so the test does not depend on where the mouse
    // pointer really is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.GetLeftHalf()->isVisible());
    QVERIFY(button.GetRightHalf()->isVisible());
    QVERIFY(!button.GetWholeButton()->isVisible());
    QCOMPARE(button.GetLeftHalf()->minimumWidth(), (wholeWidth + 1) / 2);
    QCOMPARE(button.GetRightHalf()->minimumWidth(), (wholeWidth + 1) / 2 - 1);
    QCOMPARE(button.GetLeftHalf()->text(), QStringLiteral("I"));
    QCOMPARE(button.GetRightHalf()->text(), QStringLiteral("O"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QVERIFY(button.GetWholeButton()->isVisible());
    QVERIFY(!button.GetLeftHalf()->isVisible());

    QApplication::sendEvent(&button, &enter);
    // "I", the left half, chooses Checked. The choice brings the whole button back by itself,
    // without waiting for the pointer to leave.
    button.GetLeftHalf()->click();
    QCOMPARE(button.GetState(), Qt::Checked);
    QVERIFY(button.GetWholeButton()->isVisible());
    QVERIFY(!button.GetLeftHalf()->isVisible());
}

void TestControls::triStateEnablingAndLook()
{
    TriStateButton button;
    button.setEnabled(false);
    QVERIFY(!button.GetWholeButton()->isEnabled());
    QVERIFY(!button.GetLeftHalf()->isEnabled());
    QVERIFY(!button.GetRightHalf()->isEnabled());
    button.setEnabled(true);
    QVERIFY(button.GetWholeButton()->isEnabled() && button.GetLeftHalf()->isEnabled()
        && button.GetRightHalf()->isEnabled());

    QCOMPARE(
        button.GetWholeButton()->property("customStyle").toString(), QStringLiteral("triStateButtonKelvonDefault"));
    // A style class set on the switch from outside is handed on to the whole button, as that is
    // the part being drawn.
    button.setProperty("customStyle", QStringLiteral("buttonKelvonYellow"));
    QCOMPARE(button.GetWholeButton()->property("customStyle").toString(), QStringLiteral("buttonKelvonYellow"));

    button.SetButtonStyle(TriStateButton::MuteRed);
    QCOMPARE(button.GetRightHalf()->property("customStyle").toString(),
        QStringLiteral("triStateButtonKelvonDefaultRedRight"));
    // Taken as an image now, because the icon is replaced when the look changes below. The test
    // needs both pictures to compare them.
    const QImage dayMute = button.GetWholeButton()->icon().pixmap(16, 16).toImage();
    m_fixture.m_application.m_preferences.SetDayMode(false);
    QVERIFY(!button.IsDayMode());
    const QImage nightMute = button.GetWholeButton()->icon().pixmap(16, 16).toImage();
    QVERIFY2(dayMute != nightMute, "the mute picture switches to its night variant");
    m_fixture.m_application.m_preferences.SetDayMode(true);
}

namespace
{
// Counts the resize events a widget receives.
class ResizeCounter : public QObject
{
public:
    // Read directly by the test; it counts from zero and is not reset.
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        // The base class lets the event through, so counting does not change what the watched
        // widget receives.
        return QObject::eventFilter(watched, event);
    }
};

// A dimmed push button or tri-state switch, or a twin of it that a
// QGraphicsOpacityEffect of the dimmed opacity dims.
QWidget* DimmedControl(const QString& kind, bool byEffect, QWidget* parent)
{
    QWidget* control = nullptr;
    if (kind == QLatin1String("tri-state"))
    {
        auto* button = new TriStateButton(parent);
        // Checked gives the switch a definite look that is the same for the control and its twin.
        button->SetState(Qt::Checked);
        if (!byEffect)
            button->SetDimmed(true);
        control = button;
    }
    else
    {
        auto* button = new PushButtonTrevalo(parent);
        button->setText(QStringLiteral("Colour"));
        if (kind == QLatin1String("different values"))
            button->AddStateFlag(Trevalo::DifferentValues);
        if (!byEffect)
            button->SetDimmed(true);
        control = button;
    }
    // Control and twin are compared pixel by pixel, so both need the same size, independent of
    // their contents and of the layout.
    control->setFixedSize(81, 24);
    if (byEffect)
    {
        // The effect belongs to the control and goes with it. It takes the same constant the
        // control's own dimming is named after, so a changed opacity applies to both sides of the
        // comparison.
        auto* effect = new QGraphicsOpacityEffect(control);
        effect->setOpacity(PushButtonTrevalo::DimmedOpacity);
        control->setGraphicsEffect(effect);
    }
    return control;
}
} // namespace

void TestControls::dimmedButtonsLookAsHalfOpacityAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dayMode");
    QTest::newRow("push button, day") << QStringLiteral("push button") << true;
    QTest::newRow("push button, night") << QStringLiteral("push button") << false;
    QTest::newRow("push button with different values") << QStringLiteral("different values") << true;
    QTest::newRow("tri-state switch, day") << QStringLiteral("tri-state") << true;
    QTest::newRow("tri-state switch, night") << QStringLiteral("tri-state") << false;
}

// A dimmed button (the venue page's common editor dims its buttons while
// fewer than two elements are selected) looks as an opacity effect of the
// same opacity makes it look, but its paint leaves the rest of the window
// alone: an effect takes the picture through QWidget::render, which sends
// every pending resize event of the window first, at each paint (those of
// the pages never shown among them, their OpenGL contexts made).
void TestControls::dimmedButtonsLookAsHalfOpacityAlone()
{
    QFETCH(QString, kind);
    QFETCH(bool, dayMode);
    m_fixture.m_application.m_preferences.SetDayMode(dayMode);
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
    QWidget window;
    window.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&window);
    QWidget* dimmed = DimmedControl(kind, /*byEffect=*/false, &window);
    layout->addWidget(dimmed);
    // A page of the window never shown, which was given a size.
    auto* hidden = new QWidget(&window);
    // Hidden first and sized afterwards, in this order: Qt then keeps the resize event pending for
    // this widget, and the filter installed below can still see it if something sends it.
    hidden->hide();
    hidden->setGeometry(0, 0, 300, 200);
    ResizeCounter resizes;
    hidden->installEventFilter(&resizes);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dimmed->repaint();
    // Showing the window and painting the dimmed control must not have delivered the hidden page's
    // pending event.
    QCOMPARE(resizes.count, 0);

    // The twin comes in after the count has been checked, since painting through its effect is
    // what would send the pending event and raise the count.
    QWidget* twin = DimmedControl(kind, /*byEffect=*/true, &window);
    layout->addWidget(twin);
    // A child added to a window that is already visible stays hidden until it is shown itself. The
    // layout is then activated at once, so the positions used below are the final ones.
    twin->show();
    layout->activate();
    // Both controls are cut out of one picture of the window, so they stand on the same
    // background, which a half-transparent control lets through.
    const QImage picture = window.grab().toImage();
    const QRect own(dimmed->mapTo(&window, QPoint(0, 0)), dimmed->size());
    const QRect effect(twin->mapTo(&window, QPoint(0, 0)), twin->size());
    // The sheet and the preference are put back before the last checks, as a failing check would
    // leave the function ahead of them.
    qApp->setStyleSheet(QString());
    m_fixture.m_application.m_preferences.SetDayMode(true);
    const QImage ownPart = picture.copy(own);
    QVERIFY2(ownPart == picture.copy(effect), "the dimmed control looks as the opacity effect dims it");
    // Two empty areas would also be equal. The middle of the control therefore has to differ from
    // the window's ground, taken two pixels outside its upper left corner.
    QVERIFY2(ownPart.pixel(ownPart.rect().center()) != picture.pixel(own.topLeft() - QPoint(2, 2)),
        "the control shows on its ground");
}

// A − / + pair or field that does nothing draws as disabled, by day and by
// night: each step button's style class the sheets name (the panels', the
// tables' and the Beamcraft dialog's pictures), and the fields beside
// them, look otherwise disabled than enabled. The step buttons' classes
// once drew alike either way: their sheets set a colour and no disabled
// one.
void TestControls::disabledStepButtonsAndFieldsLookDisabled_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::newRow("day") << true;
    QTest::newRow("night") << false;
}

void TestControls::disabledStepButtonsAndFieldsLookDisabled()
{
    QFETCH(bool, dayMode);
    // The step buttons' pictures.
    Q_INIT_RESOURCE(sourceGroupsDock);
    m_fixture.m_application.m_preferences.SetDayMode(dayMode);
    const QString sheet = ApplicationStyle::StyleSheet(dayMode);
    qApp->setStyleSheet(sheet);
    // Runs on any way out, failing checks included. It is declared before the window, so the
    // window is destroyed first and then the look is reset.
    const auto restore = qScopeGuard([this] {
        qApp->setStyleSheet(QString());
        m_fixture.m_application.m_preferences.SetDayMode(true);
    });
    // The Beamcraft dialog draws its steps with pictures of its own.
    QDialog window;
    // The object name is what lets the sheet's rules for this dialog apply to the window built
    // here.
    window.setObjectName(QStringLiteral("beamcraftDlgClass"));
    auto* layout = new QVBoxLayout(&window);
    QStringList classes;
    // Collects the style classes from the sheet itself, so a class added there is tested without a
    // change here. A selector such as QPushButton[customStyle="buttonKelvonSpinboxDec"] matches,
    // and the bracketed group yields the bare name.
    const QRegularExpression stepClass(QStringLiteral("QPushButton\\[customStyle=\"(\\w*(?:Dec|Inc)\\w*)\"\\]"));
    for (QRegularExpressionMatchIterator it = stepClass.globalMatch(sheet); it.hasNext();)
        classes << it.next().captured(1);
    // A class can be named by several rules, for instance for its states, and one button of it is
    // enough.
    classes.removeDuplicates();
    // Keeps the test from passing on nothing: if the sheet were empty or its selectors written
    // otherwise, the loop below would build no buttons. The message lists what was found.
    QVERIFY2(classes.size() >= 5, qPrintable(classes.join(QLatin1Char(' '))));
    QList<QWidget*> parts;
    for (const QString& styleClass : classes)
    {
        // The button gets its parent when the layout takes it in, so it is destroyed with the
        // window.
        auto* button =
            new QPushButton(styleClass.endsWith(QLatin1String("Inc")) ? QStringLiteral("+") : QStringLiteral("-"));
        button->setProperty("customStyle", styleClass);
        button->setObjectName(styleClass);
        layout->addWidget(button);
        parts << button;
    }
    auto* field = new DoubleSpinBox(&window);
    layout->addWidget(field);
    auto* pair = new DoubleIncrementDecrementButton(&window);
    layout->addWidget(pair);
    // The two composite controls are taken apart into their push buttons and line edits, so that
    // one part drawn alike cannot hide behind another that does change.
    for (QWidget* holder : {static_cast<QWidget*>(field), static_cast<QWidget*>(pair)})
    {
        for (QWidget* part : holder->findChildren<QWidget*>())
        {
            if (qobject_cast<QPushButton*>(part) || qobject_cast<QLineEdit*>(part))
                parts << part;
        }
    }
    // Gives the field a text, so the comparison covers the colour of the text and not just the
    // frame.
    field->SetValue(12.5);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto pictures = [&parts] {
        QList<QImage> taken;
        for (QWidget* part : parts)
            taken << part->grab().toImage();
        return taken;
    };
    const QList<QImage> enabled = pictures();
    // Direct children are enough, because disabling a holder disables what it contains. The loop
    // further down confirms it for the parts.
    for (QWidget* holder : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        holder->setEnabled(false);
    QCoreApplication::processEvents();
    const QList<QImage> disabled = pictures();
    // The parts that fail are collected and reported together with class and style class, so one
    // run names them all instead of stopping at the first.
    QStringList alike;
    for (int i = 0; i < parts.size(); ++i)
    {
        QVERIFY(!parts.at(i)->isEnabled());
        if (enabled.at(i) == disabled.at(i))
            alike << QStringLiteral("%1 %2").arg(QString::fromLatin1(parts.at(i)->metaObject()->className()),
                parts.at(i)->property("customStyle").toString());
    }
    QVERIFY2(alike.isEmpty(),
        qPrintable(QStringLiteral("drawn alike enabled and disabled: ") + alike.join(QStringLiteral(", "))));
}

// Makes the QApplication before the test object, which the widgets and the fixture need. The moc
// file is included after the class because a Q_OBJECT class defined in a source file needs its
// generated code in the same place.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
