/*
 * Drives three settings panels, for one SUB array, for several and for a selection of mixed
 * groups, through their child widgets, and compares what the fields show with what the groups
 * store. A test files its arrays in a fresh project first, then builds a panel, hands the arrays
 * over, edits, and reads both sides back. The project, the fake application and the unfiled Basalt
 * series are shared state that init() sets up and cleanup() takes down around a test function or
 * data row. The application object itself lives through the whole run, so its page, change flag
 * and collected messages are reset where a test relies on them. Widgets are found by object name
 * or by class, which ties the tests to the names in the forms.
 */
#include "../support/ReviewPictures.h"
#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/FakeApplication.h"
#include "../support/RenderChecker.h"
#include "Application/UI/ApplicationStyle.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MixedSourceGroupsSettingsWidget.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"
#include "SourceGroups/UI/SubArraySettingsWidget.h"
#include "SourceGroups/UI/SubArraySettingsWidgetMany.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TestSupport;

namespace
{
// A subwoofer model of the fake series.
class SubModel : public FakeDescriptor
{
public:
    // The type handed to the base is what sets these models apart from the series' third one,
    // which is a point source: the panel lists the former as SUB models and leaves the latter out.
    explicit SubModel(const QString& name) : FakeDescriptor(name, Trevalo::LoudspeakerSub) {}
};

// A series filed with the plug-in host for SUB arrays, with two SUB
// models and one that is not a SUB; each position holds one cabinet
// unless a test says otherwise.
class FiledSubSeries : public FakeSeries, public Plugin_Interface
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface Plugin_Interface)

public:
    // The model names derive from the series name, so "Granite" holds "Granite one", "Granite two"
    // and "Granite top". The list test spells these names out in its expected entries.
    explicit FiledSubSeries(const QString& seriesName)
        : name(seriesName), first(QStringLiteral("%1 one").arg(seriesName)),
          second(QStringLiteral("%1 two").arg(seriesName)),
          top(QStringLiteral("%1 top").arg(seriesName), Trevalo::LoudspeakerPointSource)
    {
        // The list type is written out because the three pointers have different classes and a
        // bare brace list could not deduce one. Parenting members to the object that contains them
        // is sound: they are destroyed before the QObject base, and a dying child takes itself off
        // its parent's list, so nothing is deleted twice.
        for (QObject* model : std::initializer_list<QObject*>{&first, &second, &top})
            model->setParent(this);
        descriptors = {&first, &second, &top};
        // With one cabinet per position the number of cabinets equals the number of positions.
        // Tests that need the two to differ stack cabinets themselves with
        // SetCabinetsPerSubArrayPosition.
        defaultCabinetsPerPosition = 1;
    }
    // The provider is a single instance that outlives the series, so the series must not stay
    // listed there. The call also runs for a series that was never filed, such as m_series, and a
    // second time for one its test has already taken out.
    ~FiledSubSeries() override { PluginProvider::GetInstance()->RemovePlugin(this); }

    QString GetName() const override { return name; }
    int GetPriority(Trevalo::SourceGroupType) const override { return 1; }
    void InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider*) override {}
    // The asked type flags are ignored: the answer is the first SUB model even when another type
    // is wanted.
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        // The method is const while the interface returns a mutable QObject, hence the cast. It is
        // well defined as long as the series object itself is not declared const, which holds for
        // the ones made here.
        return const_cast<SubModel*>(&first);
    }

    QString name;
    // The models are held by value and live exactly as long as the series. Arrays are given plain
    // pointers to them, so a project has to go before the series whose models its arrays use.
    SubModel first;
    SubModel second;
    FakeDescriptor top;
};

