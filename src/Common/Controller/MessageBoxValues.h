#pragma once

namespace Trevalo
{
// The icons and buttons of the program's message box as plain values, for
// the code that asks its questions through the application without seeing
// the box. The box takes them over (kvDialogs::TrevaloMessageBox).
struct MessageBoxValues
{
    enum Icon : int
    {
        NoIcon = 0,
        Logo = 1,
        Critical = 2,
        Information = 4,
        Question = 8,
        Warning = 16,
        // Not an icon: with it the text is the caller's own HTML, in which
        // every part from outside is escaped (QString::toHtmlEscaped).
        // Without it the text is shown as plain text, whatever it holds.
        RichText = 0x1000
    };

    // The values of QMessageBox::StandardButton plus three of its own.
    enum StandardButton : int
    {
        NoButton = 0,
        Ok = 0x400,
        Save = 0x800,
        SaveAll = 0x1000,
        Open = 0x2000,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Close = 0x200000,
        Cancel = 0x400000,
        Discard = 0x800000,
        Help = 0x1000000,
        Apply = 0x2000000,
        Reset = 0x4000000,
        RestoreDefaults = 0x8000000,
        Quit = 0x10000000,
        Overwrite = 0x20000000,
        SaveAs = 0x40000000
    };

    // The roles of the buttons of their own (the values of
    // QDialogButtonBox::ButtonRole).
    enum ButtonRole : int
    {
        AcceptRole = 0,
        RejectRole = 1,
        DestructiveRole = 2,
        ActionRole = 3,
        ApplyRole = 8
    };

    // The answer of the program's message box when a custom button was
    // clicked (the value of Quit); the button's position in the caller's
    // list goes to the caller's index.
    static constexpr int CustomButtonResult = Quit;
};
} // namespace Trevalo
