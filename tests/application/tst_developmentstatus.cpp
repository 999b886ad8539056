/*
 * Checks how a development status is derived from an application name, and that the controller
 * keeps one status for the whole process. The name cases are table-driven and use only a static
 * function, so they leave the shared instance alone; the storage test changes it.
 */
#include "Utility/Controller/ApplicationDevelopmentStatusController.h"

#include <QtTest>

class TestDevelopmentStatus : public QObject
{
    Q_OBJECT

private slots:
    void statusFromApplicationName_data();
    void statusFromApplicationName();
    void storedOnce();
};

void TestDevelopmentStatus::statusFromApplicationName_data()
{
    using Controller = ApplicationDevelopmentStatusController;
    QTest::addColumn<QString>("name");
    // Held as int, so the enum needs no metatype declaration to be test data.
    QTest::addColumn<int>("status");
    QTest::newRow("the bare name is a release") << "Trevalo V10" << int(Controller::Release);
    QTest::newRow("a shorter name is a release") << "Trevalo" << int(Controller::Release);
    QTest::newRow("Alpha in the name") << "Trevalo V10 Alpha 3" << int(Controller::Alpha);
    QTest::newRow("Beta in the name") << "Trevalo V10 Beta" << int(Controller::Beta);
    QTest::newRow("Alpha wins over Beta") << "Trevalo Beta Alpha" << int(Controller::Alpha);
    // Lowercase "beta" is not matched, so the name counts merely as longer than "Trevalo V10" and
    // gives Alpha, not Beta.
    QTest::newRow("the test is case-sensitive") << "Trevalo V10 beta" << int(Controller::Alpha);
    QTest::newRow("any longer name is an alpha") << "Trevalo V10 nightly" << int(Controller::Alpha);
}

void TestDevelopmentStatus::statusFromApplicationName()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QCOMPARE(int(ApplicationDevelopmentStatusController::StatusFromApplicationName(name)), status);
}

void TestDevelopmentStatus::storedOnce()
{
    auto& controller = ApplicationDevelopmentStatusController::GetInstance();
    // Needs an instance nobody has set yet; Beta then stays for any slot run later.
    QCOMPARE(controller.GetApplicationDevelopmentStatus(), ApplicationDevelopmentStatusController::Alpha);
    controller.SetApplicationDevelopmentStatus(ApplicationDevelopmentStatusController::Beta);
    // Fetched anew, since a second instance would still report Alpha.
    QCOMPARE(ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus(),
        ApplicationDevelopmentStatusController::Beta);
}

QTEST_GUILESS_MAIN(TestDevelopmentStatus)
#include "tst_developmentstatus.moc"
