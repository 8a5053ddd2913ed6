// Test entry point: runs GoogleTest, or a registered child program when started
// with `--child NAME`.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "support/child.h"

int main(int argc, char** argv) {
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    testsupport::SetSelfPath(n > 0 ? std::string(self, static_cast<size_t>(n)) : argv[0]);
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        std::vector<std::string> args(argv + 3, argv + argc);
        int rc = testsupport::RunChild(argv[2], args);
        if (rc == -1) std::fprintf(stderr, "no child program named %s\n", argv[2]);
        return rc;
    }
    // Headless by default: no window, no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
