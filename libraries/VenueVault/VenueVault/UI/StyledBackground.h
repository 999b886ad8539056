#pragma once

class QWidget;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// Paints the style sheet's background of a plain widget, which Qt paints
// only for widgets that draw themselves through the style.
void PaintStyledBackground(QWidget* widget);
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
