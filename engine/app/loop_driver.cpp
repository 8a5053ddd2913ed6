#include "engine/app/loop_driver.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {
// Owned by the browser's loop: the stack of the call that started it is gone by the first frame.
struct HostLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void OnHostFrame(void* arg) {
    auto* loop = static_cast<HostLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int status = loop->finish();
    delete loop;
    std::exit(status);
}
}  // namespace

int DriveFrames(std::function<bool()> frame, std::function<int()> finish, int fps) {
    auto* loop = new HostLoop{std::move(frame), std::move(finish)};
    // Returns to the browser at once; nothing after this line runs.
    emscripten_set_main_loop_arg(OnHostFrame, loop, fps, 1);
    return 0;
}

bool FramesPacedByHost() {
    return true;
}
#else
int DriveFrames(std::function<bool()> frame, std::function<int()> finish, int) {
    while (frame()) {
    }
    return finish();
}

bool FramesPacedByHost() {
    return false;
}
#endif

}  // namespace eng
