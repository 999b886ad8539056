// The main window: the boxes of numbered entries on every page and panel.
#include "../support/MainWindowFixture.h"
#include "../support/TypedPastTheEnds.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Utility/UI/ComboBox.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QSet>

#include <cmath>
#include <optional>

namespace
{
// A number no entry of the box holds, beginning as its first numbered
// entry does: the list's search by first characters took such a number
// ("11", "190") as that entry.
QString NumberNoEntryHolds(const ComboBox& box)
{
    QList<double> held;
    QString first;
    for (int entry = 0; entry < box.count(); ++entry)
    {
        if (const std::optional<double> number = box.EntryNumber(entry))
        {
            held << *number;
            if (first.isEmpty())
                first = QString::number(std::abs(*number), 'f', 0);
        }
    }
    QString typed = first + QLatin1Char('7');
    while (held.contains(typed.toDouble()))
        typed += QLatin1Char('7');
    return typed;
}

// The entry of a number the box holds other than the current one, if any.
int AnotherNumberedEntry(const ComboBox& box)
{
    for (int entry = 0; entry < box.count(); ++entry)
    {
        const std::optional<double> number = box.EntryNumber(entry);
        if (entry != box.currentIndex() && number && *number >= 0.0 && *number == std::floor(*number))
            return entry;
    }
    return -1;
}

QString Describe(const ComboBox& box)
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
    static void Type(const QPointer<ComboBox>& box, const QString& text, bool open)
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
        QSet<const ComboBox*> seen;
        QStringList faults;
        QStringList swept;
        const auto sweep = [&](const QString& where) {
            QList<QPointer<ComboBox>> shown;
            for (ComboBox* box : Window()->findChildren<ComboBox*>())
            {
                if (box->isVisible() && box->isEnabled() && box->TakesTypedNumbers() && !seen.contains(box))
                    shown << box;
            }
            for (const QPointer<ComboBox>& box : shown)
            {
                if (!box || !box->isVisible() || !box->isEnabled())
                    continue;
                seen.insert(box);
                const QString name = QStringLiteral("%1: %2").arg(where, Describe(*box));
                swept << name;
                for (const bool open : {false, true})
                {
                    if (!box)
                        break;
                    const QString how = open ? QStringLiteral("open") : QStringLiteral("closed");
                    const int current = box->currentIndex();
                    const QString typed = NumberNoEntryHolds(*box);
                    const int told = boxes.Count();
                    Type(box, typed, open);
                    if (!box)
                        break;
                    if (box->currentIndex() != current)
                        faults << QStringLiteral("%1, %2: %3 took \"%4\"").arg(name, how, typed, box->currentText());
                    if (boxes.Count() != told + 1)
                        faults << QStringLiteral("%1, %2: %3 told %4 times")
                                      .arg(name, how, typed)
                                      .arg(boxes.Count() - told);
                    const int other = AnotherNumberedEntry(*box);
                    if (other < 0)
                        continue;
                    const QString entry = box->itemText(other);
                    const QString number = QString::number(*box->EntryNumber(other), 'f', 0);
                    Type(box, number, open);
                    if (box && box->currentIndex() != other && box->isEnabled())
                        faults << QStringLiteral("%1, %2: %3 showed \"%4\", not \"%5\"")
                                      .arg(name, how, number, box->currentText(), entry);
                }
            }
        };
        const auto sweepEveryPage = [&](const QString& project) {
            ShowEveryPageAndPanel([&](int page) {
                UnfoldSections();
                const QString where = QStringLiteral("%1, page %2").arg(project).arg(page);
                sweep(where);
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
                    sweep(where + QStringLiteral(", the cabinets selected together"));
                    if (!absRel->isChecked())
                        absRel->click();
                    TestSupport::EndTurn();
                }
            });
        };
        sweepEveryPage(QStringLiteral("Arena"));
        // Beamcraft's slot boxes: a new project's main array offers it.
        QVERIFY(NewProject());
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
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
        qInfo().noquote() << swept.size() << "boxes of numbered entries\n" + swept.join(QLatin1Char('\n'));
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        for (const char* kind : {"Splay", "Rotation", "cbxSplayAngle", "cbxRotationAngleAbs", "cbxRotationAngle",
                 "cbx3dPlotSignalFrequency", "cbxBeamcraftSlots"})
            QVERIFY2(swept.filter(QLatin1String(kind)).size() > 0, kind);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above)").arg(faults.size())));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowBoxes>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_boxes.moc"
