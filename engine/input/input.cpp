#include "engine/input/input.h"

#include <algorithm>
#include <cstdint>

namespace eng::Input {
namespace {

// One pointer's state; it stays listed after its release so its last position is known.
struct Pointer {
    int id = 0;
    Vec2 pos{};
    bool held = false;
    uint64_t pressedAt = 0;  // the press's place in the run's order of presses
};

// A handful of keys and fingers are held at once at most, so flat vectors beat
// a set and keep their capacity from frame to frame.
struct State {
    std::vector<InputEvent> events;
    std::vector<int> held;
    std::vector<int> down;
    std::vector<int> up;
    std::vector<Pointer> pointers;
    std::string text;
    Vec2 lastPos{};  // of any pointer event
    Vec2 pointerDownPos{};
    uint64_t presses = 0;
    bool pointerDown = false;
    bool pointerUp = false;
    bool textWanted = false;
    Rect textArea{};
};

State& S() {
    static State s;
    return s;
}

bool Has(const std::vector<int>& v, int key) {
    return std::find(v.begin(), v.end(), key) != v.end();
}

void Remove(std::vector<int>& v, int key) {
    std::erase(v, key);
}

Pointer& PointerOf(State& s, int id) {
    for (Pointer& p : s.pointers)
        if (p.id == id) return p;
    s.pointers.push_back({id, s.lastPos, false, 0});
    return s.pointers.back();
}

const Pointer* FindPointer(int id) {
    for (const Pointer& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The earliest press still held, or nullptr.
const Pointer* Steering() {
    const Pointer* first = nullptr;
    for (const Pointer& p : S().pointers)
        if (p.held && (!first || p.pressedAt < first->pressedAt)) first = &p;
    return first;
}

}  // namespace

void BeginFrame(const std::vector<InputEvent>& events) {
    State& s = S();
    s.events = events;
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.pointerDown = false;
    s.pointerUp = false;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::PointerDown: {
                // A down of a pointer already held (its up was lost) starts a new press.
                Pointer& p = PointerOf(s, e.pointer);
                p.pos = e.posPx;
                p.held = true;
                p.pressedAt = ++s.presses;
                s.lastPos = e.posPx;
                s.pointerDownPos = e.posPx;
                s.pointerDown = true;
                break;
            }
            case InputEvent::PointerUp: {
                Pointer& p = PointerOf(s, e.pointer);
                p.pos = e.posPx;
                p.held = false;
                s.lastPos = e.posPx;
                s.pointerUp = true;
                break;
            }
            case InputEvent::PointerMove:
                PointerOf(s, e.pointer).pos = e.posPx;
                s.lastPos = e.posPx;
                break;
            case InputEvent::KeyDown:
                // A repeat of a held key is not a new press.
                if (!Has(s.held, e.key)) {
                    s.held.push_back(e.key);
                    if (!Has(s.down, e.key)) s.down.push_back(e.key);
                }
                break;
            case InputEvent::KeyUp:
                if (Has(s.held, e.key)) {
                    Remove(s.held, e.key);
                    if (!Has(s.up, e.key)) s.up.push_back(e.key);
                }
                break;
            case InputEvent::Text:
                s.text += e.text;
                break;
        }
    }
}

bool GetKey(int key) {
    return Has(S().held, key);
}
bool GetKeyDown(int key) {
    return Has(S().down, key);
}
bool GetKeyUp(int key) {
    return Has(S().up, key);
}

bool GetPointer() {
    return Steering() != nullptr;
}
bool GetPointerDown() {
    return S().pointerDown;
}
bool GetPointerUp() {
    return S().pointerUp;
}
Vec2 pointerPositionPx() {
    const Pointer* p = Steering();
    return p ? p->pos : S().lastPos;
}
Vec2 pointerDownPositionPx() {
    return S().pointerDownPos;
}
bool GetPointer(int pointer) {
    const Pointer* p = FindPointer(pointer);
    return p && p->held;
}
Vec2 pointerPositionPx(int pointer) {
    const Pointer* p = FindPointer(pointer);
    return p ? p->pos : S().lastPos;
}
int pointersHeld() {
    int n = 0;
    for (const Pointer& p : S().pointers) n += p.held ? 1 : 0;
    return n;
}

const std::string& textThisFrame() {
    return S().text;
}
const std::vector<InputEvent>& eventsThisFrame() {
    return S().events;
}

bool textInputWanted() {
    return S().textWanted;
}
void SetTextInputWanted(bool wanted) {
    S().textWanted = wanted;
    if (!wanted) S().textArea = {};
}
Rect textInputAreaPx() {
    return S().textArea;
}
void SetTextInputArea(Rect areaPx) {
    S().textArea = areaPx;
}

void Reset() {
    S() = State{};
}

}  // namespace eng::Input
