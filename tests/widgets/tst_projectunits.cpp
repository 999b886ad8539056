#include "../projectfile/ProjectFileFixture.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/TableView.h"
#include "Utility/UI/TriStateButton.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

// The numeric controls show and read values in the open project's units.
class TestProjectUnits : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<TestSupport::ProjectFixture>();
        ApplicationInstance::Set(&m_fixture->application);
        Settings()->SetMeasuringUnits(Units::Metric, Celsius);
    }
    void cleanup()
    {
        ApplicationInstance::Set(nullptr);
        m_fixture.reset();
    }
    void spinBoxFollowsTheProjectsUnits();
    void numericCellReadsAnotherUnit();
    void aFakeApplicationIsTheSettingsInForceWhileItLives();
    void overlappingFakesHandBackWhatWasInForce();

private:
    QSharedPointer<ProjectSettings> Settings() const
    {
        return m_fixture->project.GetProjectServiceProvider()->GetProjectSettings();
    }

    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
};

void TestProjectUnits::spinBoxFollowsTheProjectsUnits()
{
    DoubleSpinBox box(nullptr, QString());
    box.SetPrecision(2);
    box.SetValue(3.048);
    const QString metric = box.GetLineEdit()->text();
    QCOMPARE(metric,
        StringHelpers::FormatUnitValue(3.048, Units::Length, Units::Metric, Celsius, 2, /*withUnit=*/true, true));
    Settings()->SetMeasuringUnits(Units::Imperial, Fahrenheit);
    const QString imperial = box.GetLineEdit()->text();
    QCOMPARE(
        imperial, StringHelpers::FormatUnitValue(3.048, Units::Length, Units::Imperial, Fahrenheit, 2, true, true));
    QVERIFY(imperial != metric);
    Settings()->SetMeasuringUnits(Units::Metric, Celsius);
    QCOMPARE(box.GetLineEdit()->text(), metric);
}

void TestProjectUnits::numericCellReadsAnotherUnit()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1.0, Qt::EditRole);
    model.setData(model.index(0, 0), int(Units::Length), TrevaloTables::UnitRole);
    TableView view(true);
    view.setModel(&model);
    view.setItemDelegate(new DigitalDelegate(&m_fixture->application, &view, /*formatWithUnits=*/true, 70));
    view.openPersistentEditor(model.index(0, 0));
    auto* editor = qobject_cast<DigitalEditor*>(view.indexWidget(model.index(0, 0)));
    QVERIFY(editor);
    // Ten feet typed into a metric project are stored in metres.
    editor->GetLineEdit()->setText(QStringLiteral("10 ft"));
    emit editor->GetLineEdit()->editingFinished();
    QVERIFY(std::abs(model.data(model.index(0, 0), Qt::EditRole).toDouble() - 3.048) < 1e-6);
}

// A test's fake application is the look and the units every view reads,
// as the application is for the program, without being the application's
// global: the look and the units set on it reach the toolkit and a widget
// that keeps the look hears it change.
void TestProjectUnits::aFakeApplicationIsTheSettingsInForceWhileItLives()
{
    ApplicationInstance::Set(nullptr);
    QVERIFY(ToolkitSettings::Current().IsDayMode());
    {
        TestSupport::ProjectFixture fake;
        QCOMPARE(ToolkitSettings::Current().GetApplication(), &fake.application);
        fake.application.m_preferences.SetDayMode(false);
        QVERIFY(!ToolkitSettings::Current().IsDayMode());
        fake.project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(Units::Imperial, Fahrenheit);
        QCOMPARE(ToolkitSettings::Current().GetMeasuringUnits(), Units::Imperial);
        QCOMPARE(ToolkitSettings::Current().GetTemperatureUnit(), Fahrenheit);

        TriStateButton button;
        QVERIFY(!button.IsDayMode());
        fake.application.m_preferences.SetDayMode(true);
        QVERIFY(button.IsDayMode());
        DoubleSpinBox box(nullptr, QString());
        box.SetUnit(Units::Length);
        box.SetValue(3.048);
        QVERIFY2(box.GetLineEdit()->text().endsWith(QStringLiteral(" ft")), qPrintable(box.GetLineEdit()->text()));
        fake.project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(Units::Metric, Celsius);
        QVERIFY2(box.GetLineEdit()->text().endsWith(QStringLiteral(" m")), qPrintable(box.GetLineEdit()->text()));
    }
    // Gone with the fake: the toolkit's own day look and metric units.
    QVERIFY(!ToolkitSettings::Current().GetApplication());
    QVERIFY(ToolkitSettings::Current().IsDayMode());
}

// The newest fake is in force; when one ends, what was in force before it
// comes back, whichever ends first, and never one that is gone.
void TestProjectUnits::overlappingFakesHandBackWhatWasInForce()
{
    ApplicationInstance::Set(nullptr);
    auto first = std::make_unique<TestSupport::FakeApplication>();
    auto second = std::make_unique<TestSupport::FakeApplication>();
    QCOMPARE(ToolkitSettings::Current().GetApplication(), second.get());
    second.reset();
    QCOMPARE(ToolkitSettings::Current().GetApplication(), first.get());

    second = std::make_unique<TestSupport::FakeApplication>();
    auto third = std::make_unique<TestSupport::FakeApplication>();
    second.reset();
    QCOMPARE(ToolkitSettings::Current().GetApplication(), third.get());
    third.reset();
    QCOMPARE(ToolkitSettings::Current().GetApplication(), first.get());
    first.reset();
    QVERIFY(!ToolkitSettings::Current().GetApplication());
}

QTEST_MAIN(TestProjectUnits)
#include "tst_projectunits.moc"
