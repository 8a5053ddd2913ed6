#pragma once
// Child programs for tests that need a separate process (for example one that
// is killed in the middle of writing). The test binary runs a registered child
// when started as `idle_tests --child NAME [args...]`.

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using ChildMain = std::function<int(const std::vector<std::string>& args)>;

/// Registers a child program under `name`; call from a static initialiser.
bool RegisterChild(const std::string& name, ChildMain fn);
/// Runs the child named `name`, or returns -1 when none is registered.
int RunChild(const std::string& name, const std::vector<std::string>& args);
/// Path of the running test binary, for spawning children.
const std::string& SelfPath();
void SetSelfPath(std::string path);

}  // namespace testsupport

#define TEST_CHILD(name)                                                \
    static int name##_child_main(const std::vector<std::string>& args); \
    static const bool name##_child_registered =                         \
        ::testsupport::RegisterChild(#name, name##_child_main);         \
    static int name##_child_main([[maybe_unused]] const std::vector<std::string>& args)
