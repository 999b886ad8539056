#pragma once

#include "Utility/Controller/NameRule.h"

#include <QString>

class ApplicationExtended_Interface;

// How a field tells the user about an entry it did not take as typed: a
// warning through the application's message box when nothing was changed,
// an information when the model took another value (its limit). Call it
// once the field shows the kept or taken value again, so that the focus
// the box takes finds no refused text left to finish editing again. The
// application null: the registered one.
namespace InputRefusal
{

void Tell(ApplicationExtended_Interface* application, const QString& title, const QString& why);
void TellTaken(ApplicationExtended_Interface* application, const QString& title, const QString& what);

// The name rule on a typed name: true when the name may be taken, else
// false after the user was told why.
bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength = NameRule::MaximumLength, NameRule::Empty empty = NameRule::Empty::Refused);

} // namespace InputRefusal
