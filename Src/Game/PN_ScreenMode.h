#pragma once

namespace Pannato {

// Switches between the window and full screen and gives the current camera the new shape:
// the desktop's width over its height in full screen, the window's width over 768 in a
// window; above 1.45 the display counts as wide. Full screen is entered only from a window.
void ApplyScreenMode(bool fullScreen);

}  // namespace Pannato
