#include "../projectfile/ProjectFileFixture.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/TableView.h"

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

QTEST_MAIN(TestProjectUnits)
#include "tst_projectunits.moc"
