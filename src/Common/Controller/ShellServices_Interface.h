#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QCoreApplication>
#include <QString>

// What a page's dialog asks of the program's shell and the model never
// does: the help browser opened on a page, and the program's name as the
// title bar and the boxes show it. The application object answers it, and
// the main window's command services with it; a test hands in a double
// (ApplicationExtended_Interface::GetShellServices). GUI thread only.
class ShellServices_Interface
{
public:
    // page is the help's file and anchor, such as "/Q6620_ExtrasMenu.htm".
    virtual void ShowHelp(const QString& page) = 0;
    // With the release status ("Beta") unless withoutStatus.
    virtual QString AppDisplayName(bool withoutStatus) const = 0;

protected:
    ~ShellServices_Interface() = default;
};

namespace Trevalo
{
// The shell's name for the program; Qt's application name where there is
// no shell (a batch tool) or no application at all.
inline QString AppDisplayName(ApplicationExtended_Interface* application, bool withoutStatus)
{
    if (const ShellServices_Interface* shell = application ? application->GetShellServices() : nullptr)
        return shell->AppDisplayName(withoutStatus);
    return QCoreApplication::applicationName();
}

// Opens the help on page; nothing where there is no shell.
inline void ShowHelp(ApplicationExtended_Interface* application, const QString& page)
{
    if (ShellServices_Interface* shell = application ? application->GetShellServices() : nullptr)
        shell->ShowHelp(page);
}
} // namespace Trevalo
