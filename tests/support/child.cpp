/*
 * Keeps child programs in a map by name, filled during static initialisation and searched when one
 * is to run.
 */
#include "support/child.h"

#include <map>

namespace testsupport {
namespace {
// Built on first use, so registrations from other files' static initialisers never meet an
// unconstructed map.
std::map<std::string, ChildMain>& Children() {
    static std::map<std::string, ChildMain> children;
    return children;
}
std::string g_self;
}  // namespace

bool RegisterChild(const std::string& name, ChildMain fn) {
    Children()[name] = std::move(fn);
    return true;
}

int RunChild(const std::string& name, const std::vector<std::string>& args) {
    auto it = Children().find(name);
    if (it == Children().end()) return -1;
    return it->second(args);
}

const std::string& SelfPath() {
    return g_self;
}
void SetSelfPath(std::string path) {
    g_self = std::move(path);
}

}  // namespace testsupport
