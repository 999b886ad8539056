#include "Utility/UI/InputRefusal.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ApplicationExtended_Interface.h"

namespace
{
void Show(ApplicationExtended_Interface* application, ApplicationExtended_Interface::MessageBoxIcon icon,
    const QString& title, const QString& text)
{
    if (!application)
        application = ApplicationInstance::Get();
    if (application)
        application->ShowMessageBox(
            icon, title, text, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}
} // namespace

namespace InputRefusal
{

void Tell(ApplicationExtended_Interface* application, const QString& title, const QString& why)
{
    Show(application, ApplicationExtended_Interface::MessageBoxWarning, title, why);
}

void TellTaken(ApplicationExtended_Interface* application, const QString& title, const QString& what)
{
    Show(application, ApplicationExtended_Interface::MessageBoxInformation, title, what);
}

bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength, NameRule::Empty empty)
{
    const QString why = NameRule::Refusal(name, maximumLength, empty);
    if (why.isEmpty())
        return true;
    Tell(application, title, why);
    return false;
}

} // namespace InputRefusal
