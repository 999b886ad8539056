#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/FakeApplication.h"
#include "../support/TypedCplRows.h"
#include "../support/TypedPastTheEnds.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "Utility/UI/LineEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace TestSupport;

namespace
{
// A series with one point-source model and at most five cabinets.
class FiveCabinetSeries : public FakeSeries
{
public:
    FiveCabinetSeries() : model(QStringLiteral("Flat"), Trevalo::LoudspeakerPointSource) { descriptors = {&model}; }
    FakeDescriptor model;
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        return const_cast<FakeDescriptor*>(&model);
    }
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return 5; }
};
} // namespace

class TestPointSourcePanel : public QObject
{
    Q_OBJECT

    FakeApplication m_application;
    std::unique_ptr<TrevaloProject> m_project;
    FiveCabinetSeries m_series;

    QSharedPointer<PointSourceGroup> AddGroup(int cabinets)
    {
        auto group = m_project->GetSourceGroupsManager()
                         ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                         .objectCast<PointSourceGroup>();
        group->SetSymmetric(false);
        group->SetLoudspeakerSeries(&m_series);
        group->SetLoudspeakerCount(cabinets);
        return group;
    }

    template <typename T>
    static T* Child(QWidget& panel, const char* name)
    {
        T* widget = panel.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    static void Type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        emit field->editingFinished();
    }

    // As a user types, and Enter.
    static void TypeKeys(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void init()
    {
        m_project = std::make_unique<TrevaloProject>(&m_application);
        m_application.SetProject(m_project.get());
        m_project->SetupManagers();
    }
    void cleanup()
    {
        m_application.SetProject(nullptr);
        m_project.reset();
    }

    void formStartsRelativeAndNamed()
    {
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("PointSourceGroupSettingsWidgetClass"));
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        QVERIFY(absRel->isChecked());
        QCOMPARE(absRel->text(), QStringLiteral("Relative"));
        QCOMPARE(Child<QLineEdit>(panel, "ledNoOfCabinets")->maxLength(), 2);
        QVERIFY(Child<QLineEdit>(panel, "ledSourceSpacing")->isReadOnly());
        QCOMPARE(Child<QLineEdit>(panel, "ledSourceSpacing")->focusPolicy(), Qt::NoFocus);
    }

