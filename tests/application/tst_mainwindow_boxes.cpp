// The main window: the boxes of numbered entries on every page and panel.
#include "../support/MainWindowFixture.h"
#include "../support/TypedKeys.h"
#include "../support/TypedPastTheEnds.h"
#include "Application/UI/ApplicationStyle.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Devices/UI/LoudspeakerPatchingColumn.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Utility/UI/ComboBox.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace
{
// What the test reads as an entry's number, by its text alone (or the
// number a slot shown by its name holds), not by the box's own answer:
// the leading number of "63 Hz", "1: Bypass", "1+2".
std::optional<double> NumberOf(const QComboBox& box, int entry)
{
    const QVariant held = box.itemData(entry, ComboBox::EntryNumberRole);
    if (held.isValid())
        return held.toDouble();
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(box.itemText(entry));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The characters a user types for an entry: its number with the signs of
// a sum ("1+2"), without the unit ("63" for "63 Hz").
QString TypedFor(const QComboBox& box, int entry)
{
    const QVariant held = box.itemData(entry, ComboBox::EntryNumberRole);
    if (held.isValid())
        return QString::number(held.toDouble(), 'g', 12);
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?(?:\\+\\d+)*)"));
    return leading.match(box.itemText(entry)).captured(1);
}

// A box whose entries carry numbers, whatever the box says it takes.
bool CarriesNumbers(const QComboBox& box)
{
    if (box.isEditable())
        return false;
    for (int entry = 0; entry < box.count(); ++entry)
    {
        if (NumberOf(box, entry))
            return true;
    }
    return false;
}

// Whether an entry is the only one the user's characters name.
bool NamedAlone(const QComboBox& box, int entry)
{
    const QString typed = TypedFor(box, entry);
    for (int other = 0; other < box.count(); ++other)
    {
        if (other != entry && (TypedFor(box, other) == typed || box.itemText(other).trimmed() == typed))
            return false;
    }
    return true;
}

bool Held(const QComboBox& box, const QString& typed)
{
    for (int entry = 0; entry < box.count(); ++entry)
    {
        if (TypedFor(box, entry) == typed || box.itemText(entry).trimmed() == typed)
            return true;
        const std::optional<double> number = NumberOf(box, entry);
        if (number && typed.toDouble() == *number && !typed.contains(QLatin1Char('+')))
            return true;
    }
    return false;
}

// Numbers no entry of the box holds that the list's search by first
// characters took as an entry: its first numbered entry's followed by a
// 7 ("11", "190", "17"), and two entries' numbers one after the other
// ("34" as "3", "12" as "1").
QStringList NumbersNoEntryHolds(const QComboBox& box)
{
    QStringList numbers;
    QString first;
    QString second;
    for (int entry = 0; entry < box.count(); ++entry)
    {
        const std::optional<double> number = NumberOf(box, entry);
        if (!number || *number < 0 || *number != std::floor(*number))
            continue;
        if (first.isEmpty())
            first = QString::number(*number, 'f', 0);
        else if (second.isEmpty() && QString::number(*number, 'f', 0) != first)
            second = QString::number(*number, 'f', 0);
    }
    if (first.isEmpty())
    {
        const std::optional<double> number = NumberOf(box, 0);
        first = QString::number(std::abs(number.value_or(1.0)), 'f', 0);
    }
    QString typed = first + QLatin1Char('7');
    while (Held(box, typed))
        typed += QLatin1Char('7');
    numbers << typed;
    if (!second.isEmpty() && !Held(box, second + first))
        numbers << second + first;
    if (!second.isEmpty() && !Held(box, first + second))
        numbers << first + second;
    return numbers;
}

// The entry the user names alone by its characters other than the
// current one, if any.
int AnotherNamedEntry(const QComboBox& box)
{
    for (int entry = 0; entry < box.count(); ++entry)
    {
        if (entry != box.currentIndex() && !TypedFor(box, entry).isEmpty() && NamedAlone(box, entry))
            return entry;
    }
    return -1;
}

QString Describe(const QComboBox& box)
{
    if (!box.objectName().isEmpty())
        return box.objectName();
    // A table cell's box: the table and the column's title.
    for (QObject* parent = box.parent(); parent; parent = parent->parent())
    {
        if (auto* table = qobject_cast<QAbstractItemView*>(parent))
        {
            const QModelIndex cell = table->indexAt(box.mapTo(table->viewport(), QPoint(1, 1)));
            return QStringLiteral("%1 cell %2, %3")
                .arg(table->objectName().isEmpty() ? QString::fromLatin1(table->metaObject()->className())
                                                   : table->objectName(),
                    table->model()->headerData(cell.column(), Qt::Horizontal).toString())
                .arg(cell.row());
        }
    }
    return QString::fromLatin1(box.metaObject()->className());
}
} // namespace

