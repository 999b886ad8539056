// Saves a project again and again, for the test that kills a saving
// process at random moments.
//
//   projectfile_saver <target> A|B     save content A or B once
//   projectfile_saver <target> loop    save B, A, B, ... until killed;
//                                      prints "saved" after each save
#include "../support/FakeApplication.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/TrevaloProject.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace
{

// Enough values that one save takes a few milliseconds, so that kills land
// inside saves as well as between them.
constexpr int EntryCount = 1000;

void SetContent(TrevaloProject& project, TestSupport::FakeApplication& application, Snapshot* snapshot, bool contentB)
{
    project.SetName(contentB ? QStringLiteral("Content B") : QStringLiteral("Content A"));
    project.SetComments(contentB ? QStringLiteral("second state") : QStringLiteral("first state"));
    snapshot->ClearEntries();
    for (int i = 0; i < EntryCount; ++i)
    {
        auto* entry = new SnapshotEntry(&application, project.GetProjectServiceProvider(), snapshot);
        entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
        entry->SetTargetChannel(i);
        entry->SetTargetProperty(QStringLiteral("Config_PotiLevel"));
        entry->SetValue(contentB ? -i * 0.5 : i * 0.25);
        snapshot->AddEntry(entry);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
    {
        std::fprintf(stderr, "usage: projectfile_saver <target> A|B|loop\n");
        return 2;
    }
    const QString target = arguments.at(1);
    const QString mode = arguments.at(2);

    TestSupport::FakeApplication application;
    application.SetBatchMode(true);
    TrevaloProject project(&application);
    application.SetProject(&project);
    project.SetupManagers();
    Snapshot* snapshot = project.GetSnapshotsManager()->AddSnapshot();
    snapshot->SetName(QStringLiteral("Values"));

    if (mode != QLatin1String("loop"))
    {
        SetContent(project, application, snapshot, mode == QLatin1String("B"));
        const Trevalo::ReturnData result = project.WriteToFile(target);
        if (result.IsError())
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return result.IsError() ? 1 : 0;
    }

    QTextStream out(stdout);
    for (bool contentB = true;; contentB = !contentB)
    {
        SetContent(project, application, snapshot, contentB);
        const Trevalo::ReturnData result = project.WriteToFile(target);
        if (result.IsError())
        {
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
            return 1;
        }
        out << "saved" << Qt::endl;
    }
}
