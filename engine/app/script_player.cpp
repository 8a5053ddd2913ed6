/*
 * Turns the lines of a replay script into input events, frame by frame. TakeFrame walks the lines
 * in order: plain input goes through ToInputEvent, a click is resolved to a pixel of the named
 * object, and a wait holds back everything after it. Time spent waiting is added to a shift that
 * delays the later lines equally. A failed click or wait is logged and remembered while the script
 * plays on, and EndRun turns that memory into the exit status.
 */
#include "engine/app/script_player.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/scene_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Writes `px` only on success and `why` only on failure. A UI object is clicked at the centre of
// its rect, a world object at its sprite's centre or, without a picture, at its collider's offset
// from its position.
bool ClickPointPx(const GameObject& go, Vec2 outputPx, Vec2& px, std::string& why) {
    const Transform* t = go.transform();
    if (t->IsRect()) {
        auto* rt = static_cast<const RectTransform*>(t);
        Canvas* canvas = rt->canvas();
        if (!canvas) {
            why = "it is a UI object on no canvas";
            return false;
        }
        px = canvas->CanvasToScreenPx(rt->CanvasRect().Center());
        return true;
    }
    const auto* sprite = go.GetComponent<SpriteRenderer>();
    const auto* collider = go.GetComponent<Collider2D>();
    Vec3 world;
    if (sprite && sprite->sprite) {
        world = sprite->WorldBounds().Center();
    } else if (collider) {
        world = t->position() + Vec3(collider->offset);
    } else {
        why = "it is neither on a canvas nor a world object with a sprite or a collider";
        return false;
    }
    // World points need a camera to become pixels; UI points were already converted by their
    // canvas above.
    Camera* cam = Camera::main();
    if (!cam) {
        why = "no camera shows the world";
        return false;
    }
    px = cam->WorldToScreenPoint(world, outputPx);
    return true;
}

// Built by appending: GCC 12 at -O2 reports a false -Wrestrict on
// `"\"" + std::string + "..."`.
std::string Quoted(const std::string& path, const char* tail) {
    std::string s = "\"";
    s += path;
    s += "\"";
    s += tail;
    return s;
}

// An empty result means that nothing was found in the way. The answer only feeds a warning, so it
// never stops a click.
std::string PressBlocker(Scene& scene, GameObject& target, Vec2 px) {
    EventSystem* es = scene.FindSystem<EventSystem>();
    GameObject* hit = es ? es->RaycastTop(px) : nullptr;
    // For a world object, whatever the event system hits counts as a blocker, since such an object
    // is not itself on a canvas.
    if (!target.transform()->IsRect())
        return hit ? Quoted(ObjectPath(*hit), ", on a canvas above it") : "";
    if (!hit) return "nothing that takes presses";
    if (hit == &target || hit->transform()->IsChildOf(target.transform())) return "";
    // A label's press goes to the button under it, and so does the button's own.
    Behaviour* handler = FindPointerHandler(hit);
    // The null test matters: two objects without a handler would otherwise compare equal and hide
    // a real blocker.
    if (handler && handler == FindPointerHandler(&target)) return "";
    return Quoted(ObjectPath(*hit), ", which is above it");
}

Input::InputEvent ToInputEvent(const ReplayEvent& r, Vec2 outputPx) {
    using E = Input::InputEvent;
    E e;
    switch (r.kind) {
        case ReplayEvent::Kind::Down:
            e.type = E::PointerDown;
            break;
        case ReplayEvent::Kind::Up:
            e.type = E::PointerUp;
            break;
        case ReplayEvent::Kind::Move:
            e.type = E::PointerMove;
            break;
        case ReplayEvent::Kind::KeyDown:
            e.type = E::KeyDown;
            break;
        case ReplayEvent::Kind::KeyUp:
            e.type = E::KeyUp;
            break;
        case ReplayEvent::Kind::Text:
            e.type = E::Text;
            break;
        // Resolved by the player; never converted on their own.
        case ReplayEvent::Kind::Click:
        case ReplayEvent::Kind::WaitUntil:
            break;
    }
    e.posPx = ReferenceToPixels(r.pos, outputPx);
    e.pointer = r.pointer;
    if (!r.keyName.empty()) e.key = static_cast<int>(SDL_GetKeyFromName(r.keyName.c_str()));
    e.text = r.text;
    return e;
}

ScriptPlayer::ScriptPlayer(const ReplayScript& script, std::string name)
    : m_name(std::move(name)), m_events(script.events()), m_lines(script.lineNumbers()) {}

std::string ScriptPlayer::Where(int64_t frame) const {
    int line = m_next < m_lines.size() ? m_lines[m_next] : 0;
    return fmt::format("replay {} line {} (frame {})", m_name, line, frame);
}

