#pragma once

#include <QStringList>

class QLineEdit;
class QWidget;

// How wide a typed field must be to show every value its range allows
// whole: measured from the texts of those values (the range's ends as the
// field shows them) in the field's font, with the frame, padding and
// margins its style gives it, so that a field keeps fitting at another
// font, look or scale.
namespace FieldWidth
{
// The width of the field that shows each of texts whole.
int Needed(QLineEdit* field, const QStringList& texts);
// The width inside the field that shows text: its contents rectangle as
// its style gives it at its current size, less the text margins.
int TextRoom(const QLineEdit* field);
// Widens the field to Needed, never narrows it: its minimum width, its
// maximum where that is below, and the minimum and maximum of the parents
// in between up to (not including) stopAt, which hold the field and other
// widgets of fixed widths in a row (a spin box's field and buttons).
void Fit(QLineEdit* field, const QStringList& texts, const QWidget* stopAt = nullptr);
} // namespace FieldWidth
