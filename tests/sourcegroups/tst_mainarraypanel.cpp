/*
 * Drives the settings panel of a main array and checks that the panel and the array agree in both
 * directions. A test builds an array on the mechanics fixture, binds it with SetMainArray(), then
 * changes the array, the project or a field and looks at the named child widgets and at the
 * recorded message boxes. Many tests are tables of rows, and init() and cleanup() give each row a
 * fresh fixture, so a change to the series, the preferences or the project does not reach the next
 * one. The toolkit fixture and the loaded coupling table, in contrast, are shared by the whole
 * run. The order inside a test carries meaning: what is set before the binding tests how the panel
 * is filled, what is set after it tests the signals.
 */
#include "../mechanics/MechanicsTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "../support/RemoteDriverFixture.h"
#include "../support/TypedCplRows.h"
#include "../widgets/WidgetTestSupport.h"
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/TriStateButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Mounting = Trevalo::Mounting;

// One report of the level over distance: index, count, passes.
using Report = QList<int>;
using Reports = QList<Report>;

// The array the test builds on: the mechanics series' tops (or subwoofers)
// with splays 0 to 6 degrees, at the series' flown mounting.
Array MakeArray(MechanicsFixture& fixture, int count, QObject* model = nullptr)
{
    // The model is put into the series before the array gets the series and its cabinets, because
    // the cabinets are made from it. The series belongs to the fixture, so a later call in the
    // same test sets its default model anew for all arrays using it.
    fixture.mechanicsSeries->defaultDescriptor = model ? model : fixture.top;
    auto array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(fixture.mechanicsSeries);
    array->SetLoudspeakerCount(count);
    return array;
}

// Finds a widget of the panel by its object name and type. A wrong name or type ends the run with
// the name in the message, so callers may use the result without a check for null.
template <typename T>
T* Child(QWidget& panel, const char* name)
{
    T* widget = panel.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Covers labels only. Looking up a name that belongs to another kind of widget stops the run in
// Child().
QString Text(QWidget& panel, const char* name)
{
    return Child<QLabel>(panel, name)->text();
}

// Keeps the order of the cabinets, so comparing two such lists also compares the order and not
// only which cabinets are in them.
QList<quint64> IdsOf(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    QList<quint64> ids;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        ids << cabinet->GetUniqueId();
    return ids;
}
} // namespace

// The test tables carry these lists as column types, which Qt must know as meta types. The macro
// has to stand outside any namespace, which is why it follows the unnamed one.
Q_DECLARE_METATYPE(Report)
Q_DECLARE_METATYPE(Reports)

class TestMainArrayPanel : public QObject
{
    Q_OBJECT

private:
    // Holds an application object of its own, separate from the one in the mechanics fixture.
    // Messages can arrive at either, which typedEntries() takes into account.
    ToolkitFixture m_toolkit;
    // A coupling-filter table from low position 0 to 22 and mid position
    // -3 to 12.
    RemoteDriverFixture m_remoteDriver;
    // Made in init() and released in cleanup(), so it is null between two tests and while
    // initTestCase() runs.
    std::unique_ptr<MechanicsFixture> m_fixture;

    // Valid only inside a test function, where init() has already run.
    MechanicsFixture& Fixture() { return *m_fixture; }
    ApplicationExtended_Interface* App() { return &m_fixture->application; }

private slots:
    void initTestCase()
    {
        RegisterSourceGroupMetaTypes();
        // The range has to be in place before Load() reads it. The provider is a single shared
        // instance, so one load serves every test of the run.
        QVERIFY(m_remoteDriver.AddCouplingFilterRange());
        QVERIFY(!CouplingFilterProvider::GetInstance().Load().IsError());
    }