void ScriptPlayer::TakeFrame(int64_t frame, Vec2 outputPx, std::vector<Input::InputEvent>& out) {
    // A click's lift goes out before this frame's lines, so a new press on the same frame finds
    // the finger already up.
    if (m_release && m_release->frame <= frame) {
        out.push_back({Input::InputEvent::PointerUp, m_release->px, 0, {}, m_release->pointer});
        m_release.reset();
    }
    while (m_next < m_events.size()) {
        const ReplayEvent& e = m_events[m_next];
        // Script frames are moved by the total time waited. If a wait due at frame 10 is met at
        // frame 25, the shift grows by 15 and a line written for frame 12 plays at frame 27.
        if (e.frame + m_shift > frame) break;
        if (e.kind == ReplayEvent::Kind::WaitUntil) {
            // m_next stays on the wait, so the same line is tried again next frame and no later
            // line overtakes it.
            if (!Wait(e, frame)) break;
        } else if (e.kind == ReplayEvent::Kind::Click) {
            Click(e, frame, outputPx, out);
        } else {
            // m_held lists the pointers that the script's own down lines keep pressed. Click reads
            // it to choose a free one, so it must be updated as lines are played.
            if (e.kind == ReplayEvent::Kind::Down &&
                std::find(m_held.begin(), m_held.end(), e.pointer) == m_held.end())
                m_held.push_back(e.pointer);
            if (e.kind == ReplayEvent::Kind::Up) std::erase(m_held, e.pointer);
            out.push_back(ToInputEvent(e, outputPx));
        }
        ++m_next;
    }
}

// Looks the object up when the line is played, so it is pressed where it is on that frame. On
// failure no event is sent, but the caller still moves on to the next line.
void ScriptPlayer::Click(const ReplayEvent& e, int64_t frame, Vec2 outputPx,
                         std::vector<Input::InputEvent>& out) {
    Scene* scene = SceneManager::Get().active();
    GameObject* go = scene ? scene->Find(e.target) : nullptr;
    if (!go) {
        bool hidden = scene && scene->FindIncludingInactive(e.target);
        Log::Error("{}: click \"{}\": no active object has that name or path{}", Where(frame),
                   e.target, hidden ? " (an inactive one does)" : "");
        m_failed = true;
        return;
    }
    Vec2 px;
    std::string why;
    if (!ClickPointPx(*go, outputPx, px, why)) {
        Log::Error("{}: click \"{}\": {}", Where(frame), e.target, why);
        m_failed = true;
        return;
    }
    if (std::string blocker = PressBlocker(*scene, *go, px); !blocker.empty())
        Log::Warn("{}: click \"{}\": the press lands on {}", Where(frame), e.target, blocker);
    // A finger the script's own lines hold keeps holding; a second click on the same frame
    // first lifts the first click's finger.
    int pointer = 0;
    while (std::find(m_held.begin(), m_held.end(), pointer) != m_held.end()) ++pointer;
    if (m_release)
        out.push_back({Input::InputEvent::PointerUp, m_release->px, 0, {}, m_release->pointer});
    out.push_back({Input::InputEvent::PointerDown, px, 0, {}, pointer});
    // The lift is kept for the next frame: a click played at frame 40 goes down at 40 and up at
    // 41. It reuses the stored pixel, so both land on the same point even if the object moves.
    m_release = Release{frame + 1, px, pointer};
}

// Returns true when the line is finished, whether met or timed out, and false to keep waiting.
bool ScriptPlayer::Wait(const ReplayEvent& e, int64_t frame) {
    // Set only on the first try, so later frames measure from the start of the wait.
    if (!m_waitSince) m_waitSince = frame;
    Scene* scene = SceneManager::Get().active();
    // No scene or no matching object counts as inactive, so waiting for "inactive" is met at once
    // by a name that matches nothing.
    bool active = scene && scene->Find(e.target);
    int64_t waited = frame - *m_waitSince;
    if (active != e.untilActive) {
        // With a timeout of 3 and a wait begun at frame 10, frames 10 to 12 keep waiting and frame
        // 13 fails.
        if (waited < e.timeoutFrames) return false;
        Log::Error("{}: wait-until \"{}\" {}: still not so after {} frames", Where(frame), e.target,
                   e.untilActive ? "active" : "inactive", e.timeoutFrames);
        m_failed = true;
    }
    // A timed-out wait shifts the later lines too, so they keep their spacing.
    m_shift += waited;
    m_waitSince.reset();
    return true;
}

int ScriptPlayer::EndRun(int64_t lastFrame) {
    // A script cut short by --frames is no failure: a wait fails only when
    // its own timeout passes.
    if (m_waitSince && m_next < m_events.size()) {
        // m_next is still the waiting line, which the message names separately, hence the one
        // taken off: with 10 events and m_next at 6, 3 are not played.
        const ReplayEvent& e = m_events[m_next];
        Log::Warn("{}: the run ended while wait-until \"{}\" {} waited; {} line(s) not played",
                  Where(lastFrame), e.target, e.untilActive ? "active" : "inactive",
                  m_events.size() - m_next - 1);
    } else if (m_next < m_events.size()) {
        Log::Warn("replay {}: the run ended at frame {} before line {}; {} line(s) not played",
                  m_name, lastFrame, m_lines[m_next], m_events.size() - m_next);
    }
    // Only failed clicks and timed-out waits set the flag; the warnings above leave the status
    // unchanged.
    return m_failed ? kScriptFailedExitCode : 0;
}

}  // namespace eng
