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
    // The start-up ends before it reads the command line.
    Application application(argc, argv);
    TestApplicationWithoutUi test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationwithoutui.moc"