    // Qt Test calls init() and cleanup() around each row of a table and not just around each
    // function. Arrays and panels are locals of the test functions, so they are gone before
    // cleanup() destroys the fixture they refer to.
    void init() { m_fixture = std::make_unique<MechanicsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Each binding connects to the bound array once and drops the array
    // bound before; the progress report of an array is counted through the
    // status texts it makes the panel show.
    void bindingConnectsOnlyTheBoundArray_data()
    {
        // The names in the bindings are played in order: first and second are the two arrays, none
        // is a null pointer. The counts say how many texts one report of each array must cause
        // after the last binding.
        QTest::addColumn<QStringList>("bindings");
        QTest::addColumn<int>("reportsOfFirst");
        QTest::addColumn<int>("reportsOfSecond");
        QTest::newRow("the same array twice is connected once") << QStringList{"first", "first"} << 1 << 0;
        QTest::newRow("no array after one: nothing of the old array arrives") << QStringList{"first", "none"} << 0 << 0;
        QTest::newRow("another array drops the first") << QStringList{"first", "second"} << 0 << 1;
        QTest::newRow("back to the first array: once again") << QStringList{"first", "second", "first"} << 1 << 0;
    }
    void bindingConnectsOnlyTheBoundArray()
    {
        QFETCH(QStringList, bindings);
        QFETCH(int, reportsOfFirst);
        QFETCH(int, reportsOfSecond);
        const Array first = MakeArray(Fixture(), 3);
        const Array second = MakeArray(Fixture(), 2);
        MainArraySettingsWidget panel(App(), nullptr);
        // Any name other than the two arrays' ends in the last branch and binds a null pointer,
        // which is what the row with none relies on.
        for (const QString& binding : bindings)
            panel.SetMainArray(binding == QLatin1String("first") ? first
                    : binding == QLatin1String("second")         ? second
                                                                 : Array());
        QStringList& messages = Fixture().application.m_progressMessages;
        // Binding may already have shown texts, so the list is emptied right before the report
        // that is counted.
        messages.clear();
        // The report (0, 0, 1) is the start of a pass, which shows one text per connection. If
        // binding the same array twice connected it twice, two texts would arrive here and not
        // one.
        emit first->CalculateLevelOverDistanceProgressChanged(0, 0, 1);
        QCOMPARE(messages.size(), reportsOfFirst);
        messages.clear();
        emit second->CalculateLevelOverDistanceProgressChanged(0, 0, 1);
        QCOMPARE(messages.size(), reportsOfSecond);
    }

    // Binding a null pointer takes the group away from the cabinet table, but the labels keep what
    // they last showed. The array then drops to 2 cabinets and the label must stay at 4, which
    // shows that the connection is gone as well.
    void unbindingEmptiesOnlyTheCabinetTable()
    {
        const Array array = MakeArray(Fixture(), 4);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // Both sides of QCOMPARE need the same type, and the table holds its group as the abstract
        // base.
        QCOMPARE(panel.GetLoudspeakerTable()->GetSourceGroup(), array.staticCast<SourceGroup_Abstract>());
        panel.SetMainArray({});
        QVERIFY(!panel.GetLoudspeakerTable()->GetSourceGroup());
        QCOMPARE(Text(panel, "lblNoOfCabinets"), QStringLiteral("4"));
        array->SetLoudspeakerCount(2);
        QCOMPARE(Text(panel, "lblNoOfCabinets"), QStringLiteral("4"));
    }

    // While Beamcraft runs the configuration is locked, the delay stays
    // editable but not below 6.2 ms.
    void beamcraftLocksTheConfiguration_data()
    {
        // Delays are given in seconds, so 0.0005 stands for the 0.5 ms named in the rows.
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<double>("shortDelayTaken");
        QTest::newRow("Beamcraft off: every field editable, 0.5 ms taken") << false << 0.0005;
        QTest::newRow("Beamcraft on: configuration locked, 0.5 ms refused") << true << 0.0062;
    }
    void beamcraftLocksTheConfiguration()
    {
        QFETCH(bool, beamcraft);
        QFETCH(double, shortDelayTaken);
        const Array array = MakeArray(Fixture(), 4);
        // Set before the panel exists, so this checks how a freshly bound array is shown and not
        // how a switch at run time is followed.
        array->SetBeamcraftEnabled(beamcraft, /*clearSettings=*/false);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // The widget's name is the failure message, because the line number would be the same for
        // every entry of the loop.
        for (const char* name : {"cbxLoudspeakerSeries", "cbxMounting", "pbPaired", "edNumberOfCabinets",
                 "cbxAmplifierType", "cbxDriverPosTopsLeft", "pbSubsAlternateDispersion"})
            QVERIFY2(Child<QWidget>(panel, name)->isEnabled() == !beamcraft, name);
        // For these spin boxes the test asks the inner line edit, as that is the part a user types
        // into.
        for (const char* name : {"dsbPositionX", "dsbPositionY", "dsbPositionZ", "dsbHorizontalAiming"})
            QVERIFY2(Child<DoubleSpinBox>(panel, name)->GetLineEdit()->isEnabled() == !beamcraft, name);
        auto* delay = Child<DoubleSpinBox>(panel, "dsbDelay");
        QVERIFY(delay->GetLineEdit()->isEnabled());
        // The slot list and the Beamcraft light work the other way round from the configuration
        // fields: they are enabled exactly while Beamcraft is on.
        QCOMPARE(Child<QWidget>(panel, "cbxBeamcraftSlots")->isEnabled(), beamcraft);
        QCOMPARE(Child<QLabel>(panel, "lblLEDBeamcraftReadOnly")->isEnabled(), beamcraft);
        QCOMPARE(Child<TriStateButton>(panel, "pbBeamcraftEnable")->GetState() == Qt::Checked, beamcraft);
        // The cabinet editors stay out of reach while Beamcraft runs.
        panel.OnTableSelectionChanged(IdsOf(array->GetLoudspeakers(false, true)));
        QCOMPARE(Child<QWidget>(panel, "frmMultiEditing")->isEnabled(), !beamcraft);
        // With its signals blocked the field does not report the new values to the panel, so the
        // comparison looks at the field's own limit and nothing else.
        const QSignalBlocker blocker(delay);
        // 7 ms is allowed with and without Beamcraft. With Beamcraft on, the 0.5 ms that follows
        // lies below the limit of 6.2 ms and is refused, so 0.007 stays; with it off, 0.0005 is
        // stored.
        delay->SetValue(0.007);
        delay->SetValue(0.0005);
        QCOMPARE(delay->GetStoredValue(), beamcraft ? 0.007 : shortDelayTaken);
    }

    // A selection in one side of a pair edits the same places on both
    // sides, in the array's order: its own cabinets, then the partner's.
    void selectionReachesTheEditors_data()
    {
        // The rows name cabinets by index because the ids exist only once the array is made. An
        // index of -1 stands for an id that belongs to no cabinet.
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("edited");
        // Indices below 10 are the array's own cabinets, 10 and above the
        // partner's.
        QTest::newRow("one cabinet of a pair: two, own first") << true << QList<int>{2} << QList<int>{2, 12};
        // The cabinets 3 and 0 come back as 0 and 3, followed by the same places of the partner,
        // 10 and 13. The order of picking has no effect on the order of editing.
        QTest::newRow("two of a pair, picked backwards") << true << QList<int>{3, 0} << QList<int>{0, 3, 10, 13};
        QTest::newRow("one cabinet of a single array") << false << QList<int>{1} << QList<int>{1};
        QTest::newRow("an id the array does not hold is skipped") << false << QList<int>{1, -1} << QList<int>{1};
    }
    void selectionReachesTheEditors()
    {
        QFETCH(bool, pair);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, edited);
        const Array array = MakeArray(Fixture(), 4);
        array->SetPair(pair);
        // Makes sure that the partner exists exactly when the row asks for a pair. Reading the
        // partner's cabinets below depends on it.
        QCOMPARE(bool(array->GetNext()), pair);
        const QList<QSharedPointer<Loudspeaker>> own = array->GetLoudspeakers(false, true);
        const QList<QSharedPointer<Loudspeaker>> partner =
            pair ? array->GetNext()->GetLoudspeakers(false, true) : QList<QSharedPointer<Loudspeaker>>();
        // Turns an index of the table into a cabinet: 2 is the third of the array's own, 12 is the
        // third of the partner's.
        const auto cabinet = [&](int index) { return index >= 10 ? partner.at(index - 10) : own.at(index); };
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        QList<quint64> ids;
        // The made-up number is expected to match no cabinet id. The panel must leave it out and
        // still pass on the other cabinets.
        for (int index : selected)
            ids << (index < 0 ? quint64(987654321) : cabinet(index)->GetUniqueId());
        panel.OnTableSelectionChanged(ids);
        QList<quint64> expected;
        for (int index : edited)
            expected << cabinet(index)->GetUniqueId();
        // The relative editor holds the cabinets that an edit would reach. The comparison includes
        // their order, own cabinets first.
        QCOMPARE(IdsOf(panel.GetRelativeEditor()->GetLoudspeakers()), expected);
    }

    // The absolute editor can only be chosen for two or more cabinets: a
    // smaller selection brings the relative one back.
    void smallSelectionShowsTheRelativeEditor_data()
    {
        // Two cabinets are the smallest selection for which the absolute editor may stay, so the
        // rows sit on either side of that limit.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("absoluteStays");
        QTest::newRow("one cabinet") << 1 << false;
        QTest::newRow("two cabinets") << 2 << true;
    }
    void smallSelectionShowsTheRelativeEditor()
    {
        QFETCH(int, selected);
        QFETCH(bool, absoluteStays);
        const Array array = MakeArray(Fixture(), 4);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // A child widget counts as visible only when its window is shown, so this test opens the
        // panel, while most others read isHidden() or texts and do without.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        // Nothing is selected yet, so there is no choice between the two editors.
        QVERIFY(!absRel->isEnabled());
        // Brings the panel into the absolute state by hand: button unchecked, absolute editor
        // shown, relative one hidden. The selection that follows then decides whether this state
        // may stay.
        absRel->setChecked(false);
        panel.GetAbsoluteEditor()->show();
        panel.GetRelativeEditor()->hide();
        // Passes the ids of the first one or two cabinets, just as the table would report a
        // selection.
        panel.OnTableSelectionChanged(IdsOf(array->GetLoudspeakers(false, true).mid(0, selected)));
        QCOMPARE(panel.GetAbsoluteEditor()->isVisible(), absoluteStays);
        QCOMPARE(panel.GetRelativeEditor()->isVisible(), !absoluteStays);
        // A checked button stands for the relative editor. With one cabinet it goes back to
        // checked and is disabled; with two it stays unchecked and can be used.
        QCOMPARE(absRel->isChecked(), !absoluteStays);
        QCOMPARE(absRel->isEnabled(), absoluteStays);
    }

