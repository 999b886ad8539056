#pragma once

#include <QString>

namespace kelvon
{
namespace Platform
{

// The installation of a downloaded new stage on Linux. The installer is our
// own helper installUpdate.sh, staged beside the executable's folder (never
// taken from a download): it waits for this process to end, swaps the stage
// folder for the new one (keeping the old one as a backup beside it) and
// starts the new program.
class UpdateInstaller
{
public:
    // The stage: the folder above the executable's.
    static QString StageFolder();
    // The staged helper; a test may name another one (empty: the staged).
    static QString HelperPath();
    static void SetHelperPath(const QString& path);
    // The stage cannot be swapped: its file system is mounted read-only, or
    // the folder that holds it may not be written by us.
    static bool IsReadOnly(const QString& stageFolder);
    // The new stage inside an extracted archive: the folder itself, or its
    // only sub-folder when it holds nothing else. Empty when neither holds
    // the executable (relative to the stage) as a program.
    static QString NewStageIn(const QString& extractedFolder, const QString& executable);
    // Whether the helper is there to be started; false with the reason.
    static bool CanStart(QString* error);
    // Starts the helper detached for this process, the stage and the new
    // stage; false with the reason when it did not start.
    static bool Start(const QString& stageFolder, const QString& newStage, const QString& executable, QString* error);
};

} // namespace Platform
} // namespace kelvon
