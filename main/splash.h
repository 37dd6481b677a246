#pragma once
// The start-up picture: centred, on top, fading in, and fading out 3000 ms after it appeared
// whether or not the main window is up by then; at once when a modal window (a box) shows.

namespace app {

void ShowSplash();

}  // namespace app
