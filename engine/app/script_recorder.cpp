/*
 * Turns a run's input events into replay lines, holding back a press that may still prove to be a
 * click. Write passes events straight through until a pointer goes down on a control with a usable
 * name; from then on events collect in m_tap. The matching up, a second finger or Close ends the
 * hold, and WriteHeld then emits either one click line or the held events unchanged.
 */
#include "engine/app/script_recorder.h"

#include "engine/app/app.h"
#include "engine/app/script_player.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsPointer(const ReplayEvent& e) {
    return e.kind == ReplayEvent::Kind::Down || e.kind == ReplayEvent::Kind::Move ||
           e.kind == ReplayEvent::Kind::Up;
}

// A name a click line can carry: the line format trims blanks at its ends.
bool Writable(const std::string& name) {
    // The empty test comes first because front() and back() need at least one character.
    return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) &&
           name.find('\n') == std::string::npos && name.find('\r') == std::string::npos;
}
}  // namespace

std::string ClickNameFor(Scene& scene, GameObject& control, Vec2 outputPx) {
    Vec2 px;
    std::string why;
    if (!ClickPointPx(control, outputPx, px, why) || !PressBlocker(scene, control, px).empty())
        return {};
    std::string path;
    for (const Transform* t = control.transform(); t; t = t->parent()) {
        const std::string& name = t->gameObject()->name;
        // Every longer path would contain this name too, so one unusable name ends the search.
        if (!Writable(name) || name.find('/') != std::string::npos) return {};
        path = path.empty() ? name : name + "/" + path;
        // For "Ok" under "Dialog", "Ok" is tried first, then "Dialog/Ok"; a path that finds a
        // different object gets another parent in front.
        if (scene.Find(path) == &control) return path;
    }
    return {};
}

ScriptRecorder::~ScriptRecorder() {
    Close();
}

bool ScriptRecorder::Open(const std::string& file, bool nameClicks) {
    m_nameClicks = nameClicks;
    return m_out.Open(file);
}

GameObject* ScriptRecorder::ControlAt(Vec2 ref, Vec2 outputPx) const {
    Scene* scene = SceneManager::Get().active();
    EventSystem* es = scene ? scene->FindSystem<EventSystem>() : nullptr;
    if (!es) return nullptr;
    Behaviour* handler = FindPointerHandler(es->RaycastTop(ReferenceToPixels(ref, outputPx)));
    return handler ? handler->gameObject() : nullptr;
}

void ScriptRecorder::Write(const ReplayEvent& e, Vec2 outputPx) {
    if (!m_nameClicks) {
        m_out.Write(e);
        return;
    }
    // Another finger during a tap makes it part of a gesture of two: no click line.
    if (m_tap && IsPointer(e) && e.pointer != m_tap->held.front().pointer) WriteHeld(false);
    if (!m_tap) {
        GameObject* control =
            e.kind == ReplayEvent::Kind::Down ? ControlAt(e.pos, outputPx) : nullptr;
        Scene* scene = SceneManager::Get().active();
        // The name is settled at the press, since the press itself may change the scene before the
        // up arrives.
        std::string name =
            control && scene ? ClickNameFor(*scene, *control, outputPx) : std::string();
        if (name.empty()) {
            m_out.Write(e);
            return;
        }
        m_tap = Tap{std::move(name), Ref<GameObject>(control), {e}, false};
        return;
    }
    Tap& tap = *m_tap;
    tap.held.push_back(e);
    switch (e.kind) {
        case ReplayEvent::Kind::Move:
            // Once set, this stays set: sliding back onto the control does not restore the tap.
            if (ControlAt(e.pos, outputPx) != tap.control.Get()) tap.left = true;
            break;
        case ReplayEvent::Kind::Up: {
            GameObject* control = tap.control.Get();
            // The null test matters: with the control gone, an up over nothing would compare equal
            // to it. Down on frame 100 and up on 130 is still a tap; up on 131 is not.
            bool tapped = control && !tap.left && ControlAt(e.pos, outputPx) == control &&
                          e.frame - tap.held.front().frame <= kMaxTapFrames;
            WriteHeld(tapped);
            break;
        }
        case ReplayEvent::Kind::Down:
            // A down before the up (a lost event): this press is no tap.
            WriteHeld(false);
            break;
        default:
            break;
    }
}

void ScriptRecorder::WriteHeld(bool asClick) {
    Tap tap = std::move(*m_tap);
    // Moving from the optional leaves it engaged, so only the reset ends the hold.
    m_tap.reset();
    if (!asClick) {
        for (const ReplayEvent& e : tap.held) m_out.Write(e);
        return;
    }
    ReplayEvent click;
    // The click takes the down's frame, so held keys written after it keep the lines in frame
    // order.
    click.frame = tap.held.front().frame;
    click.kind = ReplayEvent::Kind::Click;
    click.target = tap.name;
    m_out.Write(click);
    // Keys and text typed while the finger was down keep their frames.
    for (const ReplayEvent& e : tap.held) {
        if (!IsPointer(e)) m_out.Write(e);
    }
}

void ScriptRecorder::Flush() {
    m_out.Flush();
}

void ScriptRecorder::Close() {
    // A press without its up cannot be judged a tap, so it goes out as it came.
    if (m_tap) WriteHeld(false);
    m_out.Flush();
}

}  // namespace eng
