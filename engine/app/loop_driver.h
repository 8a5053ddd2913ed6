#pragma once
// Who calls the frames. On a desktop the app loops until the game ends. A browser page must
// never loop (it would freeze the tab): there the browser calls one frame per display refresh
// and the app hands control back in between.

#include <functional>

namespace eng {

/// Calls `frame` until it returns false, then returns `finish()`. In a browser `frame` runs as
/// the page's frame callback (at `fps` per second, 0 for every display refresh); there this
/// call does not return: the program ends with `finish()`'s status after the last frame.
int DriveFrames(std::function<bool()> frame, std::function<int()> finish, int fps);

/// True where the host paces the frames itself (a browser), so the app must not wait.
bool FramesPacedByHost();

}  // namespace eng
