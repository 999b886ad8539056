#pragma once

#include <QString>
#include <QStringList>

// The command line of the help viewer that the program starts beside
// itself, turned into the command line of Qt Assistant: Assistant knows no
// colour mode, so "-colorMode:day" is dropped and "-colorMode:night" becomes
// Assistant's own "-stylesheet" with the night sheet; every other argument
// passes unchanged and in order.
namespace HelpViewerArguments
{
constexpr const char* ColorModeOption = "-colorMode:";

// nightStyleSheet: the path of the night sheet handed to Assistant; an
// empty path drops the night mode as well.
QStringList ToAssistantArguments(const QStringList& viewerArguments, const QString& nightStyleSheet);
} // namespace HelpViewerArguments
