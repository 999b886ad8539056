/*
 * Filters the viewer's arguments in one pass, replacing or dropping the colour mode and keeping
 * the rest in order.
 */
#include "HelpViewerArguments.h"

namespace HelpViewerArguments
{
QStringList ToAssistantArguments(const QStringList& viewerArguments, const QString& nightStyleSheet)
{
    const QString option = QLatin1String(ColorModeOption);
    QStringList result;
    for (const QString& argument : viewerArguments)
    {
        if (!argument.startsWith(option))
        {
            result << argument;
            continue;
        }
        const QString mode = argument.mid(option.size());
        // The match is exact and case-sensitive: "-colorMode:Night" or the bare prefix adds
        // nothing and is dropped like the day mode.
        if (mode == QLatin1String("night") && !nightStyleSheet.isEmpty())
            result << QStringLiteral("-stylesheet") << nightStyleSheet;
    }
    return result;
}
} // namespace HelpViewerArguments
