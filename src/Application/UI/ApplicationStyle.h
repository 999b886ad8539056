#pragma once

#include <QPalette>
#include <QString>

// The application-wide look: the palette of the day or night mode and its
// style sheet, concatenated from one compiled-in sheet per widget kind.
class ApplicationStyle
{
public:
    // Registers the compiled-in pictures and style sheets; the libraries
    // are static, so their resources are only linked in when asked for.
    static void InitResources();
    // (Re)applies the palette and the sheet of the preferences' day mode to
    // the application. On a switch a hidden widget takes the new sheet in
    // the idle turns of the event loop that follow, a few widgets a turn,
    // or when it is shown before its turn.
    static void applyStyleSheet();
    // The colours of one mode for every widget the sheet gives no colours of
    // its own, Qt's file and print dialogs among them: each text role
    // contrasts with the role it is drawn on by at least 4.5 : 1, a
    // disabled one by at least 3 : 1.
    static QPalette Palette(bool dayMode);
    // The concatenated sheet of one mode.
    static QString StyleSheet(bool dayMode);
};
