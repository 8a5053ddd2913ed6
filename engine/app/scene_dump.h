#pragma once
// The scene as JSON, for scripts and tests to check what a run left on
// screen: every object in tree order with its path, whether it is active in
// the hierarchy, and what it shows (text, control state, picture, colour,
// slider value, position). `--dump FILE` writes it after the last frame; the
// fields are listed in docs/scripting.md.

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class GameObject;
class Scene;

/// Names from the root down to `go`, joined by "/" ("Canvas/basePanel/ManualArchive").
std::string ObjectPath(const GameObject& go);

/// One object's entry of the dump.
nlohmann::ordered_json DumpObject(const GameObject& go);
/// The whole scene: {"scene", "frame", "objects": [every object in tree order]}.
nlohmann::ordered_json DumpScene(const Scene& scene, int64_t frame);

/// Writes DumpScene to `file`, one object a line; false (and one error line
/// naming the file) when it cannot be written.
bool WriteSceneDump(const Scene& scene, int64_t frame, const std::string& file);

}  // namespace eng
