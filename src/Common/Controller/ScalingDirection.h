#pragma once

namespace Trevalo
{

// Which extent of a 2D view its content is fitted to. The views' UI
// utilities name it UiUtilities::ScalingDirection; the view manager, below
// the views, stores it per view.
enum ScalingDirection : int
{
    ScaleToWidth = 0,
    ScaleToHeight = 1
};

} // namespace Trevalo