// Looks a child up by class and object name and aborts the whole run when there is none, so
// callers can use the result unchecked. A test that only asks whether a widget exists calls
// findChild itself.
template <typename T>
T* Child(QWidget& panel, const char* name)
{
    T* widget = panel.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The one child of that class (the position editors carry no name of the
// form).
template <typename T>
T* Only(QWidget& panel)
{
    // The search covers the whole tree below the panel and also finds subclasses of T, so a second
    // editor anywhere inside it ends the run.
    const QList<T*> found = panel.findChildren<T*>();
    if (found.size() != 1)
        qFatal("not one %s", T::staticMetaObject.className());
    return found.first();
}

// Enters a text in one step, without key events, and so works whether or not the field is enabled.
// Use TypeKeys where it matters that a user could really have typed the text.
void Type(QLineEdit* field, const QString& text)
{
    // The text has to be in place before the signal, because the panel reads the field when
    // editing is finished. setText alone does not emit editingFinished, so the signal is sent by
    // hand.
    field->setText(text);
    emit field->editingFinished();
}

// As a user types, and Enter.
void TypeKeys(QLineEdit* field, const QString& text)
{
    // The old text has to go first: the keys are inserted at the cursor, and a 2 typed into "0.00
    // m" would otherwise become part of that text.
    field->clear();
    QTest::keyClicks(field, text);
    // Return makes a QLineEdit emit editingFinished, the same signal that Type sends by hand.
    QTest::keyClick(field, Qt::Key_Return);
}

// Tells whether the field carries the mark for arrays that disagree. The text cannot tell this,
// since the field goes on showing a value, that of the first array.
bool Marked(LineEdit* field)
{
    return field->GetStateFlags().testFlag(Trevalo::DifferentValues);
}

// The same mark on a combo box, which the amplifier test sees appear while two arrays differ and
// vanish once they agree.
bool Marked(ComboBox* box)
{
    return box->GetStateFlags().testFlag(Trevalo::DifferentValues);
}

// Collects the entries from top to bottom, so comparing the result checks the order and the number
// of entries too. An empty box gives an empty list.
QStringList Items(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Arrays take their delays in seconds while the fields show milliseconds: 0.1 * Millisecond is
// 0.0001 s and reads "0.1 ms".
constexpr double Millisecond = 0.001;
} // namespace

// How one SUB array of a pair is set up before the panel for several sees
// them.
using ArraySetup = std::function<void(SubArray&, int)>;
// Test data columns store their values by meta type, so addColumn and QFETCH accept the function
// type only after this declaration. The int passed to the function is the array's place in the
// selection, with 0 for the first.
Q_DECLARE_METATYPE(ArraySetup)

class TestSubArrayPanel : public QObject
{
    Q_OBJECT

    FakeApplication m_application;
    // Left to the destructor, the series would go before the project, as it is declared later.
    // cleanup() therefore resets the two explicitly in the opposite order.
    std::unique_ptr<TrevaloProject> m_project;
    // Lends its models to the arrays but is not filed with the plug-in provider, so a panel's
    // series list holds only what a test files itself.
    std::unique_ptr<FiledSubSeries> m_series;

    // Usable between init() and cleanup() only, as it reaches through the current project.
    SourceGroupsManager* Manager() const { return m_project->GetSourceGroupsManager(); }

    // Returns an asymmetric array with the first Basalt model and the asked number of positions; 0
    // is a valid number and gives the empty array some rows need. Tests that want symmetry, a
    // layout or a delay set it on the result, before the panel sees it.
    QSharedPointer<SubArray> AddSubArray(int positions)
    {
        // A project holds one SUB array; the panel for several is handed
        // more, so they are filed past the manager's limit.
        auto array = QSharedPointer<SubArray>::create(&m_application, m_project->GetProjectServiceProvider());
        Manager()->AddSourceGroup(array);
        array->SetSymmetric(false);
        array->SetLoudspeakerDescriptor(&m_series->first);
        array->SetLoudspeakerCount(positions);
        return array;
    }

    QSharedPointer<PointSourceGroup> AddPointSourceGroup()
    {
        // Unlike AddSubArray this lets the manager create the group from its type. The manager
        // returns the general group type, so the result is cast to the class whose setters the
        // tests call.
        return Manager()->AddSourceGroup(Trevalo::SourceGroupPointSource).objectCast<PointSourceGroup>();
    }

private slots:
    // Runs once, before the first test. The resources and type names registered here stay for the
    // rest of the run.
    void initTestCase()
    {
        ApplicationStyle::InitResources();
        // Makes the list type known under the very name by which tests pass selected cabinet ids
        // to OnTableSelectionChanged through Q_ARG.
        qRegisterMetaType<QList<quint64>>("QList<quint64>");
        qRegisterMetaType<QSharedPointer<SourceGroup_Abstract>>("QSharedPointer<SourceGroup_Abstract>");
    }
    // Runs before a test function and again before each of its data rows, so no row meets arrays
    // left by another. The managers must exist before the first AddSubArray, which files its array
    // with one of them.
    void init()
    {
        m_project = std::make_unique<TrevaloProject>(&m_application);
        m_application.SetProject(m_project.get());
        m_project->SetupManagers();
        m_series = std::make_unique<FiledSubSeries>(QStringLiteral("Basalt"));
        // Cleared after the setup, so that changes made while building the project do not count. A
        // test that asks whether the panel changed anything clears the flag again after preparing
        // its array.
        m_application.m_changed = false;
        // The application object keeps the page a previous row chose. Starting on the sources page
        // means that height and vertical aiming are locked until a test selects the 3D plot page.
        m_application.SetSelectedView(ApplicationExtended_Interface::ViewSources);
    }
    // Runs after a failed test as well. Panels made inside the tests are gone by then, so nothing
    // still shows the arrays that are destroyed here.
    void cleanup()
    {
        // The application lets go of its plain pointer before the project behind it is destroyed.
        m_application.SetProject(nullptr);
        m_project.reset();
        // Last, because the project's arrays were given a pointer to this series' first model.
        m_series.reset();
    }

    // --- form and construction ---------------------------------------

    void formStartsInRelativeEditing()
    {
        // No array is handed over, so the checks below describe the panel straight after its
        // constructor.
        SubArraySettingsWidget panel(&m_application, nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("CSubArraySettingsWidgetClass"));
        // As wide as its fields side by side want, narrower in a narrow
        // dock, where its rows lay the fields under each other.
        QCOMPARE(panel.maximumWidth(), 636);
        QVERIFY(panel.minimumWidth() < panel.maximumWidth());
        // An unset property would come back as an invalid QVariant. Only its presence is checked
        // here, not whether the columns are folded.
        QVERIFY(panel.property("columnsFolded").isValid());
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        // Checked stands for relative editing and unchecked for absolute editing. The button is
        // disabled at first because absolute editing is offered only from two selected cabinets
        // on.
        QVERIFY(absRel->isChecked());
        QCOMPARE(absRel->text(), QStringLiteral("Relative"));
        QVERIFY(!absRel->isEnabled());
        // The panel is never shown, and isVisible() would be false for all its children.
        // isHidden() tells whether a part was hidden explicitly, which works without a window; the
        // other tests rely on the same distinction.
        QVERIFY(Only<SubArrayLoudspeakerSettingsWidgetAbsolute>(panel)->isHidden());
        auto* relative = Only<SubArrayLoudspeakerSettingsWidgetRelative>(panel);
        QVERIFY(!relative->isHidden());
        QVERIFY(relative->isEnabled());
        QVERIFY(Child<QWidget>(panel, "frmCabinetsFiltersMixedSeries")->isHidden());
        auto* table = panel.findChild<LoudspeakerTableView*>();
        QVERIFY(table);
        // The table has no scroll bars of its own. Bringing a row into view is asked of the
        // surroundings through ScrollToWidget, which the panel passes on.
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // Given no application, the constructor builds the named form widgets and no table. Such a
    // panel also refuses an array: SetSubArray leaves GetSubArray() null instead of binding half a
    // panel.
    void withoutApplicationOnlyTheFormIsBuilt()
    {
        SubArraySettingsWidget panel(nullptr, nullptr);
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("pbAbsRel")));
        QVERIFY(!panel.findChild<LoudspeakerTableView*>());
        panel.SetSubArray(AddSubArray(2));
        QVERIFY(!panel.GetSubArray());
    }

    // Checks that the panel repeats the table's signal once, with the arguments unchanged.
    void tableScrollRequestReachesTheDock()
    {
        SubArraySettingsWidget panel(&m_application, nullptr);
        QSignalSpy scroll(&panel, &SubArraySettingsWidget::ScrollToWidget);
        QWidget target;
        // The two numbers differ so that swapping them on the way would show.
        emit panel.findChild<LoudspeakerTableView*>()->ScrollToWidget(&target, 7, 9);
        QCOMPARE(scroll.count(), 1);
        QCOMPARE(scroll.first().at(0).value<QWidget*>(), &target);
        QCOMPARE(scroll.first().at(1).toInt(), 7);
        QCOMPARE(scroll.first().at(2).toInt(), 9);
    }

    // A series whose name begins with "Mixed" appears as a single entry that stands for the series
    // itself. With a small m it is treated like any other series and lists its SUB models, without
    // the point source model.
    void seriesList_data()
    {
        QTest::addColumn<QString>("seriesName");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("seriesAsItem");
        QTest::newRow("a mixed series is one entry")
            << QStringLiteral("Mixed SUB array") << QStringList{QStringLiteral("Mixed SUB array")} << true;
        QTest::newRow("a lower-case mixed series lists its SUB models")
            << QStringLiteral("mixed subs")
            << QStringList{QStringLiteral("mixed subs one"), QStringLiteral("mixed subs two")} << false;
    }
    // Files a series, builds a panel and compares both the texts and the object stored behind the
    // first entry.
    void seriesList()
    {
        QFETCH(QString, seriesName);
        QFETCH(QStringList, items);
        QFETCH(bool, seriesAsItem);
        FiledSubSeries series(seriesName);
        QVERIFY(PluginProvider::GetInstance()->AddPlugin(&series));
        SubArraySettingsWidget panel(&m_application, nullptr);
        // The list is filled while the panel is built, so the series can be taken out at once.
        // Doing it before the comparisons matters because a failing QCOMPARE leaves the function
        // immediately.
        PluginProvider::GetInstance()->RemovePlugin(&series);
        auto* box = Child<ComboBox>(panel, "cbxLoudspeakerSeries");
        QCOMPARE(Items(box), items);
        // Both branches need one common type, and the stored entry is read back as a QObject
        // pointer. The series has two base classes, so the comparison is made on its QObject part.
        QObject* expected = seriesAsItem ? static_cast<QObject*>(&series) : static_cast<QObject*>(&series.first);
        QCOMPARE(box->itemData(0).value<QObject*>(), expected);
    }

    // The Basalt series exists at this point but is not filed, which shows that the list comes
    // from the provider and not from the models in use.
    void noSeriesFiledLeavesTheListEmpty()
    {
        SubArraySettingsWidget panel(&m_application, nullptr);
        QCOMPARE(Child<ComboBox>(panel, "cbxLoudspeakerSeries")->count(), 0);
    }

    // The first row picks entry 0 of an ordinary series, which is a model; the second picks the
    // entry that stands for the mixed series as a whole.
    void choosingAModelOrTheMixedSeries_data()
    {
        QTest::addColumn<QString>("seriesName");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("a model of one series") << QStringLiteral("Granite") << false;
        QTest::newRow("the mixed series") << QStringLiteral("Mixed SUB array") << true;
    }
    void choosingAModelOrTheMixedSeries()
    {
        QFETCH(QString, seriesName);
        QFETCH(bool, mixed);
        FiledSubSeries series(seriesName);
        QVERIFY(PluginProvider::GetInstance()->AddPlugin(&series));
        SubArraySettingsWidget panel(&m_application, nullptr);
        PluginProvider::GetInstance()->RemovePlugin(&series);
        const auto array = AddSubArray(2);
        panel.SetSubArray(array);
        auto* box = Child<ComboBox>(panel, "cbxLoudspeakerSeries");
        // The array still uses a Basalt model, which this list does not hold, so no entry is
        // current. That makes choosing entry 0 a real change, and a combo box signals only real
        // changes.
        QCOMPARE(box->currentIndex(), -1);
        box->setCurrentIndex(0);
        QCOMPARE(array->IsMixedSubArray(), mixed);
        QCOMPARE(array->GetLoudspeakerSeries(), static_cast<QObject*>(&series));
        // Choosing another model or series must not cost the array its positions.
        QCOMPARE(array->GetNumberOfPositions(), 2);
        // The panel finds its entry again after the array's signals.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(Child<QLabel>(panel, "lblLoudspeakerSeriesReadOnly")->text(), box->itemText(0));
    }

    // --- binding and read-outs -----------------------------------------

    void layoutReadOut_data()
    {
        // The spacing is the width divided by the number of gaps: 6 m over four positions is 6 / 3
        // = 2.00 m, and 0 m over three is 0 / 2 = 0.00 m. One position has no gap and shows "--".
        // The frequency differs in its edge cases: one position gives 0 Hz, while no width or no
        // positions give "--".
        QTest::addColumn<int>("positions");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("four positions over six metres")
            << 4 << 6.0 << QStringLiteral("2.00 m") << QStringLiteral("103 Hz");
        QTest::newRow("one position has no spacing") << 1 << 6.0 << QStringLiteral("--") << QStringLiteral("0 Hz");
        QTest::newRow("no width has no pattern control")
            << 3 << 0.0 << QStringLiteral("0.00 m") << QStringLiteral("--");
        QTest::newRow("no positions") << 0 << 6.0 << QStringLiteral("--") << QStringLiteral("--");
    }
    void layoutReadOut()
    {
        QFETCH(int, positions);
        QFETCH(double, width);
        QFETCH(QString, spacing);
        QFETCH(QString, frequency);
        const auto array = AddSubArray(positions);
        SubArray::EquallySpacingParameters layout;
        // Despite its name this is the width of the whole row, not the distance between
        // neighbours; the expected spacing of 2.00 m for 6.0 over four positions depends on that.
        layout.equalSpacingDistance = width;
        layout.x = 1.0;
        array->SetEquallySpacingParameters(layout);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        QCOMPARE(Child<QLineEdit>(panel, "ledSourceSpacing")->text(), spacing);
        QCOMPARE(Child<QLineEdit>(panel, "ledMaxFrequency")->text(), frequency);
        QCOMPARE(Child<QLineEdit>(panel, "ledDistanceX")->text(), QStringLiteral("1.00 m"));
        QCOMPARE(Child<QLineEdit>(panel, "ledNoOfPositions")->text(), QString::number(positions));
    }

    void editingControlsFollowTheCabinetsAndThePage_data()
    {
        // Two conditions are told apart: the ordinary controls need at least one position, while
        // height and vertical aiming also need the 3D plot page. The last row picks that page, so
        // only the lack of positions can lock the fields there.
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("heightEditable");
        QTest::newRow("positions on the sources page")
            << 2 << int(ApplicationExtended_Interface::ViewSources) << true << false;
        QTest::newRow("positions on the 3D plot page")
            << 2 << int(ApplicationExtended_Interface::View3dPlot) << true << true;
        QTest::newRow("no positions") << 0 << int(ApplicationExtended_Interface::View3dPlot) << false << false;
    }
    void editingControlsFollowTheCabinetsAndThePage()
    {
        QFETCH(int, positions);
        QFETCH(int, page);
        QFETCH(bool, editable);
        QFETCH(bool, heightEditable);
        // The page arrives as an int and is cast back. It is selected before the panel is built,
        // so the panel starts out on it.
        m_application.SetSelectedView(ApplicationExtended_Interface::ViewType(page));
        const auto array = AddSubArray(positions);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        // The control's name goes into the failure message, since the line alone would not tell
        // which of the eight went wrong.
        for (const char* name : {"ledEqualSpacingDistance", "pbApplyCabinetLayout", "ledDelayRelative",
                 "pbDelayRelativeInc", "pbApplyDelays", "pbResetAll", "cbxAmplifierType", "cbxFunctionGroup"})
            QVERIFY2(Child<QWidget>(panel, name)->isEnabled() == editable, name);
        QCOMPARE(Child<QWidget>(panel, "ledDistanceZ")->isEnabled(), heightEditable);
        QCOMPARE(Child<QWidget>(panel, "ledVerticalAiming")->isEnabled(), heightEditable);
        QCOMPARE(Child<QWidget>(panel, "frmRow5")->isHidden(), !editable);
    }

    void rowsFollowEditingAndPanorion_data()
    {
        // The function group has an edit row and a read-only label, and at most one of them shows:
        // the row while editing, the label while read-only, and neither when Panorion is off.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("panorion");
        QTest::addColumn<bool>("functionGroupRow");
        QTest::addColumn<bool>("functionGroupLabel");
        QTest::newRow("editable without Panorion") << true << false << false << false;
        QTest::newRow("editable with Panorion") << true << true << true << false;
        QTest::newRow("read-only with Panorion") << false << true << false << true;
        QTest::newRow("read-only without Panorion") << false << false << false << false;
    }
    void rowsFollowEditingAndPanorion()
    {
        QFETCH(bool, editable);
        QFETCH(bool, panorion);
        QFETCH(bool, functionGroupRow);
        QFETCH(bool, functionGroupLabel);
        // Set on the project before the panel is built and bound, so the panel meets the setting
        // from the start.
        m_project->GetProjectServiceProvider()->GetProjectSettings()->EnablePanorion(panorion);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(AddSubArray(2));
        panel.SetConfigurationEditable(editable);
        // Rows 0 to 5 are for editing, and rows 6 and 7 take their place in the read-only view, so
        // the two loops expect opposite answers.
        for (const char* row : {"frmRow0", "frmRow1", "frmRow2", "frmRow3", "frmRow4", "frmRow5"})
            QVERIFY2(Child<QWidget>(panel, row)->isHidden() == !editable, row);
        for (const char* row : {"frmRow6", "frmRow7"})
            QVERIFY2(Child<QWidget>(panel, row)->isHidden() == editable, row);
        QCOMPARE(!Child<QWidget>(panel, "frmFunctionGroup")->isHidden(), functionGroupRow);
        QCOMPARE(!Child<QWidget>(panel, "lblFunctionGroup")->isHidden(), functionGroupLabel);
    }

    // The list offers only groups in SUB array mode, yet keeps their numbers from the full list: C
    // is the third group made and is called "3: C", although B before it is left out.
    void functionGroupsNumberedByTheirPlace()
    {
        FunctionGroupsManager* groups = m_project->GetFunctionGroupsManager();
        // The numbers follow the place in the manager's list, so a group already in it would shift
        // them.
        groups->ClearFunctionGroups();
        const QList<QPair<QString, FunctionGroup::FunctionGroupMode>> made{
            {QStringLiteral("A"), FunctionGroup::FunctionGroupModeSubArray},
            {QStringLiteral("B"), FunctionGroup::FunctionGroupModeFrontfill},
            {QStringLiteral("C"), FunctionGroup::FunctionGroupModeSubArray}};
        for (const auto& entry : made)
        {
            FunctionGroup* group = groups->AddFunctionGroup(-1);
            group->SetName(entry.first);
            group->SetMode(entry.second);
        }
        const auto array = AddSubArray(2);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* box = Child<ComboBox>(panel, "cbxFunctionGroup");
        QCOMPARE(Items(box), (QStringList{QStringLiteral("--"), QStringLiteral("1: A"), QStringLiteral("3: C")}));
        // Entry 0 is "--", so entry 2 is C. Taking the entry number less one as the place in the
        // full list would give B, the front fill group, and the next comparison would catch it.
        box->setCurrentIndex(2);
        QCOMPARE(array->GetFunctionGroup(), groups->GetFunctionGroups().at(2));
        QCOMPARE(Child<QLabel>(panel, "lblFunctionGroup")->text(), QStringLiteral("2"));
    }

    void amplifierOfTheArrayIsAmongItsTypes()
    {
        const auto array = AddSubArray(2);
        array->SetPossibleAmplifierTypes({QStringLiteral("Heron"), QStringLiteral("Osprey")});
        // Curlew is not among the two possible types set above, so there is something to replace
        // by the time the panel is bound.
        array->SetAmplifierType(Trevalo::DeviceModelCurlew);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        // A type the array cannot take is replaced by the first listed.
        QCOMPARE(array->GetAmplifierType(), Trevalo::DeviceModelHeron);
        auto* box = Child<ComboBox>(panel, "cbxAmplifierType");
        QCOMPARE(box->currentText(), QStringLiteral("Heron"));
        // The list is in the order the types were given, so entry 1 is Osprey. Choosing it changes
        // the array at once and the read-only label with it.
        box->setCurrentIndex(1);
        QCOMPARE(array->GetAmplifierType(), Trevalo::DeviceModelOsprey);
        QCOMPARE(Child<QLabel>(panel, "lblAmplifierType")->text(), QStringLiteral("Osprey"));
    }

    // The star on the caption marks a layout that is typed but not applied. Handing over the array
    // that is already bound must not reload the stored values, or the typed width would be lost
    // with every such call.
    void rebindingTheSameArrayKeepsPendingValues()
    {
        const auto array = AddSubArray(2);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        Type(Child<QLineEdit>(panel, "ledEqualSpacingDistance"), QStringLiteral("3"));
        panel.SetSubArray(array);
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(), QStringLiteral("Apply layout *"));
        // Another array throws the pending value away.
        panel.SetSubArray(AddSubArray(2));
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(), QStringLiteral("Apply layout"));
    }

    // The test keeps its own shared pointer, so the array is still alive after the removal. The
    // panel therefore has to let go because the manager dropped the array, not because the object
    // died.
    void removedArrayLeavesThePanel()
    {
        const auto array = AddSubArray(2);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        Manager()->RemoveSourceGroup(array);
        QVERIFY(!panel.GetSubArray());
        // Without an array the amplifier list falls back to a single entry instead of staying as
        // it was for the removed one.
        QCOMPARE(Items(Child<ComboBox>(panel, "cbxAmplifierType")), QStringList{QStringLiteral("Osprey")});
        QVERIFY(!Child<QWidget>(panel, "pbApplyDelays")->isEnabled());
    }

    void selectedCabinetsReachTheEditors_data()
    {
        // Two different counts are at work. The button follows the number of ids, while the
        // editors receive only the cabinets found for them: one real id with one unknown id offers
        // absolute editing, yet hands over one cabinet.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("unknownId");
        QTest::addColumn<int>("handedOver");
        QTest::addColumn<bool>("absoluteOffered");
        QTest::newRow("one cabinet keeps relative editing") << 1 << false << 1 << false;
        QTest::newRow("two cabinets offer absolute editing") << 2 << false << 2 << true;
        QTest::newRow("an unknown id counts but is not handed over") << 1 << true << 1 << true;
    }
    void selectedCabinetsReachTheEditors()
    {
        QFETCH(int, selected);
        QFETCH(bool, unknownId);
        QFETCH(int, handedOver);
        QFETCH(bool, absoluteOffered);
        const auto array = AddSubArray(3);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        QList<quint64> ids;
        for (int i = 0; i < selected; ++i)
            ids << array->GetLowermostLoudspeakers().at(i)->GetUniqueId();
        // An id that belongs to none of the array's cabinets, standing for a selection that is out
        // of step with the array.
        if (unknownId)
            ids << quint64(0xfeedbeef);
        // The slot is called by name through the meta object. The call returns false when the name
        // or the argument type does not match, so the QVERIFY also guards against a renamed slot.
        QVERIFY(QMetaObject::invokeMethod(&panel, "OnTableSelectionChanged", Q_ARG(QList<quint64>, ids)));
        auto* absolute = Only<SubArrayLoudspeakerSettingsWidgetAbsolute>(panel);
        auto* relative = Only<SubArrayLoudspeakerSettingsWidgetRelative>(panel);
        QCOMPARE(absolute->GetLoudspeakers().size(), handedOver);
        QCOMPARE(relative->GetLoudspeakers().size(), handedOver);
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        QCOMPARE(absRel->isEnabled(), absoluteOffered);
        // The absolute editor takes edits only where it is offered.
        QCOMPARE(Child<QWidget>(*absolute, "ledLevel")->isEnabled(), absoluteOffered);
    }

    // Absolute editing needs two cabinets, so a selection that shrinks to one must not leave the
    // absolute editor open.
    void oneSelectedCabinetSwitchesBackToRelativeEditing()
    {
        const auto array = AddSubArray(3);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        const QList<QSharedPointer<Loudspeaker>> positions = array->GetLowermostLoudspeakers();
        // The inner parentheses around the list keep its comma from being read as one more
        // argument of the Q_ARG macro.
        QVERIFY(QMetaObject::invokeMethod(&panel, "OnTableSelectionChanged",
            Q_ARG(QList<quint64>, (QList<quint64>{positions.at(0)->GetUniqueId(), positions.at(1)->GetUniqueId()}))));
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        // The click has an effect only because two cabinets are selected; otherwise the button is
        // disabled. It starts checked, so one click means absolute editing.
        QTest::mouseClick(absRel, Qt::LeftButton);
        auto* absolute = Only<SubArrayLoudspeakerSettingsWidgetAbsolute>(panel);
        QVERIFY(!absolute->isHidden());
        QVERIFY(QMetaObject::invokeMethod(
            &panel, "OnTableSelectionChanged", Q_ARG(QList<quint64>, {positions.at(2)->GetUniqueId()})));
        QVERIFY(absolute->isHidden());
        QVERIFY(!Only<SubArrayLoudspeakerSettingsWidgetRelative>(panel)->isHidden());
        QVERIFY(absRel->isChecked());
        QVERIFY(!absRel->isEnabled());
    }

    // --- edits of one array --------------------------------------------

    void positionCount_data()
    {
        // A count that is too high is lowered, while a negative count or a word is refused and
        // leaves the two positions as they were. Zero is a valid entry and raises no message; an
        // empty message in a row means that none may appear.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("positions");
        QTest::addColumn<QString>("message");
        QTest::newRow("a minus sign is refused, and told") << QStringLiteral(
            "-4") << 2 << QStringLiteral("A number of positions cannot be negative (-4). Nothing was changed.");
        QTest::newRow("above the maximum gives 51, and told") << QStringLiteral(
            "60") << 51 << QStringLiteral("The number of positions can be at most 51 here; 51 was taken.");
        QTest::newRow("zero removes every position") << QStringLiteral("0") << 0 << QString();
        QTest::newRow("four positions") << QStringLiteral("4") << 4 << QString();
        QTest::newRow("a word leaves the count, and told") << QStringLiteral(
            "many") << 2 << QStringLiteral("\"many\" is not a whole number of positions. Nothing was changed.");
    }
    void positionCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, positions);
        QFETCH(QString, message);
        // The fake application collects messages for the whole run, so earlier ones have to go
        // before the final comparison.
        m_application.m_messageBoxes.clear();
        const auto array = AddSubArray(2);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* field = Child<QLineEdit>(panel, "ledNoOfPositions");
        Type(field, typed);
        QCOMPARE(array->GetNumberOfPositions(), positions);
        // The field ends up showing what the array really took, not what was typed: 60 becomes 51
        // and "many" goes back to 2.
        QCOMPARE(field->text(), QString::number(positions));
        QCOMPARE(field->toolTip(), QStringLiteral("Maximum number of positions allowed: 51"));
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void typedValues_data()
    {
        // Besides the field, a row names the typed text, what the field shows afterwards and the
        // message. Two outcomes are told apart: a number outside the range is held at the nearest
        // limit and a message names both values, while a word leaves the old value.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The placeholder takes the refused text, so a row's message quotes exactly what was
        // typed. Texts and rows that differ only in the word share this one sentence.
        const QString word = QStringLiteral("\"%1\" is not a value this field can take. Nothing was changed.");
        QTest::newRow("height: 2 m") << "ledDistanceZ"
                                     << "2"
                                     << "2.00 m" << QString();
        QTest::newRow("height: a word is refused") << "ledDistanceZ"
                                                   << "high"
                                                   << "0.00 m" << word.arg("high");
        QTest::newRow("width: a word is refused") << "ledEqualSpacingDistance"
                                                  << "wide"
                                                  << "0.00 m" << word.arg("wide");
        QTest::newRow("delay: a word is refused") << "ledDelayRelative"
                                                  << "late"
                                                  << "0.0 ms" << word.arg("late");
        QTest::newRow("height: 999 m is held at the venue's top")
            << "ledDistanceZ"
            << "999"
            << "150.00 m" << QStringLiteral("999.00 m lies outside the venue's bounds; 150.00 m was taken.");
        QTest::newRow("delay: -5 ms is raised to 0")
            << "ledDelayRelative"
            << "-5"
            << "0.0 ms" << QStringLiteral("-5.0 ms lies outside the range this field can take; 0.0 ms was taken.");
        // The aiming is refused rather than held at a limit, since more than a full turn is not
        // taken as an angle. Angles within one turn are accepted and folded, as 270 to -90 in the
        // aiming test.
        QTest::newRow("aiming: 99999 degrees is refused")
            << "ledVerticalAiming"
            << "99999"
            << "0.0 \u00B0"
            << "99999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.";
        // The amplifiers' DSP delays an output by at most 10 s.
        QTest::newRow("delay: 99 999 ms is held at 10 s")
            << "ledDelayRelative"
            << "99999"
            << "10000.0 ms"
            << QStringLiteral("99999.0 ms lies outside the range this field can take; 10000.0 ms was taken.");
        // The layout waits for "Apply layout", held as the array will take it.
        const QString bounds = QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.");
        // The width is held at 3600 m, twice the 1800 m at which the next row holds x. Both fields
        // show the limited value already while the layout is pending.
        QTest::newRow("width: 99 999 m is held at the venue's width")
            << "ledEqualSpacingDistance"
            << "99999"
            << "3600.00 m" << bounds.arg("99999.00 m", "3600.00 m");
        QTest::newRow("at x: 99 999 m is held at the venue's bounds")
            << "ledDistanceX"
            << "99999"
            << "1800.00 m" << bounds.arg("99999.00 m", "1800.00 m");
        QTest::newRow("at x: a word is refused") << "ledDistanceX"
                                                 << "deep"
                                                 << "0.00 m" << word.arg("deep");
        // The panel for several SUB arrays tells the same (the first array's
        // value is shown).
        QTest::newRow("selection: delay 99 999 ms is held at 10 s")
            << "selection:ledDelayRelative"
            << "99999"
            << "10000.0 ms"
            << QStringLiteral("99999.0 ms lies outside the range this field can take; 10000.0 ms was taken.");
        // The prefix in the field column is no part of a widget's name. It tells the test to use
        // the panel for several arrays and is cut off before the lookup.
        QTest::newRow("selection: a delay word is refused") << "selection:ledDelayRelative"
                                                            << "late"
                                                            << "0.0 ms" << word.arg("late");
        QTest::newRow("selection: height 999 m is held at the venue's top")
            << "selection:ledDistanceZ"
            << "999"
            << "150.00 m" << QStringLiteral("999.00 m lies outside the venue's bounds; 150.00 m was taken.");
        QTest::newRow("selection: an aiming word is refused") << "selection:ledVerticalAiming"
                                                              << "up"
                                                              << "0.0 \u00B0" << word.arg("up");
        QTest::newRow("selection: a dispersion word is refused") << "selection:ledDispersionAngle"
                                                                 << "wide"
                                                                 << "0 \u00B0" << word.arg("wide");
    }
    // A typed text the SUB array's panel cannot take keeps the old value
    // and says why.
    void typedValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        // The height and the aiming are edited on the 3D plot page.
        m_application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        const auto array = AddSubArray(2);
        // Holds either panel, as the one for several arrays derives from the one for a single
        // array. The QObject destructor is virtual, so deleting through the base pointer is
        // correct.
        std::unique_ptr<SubArraySettingsWidget> panel;
        if (field.startsWith(QLatin1String("selection:")))
        {
            field.remove(QStringLiteral("selection:"));
            // The pointer keeps its own class until the setup is done, because the selection is
            // handed over with SetSubArrays instead of SetSubArray.
            auto* many = new SubArraySettingsWidgetMany(&m_application, nullptr);
            // Relative editing disables the fields for typed values, so it is switched off before
            // anything is typed.
            many->SetRelativeEditing(false);
            many->SetSubArrays({array, AddSubArray(2)});
            panel.reset(many);
        }
        else
        {
            panel = std::make_unique<SubArraySettingsWidget>(&m_application, nullptr);
            panel->SetSubArray(array);
        }
        // Cleared only now, so that a message raised while the panel was built and bound is not
        // taken for an answer to the typing.
        m_application.m_messageBoxes.clear();
        auto* edit = Child<QLineEdit>(*panel, qPrintable(field));
        // A user types into enabled fields only.
        QVERIFY(edit->isEnabled() && !edit->isReadOnly());
        // Real key events are used here instead of Type, so the entry passes through whatever the
        // field does with single keys.
        TypeKeys(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void pendingLayout_data()
    {
        // A width of 4 m and an x of 1 m are stored before the typing. 12 ft is 12 * 0.3048 =
        // 3.6576 m and shows as 3.66 m. Only an entry that differs from the stored value becomes
        // pending: "4" and a word both end at 4.00 m without a star.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("pending");
        QTest::newRow("feet are read in metric units")
            << QStringLiteral("ledEqualSpacingDistance") << QStringLiteral("12 ft") << QStringLiteral("3.66 m") << true;
        QTest::newRow("the stored width again is nothing new")
            << QStringLiteral("ledEqualSpacingDistance") << QStringLiteral("4") << QStringLiteral("4.00 m") << false;
        QTest::newRow("a word shows the previous width")
            << QStringLiteral("ledEqualSpacingDistance") << QStringLiteral("wide") << QStringLiteral("4.00 m") << false;
        QTest::newRow("x of the row") << QStringLiteral("ledDistanceX") << QStringLiteral("250 cm")
                                      << QStringLiteral("2.50 m") << true;
    }
    void pendingLayout()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, pending);
        const auto array = AddSubArray(3);
        SubArray::EquallySpacingParameters layout;
        layout.equalSpacingDistance = 4.0;
        layout.x = 1.0;
        array->SetEquallySpacingParameters(layout);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        // Preparing the array may have set the flag, so it is cleared just before typing. What
        // remains at the end can only come from the panel.
        m_application.m_changed = false;
        auto* edit = panel.findChild<QLineEdit*>(field);
        Type(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(),
            pending ? QStringLiteral("Apply layout *") : QStringLiteral("Apply layout"));
        // Nothing reaches the array before "Apply layout".
        QCOMPARE(array->GetEquallySpacingParameters().equalSpacingDistance, 4.0);
        QCOMPARE(array->GetEquallySpacingParameters().x, 1.0);
        QVERIFY(!m_application.m_changed);
    }

    void applyLayoutPlacesThePositions_data()
    {
        // The row is centred on y = 0 and starts on the positive side: three positions over 3.6576
        // m stand 3.6576 / 2 = 1.8288 m apart, at 1.8288, 0 and -1.8288. A single position has no
        // gap to divide by and goes to the centre line.
        QTest::addColumn<int>("positions");
        QTest::addColumn<QList<double>>("ys");
        QTest::newRow("one position on the centre line") << 1 << QList<double>{0.0};
        QTest::newRow("three over 3.6576 m") << 3 << QList<double>{1.8288, 0.0, -1.8288};
    }
    void applyLayoutPlacesThePositions()
    {
        QFETCH(int, positions);
        QFETCH(QList<double>, ys);
        const auto array = AddSubArray(positions);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        Type(Child<QLineEdit>(panel, "ledEqualSpacingDistance"), QStringLiteral("12 ft"));
        Type(Child<QLineEdit>(panel, "ledDistanceX"), QStringLiteral("2"));
        auto* apply = Child<QPushButton>(panel, "pbApplyCabinetLayout");
        // The one click applies both pending values, width and x, and clears the star. Only now
        // does the project count as changed.
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(apply->text(), QStringLiteral("Apply layout"));
        QVERIFY(m_application.m_changed);
        QCOMPARE(array->GetEquallySpacingParameters().equalSpacingDistance, 3.6576);
        const QList<QSharedPointer<Loudspeaker>> placed = array->GetLowermostLoudspeakers();
        // The sizes are compared first because the loop takes its indexes from the expected list.
        QCOMPARE(placed.size(), ys.size());
        for (int i = 0; i < ys.size(); ++i)
        {
            QCOMPARE(placed.at(i)->GetMountingPoint().x(), 2.0);
            // The y values come out of a division and are compared with a tolerance; x is passed
            // on as typed and compared directly.
            QVERIFY2(qAbs(placed.at(i)->GetMountingPoint().y() - ys.at(i)) < 1e-9, qPrintable(QString::number(i)));
        }
        // The field rounds for display only. The array keeps 3.6576 m, as checked above, so the
        // shown 3.66 m must not be read back into it.
        QCOMPARE(Child<QLineEdit>(panel, "ledEqualSpacingDistance")->text(), QStringLiteral("3.66 m"));
    }

    // A typed layout is never dropped in silence: a change of the count
    // keeps it pending.
    void countChangeKeepsThePendingLayout()
    {
        const auto array = AddSubArray(2);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* width = Child<QLineEdit>(panel, "ledEqualSpacingDistance");
        Type(width, QStringLiteral("5"));
        // The count goes to the array at once while the width waits for its button. The panel has
        // to take in the new count without reloading the width from the array.
        Type(Child<QLineEdit>(panel, "ledNoOfPositions"), QStringLiteral("3"));
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(), QStringLiteral("Apply layout *"));
        QCOMPARE(width->text(), QStringLiteral("5.00 m"));
    }

    void dispersionAngle_data()
    {
        // Folding and applying are two steps. 200 is over half a turn and becomes 200 - 360 = -160
        // in the field; applying then stores its size, 160. A word falls back to the stored 30 and
        // leaves nothing pending.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("stored");
        QTest::newRow("200 folds to -160 and is applied as 160")
            << QStringLiteral("200") << QStringLiteral("-160 °") << QStringLiteral("Apply delay *") << 160.0;
        QTest::newRow("a negative angle is applied as its size")
            << QStringLiteral("-45") << QStringLiteral("-45 °") << QStringLiteral("Apply delay *") << 45.0;
        QTest::newRow("a word shows the stored angle")
            << QStringLiteral("wide") << QStringLiteral("30 °") << QStringLiteral("Apply delay") << 30.0;
    }
    void dispersionAngle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownBefore);
        QFETCH(QString, caption);
        QFETCH(double, stored);
        const auto array = AddSubArray(3);
        array->SetNominalDispersionAngle(30.0);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* field = Child<QLineEdit>(panel, "ledDispersionAngle");
        auto* apply = Child<QPushButton>(panel, "pbApplyDelays");
        Type(field, typed);
        QCOMPARE(field->text(), shownBefore);
        QCOMPARE(apply->text(), caption);
        // Typing alone must not reach the array; the stored angle is still the one set at the
        // start.
        QCOMPARE(array->GetNominalDispersionAngle(), 30.0);
        // A delay of 50 ms is put on the positions by hand, so that a new computation can be seen:
        // the first position must end up below it.
        for (const QSharedPointer<Loudspeaker>& position : array->GetLowermostLoudspeakers())
            position->SetDelay(0.05);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(array->GetNominalDispersionAngle(), stored);
        // The number is inserted in its shortest form, so 160.0 gives "160 °" without decimals, as
        // the field shows it.
        QCOMPARE(field->text(), QStringLiteral("%1 °").arg(stored));
        QCOMPARE(apply->text(), QStringLiteral("Apply delay"));
        // The delays are computed anew, also after an unreadable entry.
        QVERIFY(array->GetLowermostLoudspeakers().first()->GetDelay() < 0.05);
    }

    void verticalAiming_data()
    {
        // The folded angle is stored as it is shown, sign included: 270 - 360 = -90. Unlike the
        // dispersion angle it takes effect at once, with no button in between.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("270 folds to -90") << QStringLiteral("270") << -90.0 << QStringLiteral("-90.0 °");
        QTest::newRow("a word keeps the angle") << QStringLiteral("up") << 5.0 << QStringLiteral("5.0 °");
    }
    void verticalAiming()
    {
        QFETCH(QString, typed);
        QFETCH(double, angle);
        QFETCH(QString, shown);
        // Vertical aiming is locked on the sources page, where init() leaves the application.
        m_application.SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        const auto array = AddSubArray(2);
        array->SetVerticalAngle(5.0);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* field = Child<QLineEdit>(panel, "ledVerticalAiming");
        Type(field, typed);
        QCOMPARE(array->GetVerticalAngle(), angle);
        QCOMPARE(field->text(), shown);
    }

    void relativeDelaySteps_data()
    {
        // Ctrl makes the step ten times larger, 1 ms instead of 0.1 ms. A step down never goes
        // below zero: 0.05 - 0.1 would be -0.05 ms and is held at 0.
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a plain step is 0.1 ms") << 0.0 << QStringLiteral("pbDelayRelativeInc") << int(Qt::NoModifier)
                                                << 0.1 * Millisecond << QStringLiteral("0.1 ms");
        QTest::newRow("with Ctrl a step is 1 ms")
            << 0.0 << QStringLiteral("pbDelayRelativeInc") << int(Qt::ControlModifier) << Millisecond
            << QStringLiteral("1.0 ms");
        QTest::newRow("down from 0.05 ms stops at 0") << 0.05 * Millisecond << QStringLiteral("pbDelayRelativeDec")
                                                      << int(Qt::NoModifier) << 0.0 << QStringLiteral("0.0 ms");
    }
    void relativeDelaySteps()
    {
        QFETCH(double, start);
        QFETCH(QString, button);
        QFETCH(int, modifiers);
        QFETCH(double, delay);
        QFETCH(QString, shown);
        const auto array = AddSubArray(2);
        array->SetRelativeDelay(start);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        // The modifier keys travel through the table as an int and are turned back into flags
        // here.
        QTest::mouseClick(panel.findChild<QPushButton*>(button), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QVERIFY(qAbs(array->GetRelativeDelay() - delay) < 1e-9);
        QCOMPARE(Child<QLineEdit>(panel, "ledDelayRelative")->text(), shown);
        QCOMPARE(Child<QLabel>(panel, "lblDlyRelativeReadOnly")->text(), shown);
    }

    void typedRelativeDelay_data()
    {
        // A number without a unit is read as milliseconds and stored in seconds, so 2.5 becomes
        // 0.0025. A negative entry is raised to 0, and a word keeps the 0.001 s set before the
        // panel was bound.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("delay");
        QTest::newRow("milliseconds become seconds") << QStringLiteral("2.5") << 0.0025;
        QTest::newRow("a negative delay becomes 0") << QStringLiteral("-3") << 0.0;
        QTest::newRow("a word keeps the delay") << QStringLiteral("late") << 0.001;
    }
    void typedRelativeDelay()
    {
        QFETCH(QString, typed);
        QFETCH(double, delay);
        const auto array = AddSubArray(2);
        array->SetRelativeDelay(0.001);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        Type(Child<QLineEdit>(panel, "ledDelayRelative"), typed);
        QVERIFY(qAbs(array->GetRelativeDelay() - delay) < 1e-12);
    }

    // The pending layout stays pending in the new units.
    void imperialUnitsKeepThePendingLayout()
    {
        const auto array = AddSubArray(3);
        SubArray::EquallySpacingParameters layout;
        // The stored width is 3.048 m, exactly 10 ft, and differs from the 5 m typed below. Each
        // read-out can therefore be traced to either the stored or the pending value.
        layout.equalSpacingDistance = 3.048;
        array->SetEquallySpacingParameters(layout);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        auto* width = Child<QLineEdit>(panel, "ledEqualSpacingDistance");
        Type(width, QStringLiteral("5"));
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(), QStringLiteral("Apply layout *"));
        // Only the display unit changes. The pending 5 m have to be converted, not read anew as 5
        // ft: 5 / 0.3048 = 16.40 ft.
        m_project->GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(Units::Imperial, Fahrenheit);
        QCOMPARE(width->text(), QStringLiteral("16.40 ft"));
        // The spacing follows the pending width: 16.40 ft over the two gaps of three positions is
        // 8.20 ft. The stored 10 ft would have given 5.00 ft.
        QCOMPARE(Child<QLineEdit>(panel, "ledSourceSpacing")->text(), QStringLiteral("8.20 ft"));
        QCOMPARE(Child<QPushButton>(panel, "pbApplyCabinetLayout")->text(), QStringLiteral("Apply layout *"));
        // A length without a unit is now feet.
        Type(width, QStringLiteral("20"));
        QCOMPARE(width->text(), QStringLiteral("20.00 ft"));
    }

    void mixedFilterMode_data()
    {
        // The entry number selects the mode, and -1, no entry at all, stands for the mode that
        // means none.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mode");
        QTest::newRow("hip") << 0 << int(Trevalo::MixedSubArrayFilterMode0);
        QTest::newRow("hop") << 1 << int(Trevalo::MixedSubArrayFilterMode1);
        QTest::newRow("no entry") << -1 << int(Trevalo::MixedSubArrayFilterModeNone);
    }
    void mixedFilterMode()
    {
        QFETCH(int, index);
        QFETCH(int, mode);
        FiledSubSeries mixed(QStringLiteral("Mixed SUB array"));
        const auto array = AddSubArray(2);
        // The single model is removed before the series is set, so that the array has no model of
        // its own; the check below confirms that it then counts as mixed.
        array->SetLoudspeakerDescriptor(nullptr);
        array->SetLoudspeakerSeries(&mixed);
        QVERIFY(array->IsMixedSubArray());
        // Another mode before, so that every row shows a change.
        array->SetMixedSubArrayFilterMode(
            index == 1 ? Trevalo::MixedSubArrayFilterMode0 : Trevalo::MixedSubArrayFilterMode1);
        SubArraySettingsWidget panel(&m_application, nullptr);
        panel.SetSubArray(array);
        QVERIFY(!Child<QWidget>(panel, "frmCabinetsFiltersMixedSeries")->isHidden());
        QVERIFY(Child<QWidget>(panel, "pbSW1")->isHidden());
        auto* box = Child<ComboBox>(panel, "cbxHipHop");
        // From another entry, so that the choice is a change.
        {
            // The entry is moved without a signal, so the array does not hear of this step. For
            // index 0 the box waits on 1, otherwise on 0, and the next setCurrentIndex is then a
            // real change that is signalled.
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(index == 0 ? 1 : 0);
        }
        box->setCurrentIndex(index);
        QCOMPARE(int(array->GetMixedSubArrayFilterMode()), mode);
    }

    // --- several SUB arrays --------------------------------------------

    void differentValuesAreMarked_data()
    {
        // Small differences are not marked. The rows enclose the limits from both sides: for x 0.5
        // mm passes and 2 mm is marked, for delays 5 us pass and 20 us are marked.
        QTest::addColumn<QString>("control");
        QTest::addColumn<ArraySetup>("setup");
        QTest::addColumn<bool>("marked");
        // The stored origin itself: a SUB array's own setters move its
        // positions and keep the origin's x.
        const auto originX = [](double second) {
            // The value is captured by copy because the function runs later, in the test itself,
            // when this builder has long returned. The first array gets the reference value and
            // the others the second one.
            return ArraySetup([second](SubArray& array, int i) {
                array.SourceGroup_Abstract::SetOrigin(Point(i == 0 ? 0.0 : second, 0.0, 0.0));
            });
        };
        const auto delay = [](double second) {
            return ArraySetup([second](SubArray& array, int i) { array.SetRelativeDelay(i == 0 ? 0.01 : second); });
        };
        QTest::newRow("x 0.5 mm apart") << QStringLiteral("ledDistanceX") << originX(0.0005) << false;
        QTest::newRow("x 2 mm apart") << QStringLiteral("ledDistanceX") << originX(0.002) << true;
        QTest::newRow("z is judged apart from x") << QStringLiteral("ledDistanceZ") << originX(0.002) << false;
        QTest::newRow("delays 20 us apart") << QStringLiteral("ledDelayRelative") << delay(0.01002) << true;
        QTest::newRow("delays 5 us apart") << QStringLiteral("ledDelayRelative") << delay(0.010005) << false;
        QTest::newRow("other position counts")
            << QStringLiteral("ledNoOfPositions")
            << ArraySetup([](SubArray& array, int i) { array.SetLoudspeakerCount(i == 0 ? 2 : 3); }) << true;
        // One array holds more cabinets than the other on the same number of positions. The field
        // counts positions, so it must not be marked.
        QTest::newRow("stacked cabinets on equal positions") << QStringLiteral(
            "ledNoOfPositions") << ArraySetup([](SubArray& array, int i) {
            if (i == 1)
                array.GetLowermostLoudspeakers().first()->SetCabinetsPerSubArrayPosition(3);
        }) << false;
        QTest::newRow("other widths") << QStringLiteral(
            "ledEqualSpacingDistance") << ArraySetup([](SubArray& array, int i) {
            SubArray::EquallySpacingParameters layout;
            layout.equalSpacingDistance = i == 0 ? 4.0 : 6.0;
            array.SetEquallySpacingParameters(layout);
        }) << true;
        QTest::newRow("other dispersion angles")
            << QStringLiteral("ledDispersionAngle")
            << ArraySetup([](SubArray& array, int i) { array.SetNominalDispersionAngle(i == 0 ? 30.0 : 40.0); })
            << true;
        QTest::newRow("one array alone") << QStringLiteral("ledDistanceX") << ArraySetup([](SubArray& array, int) {
            array.SourceGroup_Abstract::SetOrigin(Point(1.0, 0.0, 0.0));
        }) << false;
    }
    void differentValuesAreMarked()
    {
        QFETCH(QString, control);
        QFETCH(ArraySetup, setup);
        QFETCH(bool, marked);
        // The tag is a plain character pointer. Wrapping it in a QByteArray compares the
        // characters, where two pointers would compare addresses.
        const bool alone = QByteArray(QTest::currentDataTag()) == "one array alone";
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(2)};
        if (!alone)
            arrays << AddSubArray(2);
        // The arrays get their values before the panel is bound, so the mark is judged when the
        // selection is taken over.
        for (int i = 0; i < arrays.size(); ++i)
            setup(*arrays.at(i), i);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetSubArrays(arrays);
        QCOMPARE(Marked(panel.findChild<LineEdit*>(control)), marked);
    }

    // One symmetric and one asymmetric array give the third state of the button. Setting it to
    // checked counts as the user's choice and makes both arrays symmetric.
    void symmetryAcrossTheSelection()
    {
        const auto first = AddSubArray(2);
        const auto second = AddSubArray(2);
        first->SetSymmetric(true);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays({first, second});
        auto* button = Child<TriStateButton>(panel, "pbSymmetricOnOff");
        QCOMPARE(button->GetState(), Qt::PartiallyChecked);
        button->SetState(Qt::Checked);
        QVERIFY(first->IsSymmetric());
        QVERIFY(second->IsSymmetric());
        QCOMPARE(button->GetState(), Qt::Checked);
    }

    void shownSymmetryIsNoEdit_data()
    {
        // The button's state is also changed by the panel itself, when it shows a new value. Such
        // a change must not be carried to the arrays as a choice on the button is, or merely
        // looking at a selection would edit it.
        QTest::addColumn<bool>("reselect");
        QTest::newRow("the reference changes elsewhere") << false;
        QTest::newRow("another selection is shown") << true;
    }
    void shownSymmetryIsNoEdit()
    {
        QFETCH(bool, reselect);
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(2), AddSubArray(2), AddSubArray(2)};
        // The arrays start as no, yes, no. Any symmetry that spreads would turn the third one, and
        // any loss of it would turn the second.
        arrays.at(1)->SetSymmetric(true);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays(arrays);
        if (reselect)
        {
            // The old selection is replaced by one symmetric array, so the button goes from the
            // third state to checked while the three old arrays must stay as they were.
            const auto other = AddSubArray(2);
            other->SetSymmetric(true);
            panel.SetSubArrays({other});
        }
        else
        {
            // The first array is the one the panel shows, so changing it directly makes the button
            // follow.
            arrays.first()->SetSymmetric(true);
        }
        // Only the array that was changed is symmetric; the panel carried
        // nothing to the others.
        QCOMPARE(arrays.at(0)->IsSymmetric(), !reselect);
        QVERIFY(arrays.at(1)->IsSymmetric());
        QVERIFY(!arrays.at(2)->IsSymmetric());
    }

    void amplifierTypesOfTheSelection_data()
    {
        // Only types common to all arrays are offered: Heron is not possible for the third array
        // and Curlew not for the second, which leaves Osprey. With no array there is nothing to
        // compare, and the list holds just "--".
        QTest::addColumn<QList<QStringList>>("possible");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("the types every array can take")
            << QList<QStringList>{{QStringLiteral("Heron"), QStringLiteral("Osprey"), QStringLiteral("Curlew")},
                   {QStringLiteral("Heron"), QStringLiteral("Osprey")},
                   {QStringLiteral("Osprey"), QStringLiteral("Curlew")}}
            << QStringList{QStringLiteral("Osprey")};
        QTest::newRow("an empty selection") << QList<QStringList>{} << QStringList{QStringLiteral("--")};
    }
    void amplifierTypesOfTheSelection()
    {
        QFETCH(QList<QStringList>, possible);
        QFETCH(QStringList, offered);
        QList<QSharedPointer<SubArray>> arrays;
        // One array is made for each list of types. The row without lists hands the panel an empty
        // selection.
        for (const QStringList& types : possible)
        {
            arrays << AddSubArray(2);
            arrays.last()->SetPossibleAmplifierTypes(types);
        }
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetSubArrays(arrays);
        QCOMPARE(Items(Child<ComboBox>(panel, "cbxAmplifierType")), offered);
    }

    void amplifierChoiceGoesToEveryArray()
    {
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(2), AddSubArray(2)};
        const QStringList types{QStringLiteral("Heron"), QStringLiteral("Osprey")};
        for (const QSharedPointer<SubArray>& array : arrays)
            array->SetPossibleAmplifierTypes(types);
        // The arrays start with different types, so the box is marked, and choosing Osprey changes
        // the first array while the second has it already.
        arrays.at(0)->SetAmplifierType(Trevalo::DeviceModelHeron);
        arrays.at(1)->SetAmplifierType(Trevalo::DeviceModelOsprey);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays(arrays);
        auto* box = Child<ComboBox>(panel, "cbxAmplifierType");
        QVERIFY(Marked(box));
        // The entry is found by its text, so the test does not depend on the order in which the
        // common types are listed.
        box->setCurrentIndex(box->findText(QStringLiteral("Osprey")));
        for (const QSharedPointer<SubArray>& array : arrays)
            QCOMPARE(array->GetAmplifierType(), Trevalo::DeviceModelOsprey);
        QCOMPARE(box->currentText(), QStringLiteral("Osprey"));
        // The mark has to be judged again after the choice, since the arrays now agree.
        QVERIFY(!Marked(box));
    }

    void positionCountOfTheSelection_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("positions");
        QTest::addColumn<QString>("message");
        // As the panel of one SUB array: a count it cannot take is refused,
        // and told.
        QTest::newRow("a minus sign is refused, and told") << QStringLiteral(
            "-4") << 2 << QStringLiteral("A number of positions cannot be negative (-4). Nothing was changed.");
        QTest::newRow("a word changes nothing, and is told") << QStringLiteral(
            "few") << 2 << QStringLiteral("\"few\" is not a whole number of positions. Nothing was changed.");
        QTest::newRow("four positions") << QStringLiteral("4") << 4 << QString();
    }
    void positionCountOfTheSelection()
    {
        QFETCH(QString, typed);
        QFETCH(int, positions);
        QFETCH(QString, message);
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(2), AddSubArray(2)};
        // Stacked cabinets: the field speaks of positions all the same.
        for (const QSharedPointer<SubArray>& array : arrays)
            array->GetLowermostLoudspeakers().first()->SetCabinetsPerSubArrayPosition(3);
        // Guards the setup: with three cabinets on the first position and one on the second there
        // are four cabinets on two positions. If the counts were equal, the check for "2" below
        // could not tell which one the field shows.
        QVERIFY(arrays.first()->GetLoudspeakerCount() > arrays.first()->GetNumberOfPositions());
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays(arrays);
        auto* field = Child<LineEdit>(panel, "ledNoOfPositions");
        QCOMPARE(field->text(), QStringLiteral("2"));
        m_application.m_messageBoxes.clear();
        TypeKeys(field, typed);
        for (const QSharedPointer<SubArray>& array : arrays)
            QCOMPARE(array->GetNumberOfPositions(), positions);
        QCOMPARE(field->text(), QString::number(positions));
        // The same count went to both arrays, so no difference may be left to mark.
        QVERIFY(!Marked(field));
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void delayStepsOfTheSelection_data()
    {
        // The values are in milliseconds, and the click is made with Ctrl, so a step is 1 ms.
        // Relative editing moves the arrays separately: 0, 2, 5 become 1, 3, 6. Absolute editing
        // steps the first one's value, 0 to 1, and gives it to all. Stepping down stops at 0 for
        // one array while the others still move.
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<double>>("start");
        QTest::addColumn<QList<double>>("result");
        QTest::newRow("relative editing steps each array")
            << true << QStringLiteral("pbDelayRelativeInc") << QList<double>{0.0, 2.0, 5.0}
            << QList<double>{1.0, 3.0, 6.0};
        QTest::newRow("absolute editing gives the first one's value")
            << false << QStringLiteral("pbDelayRelativeInc") << QList<double>{0.0, 2.0, 5.0}
            << QList<double>{1.0, 1.0, 1.0};
        QTest::newRow("down at 0 stays at 0") << true << QStringLiteral("pbDelayRelativeDec")
                                              << QList<double>{0.0, 2.0, 5.0} << QList<double>{0.0, 1.0, 4.0};
    }
    void delayStepsOfTheSelection()
    {
        QFETCH(bool, relative);
        QFETCH(QString, button);
        QFETCH(QList<double>, start);
        QFETCH(QList<double>, result);
        QList<QSharedPointer<SubArray>> arrays;
        for (double milliseconds : start)
        {
            arrays << AddSubArray(2);
            arrays.last()->SetRelativeDelay(milliseconds * Millisecond);
        }
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(relative);
        panel.SetSubArrays(arrays);
        auto* step = panel.findChild<QPushButton*>(button);
        // The step buttons have to work in both modes, unlike the typed field, which relative
        // editing disables.
        QVERIFY(step->isEnabled());
        QTest::mouseClick(step, Qt::LeftButton, Qt::ControlModifier);
        for (int i = 0; i < arrays.size(); ++i)
            QVERIFY2(qAbs(arrays.at(i)->GetRelativeDelay() - result.at(i) * Millisecond) < 1e-9,
                qPrintable(QString::number(i)));
        QTest::mouseClick(step, Qt::LeftButton, Qt::NoModifier);
    }

    void relativeEditingDisablesTheAbsoluteControls_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("relative") << true;
        QTest::newRow("absolute") << false;
    }
    void relativeEditingDisablesTheAbsoluteControls()
    {
        QFETCH(bool, relative);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetSubArrays({AddSubArray(2), AddSubArray(2)});
        // The mode is set after the selection here, the other way round from the neighbouring
        // tests, so the controls have to follow a change of mode on a panel that is already bound.
        panel.SetRelativeEditing(relative);
        for (const char* name : {"cbxLoudspeakerSeries", "ledNoOfPositions", "pbSymmetricOnOff", "cbxAmplifierType",
                 "ledEqualSpacingDistance", "ledDistanceX", "pbApplyCabinetLayout", "ledDistanceZ", "ledVerticalAiming",
                 "ledDelayRelative", "ledDispersionAngle", "pbApplyDelays"})
            QVERIFY2(Child<QWidget>(panel, name)->isEnabled() == !relative, name);
        // The step buttons are the way to edit in relative mode and must stay enabled there.
        QVERIFY(Child<QWidget>(panel, "pbDelayRelativeInc")->isEnabled());
        QVERIFY(Child<QWidget>(panel, "pbDelayRelativeDec")->isEnabled());
        // One array's parts stay hidden.
        QVERIFY(Child<QWidget>(panel, "frmRow5")->isHidden());
        QVERIFY(Child<QWidget>(panel, "frmCabinetsSection")->isHidden());
    }

    void dispersionAngleOfTheSelection()
    {
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(3), AddSubArray(3)};
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays(arrays);
        auto* field = Child<QLineEdit>(panel, "ledDispersionAngle");
        auto* apply = Child<QPushButton>(panel, "pbApplyDelays");
        // The angle is rounded on entry, not just for display: 45.6 shows as 46, and 46.0 is what
        // the arrays store after the click.
        Type(field, QStringLiteral("45.6"));
        QCOMPARE(field->text(), QStringLiteral("46 °"));
        QCOMPARE(apply->text(), QStringLiteral("Apply delay *"));
        QTest::mouseClick(apply, Qt::LeftButton);
        for (const QSharedPointer<SubArray>& array : arrays)
            QCOMPARE(array->GetNominalDispersionAngle(), 46.0);
        QCOMPARE(apply->text(), QStringLiteral("Apply delay"));
    }

    void layoutOfTheSelection()
    {
        // The arrays have different numbers of positions, and both take the same width and x. The
        // spacing then differs: 6 / 2 = 3 m in the first and 6 / 1 = 6 m in the second.
        QList<QSharedPointer<SubArray>> arrays{AddSubArray(3), AddSubArray(2)};
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSubArrays(arrays);
        Type(Child<QLineEdit>(panel, "ledEqualSpacingDistance"), QStringLiteral("6"));
        Type(Child<QLineEdit>(panel, "ledDistanceX"), QStringLiteral("1.5"));
        auto* apply = Child<QPushButton>(panel, "pbApplyCabinetLayout");
        QCOMPARE(apply->text(), QStringLiteral("Apply layout *"));
        QTest::mouseClick(apply, Qt::LeftButton);
        for (const QSharedPointer<SubArray>& array : arrays)
        {
            QCOMPARE(array->GetEquallySpacingParameters().equalSpacingDistance, 6.0);
            QCOMPARE(array->GetEquallySpacingParameters().x, 1.5);
        }
        QCOMPARE(apply->text(), QStringLiteral("Apply layout"));
        // Applying the layout must mark the project as changed, just as it does in the panel for
        // one array.
        QVERIFY(m_application.m_changed);
    }

    // Only the removed array leaves. The other stays selected, so the panel goes on with a
    // selection of one.
    void removedArrayLeavesTheSelection()
    {
        const auto first = AddSubArray(2);
        const auto second = AddSubArray(2);
        SubArraySettingsWidgetMany panel(&m_application, nullptr);
        panel.SetSubArrays({first, second});
        Manager()->RemoveSourceGroup(second);
        QCOMPARE(panel.GetSubArrays(), QList<QSharedPointer<SubArray>>{first});
    }

    // --- groups of different kinds -------------------------------------

    void absoluteOriginWithoutAMainArrayReference_data()
    {
        // The axis column says which coordinate of a group to compare, 0 for x and 2 for z. The
        // messages show one decimal here, where the SUB array panels show two.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("axis");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("message");
        QTest::newRow("x") << QStringLiteral("dsbOriginX") << 0 << "4" << 4.0 << QString();
        QTest::newRow("z") << QStringLiteral("dsbOriginZ") << 2 << "4" << 4.0 << QString();
        // The venue's bounds hold every group, and the user is told.
        QTest::newRow("x of 99 999 m is held at the venue's bounds") << QStringLiteral(
            "dsbOriginX") << 0 << "99999" << 1800.0 << "99999.0 m lies outside the venue's bounds; 1800.0 m was taken.";
        QTest::newRow("z of 999 m is held under the venue's top") << QStringLiteral(
            "dsbOriginZ") << 2 << "999" << 150.0 << "999.0 m lies outside the venue's bounds; 150.0 m was taken.";
    }
    void absoluteOriginWithoutAMainArrayReference()
    {
        QFETCH(QString, field);
        QFETCH(int, axis);
        QFETCH(QString, typed);
        QFETCH(double, taken);
        QFETCH(QString, message);
        const auto pointSources = AddPointSourceGroup();
        pointSources->SetOrigin(Point(1.0, 2.0, 3.0));
        const auto sub = AddSubArray(2);
        // The two groups start at different x values, 1 and -5, so the test can see that an
        // absolute entry brings both to the same place.
        sub->SetOriginX(-5.0);
        MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
        panel.SetRelativeEditing(false);
        panel.SetSourceGroups({pointSources, sub});
        auto* box = panel.findChild<DoubleSpinBox*>(field);
        // With no main array to refer to, the field starts at 0 although the first group stands at
        // x = 1 and z = 3. A typed 4 is still taken as a place and not added to those values.
        QCOMPARE(box->GetStoredValue(), 0.0);
        m_application.m_messageBoxes.clear();
        TypeKeys(box->GetLineEdit(), typed);
        // Reads the tested coordinate, so one set of checks serves both fields; any axis other
        // than 0 is taken as z.
        const auto coordinate = [axis](const Point& p) { return axis == 0 ? p.x() : p.z(); };
        QCOMPARE(coordinate(pointSources->GetOrigin()), taken);
        // A SUB array's x is where its positions stand.
        for (const QSharedPointer<Loudspeaker>& position : sub->GetLowermostLoudspeakers())
            QCOMPARE(coordinate(position->GetMountingPoint()), taken);
        // The field keeps the value that was taken: after 99999 it holds 1800, the same as the
        // groups.
        QCOMPARE(box->GetStoredValue(), taken);
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void relativeStepWithoutAMainArrayReference_data()
    {
        // Two presses show that each one adds the same step: the SUB array goes from 5.0 to 5.2,
        // where adding a running total of 0.1 and then 0.2 would end at 5.3. The hidden row checks
        // that the result does not depend on a window being shown.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("presses");
        QTest::newRow("one press on a shown panel") << true << 1;
        QTest::newRow("two presses on a shown panel") << true << 2;
        QTest::newRow("two presses on a hidden panel") << false << 2;
    }
    void relativeStepWithoutAMainArrayReference()
    {
        QFETCH(bool, shown);
        QFETCH(int, presses);
        const auto sub = AddSubArray(2);
        sub->SetOriginX(5.0);
        const auto pointSources = AddPointSourceGroup();
        pointSources->SetOrigin(Point(-2.0, 1.0, 0.0));
        MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
        if (shown)
        {
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
        }
        // The point-source group leads: its origin is off zero, which the
        // fields do not show.
        panel.SetSourceGroups({pointSources, sub});
        panel.SetRelativeEditing(true);
        auto* box = Child<DoubleSpinBox>(panel, "dsbOriginX");
        // The presses follow one another on the same box, without a new selection in between, so
        // whatever the box keeps from the first press is still there at the second.
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(box->GetIncrementButton(), Qt::LeftButton, Qt::NoModifier);
        // The default fine step of the field is 0.1 m.
        const double subX = sub->GetLowermostLoudspeakers().first()->GetMountingPoint().x();
        QVERIFY2(qAbs(subX - (5.0 + 0.1 * presses)) < 1e-9, qPrintable(QString::number(subX)));
        // The other group moves by the same amount and keeps its distance: two presses take it
        // from -2.0 to -1.8.
        QVERIFY(qAbs(pointSources->GetOrigin().x() - (-2.0 + 0.1 * presses)) < 1e-9);
    }

    void mainArrayReferenceShowsItsOrigin()
    {
        const auto main = Manager()->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>();
        // The cast gives null for another kind of group, which is ruled out first. The test also
        // needs a pair, since the sideways rules below are about pairs.
        QVERIFY(main && main->IsPair());
        main->SetOrigin(Point(3.0, -4.0, 1.0));
        const auto pointSources = AddPointSourceGroup();
        pointSources->SetOrigin(Point(-2.0, 1.0, 0.0));
        MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The main array leads the selection, so its own origin appears in the fields, whereas
        // groups without one leave them at zero.
        panel.SetSourceGroups({main, pointSources});
        panel.SetRelativeEditing(true);
        auto* x = Child<DoubleSpinBox>(panel, "dsbOriginX");
        auto* y = Child<DoubleSpinBox>(panel, "dsbOriginY");
        QCOMPARE(x->GetStoredValue(), 3.0);
        // A pair shows its distance from the centre line, and it cannot
        // move sideways from the panel.
        QCOMPARE(y->GetStoredValue(), 4.0);
        QVERIFY(!y->GetIncrementButton()->isEnabled());
        // Relative editing locks the typed entry while the step button of the same field keeps
        // working, as the next click uses it.
        QVERIFY(!x->GetLineEdit()->isEnabled());
        QTest::mouseClick(x->GetIncrementButton(), Qt::LeftButton, Qt::NoModifier);
        // Both groups move by the 0.1 m step from where they stand, 3.0 to 3.1 and -2.0 to -1.9,
        // and the field follows the main array.
        QVERIFY(qAbs(main->GetOrigin().x() - 3.1) < 1e-9);
        QVERIFY(qAbs(pointSources->GetOrigin().x() - (-1.9)) < 1e-9);
        QVERIFY(qAbs(x->GetStoredValue() - 3.1) < 1e-9);
    }

    void symmetricGroupLocksYInAbsoluteEditingOnly_data()
    {
        // One symmetric group among the selected is enough to lock y in absolute editing, while
        // relative editing leaves it free. The x field is usable in both modes.
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("yEnabled");
        QTest::newRow("absolute") << false << false;
        QTest::newRow("relative") << true << true;
    }
    void symmetricGroupLocksYInAbsoluteEditingOnly()
    {
        QFETCH(bool, relative);
        QFETCH(bool, yEnabled);
        const auto pointSources = AddPointSourceGroup();
        // Switched off explicitly, so that the SUB array alone brings symmetry into the selection.
        pointSources->SetSymmetric(false);
        const auto sub = AddSubArray(2);
        sub->SetSymmetric(true);
        MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
        panel.SetSourceGroups({pointSources, sub});
        panel.SetRelativeEditing(relative);
        QCOMPARE(Child<DoubleSpinBox>(panel, "dsbOriginY")->GetIncrementButton()->isEnabled(), yEnabled);
        QVERIFY(Child<DoubleSpinBox>(panel, "dsbOriginX")->GetIncrementButton()->isEnabled());
    }

    void removedGroupLeavesTheMixedSelection()
    {
        const auto pointSources = AddPointSourceGroup();
        const auto sub = AddSubArray(2);
        MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
        panel.SetSourceGroups({pointSources, sub});
        Manager()->RemoveSourceGroup(sub);
        // The test still holds the SUB array itself, so the panel must react to the removal from
        // the manager. Only the point source group is left.
        QCOMPARE(panel.GetSourceGroups().size(), 1);
    }

    // --- pictures ---------------------------------------------------------

    void pictures_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }
    // The three panels under the application's style sheet, written to the
    // test's folder of the build to be looked at; the one-array panel is
    // compared with its control image.
    void pictures()
    {
        QFETCH(bool, dayMode);
        m_application.m_preferences.SetDayMode(dayMode);
        // The style sheet applies to the whole application and has to be in place before the
        // panels are built and measured, as their size hints depend on it.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        const QString folder = TestSupport::ReviewPictureFolder(QStringLiteral("subarraypanel"));
        const auto first = AddSubArray(4);
        SubArray::EquallySpacingParameters layout;
        layout.equalSpacingDistance = 6.0;
        layout.x = 1.0;
        first->SetEquallySpacingParameters(layout);
        first->SetNominalDispersionAngle(60.0);
        first->SetRelativeDelay(0.0025);
        const auto second = AddSubArray(3);
        second->SetRelativeDelay(0.004);
        {
            // On the background of the dock's settings area.
            QFrame host;
            // The style sheet can select by this property, so it has to be set before the frame is
            // first shown and polished.
            host.setProperty("customStyle", QStringLiteral("frameKelvonWidget"));
            // Within this block the name stands for the widget layout and hides the array layout
            // of the same name outside. Zero margins let the panel fill the frame to its edges.
            auto* layout = new QVBoxLayout(&host);
            layout->setContentsMargins(0, 0, 0, 0);
            // The frame is the parent and deletes the panel at the end of the block, so there is
            // no delete here.
            auto* panel = new SubArraySettingsWidget(&m_application, &host);
            layout->addWidget(panel);
            panel->SetSubArray(first);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // The window takes the panel's hint as the style sheet polishes
            // its parts, in steps that a loaded machine may run together:
            // the picture shows it at its last hint, as the dock would.
            int settledLooks = 0;
            // A look first fits the window to its present hint and then counts if the sizes agree;
            // one that ends with different sizes sets the count back to 0. Two in a row are
            // needed, and events are handled between them, which gives a late change of the hint a
            // chance to show.
            QVERIFY(QTest::qWaitFor([&] {
                if (host.size() != host.sizeHint())
                    host.resize(host.sizeHint());
                settledLooks = host.size() == host.sizeHint() ? settledLooks + 1 : 0;
                return settledLooks >= 2;
            }));
            const QImage picture = host.grab().toImage();
            // Saved before the comparison, so the picture is there to be looked at even when the
            // check below fails and leaves the test.
            QVERIFY(picture.save(QStringLiteral("%1/sub-array-panel_%2.png").arg(folder, look)));
            // Text may be drawn a little differently by another renderer.
            constexpr int ChannelTolerance = 24;
            // The last argument is a hundredth of the picture's pixels and so grows with its size:
            // 600 by 400 pixels would give 2400. The look is part of the name, so day and night
            // have separate control images.
            const QString mismatch = CheckRendering(picture, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), QStringLiteral("sub-array-panel_") + look,
                ChannelTolerance, picture.width() * picture.height() / 100);
            // An empty text means that the picture matches; anything else is the reason, passed on
            // as the failure message.
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        {
            // This panel and the next are only saved, not compared, so the checks here cover no
            // more than showing the window and writing the image.
            SubArraySettingsWidgetMany panel(&m_application, nullptr);
            panel.SetRelativeEditing(false);
            panel.SetSubArrays({first, second});
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QVERIFY(panel.grab().save(QStringLiteral("%1/sub-arrays-panel_%2.png").arg(folder, look)));
        }
        {
            const auto pointSources = AddPointSourceGroup();
            MixedSourceGroupsSettingsWidget panel(&m_application, nullptr);
            // Sized before it is shown, with the 636 pixels that are also the greatest width of
            // the panel for one array.
            panel.resize(636, 80);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            panel.SetSourceGroups({pointSources, first});
            panel.SetRelativeEditing(false);
            QVERIFY(panel.grab().save(QStringLiteral("%1/mixed-panel_%2.png").arg(folder, look)));
        }
        // The style sheet and the day mode belong to objects that outlive this test, so both are
        // put back for whatever runs next.
        qApp->setStyleSheet(QString());
        m_application.m_preferences.SetDayMode(true);
    }
};

// Supplies main(), with an application object that widgets need, and runs the slots of the class.
// The include after it brings in the meta-object code for the Q_OBJECT classes, which is needed
// here because they are declared in a source file and not in a header.
QTEST_MAIN(TestSubArrayPanel)
#include "tst_subarraypanel.moc"
