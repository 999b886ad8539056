#pragma once

#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QtTest>

namespace TestSupport
{
// The program's names, the licence agreement accepted, the update
// schedule "never" and new projects without the example data, before the
// application object starts, so that its start asks nothing and checks
// nothing (a test program has no shipped default project beside it: with
// the example data a new project would tell that it cannot read it); the
// test's options, which follow the program's name. TREVALO_TEST_START_LOOK
// ("day" or "night") names the look the user left the program in, which
// it starts with.
inline QStringList SettleStart(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvon GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Trevalo V10"));
    QSettings().setValue(QStringLiteral("EULA/EulaAccepted"), true);
    QSettings().setValue(QStringLiteral("WebUpdate/WebUpdateMode"), 0);
    QSettings().setValue(QStringLiteral("UserSettings/ProjectHandling/StartNewProjectWithExampleData"), false);
    const QString look = qEnvironmentVariable("TREVALO_TEST_START_LOOK");
    if (!look.isEmpty())
        QSettings().setValue(QStringLiteral("UserSettings/DayMode"), look == QLatin1String("day"));
    return arguments;
}

// A test program's result, failed when any calculation it ran on another
// thread read the live project settings rather than the copy of the air
// it was given when it started, or read the source-group lists without
// the calculation lock rather than the groups it was given: an open or an
// edit writes them meanwhile.
inline int WithNoLiveReads(int result)
{
    const quint64 reads = ProjectSettings::LiveReadsOffItsThread();
    const quint64 listReads = SourceGroupsManager::UnlockedListReadsOffItsThread();
    if (reads == 0 && listReads == 0)
        return result;
    if (reads != 0)
        qCritical("FAIL: calculations off the GUI thread read the live project settings %llu times",
            static_cast<unsigned long long>(reads));
    if (listReads != 0)
        qCritical("FAIL: calculations off the GUI thread read the source-group lists unlocked %llu times",
            static_cast<unsigned long long>(listReads));
    return result != 0 ? result : 1;
}

// Runs a test class that takes the program's own application object,
// started as a user would start it on the staged series (which the example
// projects are built with), after SettleStart.
template <typename Test>
int RunWithApplication(int argc, char** argv, const char* pluginDirectory)
{
    const QStringList arguments = SettleStart(argc, argv);
    int applicationArgumentCount = 1;
    PluginProvider::GetInstance()->SetPluginDirectory(QString::fromLocal8Bit(pluginDirectory));
    ApplicationUi ui;
    Application application(applicationArgumentCount, argv);
    Test test(application);
    return WithNoLiveReads(QTest::qExec(&test, arguments));
}
// Runs a test class on the program's own application object started in the
// non-interactive mode (-CI), on the staged series; the test's options
// follow the program's name.
template <typename Test>
int RunWithNonInteractiveApplication(int argc, char** argv, const char* pluginDirectory)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    PluginProvider::GetInstance()->SetPluginDirectory(QString::fromLocal8Bit(pluginDirectory));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);
    Test test(application);
    return WithNoLiveReads(QTest::qExec(&test, arguments));
}
} // namespace TestSupport
