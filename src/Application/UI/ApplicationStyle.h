#pragma once

#include <QString>

// The application-wide look: the day or night style sheet, concatenated
// from one compiled-in sheet per widget kind.
class ApplicationStyle
{
public:
    // Registers the compiled-in pictures and style sheets; the libraries
    // are static, so their resources are only linked in when asked for.
    static void InitResources();
    // (Re)applies the sheet of the preferences' day mode to the
    // application.
    static void applyStyleSheet();
    // The concatenated sheet of one mode.
    static QString StyleSheet(bool dayMode);
};
