// The program's first start, before the licence is answered: the main
// window already shows behind the licence, and what it shows of the
// project is read then, by a timer that answers the licence once it is
// the modal window. Nothing has been edited yet.

#include "ApplicationTestMain.h"
#include "../support/PrivateCacheHome.h"

#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Plugins/Controller/PluginProvider.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>
#include <QtTest>

namespace
{
struct BehindTheLicence
{
    bool seen = false;
    QString title;
    bool modified = false;
    bool changed = false;
    // Where the licence's keys start.
    QString focus;
};
} // namespace

class TestLicenceAtStart : public QObject
{
    Q_OBJECT

public:
    explicit TestLicenceAtStart(const BehindTheLicence& behind, const Application& application)
        : m_behind(behind), m_application(application)
    {
    }

private:
    const BehindTheLicence& m_behind;
    const Application& m_application;

private slots:
    // The new project behind the licence is untouched: no "*", and the
    // title names it as the toolbar does.
    void theWindowBehindTheLicenceShowsNoChange()
    {
        QVERIFY(m_behind.seen);
        QVERIFY2(!m_behind.modified, qPrintable(m_behind.title));
        QVERIFY(!m_behind.changed);
        QVERIFY2(m_behind.title.startsWith(QStringLiteral("Untitled - ")), qPrintable(m_behind.title));
    }
    // The keys start on the licence's text, not on a button other than
    // the default one that Return presses.
    void theKeysStartOnTheLicenceText() { QCOMPARE(m_behind.focus, QStringLiteral("agreementText")); }
    // Once it is accepted the project is still unchanged.
    void acceptedTheProjectIsUnchanged() { QVERIFY(!m_application.GetChanged()); }
};

namespace
{
// Starts, once the main window is made, a timer that reads the window
// when the licence is the modal window and then accepts the licence.
class LicenceReadingUi : public ApplicationUi
{
public:
    BehindTheLicence behind;

    QWidget* CreateMainWindow(ApplicationExtended_Interface* application) override
    {
        QWidget* window = ApplicationUi::CreateMainWindow(application);
        auto* answer = new QTimer(window);
        answer->setInterval(20);
        QObject::connect(answer, &QTimer::timeout, window, [this, answer, window, application] {
            auto* licence = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!licence || licence->parentWidget() != window)
                return;
            behind.seen = true;
            behind.modified = window->isWindowModified();
            behind.title =
                window->windowTitle().replace(QStringLiteral("[*]"), behind.modified ? QStringLiteral("*") : QString());
            const auto* started = dynamic_cast<const Application*>(application);
            behind.changed = started && started->GetChanged();
            behind.focus = licence->focusWidget() ? licence->focusWidget()->objectName() : QString();
            answer->stop();
            licence->accept();
        });
        answer->start();
        return window;
    }
};
} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = TestSupport::SettleStart(argc, argv);
    QSettings().setValue(QStringLiteral("EULA/EulaAccepted"), false);
    const TestSupport::PrivateCacheHome privateCacheHome;
    int applicationArgumentCount = 1;
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    LicenceReadingUi ui;
    Application application(applicationArgumentCount, argv);
    TestLicenceAtStart test(ui.behind, application);
    return QTest::qExec(&test, arguments);
}

#include "tst_licenceatstart.moc"