    // The preparation of the Beamcraft dialog runs in passes of 1000 units
    // each; a report without passes or points shows nothing.
    void preparationProgress_data()
    {
        // A report is index, count and number of passes. A report with index 0 and count 0 marks
        // the start of a pass, so the number of such reports tells which pass is running.
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<QList<int>>("percentages");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("lastMessage");
        const QString preparing = QStringLiteral("Preparing Beamcraft dialog...");
        // Two starts mean that the second pass is running. One pass is done with 1000 units and
        // 100 of 200 adds 500, so 1500 of 3000 units give 50 %.
        QTest::newRow("the middle of the second of three passes is 50 %")
            << Reports{{0, 0, 3}, {0, 0, 3}, {100, 200, 3}} << QList<int>{50} << true << preparing;
        // Three starts and 200 of 200 give 3000 of 3000 units, so 100 % is passed on once. The
        // display is then hidden and the text emptied.
        QTest::newRow("the end of the last pass is 100 %, hidden, without text")
            << Reports{{0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {200, 200, 3}} << QList<int>{100} << false << QString();
        QTest::newRow("the start of a pass shows no percentage")
            << Reports{{0, 0, 2}} << QList<int>{} << false << preparing;
        // Zero passes would make the total zero, and a share of it cannot be computed. The row
        // checks that such a report is dropped without a percentage.
        QTest::newRow("a report without passes shows no percentage")
            << Reports{{0, 0, 0}, {5, 10, 0}} << QList<int>{} << false << preparing;
        // A count of zero together with an index of 5 is no start of a pass and gives no share
        // either, so only the text of the earlier start report remains.
        QTest::newRow("a report without points shows no percentage")
            << Reports{{0, 0, 3}, {5, 0, 3}} << QList<int>{} << false << preparing;
    }
    void preparationProgress()
    {
        QFETCH(Reports, reports);
        QFETCH(QList<int>, percentages);
        QFETCH(bool, visible);
        QFETCH(QString, lastMessage);
        const Array array = MakeArray(Fixture(), 2);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        FakeApplication& application = Fixture().application;
        // Emptied after the binding, so that the recorded values come from this row's reports
        // alone.
        application.m_progressValues.clear();
        application.m_progressVisible = false;
        for (const Report& report : reports)
            emit array->CalculateLevelOverDistanceProgressChanged(report.at(0), report.at(1), report.at(2));
        QCOMPARE(application.m_progressValues, percentages);
        QCOMPARE(application.m_progressVisible, visible);
        // Only the last text is compared. Whatever was shown while the panel was being bound or
        // between the reports does not matter here.
        QCOMPARE(application.m_progressMessages.constLast(), lastMessage);
    }

    // The vertical-aiming field and its captions follow the mounting, also
    // when the mounting changes while the array is bound.
    void captionsFollowTheMounting_data()
    {
        // The last columns say which parts of the form belong to the mounting: the splay list or
        // the angle field, the row for the splay to the cart, and the name of the mounting.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("splayList");
        QTest::addColumn<bool>("cartRow");
        QTest::addColumn<QString>("mountingText");
        const QString frameHeight = QStringLiteral("Frame height front (z):");
        const QString stageHeight = QStringLiteral("Stage/riser height (z):");
        QTest::newRow("flown: frame angle")
            << int(Trevalo::MountingFlown) << "Frame angle:" << frameHeight << false << false << "flown";
        QTest::newRow("flown horizontal: frame angle")
            << int(Trevalo::MountingFlownHorizontal) << "Frame angle:" << frameHeight << false << false << "flown hor.";
        QTest::newRow("stacked: splay list to the frame")
            << int(Trevalo::MountingStacked) << "Splay to frame/SUB:" << stageHeight << true << false << "stacked";
        QTest::newRow("stacked horizontal: vertical aiming")
            << int(Trevalo::MountingStackedHorizontal) << "Vertical aiming:" << stageHeight << false << false
            << "stacked hor.";
        // The cart is the only mounting with a row for the splay to the cart. In exchange the load
        // beam settings are hidden, which the test derives from the same column.
        QTest::newRow("on a cart: tilt and the splay to the cart")
            << int(Trevalo::MountingStackedCart) << "Tilt:" << stageHeight << false << true << "stacked cart";
    }
    void captionsFollowTheMounting()
    {
        QFETCH(int, mounting);
        QFETCH(QString, caption);
        QFETCH(QString, height);
        QFETCH(bool, splayList);
        QFETCH(bool, cartRow);
        QFETCH(QString, mountingText);
        // Set before the array is made, so that the series already offers splays when one of the
        // stacked mountings is chosen.
        Fixture().mechanicsSeries->stackedSplays = {0.0, 2.5, 5.0};
        const Array array = MakeArray(Fixture(), 3);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // The mounting changes after the binding, so the captions can be right only if the panel
        // follows the array's change.
        array->SetMounting(Mounting(mounting));
        QCOMPARE(array->GetMounting(), Mounting(mounting));
        QCOMPARE(Text(panel, "lblVerticalAiming"), caption);
        QCOMPARE(Text(panel, "lblVerAimingReadOnlyCaption"), caption);
        QCOMPARE(Text(panel, "lblPositionZ"), height);
        // The panel is never shown here, so isVisible() would be false for every child. isHidden()
        // tells whether the widget itself was hidden. The list and the angle field take turns:
        // exactly one of them is not hidden.
        QCOMPARE(!Child<QWidget>(panel, "cbxVerticalAiming")->isHidden(), splayList);
        QCOMPARE(!Child<QWidget>(panel, "dsbVerticalAiming")->isHidden(), !splayList);
        QCOMPARE(!Child<QWidget>(panel, "frmSplayToCart")->isHidden(), cartRow);
        QCOMPARE(!Child<QWidget>(panel, "frmLoadBeamPositionSettings")->isHidden(), !cartRow);
        QCOMPARE(Text(panel, "lblMountingReadOnly"), mountingText);
        auto* mountings = Child<QComboBox>(panel, "cbxMounting");
        // The list offers the same five mountings whichever one is chosen, and the chosen entry
        // reads the same as the label.
        QCOMPARE(mountings->count(), 5);
        QCOMPARE(mountings->currentText(), mountingText);
    }

    // A stacked array whose splay the series no longer offers takes the
    // first splay offered as soon as the list is rebuilt.
    void splayListKeepsTheArrayWithinTheSeries_data()
    {
        // The offered splays are what the series has when the panel is built. The array was set to
        // 2.5 degrees before that.
        QTest::addColumn<QList<double>>("offered");
        QTest::addColumn<double>("splay");
        QTest::addColumn<QString>("selected");
        QTest::newRow("the array's splay is offered")
            << QList<double>{0.0, 2.5, 5.0} << 2.5 << QStringLiteral("2.50 °");
        QTest::newRow("a splay no longer offered gives the first")
            << QList<double>{1.0, 3.0} << 1.0 << QStringLiteral("1.00 °");
    }
    void splayListKeepsTheArrayWithinTheSeries()
    {
        QFETCH(QList<double>, offered);
        QFETCH(double, splay);
        QFETCH(QString, selected);
        // This first set contains 2.5, so the array can take that splay. The row's own set
        // replaces it later.
        Fixture().mechanicsSeries->stackedSplays = {0.0, 2.5, 5.0};
        const Array array = MakeArray(Fixture(), 3);
        array->SetMounting(Trevalo::MountingStacked);
        array->SetLoudspeakerCount(3);
        array->SetStackedRiggingHardwareSplay(2.5);
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), 2.5);
        // The series changes behind the array's back: the array still stands at 2.5 degrees when
        // the panel is bound. With 1.0 and 3.0 on offer, filling the list must move it to 1.0.
        Fixture().mechanicsSeries->stackedSplays = offered;
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // It is the array that is checked here, not the list. Binding the panel is enough to
        // change the array when its splay is no longer on offer.
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), splay);
        auto* splays = Child<QComboBox>(panel, "cbxVerticalAiming");
        QCOMPARE(splays->count(), offered.size());
        QCOMPARE(splays->currentText(), selected);
        QVERIFY(splays->isEnabled());
    }

    // A splay can be chosen only among two or more and with tops to stand
    // on; the tilt of a cart stays editable whatever else holds.
    void verticalAimingEnabled_data()
    {
        // The list and the angle field are checked apart from each other in every row, also for
        // the one that the mounting hides.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<bool>("subwoofers");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<bool>("angleEnabled");
        const QList<double> three{0.0, 2.5, 5.0};
        const int stacked = int(Trevalo::MountingStacked);
        const int cart = int(Trevalo::MountingStackedCart);
        QTest::newRow("stacked tops with three splays") << stacked << three << false << false << true << true;
        // With one splay there is nothing to choose, so the list is disabled although it holds a
        // valid entry.
        QTest::newRow("stacked with a single splay")
            << stacked << QList<double>{2.5} << false << false << false << false;
        QTest::newRow("stacked without tops") << stacked << three << true << false << false << false;
        QTest::newRow("flown with Beamcraft on")
            << int(Trevalo::MountingFlown) << three << false << true << false << false;
        // Beamcraft locks the angle of a flown array but not the tilt of a cart. The row differs
        // from the flown one in mounting and expected angle field.
        QTest::newRow("a cart with Beamcraft on keeps its tilt") << cart << three << false << true << false << true;
        QTest::newRow("a cart with a single splay keeps its tilt")
            << cart << QList<double>{2.5} << false << false << false << true;
    }
    void verticalAimingEnabled()
    {
        QFETCH(int, mounting);
        QFETCH(QList<double>, splays);
        QFETCH(bool, subwoofers);
        QFETCH(bool, beamcraft);
        QFETCH(bool, listEnabled);
        QFETCH(bool, angleEnabled);
        Fixture().mechanicsSeries->stackedSplays = splays;
        // The array starts without cabinets, so the mounting is in place before any cabinet is
        // added.
        const Array array = MakeArray(Fixture(), 0, subwoofers ? Fixture().sub : Fixture().top);
        array->SetMounting(Mounting(mounting));
        array->SetLoudspeakerCount(3);
        // Confirms that the array took all three cabinets in this mounting. With fewer, the fields
        // could be disabled for a reason the row does not mean.
        QCOMPARE(array->GetLoudspeakerCount(), 3);
        array->SetBeamcraftEnabled(beamcraft, /*clearSettings=*/false);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        QCOMPARE(Child<QWidget>(panel, "cbxVerticalAiming")->isEnabled(), listEnabled);
        QCOMPARE(Child<DoubleSpinBox>(panel, "dsbVerticalAiming")->GetLineEdit()->isEnabled(), angleEnabled);
    }

    // The pair's distance from the centre line shows without its sign.
    void pairShowsItsDistance_data()
    {
        // The stored y is -3.5 m in both rows. Only the way it is shown depends on the pair.
        QTest::addColumn<bool>("pair");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("summary");
        QTest::newRow("a pair at -3.5 m shows 3.5 m") << true << 3.5 << QStringLiteral("3.5 m");
        QTest::newRow("a single array at -3.5 m shows -3.5 m") << false << -3.5 << QStringLiteral("-3.5 m");
    }
    void pairShowsItsDistance()
    {
        QFETCH(bool, pair);
        QFETCH(double, shown);
        QFETCH(QString, summary);
        const Array array = MakeArray(Fixture(), 2);
        array->SetPair(pair);
        array->SetOriginY(-3.5);
        // The array itself keeps the sign, also as part of a pair. Only the field and the summary
        // leave it out.
        QCOMPARE(array->GetOrigin().y(), -3.5);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        QCOMPARE(Child<DoubleSpinBox>(panel, "dsbPositionY")->GetStoredValue(), shown);
        QCOMPARE(Text(panel, "lblYReadOnly"), summary);
        QCOMPARE(Text(panel, "lblSingleOrPaired"), pair ? QStringLiteral("Pair") : QStringLiteral("Single"));
        QCOMPARE(Child<TriStateButton>(panel, "pbPaired")->GetState() == Qt::Checked, pair);
    }

    void pairDistanceTyped_data()
    {
        // The y column is the position expected afterwards. After the refused entry it is the old
        // one, -3.5, and not the typed -3.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("message");
        QTest::newRow("5 m from the centre line") << "5" << 5.0 << QString();
        QTest::newRow("a negative distance is refused, and told")
            << "-3" << -3.5 << "The distance of a pair from the centre line cannot be negative. Nothing was changed.";
    }
    // A pair's y field is its distance from the centre line; a negative
    // one would put both halves onto the line.
    void pairDistanceTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, y);
        QFETCH(QString, message);
        const Array array = MakeArray(Fixture(), 2);
        array->SetPair(true);
        array->SetOriginY(-3.5);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // Clears what setting up the panel may have reported, so the list compared at the end
        // holds only the answer to the typed value.
        Fixture().application.m_messageBoxes.clear();
        auto* field = Child<DoubleSpinBox>(panel, "dsbPositionY");
        field->GetLineEdit()->setText(typed);
        // Setting the text from code does not finish the editing, so the signal that Enter or
        // leaving the field would send is emitted by hand.
        emit field->GetLineEdit()->editingFinished();
        // Compares distances without their sign, because the pair stood on the negative side: for
        // a typed 5 the test leaves open on which side the array ends up.
        QCOMPARE(std::abs(array->GetOrigin().y()), std::abs(y));
        QCOMPARE(field->GetStoredValue(), std::abs(y));
        QCOMPARE(Fixture().application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // An on/off switch shows on only for 1; a switch the cabinets do not
    // have (-99) shows off, as 0 does.
    void filterSwitches_data()
    {
        // The rows cover the first switch of the tops and of the subwoofers. The kind of cabinet
        // also decides which button and which light are looked at.
        QTest::addColumn<bool>("subwoofers");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("TOP CUT off") << false << 0 << false;
        QTest::newRow("TOP CUT on") << false << 1 << true;
        QTest::newRow("TOP CUT not available") << false << -99 << false;
        QTest::newRow("SUB SW1 on") << true << 1 << true;
        QTest::newRow("SUB SW1 not available") << true << -99 << false;
    }
    void filterSwitches()
    {
        QFETCH(bool, subwoofers);
        QFETCH(int, value);
        QFETCH(bool, on);
        const Trevalo::LoudspeakerTypeFlag kind = subwoofers ? Trevalo::LoudspeakerSub : Trevalo::LoudspeakerTop;
        const Array array = MakeArray(Fixture(), 2, subwoofers ? Fixture().sub : Fixture().top);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // Set after the binding, so the button has to follow the array's change. The same number 1
        // means a different button for tops and subwoofers.
        array->SetSwitch(1, value, kind);
        // The array keeps -99 as it is. Showing it as off is the panel's doing, and the value must
        // not be turned into 0 on the way.
        QCOMPARE(array->GetSwitch(1, kind), value);
        auto* button = Child<TriStateButton>(panel, subwoofers ? "pbSubsSW1" : "pbTopsCut");
        QCOMPARE(button->GetState() == Qt::Checked, on);
        QCOMPARE(Child<QLabel>(panel, subwoofers ? "lblSubsSwitch1LED" : "lblTopsSwitch1LED")->isEnabled(), on);
    }

    // The coupling summary shows the contour positions in dB when the
    // cabinets take them, the CPL step otherwise.
    void couplingSummary_data()
    {
        // The two kinds exclude each other: contour cabinets show two fields in dB, the others a
        // single field for the step.
        QTest::addColumn<bool>("contour");
        QTest::addColumn<QString>("summary");
        QTest::newRow("contour CPL in the general number format") << true << QStringLiteral("Low: -2.5, Mid: 1");
        QTest::newRow("the CPL step without contour CPL") << false << QStringLiteral("0");
    }
    void couplingSummary()
    {
        QFETCH(bool, contour);
        QFETCH(QString, summary);
        // An array without cabinets answers for the model it would get.
        Fixture().top->contourCpl = contour;
        const Array array = MakeArray(Fixture(), 0);
        QCOMPARE(array->RequiresContourCpl(), contour);
        // Switches 4 and 5 hold positions of the coupling table and not decibels, so the values
        // are converted first. The panel must convert them back to show -2.5 and 1.
        array->SetSwitch(4, CouplingFilterProvider::ConvertToLowIndex(-2.5), Trevalo::LoudspeakerTop);
        array->SetSwitch(5, CouplingFilterProvider::ConvertToMidIndex(1.0), Trevalo::LoudspeakerTop);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // The general number format drops the trailing zero, so 1.0 dB reads as 1 while -2.5 keeps
        // its decimal.
        QCOMPARE(Text(panel, "lblTopsSwitch3"), summary);
        QCOMPARE(!Child<QWidget>(panel, "frmContourCpl")->isHidden(), contour);
        QCOMPARE(!Child<QWidget>(panel, "frmCplSpinbox")->isHidden(), !contour);
        if (contour)
        {
            // The fields hold decibels, so the stored values are compared with the same numbers
            // that were converted into positions above.
            QCOMPARE(Child<DoubleSpinBox>(panel, "dsbContourCplLow")->GetStoredValue(), -2.5);
            QCOMPARE(Child<DoubleSpinBox>(panel, "dsbContourCplMid")->GetStoredValue(), 1.0);
        }
    }

    // Groups of modes the array does not take are left out but keep their
    // numbers; an array in such a group loses it.
    void functionGroupEntries()
    {
        // Starts by removing the groups the project already has, so the numbers in the expected
        // entries depend only on the groups added here.
        FunctionGroupsManager* manager = Fixture().project.GetFunctionGroupsManager();
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        const QStringList names{"Main", "Fill", "Subs", "Delay"};
        QList<FunctionGroup*> groups;
        for (int i = 0; i < names.size(); ++i)
        {
            // The position counts from 0 and the list shows it plus one: the group added at 0
            // appears as "1: Main".
            FunctionGroup* group = manager->AddFunctionGroup(i);
            group->SetName(names.at(i));
            group->SetMode(FunctionGroup::FunctionGroupModeMainSystem);
            groups << group;
        }
        const Array array = MakeArray(Fixture(), 2);
        array->SetFunctionGroup(groups.at(2));
        QCOMPARE(array->GetFunctionGroup(), groups.at(2));
        // The mode changes after the array has joined the group. That leaves the array in a group
        // it may no longer belong to when the panel is bound.
        groups.at(2)->SetMode(FunctionGroup::FunctionGroupModeSubArray);
        // The rest of the test holds only if a main array does not take this mode, so that is
        // checked first.
        QVERIFY(!array->GetValidFunctionGroupModes().contains(FunctionGroup::FunctionGroupModeSubArray));
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* box = Child<QComboBox>(panel, "cbxFunctionGroup");
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        // The group in third place is left out, and the one after it keeps the number 4. The first
        // entry stands for no group.
        QCOMPARE(entries, (QStringList{"--", "1: Main", "2: Fill", "4: Delay"}));
        // Binding the panel removes the array from the group that is missing in the list.
        QVERIFY(!array->GetFunctionGroup());
        QCOMPARE(Text(panel, "lblFunctionGroup"), QStringLiteral("1"));
        // A new group reaches the list at once.
        manager->AddFunctionGroup(4)->SetName(QStringLiteral("Outfill"));
        // Four entries were there and the new one makes five. It was added at position 4, so it is
        // shown with the number 5.
        QCOMPARE(box->count(), 5);
        QCOMPARE(box->itemText(4), QStringLiteral("5: Outfill"));
    }

    // Every change of the project's function groups rebuilds the list.
    void functionGroupChangesReachTheList_data()
    {
        // The removed and the changed group show the difference between the two cases: after a
        // removal Fill moves up to number 1, while a group left out for its mode leaves Fill at
        // number 2.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("a group added") << "add" << QStringList{"--", "1: Main", "2: Fill", "3: Delay"};
        QTest::newRow("a group removed") << "remove" << QStringList{"--", "1: Fill"};
        QTest::newRow("a group renamed") << "rename" << QStringList{"--", "1: Left", "2: Fill"};
        QTest::newRow("a group of another mode") << "mode" << QStringList{"--", "2: Fill"};
    }
    void functionGroupChangesReachTheList()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, entries);
        FunctionGroupsManager* manager = Fixture().project.GetFunctionGroupsManager();
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        for (const QString& name : {QStringLiteral("Main"), QStringLiteral("Fill")})
        {
            // The current number of groups is used as the position, so each new group goes to the
            // end of the list.
            FunctionGroup* group = manager->AddFunctionGroup(manager->GetFunctionGroups().size());
            group->SetName(name);
            group->SetMode(FunctionGroup::FunctionGroupModeMainSystem);
        }
        const Array array = MakeArray(Fixture(), 2);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        FunctionGroup* first = manager->GetFunctionGroups().first();
        // The panel is already bound, so each of these changes must reach the list without another
        // call to SetMainArray(). An unknown name would end in the last branch, which is meant for
        // the change of mode.
        if (change == QLatin1String("add"))
        {
            FunctionGroup* group = manager->AddFunctionGroup(2);
            group->SetName(QStringLiteral("Delay"));
            // Delay lines are among the modes a main array takes, so the new group appears, under
            // the number 3.
            group->SetMode(FunctionGroup::FunctionGroupModeDelayLine);
        }
        else if (change == QLatin1String("remove"))
            manager->RemoveFunctionGroup(first);
        else if (change == QLatin1String("rename"))
            first->SetName(QStringLiteral("Left"));
        else
            first->SetMode(FunctionGroup::FunctionGroupModeSubArray);
        auto* box = Child<QComboBox>(panel, "cbxFunctionGroup");
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, entries);
    }

    // The function-group row shows only while the configuration is
    // editable and the project's spatial audio is on, and follows the
    // project's switch.
    void functionGroupRowFollowsSpatialAudio_data()
    {
        // The row needs both conditions, so two of the table's rows leave out one of them each.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("spatialAudio");
        QTest::addColumn<bool>("shown");
        QTest::newRow("editable with spatial audio") << true << true << true;
        QTest::newRow("editable without spatial audio") << true << false << false;
        QTest::newRow("locked with spatial audio") << false << true << false;
    }
    void functionGroupRowFollowsSpatialAudio()
    {
        QFETCH(bool, editable);
        QFETCH(bool, spatialAudio);
        QFETCH(bool, shown);
        // Set before the panel is made; only the spatial audio is switched while the panel is
        // open.
        Fixture().application.m_preferences.SetSourceGroupConfigurationEditable(editable);
        const Array array = MakeArray(Fixture(), 2);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // Spatial audio has not been switched on yet, so the row is hidden in every case, even
        // where the configuration is editable.
        QVERIFY(Child<QWidget>(panel, "frmFunctionGroup")->isHidden());
        Fixture().project.GetProjectServiceProvider()->GetProjectSettings()->EnablePanorion(spatialAudio);
        QCOMPARE(!Child<QWidget>(panel, "frmFunctionGroup")->isHidden(), shown);
    }

    // A splay typed into the list is taken only when the series offers it;
    // the list then shows the array's splay.
    void typedSplay_data()
    {
        // The expected message may contain %1 for the list of offered splays. The test fills it in
        // later from the list itself.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("splay");
        QTest::addColumn<QString>("message");
        // The rigging hardware offers its splays alone; another is refused,
        // and told.
        QTest::newRow("an offered splay") << QStringLiteral("5") << 5.0 << QString();
        // The 4 lies between two offered splays. It is not moved to the nearest one; the array
        // stays at 2.5 degrees.
        QTest::newRow("a splay the series does not offer") << QStringLiteral(
            "4") << 2.5 << QStringLiteral("Splay to frame/SUB takes %1; 4 is not offered. Nothing was changed.");
        QTest::newRow("no number") << QStringLiteral(
            "steep") << 2.5 << QStringLiteral("\"steep\" is not a value this field can take. Nothing was changed.");
    }
    void typedSplay()
    {
        QFETCH(QString, typed);
        QFETCH(double, splay);
        QFETCH(QString, message);
        Fixture().mechanicsSeries->stackedSplays = {0.0, 2.5, 5.0};
        const Array array = MakeArray(Fixture(), 0);
        array->SetMounting(Trevalo::MountingStacked);
        array->SetLoudspeakerCount(3);
        array->SetStackedRiggingHardwareSplay(2.5);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* splays = Child<QComboBox>(panel, "cbxVerticalAiming");
        Fixture().application.m_messageBoxes.clear();
        // As a user types, and Enter.
        splays->lineEdit()->clear();
        // Key presses are sent and the text is not simply set, because that marks the field as
        // edited by the user.
        QTest::keyClicks(splays->lineEdit(), typed);
        QTest::keyClick(splays->lineEdit(), Qt::Key_Return);
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), splay);
        // The entry's data holds the splay as a number, so this comparison does not depend on how
        // the text is formatted.
        QCOMPARE(splays->currentData().toDouble(), splay);
        // The field shows the kept splay as its entry does.
        QCOMPARE(splays->currentText(), splays->itemText(splays->currentIndex()));
        QStringList offered;
        for (int i = 0; i < splays->count(); ++i)
            offered << splays->itemText(i);
        // Joins the entries as the message does: three of them give "0.00 °, 2.50 ° or 5.00 °".
        // Reading them from the box keeps the number format out of the test table.
        const QString listed =
            QStringLiteral("%1 or %2").arg(offered.mid(0, offered.size() - 1).join(", "), offered.last());
        // Only one row has the placeholder. Calling arg() on a text without one would make Qt
        // print a warning.
        const QString told = message.contains(QLatin1String("%1")) ? message.arg(listed) : message;
        QCOMPARE(Fixture().application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // Until an array is bound the form's placeholders stay.
    void unboundPanelKeepsThePlaceholders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The widget's name serves as the row's name too, so a failure names the label directly.
        for (const char* name :
            {"lblLoudspeakerSeriesReadOnly", "lblMountingReadOnly", "lblNoOfCabinets", "lblAmplifierType",
                "lblFunctionGroup", "lblSingleOrPaired", "lblXReadOnly", "lblYReadOnly", "lblZReadOnly",
                "lblHorAimingReadOnly", "lblVerAimingReadOnly", "lblDelayReadOnly", "lblTopsSwitch3", "lblSubsSwitch1"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("--");
        QTest::newRow("the cabinet count") << QStringLiteral("edNumberOfCabinets") << QStringLiteral("0");
        // These last rows cover fields and captions whose placeholder is something other than the
        // two dashes.
        QTest::newRow("the CPL step") << QStringLiteral("edCpl") << QStringLiteral("-2");
        QTest::newRow("the aiming caption") << QStringLiteral("lblVerticalAiming") << QStringLiteral("Frame angle:");
        QTest::newRow("the height caption")
            << QStringLiteral("lblPositionZ") << QStringLiteral("Frame height front (z):");
    }
    void unboundPanelKeepsThePlaceholders()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainArraySettingsWidget panel(App(), nullptr);
        // Binding a null pointer to a panel that has had no array must leave the form as it was
        // laid out.
        panel.SetMainArray({});
        QWidget* widget = panel.findChild<QWidget*>(name);
        QVERIFY(widget);
        // A label is asked directly. Any other widget gives its text through the property of that
        // name, so line edits and similar fields need no case of their own.
        const QString shown =
            qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text() : widget->property("text").toString();
        QCOMPARE(shown, text);
    }

    // A new series switches Beamcraft off and clears its slots before the
    // sections show the array again.
    void seriesChangeEndsBeamcraft()
    {
        // Declared before the array and the panel, so it is destroyed after them. The array holds
        // only a pointer to its series, which has to stay valid as long as the array lives.
        MechanicsSeries other;
        other.seriesName = QStringLiteral("Other series");
        other.descriptors = {Fixture().top};
        other.defaultDescriptor = Fixture().top;
        other.flyingFrame = Fixture().frameDescriptor;
        const Array array = MakeArray(Fixture(), 3);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        // The name is a mark on the slot. If it is gone after the change of series, the slot was
        // cleared and not merely switched off.
        array->GetBeamcraftSlotSettings(2)->SetName(QStringLiteral("Balcony"));
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // Shows that the lock is in place beforehand. Without it the unlocked state at the end
        // would prove nothing.
        QVERIFY(!Child<QWidget>(panel, "cbxMounting")->isEnabled());
        // The series changes on the bound array, so the panel has to unlock its fields and show
        // the new name in answer to the array's change.
        array->SetLoudspeakerSeries(&other);
        QVERIFY(!array->IsBeamcraftEnabled());
        QVERIFY(array->GetBeamcraftSlotSettings(2)->GetName() != QStringLiteral("Balcony"));
        QCOMPARE(Text(panel, "lblLoudspeakerSeriesReadOnly"), QStringLiteral("Other series"));
        QVERIFY(Child<QWidget>(panel, "cbxMounting")->isEnabled());
        QCOMPARE(Child<TriStateButton>(panel, "pbBeamcraftEnable")->GetState(), Qt::Unchecked);
    }

    // Lengths show in the project's units again once they change.
    void measuringUnitsRefreshTheFields()
    {
        const Array array = MakeArray(Fixture(), 2);
        // 3.048 m is exactly 10 ft, so the imperial text can be recognised by its first digits.
        array->SetOriginX(3.048);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        const QString metric = Text(panel, "lblXReadOnly");
        QVERIFY2(metric.endsWith(QStringLiteral(" m")), qPrintable(metric));
        // Only the project's setting changes, the array's position does not. The label must
        // nevertheless be written again.
        Fixture().project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(
            Units::Imperial, UnitTemperature(-1));
        const QString imperial = Text(panel, "lblXReadOnly");
        QVERIFY2(imperial.startsWith(QStringLiteral("10")), qPrintable(imperial));
        QVERIFY(imperial != metric);
        // Refreshing the lengths must not cost the table its array.
        QCOMPARE(panel.GetLoudspeakerTable()->GetSourceGroup(), array.staticCast<SourceGroup_Abstract>());
    }

    // What a user types into the count and the aiming: a value the array
    // cannot take is refused with the reason and changes nothing; one it
    // limits is taken and told; any other goes through without a word.
    void typedEntries_data()
    {
        // The value is what the array holds afterwards, in its own unit. A delay is typed in
        // milliseconds and kept in seconds, so a typed 5 is expected as 0.005.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("value");
        const QString count = QStringLiteral("edNumberOfCabinets");
        const QString aiming = QStringLiteral("dsbHorizontalAiming");
        const QString delay = QStringLiteral("dsbDelay");
        QTest::newRow("count: six") << count << "6" << QString() << 6.0;
        // A negative count is refused and the three cabinets stay. It is not raised to the nearest
        // number allowed, unlike the count above the maximum, which is held at 24.
        QTest::newRow("count: a minus sign is refused")
            << count << "-5"
            << "A number of cabinets cannot be negative (-5). Nothing was changed." << 3.0;
        QTest::newRow("count: a word is refused")
            << count << "ab"
            << "\"ab\" is not a whole number of cabinets. Nothing was changed." << 3.0;
        QTest::newRow("count: above the series' maximum is held at it")
            << count << "30"
            << "The number of cabinets can be at most 24 here; 24 was taken." << 24.0;
        QTest::newRow("aiming: -45 degrees") << aiming << "-45" << QString() << -45.0;
        // A direction within one turn is brought into the range around zero without a message: 350
        // - 360 = -10.
        QTest::newRow("aiming: 350 degrees is the direction of -10") << aiming << "350" << QString() << -10.0;
        QTest::newRow("delay: 5 ms") << delay << "5" << QString() << 0.005;
        QTest::newRow("delay: below the smallest is raised to it, and told")
            << delay << "0.1"
            << "0.1 ms lies outside the range this field can take; 0.3 ms was taken." << 0.0003;
        // The expected 0.0003 s is the delay the array started with, which is also the smallest
        // the field takes.
        QTest::newRow("delay: a word is refused")
            << delay << "soon"
            << "\"soon\" is not a value this field can take. Nothing was changed." << 0.0003;
        // Beyond a full turn the entry is taken for a mistake and not reduced, so the angle stays
        // at 0.
        QTest::newRow("aiming: 99999 degrees is refused")
            << aiming << "99999"
            << "99999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed." << 0.0;
        // The amplifiers' DSP delays an output by at most 10 s.
        QTest::newRow("delay: 99 999 ms is held at the longest, and told")
            << delay << "99999"
            << "99999.0 ms lies outside the range this field can take; 10000.0 ms was taken." << 10.0;
        // The contour coupling takes the values of the coupling table; the
        // fixture's array starts at its lowest, -5.5 dB.
        const QString low = QStringLiteral("dsbContourCplLow");
        QTest::newRow("CPL low: 999 lies past the table's end: nothing changes, and told")
            << low << "999"
            << "999.0 lies outside the coupling table (-5.5 to 5.5). Nothing was changed." << -5.5;
        // The table has half-decibel steps, so 2.3 becomes 2.5. Moving to the next step is not
        // reported, in contrast to a value outside the table.
        QTest::newRow("CPL low: 2.3 goes to its step without a word") << low << "2.3" << QString() << 2.5;
        // A cell of the cabinet table: the cabinets' channel gain runs from
        // -57.5 to +6 dB.
        const QString level = QStringLiteral("table level");
        QTest::newRow("table level: 999 is held at +6 dB, and told")
            << level << "999"
            << "999.0 lies outside the range this field can take; 6.0 was taken." << 6.0;
        QTest::newRow("table level: -999 is held at -57.5 dB, and told")
            << level << "-999"
            << "-999.0 lies outside the range this field can take; -57.5 was taken." << -57.5;
        QTest::newRow("table level: a word is refused")
            << level << "abc"
            << "\"abc\" is not a value this field can take. Nothing was changed." << 0.0;
        // The same half-decibel step applies to a cell of the cabinet table, and it too goes
        // without a message.
        QTest::newRow("table level: 2.3 goes to its step without a word") << level << "2.3" << QString() << 2.5;
    }
    void typedEntries()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, value);
        const Array array = MakeArray(Fixture(), 3);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        // The spin boxes reach the application object the toolkit knows.
        QStringList& toolkitMessages = m_toolkit.m_application.m_messageBoxes;
        QStringList& panelMessages = Fixture().application.m_messageBoxes;
        // Both lists are emptied after the binding, so only the answer to the typed text is left
        // in them.
        toolkitMessages.clear();
        panelMessages.clear();
        // The field's name tells its type: names that start with dsb are spin boxes. The others
        // are the count and a cell of the table.
        auto* spinBox =
            field.startsWith(QLatin1String("dsb")) ? Child<DoubleSpinBox>(panel, qPrintable(field)) : nullptr;
        const bool cell = field == QLatin1String("table level");
        const int levelColumn = int(TrevaloTables::LoudspeakerColumn::Level);
        LoudspeakerTableView* table = panel.GetLoudspeakerTable();
        // The delegate keeps an editor open in the cells of this column. The test types into the
        // editor of the first cabinet, so no editing has to be started beforehand.
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegateForColumn(levelColumn));
        QLineEdit* edit = spinBox ? spinBox->GetLineEdit()
            : cell ? qobject_cast<QLineEdit*>(delegate->GetEditorAt(table->model()->index(0, levelColumn)))
                   : Child<QLineEdit>(panel, "edNumberOfCabinets");
        // The cast gives null if the cell's editor is of another type, so the pointer is checked
        // before any typing.
        QVERIFY(edit);
        // As a user types, and Enter: the field then counts as edited.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // The two lists are joined, since the kind of field decides which application object gets
        // the message. Joined, they must hold exactly the one expected text, so a message told
        // twice fails too.
        const QStringList shown = toolkitMessages + panelMessages;
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        if (cell)
        {
            // The cabinet and its editor are compared separately: the cabinet must hold the value
            // taken, and the cell must show that value and not the text typed.
            QCOMPARE(array->GetLoudspeakers(false, true).first()->GetLevel(), value);
            QCOMPARE(edit->text(), QString::number(value, 'f', 1));
        }
        else if (field == QLatin1String("dsbContourCplLow"))
        {
            // The array stores a position in the coupling table. It is converted back to decibels
            // before it is compared with the row's value.
            const int position = array->GetSwitch(4, Trevalo::LoudspeakerTop);
            QCOMPARE(CouplingFilterProvider::ConvertFromLowIndex(position), value);
            // The text is formatted by the field itself, so the comparison does not depend on the
            // decimals or the unit in use.
            QCOMPARE(spinBox->GetLineEdit()->text(), spinBox->TextOf(value));
        }
        else if (spinBox)
        {
            const double stored = field == QLatin1String("dsbDelay") ? array->GetDelay() : array->GetHorizontalAngle();
            // A typed number passes through a change of unit, such as milliseconds to seconds, so
            // a small tolerance takes the place of an exact comparison.
            QVERIFY2(std::abs(stored - value) < 1e-9, qPrintable(QString::number(stored)));
            QVERIFY2(std::abs(spinBox->GetStoredValue() - value) < 1e-9,
                qPrintable(QString::number(spinBox->GetStoredValue())));
        }
        else
        {
            QCOMPARE(array->GetLoudspeakerCount(), int(value));
            // After a refusal the field must return to the real count. For "ab" it shows 3 again.
            QCOMPARE(edit->text(), QString::number(int(value)));
        }
    }

    // The common rows come from a shared helper. The added row shows that the text counts and not
    // the number it could be read as: "+1" is refused although 1 is offered, and the value stays
    // 0.
    void typedCpl_data()
    {
        TestSupport::AddTypedCplRows();
        QTest::newRow("with a plus sign it is not the value offered")
            << QStringLiteral("+1") << 0 << TestSupport::CplRefused("+1");
    }
    // The CPL field takes the positions the tops offer, as it writes them;
    // another text changes nothing and says which values there are.
    void typedCpl()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        // A local that the fixture's model will point to, so the model's list is emptied again at
        // the end of the function.
        SetupSourceDescriptor source;
        // Described as the series describe their CPL positions.
        source.channel.switchValues[3] = {{0, "0 dB"}, {1, "1 dB"}, {2, "2 dB"}};
        // Set before the array is made, so that its cabinets already have the positions 0, 1 and 2
        // for switch 3, the CPL switch.
        Fixture().top->sources = {&source};
        const Array array = MakeArray(Fixture(), 2);
        // Puts the switch on a known position, so a refused text can be told by the value still
        // being 0.
        array->SetSwitch(3, 0, Trevalo::LoudspeakerTop);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        Fixture().application.m_messageBoxes.clear();
        auto* field = Child<QLineEdit>(panel, "edCpl");
        field->setText(typed);
        emit field->editingFinished();
        QCOMPARE(array->GetSwitch(3, Trevalo::LoudspeakerTop), value);
        // The field must show the position the array holds, also after a refusal, and not keep the
        // text that was typed.
        QCOMPARE(field->text(), QString::number(value));
        QCOMPARE(Fixture().application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
        // The model lives until cleanup(), longer than the local description it points to.
        // Emptying the list leaves no pointer to it behind.
        Fixture().top->sources.clear();
    }

    // The count is shown in the edit field and in the read-only label, and both must follow a
    // change made on the array. The tooltip tells the same maximum of 24 that typedEntries() runs
    // into.
    void countAndItsLimits()
    {
        const Array array = MakeArray(Fixture(), 3);
        MainArraySettingsWidget panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* count = Child<QLineEdit>(panel, "edNumberOfCabinets");
        QCOMPARE(count->text(), QStringLiteral("3"));
        QCOMPARE(count->toolTip(), QStringLiteral("Maximum number of cabinets allowed: 24"));
        // Changed on the array and not in the field, so both texts below can be right only through
        // the array's signal.
        array->SetLoudspeakerCount(5);
        QCOMPARE(count->text(), QStringLiteral("5"));
        QCOMPARE(Text(panel, "lblNoOfCabinets"), QStringLiteral("5"));
        QCOMPARE(Child<QWidget>(panel, "pbPaired")->toolTip(),
            QStringLiteral("Pair: When enabled, a symmetrical (L/R) pair of arrays is used."));
    }
};

// The widgets need a full application object, which this macro creates before it runs the tests.
// The moc code is included afterwards because the class is declared in this source file.
QTEST_MAIN(TestMainArrayPanel)
#include "tst_mainarraypanel.moc"
