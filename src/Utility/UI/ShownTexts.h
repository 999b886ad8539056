#pragma once

#include <QString>
#include <QVector>

class QWidget;

// What a window shows as text, read back: for each widget its text, its
// items or cells and its tooltip, as they reach the screen (a label's or a
// tooltip's markup as it renders, everything else as given), and the
// window's title. A walk that drives the program from outside reads it in
// the log, where nothing else tells what the screen shows; the program
// itself never uses it.
namespace ShownTexts
{
struct Entry
{
    QString widget; // object name and class
    QString part; // "text", "tooltip", "item 3", "cell 2,0", "title", "tab 1", "entry 4"
    QString text;
};

// The texts under window. Widgets hidden by themselves or by a parent are
// left out, but the pages of a stack (a tab widget's tabs) count as shown:
// a dialog's tabs are read at once. With shownOnly, only what shows now.
QVector<Entry> Read(const QWidget* window, bool shownOnly);

// Whether the program was asked to log what its windows show
// (TREVALO_LOG_SHOWN_TEXT set).
bool Wanted();

// Logs the texts of window (where names the moment, such as the shown
// page) as one line "Shown texts: " followed by a JSON object whose
// characters beyond ASCII are written as \u escapes, so that a hidden
// character reaches the reader as itself. Nothing unless Wanted().
void Log(const QWidget* window, const QString& where, bool shownOnly);

// Unless Wanted() nothing; else from now on each window other than the
// main one (a dialog, a box, a menu) is logged once it has shown.
void LogEveryWindowShown(const QWidget* mainWindow);
} // namespace ShownTexts