class TestMainWindowBoxes : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // Types text on the box as a keyboard sends it (Shift pressed for "+"
    // and capitals), closed or with its list open, then the end key.
    // False, with nothing typed, where the box is gone or hidden or takes
    // no focus (a table made its editors anew meanwhile).
    static bool Type(const QPointer<QComboBox>& box, const QString& text, bool open, Qt::Key end = Qt::Key_Return)
    {
        if (!box || !box->isVisible())
            return false;
        // A message box told before may have left the box's window
        // inactive: the keys go where a user's would, to the box.
        if (!box->window()->isActiveWindow())
        {
            box->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(box->window());
        }
        box->setFocus();
        // The keys' shortcut check goes to the focus, as a keyboard's do.
        if (!QTest::qWaitFor([&box] { return !box || box->hasFocus(); }) || !box)
            return false;
        QWidget* keys = box;
        if (open)
        {
            box->showPopup();
            keys = box->view();
        }
        TestSupport::TypeOnKeyboard(keys, text);
        if (box)
            QTest::keyClick(open ? static_cast<QWidget*>(box->view()) : box, end);
        if (box && box->view()->isVisible())
            box->hidePopup();
        QCoreApplication::processEvents();
        return true;
    }

    // A box of Beamcraft's dialog whose choice starts a calculation (its
    // air) shows what the calculator holds: a change typed while a step
    // runs waits for it, and the box shows it as the change is taken. The
    // keys and the checks wait for the calculator to settle.
    void AwaitTheBoxsCalculation(const QPointer<QComboBox>& box) const
    {
        if (!box || box->window() == Window())
            return;
        (void)QTest::qWaitFor(
            [&box] {
                if (!box)
                    return true;
                const auto* dialog = qobject_cast<const Beamcraft::BeamcraftDlg*>(box->window());
                const Beamcraft::BeamcraftCalculator* calculator = dialog ? dialog->GetCalculator() : nullptr;
                return box->isEnabled() && (!calculator || calculator->IsSettled());
            },
            TestSupport::DiagramResultTimeoutMs);
        QCoreApplication::processEvents();
    }

    using BoxVisit = std::function<void(const QPointer<QComboBox>& box, const QString& name)>;
    // The projects and dialogs a sweep of boxes goes through.
    enum class Part
    {
        // Every page and panel on Arena.
        Arena,
        // Every page and panel on a new project's main array with
        // Beamcraft, then the dialogs with boxes.
        BeamcraftAndDialogs,
    };

    // Visits once every box the window (or a dialog) shows that wanted
    // takes, on every page and panel, in every tab of their tab widgets
    // and with a table's cabinets selected together; a box not of the
    // house class is a fault, not visited.
    void SweepBoxes(Part part, const std::function<bool(const QComboBox&)>& wanted, const BoxVisit& visit,
        QStringList& swept, QStringList& faults)
    {
        QHash<const QComboBox*, bool> seen;
        // The connections that keep seen true to the boxes end with it.
        QObject seenFollower;
        const auto sweepBoxes = [&](QWidget* root, const QString& where) {
            QList<QPointer<QComboBox>> shown;
            for (QComboBox* box : root->findChildren<QComboBox*>())
            {
                if (box->isVisible() && box->isEnabled() && wanted(*box) && !seen.contains(box))
                    shown << box;
            }
            for (const QPointer<QComboBox>& box : shown)
            {
                if (!box || !box->isVisible() || !box->isEnabled())
                    continue;
                // A box gone leaves the set: a later dialog's box may be
                // made at its address.
                const QComboBox* key = box.data();
                if (!std::exchange(seen[key], true))
                    connect(box, &QObject::destroyed, &seenFollower, [&seen, key] { seen.remove(key); });
                const QString name = QStringLiteral("%1: %2").arg(where, Describe(*box));
                swept << name;
                if (!qobject_cast<ComboBox*>(box.data()))
                {
                    faults << QStringLiteral("%1: a plain %2, not the house box")
                                  .arg(name, QString::fromLatin1(box->metaObject()->className()));
                    continue;
                }
                visit(box, name);
            }
        };
        // The boxes a root shows, and those of every tab of its tab
        // widgets, each tab shown in turn.
        std::function<void(QWidget*, const QString&)> sweep = [&](QWidget* root, const QString& where) {
            sweepBoxes(root, where);
            for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
            {
                if (!tabs->isVisible() || tabs->count() < 2)
                    continue;
                const int shownTab = tabs->currentIndex();
                for (int tab = 0; tab < tabs->count(); ++tab)
                {
                    if (tab == shownTab || !tabs->isTabEnabled(tab))
                        continue;
                    tabs->setCurrentIndex(tab);
                    TestSupport::EndTurn();
                    sweepBoxes(tabs->widget(tab), QStringLiteral("%1, tab %2").arg(where, tabs->tabText(tab)));
                }
                tabs->setCurrentIndex(shownTab);
                TestSupport::EndTurn();
            }
        };
        const auto sweepEveryPage = [&](const QString& project) {
            ShowEveryPageAndPanel([&](int page) {
                UnfoldSections();
                const QString where = QStringLiteral("%1, page %2").arg(project).arg(page);
                sweep(Window(), where);
                // The cabinets selected together in a table open the
                // absolute editor's boxes (splay, rotation) above it.
                for (LoudspeakerTableView* table : Window()->findChildren<LoudspeakerTableView*>())
                {
                    if (!table->isVisible() || table->model()->rowCount() < 2)
                        continue;
                    table->selectAll();
                    TestSupport::EndTurn();
                    QWidget* panel = table->parentWidget();
                    while (panel && !panel->findChild<QPushButton*>(QStringLiteral("pbAbsRel")))
                        panel = panel->parentWidget();
                    auto* absRel = panel ? panel->findChild<QPushButton*>(QStringLiteral("pbAbsRel")) : nullptr;
                    if (!absRel || !absRel->isVisible() || !absRel->isEnabled() || !absRel->isChecked())
                        continue;
                    absRel->click();
                    TestSupport::EndTurn();
                    sweep(Window(), where + QStringLiteral(", the cabinets selected together"));
                    if (!absRel->isChecked())
                        absRel->click();
                    TestSupport::EndTurn();
                }
            });
        };
        const auto show = [this] {
            TestSupport::ResizeShown(Window(), 1366, 738);
            Window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Window()));
        };
        if (part == Part::Arena)
        {
            QVERIFY(OpenArena(QStringLiteral("Typed numbers.kvpr")));
            show();
            sweepEveryPage(QStringLiteral("Arena"));
            m_application.SetChanged(false);
            Pages()->setCurrentIndex(V::ViewHome);
            return;
        }
        // Beamcraft's slot boxes: a new project's main array offers it. Its
        // air boxes take typed values only over a listening plane.
        QVERIFY(NewProject());
        show();
        {
            auto* plane = new TrapezoidalPlane(&m_application, m_application.GetProject()->GetProjectServiceProvider());
            plane->SetName(QStringLiteral("Floor"));
            plane->SetPoints({Point(5, 10, 0), Point(30, 10, 0), Point(30, -10, 0), Point(5, -10, 0)});
            m_application.GetProject()->GetVenueManager()->AddRoomObject(plane);
        }
        QVERIFY(m_application.IsRoomSettingsValid());
        const QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).value(0);
        QVERIFY(group && array);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // A named slot without data shows by its name alone.
        array->GetBeamcraftSlotSettings(1)->SetName(QStringLiteral("Q2"));
        array->GetBeamcraftSlotSettings(1)->SetFlags(
            array->GetBeamcraftSlotSettings(1)->GetFlags() | Beamcraft::SlotFlagUserModified);
        Groups()->SetSelectedSources({group});
        TestSupport::EndTurn();
        sweepEveryPage(QStringLiteral("a main array with Beamcraft"));
        // The dialogs with boxes.
        const auto sweepDialog = [&](QDialog* dialog, const QString& where) {
            dialog->show();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            TestSupport::EndTurn();
            sweep(dialog, where);
        };
        {
            Trevalo::ProjectSettingsDialog dialog(&m_application, Window());
            sweepDialog(&dialog, QStringLiteral("project settings"));
        }
        {
            PreferencesDialog dialog(&m_application, Window());
            sweepDialog(&dialog, QStringLiteral("preferences"));
        }
        {
            ConfigureAmplifiersDialog dialog(&m_application, Window());
            sweepDialog(&dialog, QStringLiteral("amplifier configuration"));
        }
        {
            // A slot the dialog edits: its air absorption boxes are enabled.
            array->SetCurrentBeamcraftSlotIndex(2);
            Beamcraft::BeamcraftDlg dialog(&m_application, array, Window());
            dialog.show();
            // Once its calculation has initialised over the plane.
            auto* temperature = dialog.findChild<QComboBox*>(QStringLiteral("cbxAirAbsorptionTemperature"));
            QVERIFY(temperature);
            QTRY_VERIFY_WITH_TIMEOUT(temperature->isEnabled(), TestSupport::DiagramResultTimeoutMs);
            sweepDialog(&dialog, QStringLiteral("Beamcraft"));
        }
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

