#pragma once

#include "Application/Controller/Application.h"
#include "Application/UI/ApplicationUi.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Venue/Controller/VenueManager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QtTest>

#include <utility>
#include <vector>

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
// the calculation lock rather than the groups it was given, or asked the
// venue for its hidden-path index rather than carrying the copy it took:
// an open or an edit writes them meanwhile.
inline int WithNoLiveReads(int result)
{
    const quint64 reads = ProjectSettings::LiveReadsOffItsThread();
    const quint64 listReads = SourceGroupsManager::UnlockedListReadsOffItsThread();
    const quint64 indexAsks = VenueManager::IndexAsksRefusedOffItsThread();
    if (reads == 0 && listReads == 0 && indexAsks == 0)
        return result;
    if (reads != 0)
        qCritical("FAIL: calculations off the GUI thread read the live project settings %llu times",
            static_cast<unsigned long long>(reads));
    if (listReads != 0)
        qCritical("FAIL: calculations off the GUI thread read the source-group lists unlocked %llu times",
            static_cast<unsigned long long>(listReads));
    if (indexAsks != 0)
        qCritical("FAIL: calculations off the GUI thread found no copy of the venue's hidden paths %llu times",
            static_cast<unsigned long long>(indexAsks));
    return result != 0 ? result : 1;
}

// Runs a test class with the test's options on the program's own
// application object started with the arguments after the program's name,
// on the staged series; the test class takes the application and extra.
template <typename Test, typename... Extra>
int RunWithApplicationStartedWith(const QStringList& arguments, const char* program, QList<QByteArray> after,
    const char* pluginDirectory, Extra&&... extra)
{
    after.prepend(QByteArray(program));
    std::vector<char*> applicationArguments;
    for (QByteArray& argument : after)
        applicationArguments.push_back(argument.data());
    applicationArguments.push_back(nullptr);
    int applicationArgumentCount = after.size();
    PluginProvider::GetInstance()->SetPluginDirectory(QString::fromLocal8Bit(pluginDirectory));
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments.data());
    Test test(application, std::forward<Extra>(extra)...);
    return WithNoLiveReads(QTest::qExec(&test, arguments));
}
// Runs a test class that takes the program's own application object,
// started as a user would start it on the staged series (which the example
// projects are built with), after SettleStart.
template <typename Test>
int RunWithApplication(int argc, char** argv, const char* pluginDirectory)
{
    return RunWithApplicationStartedWith<Test>(SettleStart(argc, argv), argv[0], {}, pluginDirectory);
}
// As RunWithApplication, started on the project at path, named on the
// command line as a user's start names it: the window's first pages are
// those of that project, read in the start, not of a project opened after
// it.
template <typename Test>
int RunWithApplicationOn(int argc, char** argv, const char* pluginDirectory, const QString& path)
{
    return RunWithApplicationStartedWith<Test>(
        SettleStart(argc, argv), argv[0], {QFile::encodeName(path)}, pluginDirectory);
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
    return RunWithApplicationStartedWith<Test>(arguments, argv[0], {QByteArrayLiteral("-CI")}, pluginDirectory);
}
} // namespace TestSupport
