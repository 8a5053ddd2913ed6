/*
 * Builds an ordered JSON description of a scene and writes it as text that can be compared between
 * runs. WriteSceneDump takes the document from DumpScene, which visits the scene's objects and
 * gets one entry for each from DumpObject. Fields appear in the order they are assigned, because
 * ordered_json keeps insertion order, so moving an assignment changes the output. Nothing is kept
 * between calls.
 */
#include "engine/app/scene_dump.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng {
namespace {
// Four decimals: far below a pixel or a visible colour step, and short enough
// that two dumps of the same state compare equal as text.
double Round(float v) {
    // Widening comes before scaling, so float noise rounds away: 0.1f is about 0.1000000015 as a
    // double, scales to about 1000.000015, rounds to 1000 and comes out as 0.1.
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::ordered_json Array(std::initializer_list<float> values) {
    auto a = nlohmann::ordered_json::array();
    for (float v : values) a.push_back(Round(v));
    return a;
}

nlohmann::ordered_json ColorJson(Color c) {
    return Array({c.r, c.g, c.b, c.a});
}
}  // namespace

// Climbs the parent links, so names are gathered leaf first and joined backwards. Only pointers to
// the names are held, so no object may be renamed or destroyed during the walk.
std::string ObjectPath(const GameObject& go) {
    std::vector<const std::string*> names;
    for (const Transform* t = go.transform(); t; t = t->parent())
        names.push_back(&t->gameObject()->name);
    std::string path;
    for (size_t i = names.size(); i-- > 0;) {
        path += *names[i];
        if (i > 0) path += '/';
    }
    return path;
}

nlohmann::ordered_json DumpObject(const GameObject& go) {
    nlohmann::ordered_json j;
    j["path"] = ObjectPath(go);
    j["active"] = go.activeInHierarchy();
    if (const Text* t = go.GetComponent<Text>())
        j["text"] = t->text;
    else if (const InputField* f = go.GetComponent<InputField>())
        j["text"] = f->text();
    if (const Selectable* s = go.GetComponent<Selectable>()) j["interactable"] = s->interactable();
    if (const Toggle* t = go.GetComponent<Toggle>()) j["isOn"] = t->isOn();
    if (const Slider* s = go.GetComponent<Slider>()) j["value"] = Round(s->value());
    // An Image takes precedence over a SpriteRenderer. Without a picture the "sprite" key is left
    // out, while the colour is still written.
    if (const Image* img = go.GetComponent<Image>()) {
        if (img->sprite) j["sprite"] = img->sprite->path;
        j["color"] = ColorJson(img->color);
    } else if (const SpriteRenderer* sr = go.GetComponent<SpriteRenderer>()) {
        if (sr->sprite) j["sprite"] = sr->sprite->path;
        j["color"] = ColorJson(sr->color);
    }
    const Transform* tr = go.transform();
    // IsRect guards the downcast, and the key name tells a reader which coordinates follow.
    if (tr->IsRect()) {
        Vec2 p = static_cast<const RectTransform*>(tr)->anchoredPosition();
        j["anchoredPosition"] = Array({p.x, p.y});
    } else {
        Vec3 p = tr->position();
        j["position"] = Array({p.x, p.y, p.z});
    }
    return j;
}

nlohmann::ordered_json DumpScene(const Scene& scene, int64_t frame) {
    nlohmann::ordered_json j;
    j["scene"] = scene.name();
    j["frame"] = frame;
    auto objects = nlohmann::ordered_json::array();
    scene.ForEachObject([&](GameObject* go) { objects.push_back(DumpObject(*go)); });
    j["objects"] = std::move(objects);
    return j;
}

bool WriteSceneDump(const Scene& scene, int64_t frame, const std::string& file) {
    nlohmann::ordered_json j = DumpScene(scene, frame);
    // Bytes that are not UTF-8 (a broken label) are replaced, not thrown over.
    auto text = [](const nlohmann::ordered_json& v) {
        // Indent -1 gives compact output, and line breaks inside strings are escaped, so an object
        // can't spill over its line.
        return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    if (!out) {
        Log::Error("dump {}: cannot be written", file);
        return false;
    }
    // One object a line: a diff of two dumps shows the objects that changed.
    out << "{\"scene\": " << text(j["scene"]) << ", \"frame\": " << frame << ", \"objects\": [\n";
    const auto& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        out << "  " << text(objects[i]) << (i + 1 < objects.size() ? ",\n" : "\n");
    out << "]}\n";
    // The stream buffers its output, so a full disk may show only once flushed. Error bits stick,
    // so the one test below also catches earlier failed writes.
    out.flush();
    if (!out) {
        Log::Error("dump {}: cannot be written", file);
        return false;
    }
    return true;
}

}  // namespace eng