private slots:
    void initTestCase() { ShowWindow(); }

    // Every step button the window shows (a button of a step class the
    // style sheets name, "…Dec" or "…Inc") shows its sign, on every page
    // and panel, by day and by night: the main array's and the front
    // fills' level and CPL pairs were blank squares.
    void everyStepButtonShowsItsSign_data() { AddLookRows(); }

    void everyStepButtonShowsItsSign()
    {
        QFETCH(bool, dayMode);
        QSet<QString> classes;
        static const QRegularExpression named(QStringLiteral("customStyle=\"(button\\w*(?:Dec|Inc))\""));
        for (const bool day : {true, false})
        {
            QRegularExpressionMatchIterator found = named.globalMatch(ApplicationStyle::StyleSheet(day));
            while (found.hasNext())
                classes.insert(found.next().captured(1));
        }
        QVERIFY(classes.contains(QStringLiteral("buttonKelvonPairDec")));
        QVERIFY(OpenArena(QStringLiteral("Step signs.kvpr")));
        m_application.GetPreferences()->SetDayMode(dayMode);
        QStringList faults;
        int seen = 0;
        ShowEveryPageAndPanel([&](int page) {
            UnfoldSections();
            for (QPushButton* button : Window()->findChildren<QPushButton*>())
            {
                if (!button->isVisible() || !classes.contains(button->property("customStyle").toString()))
                    continue;
                ++seen;
                if (button->text().trimmed().isEmpty() && button->icon().isNull())
                    faults << QStringLiteral("page %1: %2 (%3) shows no sign")
                                  .arg(page)
                                  .arg(button->objectName(), button->property("customStyle").toString());
            }
        });
        m_application.GetPreferences()->SetDayMode(false);
        m_application.SetChanged(false);
        faults.removeDuplicates();
        QVERIFY(seen > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every box of numbered entries the window shows (on every page, in
    // every panel of the dock and in the cells of its tables) takes a
    // typed number alike with its list closed and open: a number no entry
    // holds is refused with a word and changes nothing; one an entry holds
    // selects that entry. With the list open, the list's search by first
    // characters took "190" as 180° and "11" as the bypass slot.
    void everyNumberedBoxTakesATypedNumberOpenOrClosed()
    {
        const TestSupport::MessageBoxesTold boxes;
        QStringList faults;
        QStringList swept;
        const BoxVisit visit = [&](const QPointer<QComboBox>& box, const QString& name) {
            for (const bool open : {false, true})
            {
                const QString how = open ? QStringLiteral("open") : QStringLiteral("closed");
                for (const QString& typed : NumbersNoEntryHolds(*box))
                {
                    if (!box)
                        break;
                    AwaitTheBoxsCalculation(box);
                    if (!box)
                        break;
                    const int current = box->currentIndex();
                    const int told = boxes.Count();
                    if (!Type(box, typed, open))
                        break;
                    AwaitTheBoxsCalculation(box);
                    if (!box)
                        break;
                    if (box->currentIndex() != current)
                        faults << QStringLiteral("%1, %2: %3 took \"%4\"").arg(name, how, typed, box->currentText());
                    if (boxes.Count() != told + 1)
                        faults << QStringLiteral("%1, %2: %3 told %4 times")
                                      .arg(name, how, typed)
                                      .arg(boxes.Count() - told);
                    else if (boxes.titles.last().isEmpty() || boxes.titles.last() == QLatin1String("Choice"))
                        faults << QStringLiteral("%1, %2: %3 refused under \"%4\", not the field's name")
                                      .arg(name, how, typed, boxes.titles.last());
                }
                // The current entry typed stays; another named alone
                // is chosen.
                for (const bool other : {false, true})
                {
                    if (!box)
                        break;
                    const int entry = other ? AnotherNamedEntry(*box) : box->currentIndex();
                    if (entry < 0 || TypedFor(*box, entry).isEmpty() || !NamedAlone(*box, entry))
                        continue;
                    const QString text = box->itemText(entry);
                    const QString typed = TypedFor(*box, entry);
                    AwaitTheBoxsCalculation(box);
                    const int told = boxes.Count();
                    if (!Type(box, typed, open))
                        break;
                    AwaitTheBoxsCalculation(box);
                    if (box && box->currentIndex() != entry && box->isEnabled())
                        faults << QStringLiteral("%1, %2: %3 showed \"%4\", not \"%5\"")
                                      .arg(name, how, typed, box->currentText(), text);
                    if (box && box->itemText(entry) == text && boxes.Count() != told && box->isEnabled())
                    {
                        QStringList near;
                        for (int i = std::max(0, entry - 2); i < std::min(box->count(), entry + 3); ++i)
                            near << box->itemText(i);
                        faults << QStringLiteral("%1, %2: %3 told %4 times (\"%5\" among %6)")
                                      .arg(name, how, typed)
                                      .arg(boxes.Count() - told)
                                      .arg(text, near.join(QStringLiteral(", ")));
                    }
                }
            }
        };
        for (const Part part : {Part::Arena, Part::BeamcraftAndDialogs})
        {
            SweepBoxes(part, CarriesNumbers, visit, swept, faults);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo().noquote() << swept.size() << "boxes of numbered entries\n" + swept.join(QLatin1Char('\n'));
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        for (const char* kind :
            {"Splay", "Rotation", "cbxSplayAngle", "cbxRotationAngleAbs", "cbxRotationAngle",
                "cbx3dPlotSignalFrequency", "cbxBeamcraftSlots", "cmbSegments", "cbxInputSource", "temperatureComboBox",
                "humidityComboBox", "Beamcraft: cbxAirAbsorptionTemperature", "Beamcraft: cbxAirAbsorptionHumidity"})
            QVERIFY2(swept.filter(QLatin1String(kind)).size() > 0, kind);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above)").arg(faults.size())));
    }

    // A refusal names the field the user reads beside the box, found from
    // the box: the row's caption and, where the row's caption serves more
    // than one box, the column's ("Input source – L"); the column's title
    // shown over a table's cell (the patch table's header row); the box's
    // own name where nothing beside it names it. The patch table's Output
    // mode refused under "13" (the model's number for its column), the
    // plane's Span start and Span under "Angle", the SUB polar boxes all
    // under "Frequency", the layout's Rotation 999 under "Angle".
    void refusalsNameTheirFields()
    {
        QVERIFY(OpenArena(QStringLiteral("Refusals named.kvpr")));
        TestSupport::ResizeShown(Window(), 1366, 738);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const TestSupport::MessageBoxesTold boxes;
        QStringList faults;
        int checked = 0;
        const auto expect = [&](QComboBox* box, const QString& typed, const QString& title, const QString& where) {
            if (!box || !box->isVisible() || !box->isEnabled())
            {
                faults << QStringLiteral("%1: no box shown").arg(where);
                return;
            }
            const int told = boxes.Count();
            if (!Type(box, typed, false))
            {
                faults << QStringLiteral("%1: the box took no focus").arg(where);
                return;
            }
            ++checked;
            if (boxes.Count() != told + 1)
                faults << QStringLiteral("%1: \"%2\" told %3 times").arg(where, typed).arg(boxes.Count() - told);
            else if (boxes.titles.last() != title)
                faults << QStringLiteral("%1: \"%2\" refused under \"%3\", not \"%4\"")
                              .arg(where, typed, boxes.titles.last(), title);
        };
        const auto groupNamed = [this](const QString& name) {
            for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
            {
                if (group->GetName() == name)
                    return group;
            }
            return QSharedPointer<SourceGroup_Abstract>();
        };
        const auto show = [this](int page, const QSharedPointer<SourceGroup_Abstract>& group) {
            if (group)
                Groups()->SetSelectedSources({group});
            Pages()->setCurrentIndex(page);
            UnfoldSections();
            TestSupport::EndTurn();
        };
        const auto named = [this](const QString& name) { return Window()->findChild<QComboBox*>(name); };
        // The Devices page and the dock with the main array's pair.
        const QSharedPointer<SourceGroup_Abstract> main = Groups()->GetSourceGroups(true, false, false, false).value(0);
        QVERIFY(main);
        show(V::ViewDevices, main);
        expect(named(QStringLiteral("cbxInputSourceL")), QStringLiteral("Zq"), QStringLiteral("Input source – L"),
            QStringLiteral("the dock's Input source L"));
        expect(named(QStringLiteral("cbxInputSourceR")), QStringLiteral("17"), QStringLiteral("Input source – R"),
            QStringLiteral("the dock's Input source R"));
        QComboBox* outputMode = nullptr;
        for (SourceGroupPatchingTableView* table : Window()->findChildren<SourceGroupPatchingTableView*>())
        {
            if (!table->isVisible() || outputMode)
                continue;
            for (QComboBox* box : table->viewport()->findChildren<QComboBox*>())
            {
                const QModelIndex cell = table->indexAt(box->mapTo(table->viewport(), box->rect().center()));
                if (box->isVisible() && box->isEnabled() && cell.column() == TrevaloTables::PatchingColumnOutputMode)
                    outputMode = box;
            }
        }
        expect(
            outputMode, QStringLiteral("2"), QStringLiteral("Output mode"), QStringLiteral("the patch table's cell"));
        // The front fills' layout.
        show(V::ViewSources, groupNamed(QStringLiteral("Front fills")));
        expect(named(QStringLiteral("cbxRotationAngle")), QStringLiteral("999"), QStringLiteral("Rotation"),
            QStringLiteral("the front fills' layout rotation"));
        // A SUB array's polar pattern, each box by its curve.
        const QSharedPointer<SourceGroup_Abstract> sub = Groups()->GetSubArrays(true).value(0);
        QVERIFY(sub);
        show(V::ViewSources, sub);
        for (int curve = 1; curve <= 4; ++curve)
            expect(named(QStringLiteral("cbxPolarPatternFrequency%1").arg(curve)), QStringLiteral("Zq"),
                QStringLiteral("Polar pattern, curve %1").arg(curve), QStringLiteral("SUB polar %1").arg(curve));
        // A superelliptic plane's span.
        EllipsoidalPlane* plane = m_application.GetProject()->GetVenueManager()->CreateEllipsoidalPlane(nullptr);
        QVERIFY(plane);
        show(V::ViewVenue, nullptr);
        auto* panel = Pages()->currentWidget()->findChild<RoomSettingsWidget*>();
        QVERIFY(panel);
        panel->SetSelectedRoomObjects({plane});
        UnfoldSections();
        TestSupport::EndTurn();
        expect(named(QStringLiteral("cmbEllipsoidalPlaneSpanAngleStart")), QStringLiteral("Zq"),
            QStringLiteral("Angle – Span start"), QStringLiteral("the plane's span start"));
        expect(named(QStringLiteral("cmbEllipsoidalPlaneSpanAngle")), QStringLiteral("Zq"),
            QStringLiteral("Angle – Span"), QStringLiteral("the plane's span"));
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QCOMPARE(checked, 10);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above)").arg(faults.size())));
    }

    // Every box of the window and its dialogs, whatever its entries hold
    // (numbers, sums as "1+2" and "A3+A4", names), takes each entry's whole
    // text typed as a keyboard sends it, closed or with its list open, and
    // nothing is told; a text no entry begins with is refused under the
    // field's name by Return and by Tab and dropped by Escape, and an
    // entry's text dropped by Escape changes nothing. A Shift pressed for
    // "+" ended the typing: "3+4" gave "3", then "+4" gave "4".
    void everyBoxTakesEachEntryTypedWhole_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("Arena") << int(Part::Arena);
        QTest::newRow("Beamcraft and the dialogs") << int(Part::BeamcraftAndDialogs);
    }

    void everyBoxTakesEachEntryTypedWhole()
    {
        QFETCH(int, part);
        const TestSupport::MessageBoxesTold boxes;
        QStringList faults;
        QStringList swept;
        int typings = 0;
        int sums = 0;
        const auto entriesOf = [](const QComboBox& box) {
            QStringList texts;
            for (int entry = 0; entry < box.count(); ++entry)
                texts << box.itemText(entry).trimmed();
            return texts;
        };
        const auto offered = [](const QComboBox& box, int entry) {
            return bool(box.model()->flags(box.model()->index(entry, box.modelColumn())) & Qt::ItemIsEnabled);
        };
        const BoxVisit visit = [&](const QPointer<QComboBox>& box, const QString& name) {
            const QStringList texts = entriesOf(*box);
            const QString original = box->currentText().trimmed();
            for (const bool open : {false, true})
            {
                const QString how = open ? QStringLiteral("open") : QStringLiteral("closed");
                for (int entry = 0; box && entry < texts.size(); ++entry)
                {
                    const QString& text = texts.at(entry);
                    if (text.isEmpty()
                        || texts.filter(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(text)),
                                            QRegularExpression::CaseInsensitiveOption))
                                .size()
                            > 1
                        || !offered(*box, entry))
                        continue;
                    (void)QTest::qWaitFor([&box] { return !box || box->isEnabled(); },
                        box->window() == Window() ? 0 : TestSupport::DiagramResultTimeoutMs);
                    const int told = boxes.Count();
                    if (!Type(box, text, open))
                        break;
                    ++typings;
                    sums += text.contains(QLatin1Char('+')) ? 1 : 0;
                    if (!box || entriesOf(*box) != texts)
                        break;
                    AwaitTheBoxsCalculation(box);
                    if (!box)
                        break;
                    // Beamcraft keeps its only plane a listening one, whatever
                    // is chosen, by the list as by keys.
                    const bool kept = name.endsWith(QLatin1String("Beamcraft: cbxPlaneType"));
                    if (box->isEnabled() && box->currentIndex() != entry && !kept)
                        faults
                            << QStringLiteral("%1, %2: \"%3\" showed \"%4\"").arg(name, how, text, box->currentText());
                    if (boxes.Count() != told)
                        faults << QStringLiteral("%1, %2: \"%3\" told %4 (%5)")
                                      .arg(name, how, text)
                                      .arg(boxes.Count() - told)
                                      .arg(boxes.titles.mid(told).join(QStringLiteral(", ")));
                }
            }
            if (!box || !box->isEnabled())
                return;
            // A text no entry begins with, by each end.
            QString foreign = QStringLiteral("Zq");
            while (!entriesOf(*box)
                        .filter(QRegularExpression(
                            QStringLiteral("^") + foreign, QRegularExpression::CaseInsensitiveOption))
                        .isEmpty())
                foreign += QLatin1Char('q');
            for (const bool open : {false, true})
            {
                const QString how = open ? QStringLiteral("open") : QStringLiteral("closed");
                for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape})
                {
                    if (!box || !box->isEnabled())
                        return;
                    const QString by = end == Qt::Key_Return ? QStringLiteral("Return")
                        : end == Qt::Key_Tab                 ? QStringLiteral("Tab")
                                                             : QStringLiteral("Escape");
                    AwaitTheBoxsCalculation(box);
                    if (!box || !box->isEnabled())
                        return;
                    const int current = box->currentIndex();
                    const int told = boxes.Count();
                    if (!Type(box, foreign, open, end))
                        return;
                    ++typings;
                    AwaitTheBoxsCalculation(box);
                    if (!box)
                        return;
                    if (box->currentIndex() != current)
                        faults << QStringLiteral("%1, %2, %3: \"%4\" took \"%5\"")
                                      .arg(name, how, by, foreign, box->currentText());
                    const int expected = end == Qt::Key_Escape ? 0 : 1;
                    if (boxes.Count() - told != expected)
                        faults << QStringLiteral("%1, %2, %3: \"%4\" told %5 times")
                                      .arg(name, how, by, foreign)
                                      .arg(boxes.Count() - told);
                    else if (expected
                        && QStringList({QString(), QStringLiteral("Choice"), QStringLiteral("Value")})
                               .contains(boxes.titles.last()))
                        faults << QStringLiteral("%1, %2, %3: \"%4\" refused under \"%5\", not the field's name")
                                      .arg(name, how, by, foreign, boxes.titles.last());
                }
            }
            // Another entry's text dropped by Escape changes nothing.
            const int other = box->currentIndex() == 0 ? 1 : 0;
            if (box && other < box->count() && !texts.at(other).isEmpty())
            {
                const int current = box->currentIndex();
                const int told = boxes.Count();
                (void)Type(box, texts.at(other), false, Qt::Key_Escape);
                if (box && (box->currentIndex() != current || boxes.Count() != told))
                    faults << QStringLiteral("%1: \"%2\" and Escape changed the box to \"%3\" or told")
                                  .arg(name, texts.at(other), box->currentText());
            }
            // The box as it was, for the boxes after it.
            if (box && box->isEnabled() && box->currentText().trimmed() != original && texts.contains(original))
                (void)Type(box, original, false);
        };
        const auto anyBox = [](const QComboBox& box) { return !box.isEditable() && box.count() > 1; };
        SweepBoxes(Part(part), anyBox, visit, swept, faults);
        if (QTest::currentTestFailed())
            return;
        qInfo().noquote() << swept.size() << "boxes," << typings << "typings," << sums
                          << "of sums\n" + swept.join(QLatin1Char('\n'));
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY(swept.size() > 10);
        if (Part(part) == Part::Arena)
            QVERIFY2(sums > 0, "no entry holding a sum was typed");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above)").arg(faults.size())));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowBoxes>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_boxes.moc"
