#pragma once
// The start-up picture: centred, on top, fading in, and fading out 3000 ms after it appeared
// whether or not the main window is up by then.

namespace app {

void ShowSplash();

}  // namespace app
