#pragma once

namespace Pannato {

// Switches between the window and full screen and gives the current camera the new shape:
// that of the screen frame (ScreenFrame.h) of the desktop in full screen, of the window in a
// window; above 1.45 the display counts as wide. Full screen is entered only from a window.
void ApplyScreenMode(bool fullScreen);

}  // namespace Pannato
