// The start of the program on a version downloaded in an earlier run
// ("DoUpdate" 2): the application object built as a user starts it, its
// boxes answered by the user interface below, the installer one that
// records its arguments. The stage is made before the application starts,
// since the decision falls during its start.

#include "ApplicationTestMain.h"
#include "../support/PrivateCacheHome.h"

#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Plugins/Controller/PluginProvider.h"
#include "platform/UpdateInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using kelvon::Platform::UpdateInstaller;
using WebUpdateNamespace::AppUpdateManager;

namespace
{
// Records every box and answers Yes where Yes is offered, else the default.
class AnsweringUi : public ApplicationUi
{
public:
    QStringList titles;
    QStringList texts;

    int ShowMessageBox(int, QWidget*, const QString& title, const QString& text, int buttons, int defaultButton,
        QStringList*, int*, const QList<int>*) override
    {
        titles << title;
        texts << text;
        const int yes = ApplicationExtended_Interface::ButtonYes;
        return (buttons & yes) ? yes : defaultButton;
    }
};

struct Pending
{
    // What an unpacking killed in an earlier run left, and a transfer.
    QString killedStage;
    QString killedTransfer;
    QString stage;
    QString record;
    QString executable;
};

// The stage of a downloaded version where the download leaves it, named in
// the settings as pending, and an installer that writes its arguments, one
// a line, into record.
bool MakePendingUpdate(const QTemporaryDir& folder, Pending* pending)
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString stageFolder = QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/.."));
    pending->executable = QDir(stageFolder).relativeFilePath(program);
    pending->stage = AppUpdateManager::DefaultInstallerPath() + QStringLiteral("stage-test/Trevalo");
    QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
    const QString staged = pending->stage + QLatin1Char('/') + pending->executable;
    QFile file(staged);
    if (!QDir().mkpath(QFileInfo(staged).absolutePath()) || !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return false;
    pending->killedStage = AppUpdateManager::DefaultInstallerPath() + QStringLiteral("stage-Killed");
    pending->killedTransfer = AppUpdateManager::DefaultInstallerPath() + QStringLiteral("download-Killed.part");
    for (const QString& leftover : {pending->killedStage + QStringLiteral("/Trevalo/file"),
             pending->killedStage + QStringLiteral(".zip"), pending->killedTransfer})
    {
        QFile made(leftover);
        if (!QDir().mkpath(QFileInfo(leftover).absolutePath()) || !made.open(QIODevice::WriteOnly))
            return false;
    }
    pending->record = folder.filePath(QStringLiteral("installer-arguments.txt"));
    QFile script(folder.filePath(QStringLiteral("fake-installer.sh")));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    const QByteArray path = QFile::encodeName(pending->record);
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + path + ".part\" && mv \"" + path
        + ".part\" \"" + path + "\"\n");
    script.close();
    if (!script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    UpdateInstaller::SetHelperPath(script.fileName());
    QSettings settings;
    settings.setValue(QStringLiteral("AppUpdate/DoUpdate"), int(AppUpdateManager::UpdateModeDownloaded));
    settings.setValue(QStringLiteral("AppUpdate/NewStage"), pending->stage);
    settings.sync();
    return true;
}
} // namespace

class TestUpdateAtStart : public QObject
{
    Q_OBJECT

public:
    TestUpdateAtStart(const AnsweringUi& ui, const Pending& pending, bool prepared)
        : m_ui(ui), m_pending(pending), m_prepared(prepared)
    {
    }

private:
    const AnsweringUi& m_ui;
    const Pending m_pending;
    const bool m_prepared;

private slots:
    // Asked whether to install, the user says Yes: the program ends through
    // the main window's close path and the installer gets the stage. No
    // project has been opened yet, so nothing is asked about unsaved
    // changes.
    void installedWithoutASaveQuestion()
    {
        QVERIFY(m_prepared);
        QVERIFY2(m_ui.titles.size() == 1,
            qPrintable(m_ui.titles.join(QLatin1Char('|')) + QLatin1Char('\n') + m_ui.texts.join(QLatin1Char('|'))));
        QVERIFY2(m_ui.titles == QStringList{QStringLiteral("Check for updates")}, qPrintable(m_ui.texts.first()));
        QVERIFY2(m_ui.texts.first().startsWith(QStringLiteral("A new version of")), qPrintable(m_ui.texts.first()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_pending.record), 10000);
        QFile arguments(m_pending.record);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1), UpdateInstaller::StageFolder());
        QCOMPARE(lines.at(2), m_pending.stage);
        QCOMPARE(lines.at(3), m_pending.executable);
        QCOMPARE(QSettings().value(QStringLiteral("AppUpdate/DoUpdate")).toInt(), 0);
    }

    // The start removed the killed unpacking's stage and archive and the
    // killed transfer's file before it offered the downloaded version,
    // whose stage it kept.
    void aKilledUnpackingsLeftoversGoAtTheStart()
    {
        QVERIFY(m_prepared);
        QVERIFY(!QFileInfo::exists(m_pending.killedStage));
        QVERIFY(!QFileInfo::exists(m_pending.killedStage + QStringLiteral(".zip")));
        QVERIFY(!QFileInfo::exists(m_pending.killedTransfer));
        QVERIFY(QFileInfo::exists(m_pending.stage + QLatin1Char('/') + m_pending.executable));
    }
};

int main(int argc, char** argv)
{
    const QStringList arguments = TestSupport::SettleStart(argc, argv);
    const TestSupport::PrivateCacheHome privateCacheHome;
    QTemporaryDir folder;
    Pending pending;
    const bool prepared = folder.isValid() && MakePendingUpdate(folder, &pending);
    int applicationArgumentCount = 1;
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    AnsweringUi ui;
    Application application(applicationArgumentCount, argv);
    TestUpdateAtStart test(ui, pending, prepared);
    const int result = QTest::qExec(&test, arguments);
    QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
    return result;
}

#include "tst_updateatstart.moc"
