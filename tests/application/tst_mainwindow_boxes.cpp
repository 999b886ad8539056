// The main window: the boxes of numbered entries on every page and panel.
#include "../support/MainWindowFixture.h"
#include "../support/TypedPastTheEnds.h"
#include "Application/UI/ApplicationStyle.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"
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
    // Types text on the box, closed or with its list open, then Return.
    static void Type(const QPointer<QComboBox>& box, const QString& text, bool open)
    {
        QWidget* keys = box;
        if (open)
        {
            box->showPopup();
            keys = box->view();
        }
        QTest::keyClicks(keys, text);
        if (box)
            QTest::keyClick(open ? static_cast<QWidget*>(box->view()) : box, Qt::Key_Return);
        if (box && box->view()->isVisible())
            box->hidePopup();
        QCoreApplication::processEvents();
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
        QVERIFY(OpenArena(QStringLiteral("Typed numbers.kvpr")));
        TestSupport::ResizeShown(Window(), 1366, 738);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const TestSupport::MessageBoxesTold boxes;
        QHash<const QComboBox*, bool> seen;
        // The connections that keep seen true to the boxes end with it.
        QObject seenFollower;
        QStringList faults;
        QStringList swept;
        const auto sweepBoxes = [&](QWidget* root, const QString& where) {
            QList<QPointer<QComboBox>> shown;
            for (QComboBox* box : root->findChildren<QComboBox*>())
            {
                if (box->isVisible() && box->isEnabled() && CarriesNumbers(*box) && !seen.contains(box))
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
                for (const bool open : {false, true})
                {
                    const QString how = open ? QStringLiteral("open") : QStringLiteral("closed");
                    for (const QString& typed : NumbersNoEntryHolds(*box))
                    {
                        if (!box)
                            break;
                        const int current = box->currentIndex();
                        const int told = boxes.Count();
                        Type(box, typed, open);
                        if (!box)
                            break;
                        if (box->currentIndex() != current)
                            faults
                                << QStringLiteral("%1, %2: %3 took \"%4\"").arg(name, how, typed, box->currentText());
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
                        const int told = boxes.Count();
                        Type(box, typed, open);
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
        sweepEveryPage(QStringLiteral("Arena"));
        // Beamcraft's slot boxes: a new project's main array offers it. Its
        // air boxes take typed values only over a listening plane.
        QVERIFY(NewProject());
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
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowBoxes>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_boxes.moc"
