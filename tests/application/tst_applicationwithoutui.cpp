#include "Application/Controller/Application.h"
#include "Common/Controller/ApplicationUi_Interface.h"
#include "Common/Controller/Registered.h"

#include <QtTest>

// The application object linked without the widgets' library and started
// without a registered user interface: it ends its start-up before the
// first step instead of failing at the first window it would show.
class TestApplicationWithoutUi : public QObject
{
    Q_OBJECT

public:
    explicit TestApplicationWithoutUi(Application& application) : m_application(application) {}

private:
    Application& m_application;

private slots:
    void startUpEndsBeforeItsFirstStep()
    {
        QVERIFY(!Trevalo::Registered<ApplicationUi_Interface>::Get());
        QVERIFY(!m_application.IsAppInitOk());
        QVERIFY(m_application.GetStartupSteps().isEmpty());
        QVERIFY(!m_application.GetMainWindow());
        QVERIFY(!m_application.GetSplashScreen());
        QVERIFY(!m_application.GetHelpContentManager());
    }
};

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    Application application(applicationArgumentCount, applicationArguments);
    TestApplicationWithoutUi test(application);
    return QTest::qExec(&test, arguments);
}

#include "tst_applicationwithoutui.moc"
