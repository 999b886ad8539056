/*
 * Checks that building and refilling the cabinet table has no effect on the cabinets. Each data
 * row first gives a cabinet a legal value, then narrows what its model or series offers, so that
 * the stored value no longer fits. The view is built and filled after that, and the cabinet's
 * values, its two change signals and the project's changed flag are compared with what they were
 * just before. The order matters: narrowing first would keep the value from being stored at all.
 */
#include "../mechanics/MechanicsTestSupport.h"
#include "../widgets/WidgetTestSupport.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"

#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

// Filling the cabinet table's editors shows the cabinets and writes
// nothing back: a value the table cannot show as stored (an HFC switch past
// the values of the cabinet's setup, a stack other than the fixed number
// of its model) stays in the cabinet, and the project stays unchanged.
class TestCabinetTableRebuild : public QObject
{
    Q_OBJECT

private:
    ToolkitFixture m_toolkit;

private slots:
    void rebuildLeavesTheCabinets_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("main array: HFC switch 2 of a setup that offers 0 and 1") << int(Trevalo::SourceGroupMainArray);
        QTest::newRow("SUB array: three cabinets of a model its series now stacks two high")
            << int(Trevalo::SourceGroupSubArray);
    }

    void rebuildLeavesTheCabinets()
    {
        QFETCH(int, type);
        MechanicsFixture fixture;
        fixture.Services()->GetProjectSettings()->SetAirAbsorption(true);
        QSharedPointer<SourceGroup_Abstract> group;
        QSharedPointer<Loudspeaker> cabinet;
        if (type == Trevalo::SourceGroupMainArray)
        {
            auto* model = new FakeDescriptor(QStringLiteral("HFC top"),
                Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, fixture.mechanicsSeries);
            auto* source = new SetupSourceDescriptor(model);
            // Switch 2 starts with three values so that the cabinet can be set to 2. The shorter
            // list put in its place further down offers 0 and 1, and the editor for this cabinet
            // then has no item that matches the stored 2.
            source->channel.switchValues.insert(
                2, {{0, QStringLiteral("0 dB")}, {1, QStringLiteral("-1.5 dB")}, {2, QStringLiteral("-3 dB")}});
            model->sources = {source};
            model->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 1.0, 2.0});
            fixture.mechanicsSeries->descriptors = {model};
            fixture.mechanicsSeries->defaultDescriptor = model;
            auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
            array->SetLoudspeakerSeries(fixture.mechanicsSeries);
            array->SetLoudspeakerCount(2);
            cabinet = array->GetAllLoudspeakers(false, false).value(0);
            QVERIFY(cabinet);
            cabinet->SetSwitch(2, 2);
            QCOMPARE(cabinet->GetSwitch(2), 2);
            // The cabinet's setup offers two values only.
            source->channel.switchValues.insert(2, {{0, QStringLiteral("0 dB")}, {1, QStringLiteral("-1.5 dB")}});
            group = array;
        }
        else
        {
            auto* model =
                new FakeDescriptor(QStringLiteral("Stack SUB"), Trevalo::LoudspeakerSub, fixture.mechanicsSeries);
            model->fixedCabinetsPerPosition = true;
            fixture.mechanicsSeries->descriptors = {model};
            // The two cabinets per row of the array take their stack of three from this default.
            // It drops to 2 once they exist, and with a fixed number per position the table would
            // show 2 for a cabinet that holds 3.
            fixture.mechanicsSeries->defaultCabinetsPerPosition = 3;
            auto subArray = QSharedPointer<SubArray>::create(&fixture.application, fixture.Services());
            subArray->SetLoudspeakerDescriptor(model);
            subArray->SetSymmetric(false);
            subArray->SetLoudspeakerCount(2);
            cabinet = subArray->GetLowermostLoudspeakers().value(0);
            QVERIFY(cabinet);
            QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), 3);
            fixture.mechanicsSeries->defaultCabinetsPerPosition = 2;
            group = subArray;
        }
        const int switch2 = cabinet->GetSwitch(2);
        const int stacked = cabinet->GetCabinetsPerSubArrayPosition();
        // Building the groups may have marked the project as changed, so the flag is cleared and
        // the spies are attached here, after the setup. Whatever they record from now on comes
        // from the view.
        fixture.application.m_changed = false;
        QSignalSpy switches(cabinet.data(), &Loudspeaker::SwitchChanged);
        QSignalSpy acoustics(cabinet.data(), &Loudspeaker::AcousticChanged);

        LoudspeakerTableView view(&fixture.application, Trevalo::SourceGroupType(type), nullptr);
        view.SetSourceGroup(group);
        // SetSourceGroup() has already filled the table; this fills it a second time over existing
        // rows, so both ways of filling are covered by the checks below.
        view.RecreateTable();

        QCOMPARE(cabinet->GetSwitch(2), switch2);
        QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), stacked);
        QCOMPARE(switches.count(), 0);
        QCOMPARE(acoustics.count(), 0);
        QVERIFY(!fixture.application.m_changed);
    }
};

QTEST_MAIN(TestCabinetTableRebuild)
#include "tst_cabinettablerebuild.moc"
