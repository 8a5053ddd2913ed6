// The scene dump's string escaping: objects named and labelled with any
// bytes (quotes, backslashes, control characters, malformed UTF-8) are
// written with --dump's writer, and the file must read back as JSON holding
// every object, with each well-formed name and text exactly as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/scene_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fuzz/fuzz_support.h"
#include "goals/decrypt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = fuzzsupport::ScratchDir() + "/dump.json";
    FuzzedDataProvider in(data, size);
    const std::string sceneName = in.ConsumeRandomLengthString(16);
    eng::Scene scene(sceneName);
    struct Made {
        std::string path, text;
    };
    std::vector<Made> made;
    eng::Transform* parent = nullptr;
    while (in.remaining_bytes() > 0 && made.size() < 16) {
        const std::string name = in.ConsumeRandomLengthString(24);
        const std::string text = in.ConsumeRandomLengthString(48);
        // Some objects nest under the previous one, so paths join names.
        if (!in.ConsumeBool()) parent = nullptr;
        eng::GameObject* go = scene.CreateObjectWith<eng::RectTransform>(name, parent);
        go->AddComponent<eng::Text>()->text = text;
        made.push_back({eng::ObjectPath(*go), text});
        parent = go->transform();
    }
    FUZZ_CHECK(eng::WriteSceneDump(scene, 7, file), "the dump could not be written");
    const std::string written = fuzzsupport::ReadFile(file);
    FUZZ_CHECK(goals::IsValidUtf8(written), "the dump is not UTF-8");
    const nlohmann::json dump = nlohmann::json::parse(written, nullptr, false);
    FUZZ_CHECK(!dump.is_discarded() && dump.is_object(), "the dump is not JSON");
    FUZZ_CHECK(dump["frame"] == 7, "the frame number was lost");
    if (goals::IsValidUtf8(sceneName)) FUZZ_CHECK(dump["scene"] == sceneName, "scene name changed");
    const nlohmann::json& objects = dump["objects"];
    FUZZ_CHECK(objects.is_array() && objects.size() >= made.size(), "objects were lost");
    // The made objects, in tree order, are the dump's entries with a text; a
    // well-formed string must come back exactly.
    size_t found = 0;
    for (const Made& m : made) {
        if (!goals::IsValidUtf8(m.path) || !goals::IsValidUtf8(m.text)) continue;
        for (const nlohmann::json& o : objects)
            if (o["path"] == m.path && o.contains("text") && o["text"] == m.text) {
                ++found;
                break;
            }
    }
    size_t wellFormed = 0;
    for (const Made& m : made)
        wellFormed += goals::IsValidUtf8(m.path) && goals::IsValidUtf8(m.text);
    FUZZ_CHECK(found == wellFormed, "a well-formed name or text changed in the dump");
    return 0;
}