    void withoutApplicationThereIsNoForm()
    {
        PointSourceGroupSettingsWidget panel(nullptr, nullptr);
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("pbAbsRel")));
        panel.SetPointSourceGroups({AddGroup(2)});
    }

    void cabinetCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("a minus sign is refused, and told") << QStringLiteral(
            "-4") << 2 << QStringLiteral("A number of cabinets cannot be negative (-4). Nothing was changed.");
        QTest::newRow("above the maximum gives the maximum, and told")
            << QStringLiteral("9") << 5 << QStringLiteral("The number of cabinets can be at most 5 here; 5 was taken.");
        QTest::newRow("zero removes every cabinet") << QStringLiteral("0") << 0 << QString();
        QTest::newRow("three cabinets") << QStringLiteral("3") << 3 << QString();
        QTest::newRow("no number leaves the count, and told") << QStringLiteral(
            "x") << 2 << QStringLiteral("\"x\" is not a whole number of cabinets. Nothing was changed.");
    }
    void cabinetCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QString, message);
        m_application.m_messageBoxes.clear();
        const auto first = AddGroup(2);
        const auto second = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({first, second});
        auto* field = Child<QLineEdit>(panel, "ledNoOfCabinets");
        Type(field, typed);
        QCOMPARE(first->GetLoudspeakerCount(), count);
        QCOMPARE(second->GetLoudspeakerCount(), count);
        QCOMPARE(field->text(), QString::number(count));
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void functionGroupSummary_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none: nothing") << -1 << QString();
        QTest::newRow("the first group by its number and name") << 0 << QStringLiteral("1: Main");
        QTest::newRow("a group after one the group cannot take") << 3 << QStringLiteral("4: Delay");
    }
    // The read-only summary names the function group as its entry does,
    // whatever place the entry has in the list.
    void functionGroupSummary()
    {
        QFETCH(int, group);
        QFETCH(QString, summary);
        FunctionGroupsManager* manager = m_project->GetFunctionGroupsManager();
        for (FunctionGroup* existing : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(existing);
        const QStringList names{"Main", "Fill", "Subs", "Delay"};
        QList<FunctionGroup*> groups;
        for (int i = 0; i < names.size(); ++i)
        {
            FunctionGroup* added = manager->AddFunctionGroup(i);
            added->SetName(names.at(i));
            added->SetMode(
                i == 2 ? FunctionGroup::FunctionGroupModeSubArray : FunctionGroup::FunctionGroupModeMainSystem);
            groups << added;
        }
        const auto pointSources = AddGroup(2);
        pointSources->SetFunctionGroup(groups.value(group));
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({pointSources});
        QCOMPARE(Child<QComboBox>(panel, "cbxFunctionGroup")->count(), 4);
        QCOMPARE(Child<QLabel>(panel, "lblFunctionGroup")->text(), summary);
    }

    void layoutPlacesCabinets_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<QString>("spacing");
        QTest::newRow("one cabinet at the line's middle") << 1 << QList<double>{0.0} << QStringLiteral("--");
        QTest::newRow("three over four metres") << 3 << QList<double>{2.0, 0.0, -2.0} << QStringLiteral("2.00 m");
    }
    void layoutPlacesCabinets()
    {
        QFETCH(int, cabinets);
        QFETCH(QList<double>, ys);
        QFETCH(QString, spacing);
        const auto group = AddGroup(cabinets);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        auto* apply = Child<QPushButton>(panel, "pbApplyLayout");
        Type(Child<QLineEdit>(panel, "ledEqualSpacingDistance"), QStringLiteral("4"));
        Type(Child<QLineEdit>(panel, "ledAtX"), QStringLiteral("3"));
        Type(Child<QLineEdit>(panel, "ledAtZ"), QStringLiteral("1"));
        QCOMPARE(apply->text(), QStringLiteral("Apply layout *"));
        m_application.m_changed = false;
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(apply->text(), QStringLiteral("Apply layout"));
        QVERIFY(m_application.m_changed);
        const QList<QSharedPointer<Loudspeaker>> placed = group->GetLoudspeakers();
        QCOMPARE(placed.size(), ys.size());
        for (int i = 0; i < ys.size(); ++i)
        {
            QCOMPARE(placed.at(i)->GetMountingPoint().x(), 3.0);
            QCOMPARE(placed.at(i)->GetMountingPoint().y(), ys.at(i));
            QCOMPARE(placed.at(i)->GetMountingPoint().z(), 1.0);
        }
        QCOMPARE(Child<QLineEdit>(panel, "ledSourceSpacing")->text(), spacing);
    }

    void pendingLayout_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<bool>("changeCount");
        QTest::addColumn<bool>("asterisk");
        QTest::newRow("the value already held adds no asterisk") << QStringLiteral("0") << false << false;
        QTest::newRow("another value adds it") << QStringLiteral("3") << false << true;
        // Never dropped in silence: a value typed stays until applied.
        QTest::newRow("a count change keeps it") << QStringLiteral("3") << true << true;
    }
    void pendingLayout()
    {
        QFETCH(QString, distance);
        QFETCH(bool, changeCount);
        QFETCH(bool, asterisk);
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        auto* field = Child<QLineEdit>(panel, "ledEqualSpacingDistance");
        Type(field, distance);
        if (changeCount)
            Type(Child<QLineEdit>(panel, "ledNoOfCabinets"), QStringLiteral("3"));
        QCOMPARE(Child<QPushButton>(panel, "pbApplyLayout")->text().endsWith(QLatin1Char('*')), asterisk);
        QCOMPARE(field->text(), asterisk ? QStringLiteral("3.00 m") : QStringLiteral("0.00 m"));
    }

    void typedLayoutValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("message");
        QTest::newRow("a width") << "ledEqualSpacingDistance"
                                 << "3" << true << QString();
        QTest::newRow("a word is refused, and told")
            << "ledEqualSpacingDistance"
            << "wide" << false << "\"wide\" is not a value this field can take. Nothing was changed.";
        QTest::newRow("an aiming beyond a turn is refused, and told")
            << "ledVerticalAiming"
            << "99999" << false
            << "99999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.";
        // Held as the groups will take it: within the venue's bounds.
        const QString bounds = QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.");
        QTest::newRow("a width of 99 999 m is held at the venue's width, and told")
            << "ledEqualSpacingDistance"
            << "99999" << true << bounds.arg("99999.00 m", "3600.00 m");
        QTest::newRow("at x = 99 999 m is held at the venue's bounds, and told")
            << "ledAtX"
            << "99999" << true << bounds.arg("99999.00 m", "1800.00 m");
        QTest::newRow("at z = 999 m is held under the venue's top, and told")
            << "ledAtZ"
            << "999" << true << bounds.arg("999.00 m", "150.00 m");
        QTest::newRow("at x: a word is refused, and told")
            << "ledAtX"
            << "far" << false << "\"far\" is not a value this field can take. Nothing was changed.";
    }
    // The layout's values wait for "Apply"; one the panel cannot take
    // leaves nothing pending and says why.
    void typedLayoutValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, pending);
        QFETCH(QString, message);
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        m_application.m_messageBoxes.clear();
        TypeKeys(Child<QLineEdit>(panel, qPrintable(field)), typed);
        QCOMPARE(Child<QPushButton>(panel, "pbApplyLayout")->text().endsWith(QLatin1Char('*')), pending);
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void typedRotation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("message");
        const QString notQuarter = QStringLiteral("%1° is not a rotation of the layout: it turns by quarter turns, "
                                                  "0°, 90°, 180° or 270°. Nothing was changed.");
        QTest::newRow("a quarter turn is taken") << "270" << 270.0 << QString();
        QTest::newRow("a quarter turn the other way is the same direction") << "-90" << 270.0 << QString();
        QTest::newRow("190 is no quarter turn: refused, and told") << "190" << 0.0 << notQuarter.arg("190");
        QTest::newRow("-190 is no quarter turn: refused, and told") << "-190" << 0.0 << notQuarter.arg("-190");
        QTest::newRow("999 is beyond a turn: refused, and told")
            << "999" << 0.0
            << "999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.";
    }
    // The rotation box holds quarter turns; a number typed on it selects
    // the entry it names or is refused, never the entry of its first digit.
    void typedRotation()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        QFETCH(QString, message);
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        auto* rotation = Child<QComboBox>(panel, "cbxRotationAngle");
        QCOMPARE(rotation->currentData().toDouble(), 0.0);
        m_application.m_messageBoxes.clear();
        QTest::keyClicks(rotation, typed);
        QTest::keyClick(rotation, Qt::Key_Return);
        QCOMPARE(rotation->currentData().toDouble(), taken);
        QCOMPARE(Child<QPushButton>(panel, "pbApplyLayout")->text().endsWith(QLatin1Char('*')), taken != 0.0);
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Every field of the panel, shown as a user sees it, tells a value
    // typed past its range or takes it as typed: the line edits, and the
    // boxes of numbered entries such as the layout's rotation.
    void everyFieldTellsAValuePastItsRange()
    {
        SetupSourceDescriptor source;
        source.channel.switchValues[3] = {{0, "0 dB"}, {1, "1 dB"}, {2, "2 dB"}};
        m_series.model.sources = {&source};
        const auto clearSources = qScopeGuard([this] { m_series.model.sources.clear(); });
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        panel.resize(panel.sizeHint().expandedTo(QSize(900, 700)));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        m_application.m_messageBoxes.clear();
        int checked = 0;
        QStringList fields;
        QStringList faults;
        // The relative settings first, then the absolute ones of both
        // cabinets selected in the table (their position, aiming, rotation
        // and splay).
        for (const bool relative : {true, false})
        {
            if (!relative)
            {
                auto* table = panel.findChild<LoudspeakerTableView*>();
                QVERIFY(table);
                table->selectAll();
            }
            auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
            QTRY_VERIFY(absRel->isEnabled() || relative);
            if (absRel->isChecked() != relative)
                absRel->click();
            QTRY_COMPARE(absRel->isChecked(), relative);
            faults << TestSupport::TakenOtherwiseWithoutAWord(
                &panel, [this] { return m_application.m_messageBoxes.size(); },
                relative ? QStringLiteral("relative") : QStringLiteral("absolute"), &checked, &fields);
        }
        const QString typedInto = fields.join(QLatin1Char('\n'));
        for (const char* box : {"cbxRotationAngle", "cbxRotationAngleAbs"})
            QVERIFY2(typedInto.contains(QLatin1String(box)), qPrintable(typedInto));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void rebindingTheSameGroupsKeepsPendingValues()
    {
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        Type(Child<QLineEdit>(panel, "ledEqualSpacingDistance"), QStringLiteral("3"));
        panel.SetPointSourceGroups({group});
        // No full refresh ran: the pending value and its asterisk stay.
        QCOMPARE(Child<QPushButton>(panel, "pbApplyLayout")->text(), QStringLiteral("Apply layout *"));
    }

    void countChangeKeepsSwitchesOfExistingCabinets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("switch1");
        QTest::newRow("the reference cabinet keeps its switch") << 0 << 0;
        QTest::newRow("a cabinet set in the table keeps its switch") << 1 << 1;
        QTest::newRow("an added cabinet takes the reference cabinet's") << 2 << 0;
    }
    void countChangeKeepsSwitchesOfExistingCabinets()
    {
        QFETCH(int, index);
        QFETCH(int, switch1);
        const auto group = AddGroup(2);
        QVERIFY(group->GetLoudspeakers().at(1)->SetSwitch(1, 1));
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        Type(Child<QLineEdit>(panel, "ledNoOfCabinets"), QStringLiteral("3"));
        QCOMPARE(group->GetLoudspeakerCount(), 3);
        QCOMPARE(group->GetLoudspeakers().at(index)->GetSwitch(1), switch1);
    }

    void typedCpl_data()
    {
        TestSupport::AddTypedCplRows();
        QTest::newRow("a word is refused, and told") << QStringLiteral("loud") << 0 << TestSupport::CplRefused("loud");
    }
    // The CPL field takes the values the cabinets offer; another text
    // changes nothing and says which values there are.
    void typedCpl()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        SetupSourceDescriptor source;
        // Described as the series describe their CPL positions.
        source.channel.switchValues[3] = {{0, "0 dB"}, {1, "1 dB"}, {2, "2 dB"}};
        m_series.model.sources = {&source};
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        m_application.m_messageBoxes.clear();
        auto* field = Child<QLineEdit>(panel, "ledCpl");
        Type(field, typed);
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            QCOMPARE(cabinet->GetSwitch(3), value);
        QTRY_COMPARE(field->text(), QString::number(value));
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
        m_series.model.sources.clear();
    }

    void cplFollowsTheQueuedSwitchSignal_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("switch 3 refreshes the field") << 3 << QStringLiteral("2");
        QTest::newRow("switch 1 leaves it") << 1 << QStringLiteral("0");
    }
    void cplFollowsTheQueuedSwitchSignal()
    {
        QFETCH(int, number);
        QFETCH(QString, shown);
        const auto group = AddGroup(2);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        auto* field = Child<QLineEdit>(panel, "ledCpl");
        QCOMPARE(field->text(), QStringLiteral("0"));
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            cabinet->SetSwitch(number, 2);
        group->UpdateSwitchStates();
        emit group->SwitchChanged(number, 2);
        // Queued: nothing has changed before the event loop runs.
        QCOMPARE(field->text(), QStringLiteral("0"));
        QTRY_COMPARE(field->text(), shown);
    }

    void differentCountsAreMarked_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("marked");
        QTest::newRow("same count") << 2 << false;
        QTest::newRow("other count") << 3 << true;
    }
    void differentCountsAreMarked()
    {
        QFETCH(int, second);
        QFETCH(bool, marked);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({AddGroup(2), AddGroup(second)});
        auto* field = Child<LineEdit>(panel, "ledNoOfCabinets");
        QCOMPARE(field->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
        QCOMPARE(field->text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestPointSourcePanel)
#include "tst_pointsourcepanel.moc"
