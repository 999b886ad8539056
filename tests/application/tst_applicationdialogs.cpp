// The application object's questions as a user meets them: started
// without the non-interactive mode (the licence agreement accepted in the
// settings beforehand), each question answered by a click.

#include "ExampleProjectCopies.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/Controller/FileSystemWatcher.h"

#include <QAbstractButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using TestSupport::CopyOfExampleProject;

namespace
{
// Clicks the button with that text on the next modal box, once it shows.
void ClickOnNextBox(const QString& text, QStringList* seen)
{
    QTimer::singleShot(100, [text, seen]() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
        {
            ClickOnNextBox(text, seen);
            return;
        }
        seen->append(box->windowTitle());
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        {
            if (button->text().remove(QLatin1Char('&')) == text)
            {
                button->click();
                return;
            }
        }
    });
}
} // namespace

class TestApplicationDialogs : public QObject
{
    Q_OBJECT

public:
    explicit TestApplicationDialogs(Application& application) : m_application(application) {}

private:
    Application& m_application;

private slots:
    void startedWithoutTheNonInteractiveMode()
    {
        QVERIFY(m_application.IsAppInitOk());
        QVERIFY(!m_application.GetCommandLineManager()->IsCIActive());
    }

    void changeQuestionOffersAWayOut()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("changed.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QVERIFY(watcher);
        QStringList seen;
        ClickOnNextBox(QStringLiteral("Close"), &seen);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges(0x2004));
        QCOMPARE(seen, QStringList{QStringLiteral("Project file has been changed")});
        // Closed without saving: an untitled project, the file as it was.
        QCOMPARE(m_application.GetCurrentFile(), QString());
        QVERIFY(m_application.IsForcedSaveAs());
    }

    void deletedFileIsWrittenAgainOnlyWhenAsked()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("vanished.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(QFile::remove(path));
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QStringList seen;
        ClickOnNextBox(QStringLiteral("Save"), &seen);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::Removed);
        QCOMPARE(seen, QStringList{QStringLiteral("Project file is missing")});
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!m_application.GetChanged());
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Accepted before the start-up asks.
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvon GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Trevalo V10"));
    QSettings().setValue(QStringLiteral("EULA/EulaAccepted"), true);
    int applicationArgumentCount = 1;
    Application application(applicationArgumentCount, argv);
    TestApplicationDialogs test(application);
    return QTest::qExec(&test, arguments);
}

#include "tst_applicationdialogs.moc"
