#include "engine/input/input.h"

#include <algorithm>

namespace eng::Input {
namespace {

// A handful of keys are held at once at most, so flat vectors beat a set and
// keep their capacity from frame to frame.
struct State {
    std::vector<InputEvent> events;
    std::vector<int> held;
    std::vector<int> down;
    std::vector<int> up;
    std::string text;
    Vec2 pointerPos{};
    Vec2 pointerDownPos{};
    bool pointerHeld = false;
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
            case InputEvent::PointerDown:
                s.pointerPos = e.posPx;
                s.pointerDownPos = e.posPx;
                s.pointerHeld = true;
                s.pointerDown = true;
                break;
            case InputEvent::PointerUp:
                s.pointerPos = e.posPx;
                s.pointerHeld = false;
                s.pointerUp = true;
                break;
            case InputEvent::PointerMove:
                s.pointerPos = e.posPx;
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
    return S().pointerHeld;
}
bool GetPointerDown() {
    return S().pointerDown;
}
bool GetPointerUp() {
    return S().pointerUp;
}
Vec2 pointerPositionPx() {
    return S().pointerPos;
}
Vec2 pointerDownPositionPx() {
    return S().pointerDownPos;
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
