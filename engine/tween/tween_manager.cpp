#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/prefetch.h"

namespace eng {
namespace {

// Handles name a slot of this table, which outlives every manager: a handle
// kept after its scene is gone still resolves (to nothing). Same scheme as
// the object registry: slot + generation, generation 0 never used.
struct Slot {
    TweenManager* owner = nullptr;
    size_t index = 0;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

SlotTable& Slots() {
    static SlotTable t;
    return t;
}

std::pair<uint32_t, uint32_t> AcquireSlot(TweenManager* owner, size_t index) {
    SlotTable& t = Slots();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[slot];
    s.owner = owner;
    s.index = index;
    return {slot, s.generation};
}

uint64_t TargetKey(const Object* o) {
    return (static_cast<uint64_t>(o->HandleSlot()) << 32) | o->HandleGeneration();
}

void ReleaseSlot(uint32_t slot) {
    SlotTable& t = Slots();
    Slot& s = t.slots[slot];
    s.owner = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(slot);
}

}  // namespace

// --- TweenManager -------------------------------------------------------------

TweenManager::TweenManager(Scene& scene) : SceneSystem(scene) {}

TweenManager::~TweenManager() {
    for (Record& r : m_tweens)
        if (!r.dead) ReleaseSlot(r.slot);
}

TweenHandle TweenManager::Add(Object* target, std::unique_ptr<TweenBody> body, float durationSec) {
    if (!body) return {};
    Record r;
    r.target = target;
    r.hasTarget = target != nullptr;
    r.body = std::move(body);
    r.durationSec = durationSec > 0.f ? durationSec : 0.f;  // NaN too
    auto [slot, generation] = AcquireSlot(this, m_tweens.size());
    r.slot = slot;
    if (target) {
        r.targetKey = TargetKey(target);
        m_byTarget[r.targetKey].push_back(slot);
    }
    m_tweens.push_back(std::move(r));
    return TweenHandle(slot, generation);
}

void TweenManager::Step(float dt) {
    if (!(dt > 0.f)) dt = 0.f;
    // Records are addressed by index throughout: user code run from a body
    // or a callback may add tweens and move the vector. Those new tweens lie
    // past `n` and wait for the next step.
    const size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // Bodies and targets lie anywhere in memory: ask for them ahead, the
        // target's handle first, then (once that has arrived) the target.
        if (i + 2 * kPrefetchAhead < n) {
            const Record& a = m_tweens[i + 2 * kPrefetchAhead];
            Prefetch(a.body.get(), 2);
            Prefetch(detail::HandleSlotOf(static_cast<uint32_t>(a.targetKey >> 32)));
        }
        if (i + kPrefetchAhead < n) {
            const Record& a = m_tweens[i + kPrefetchAhead];
            if (a.hasTarget) Prefetch(a.target.Get(), 2);
        }
        if (!m_tweens[i].dead) Advance(i, dt);
    }
    if (m_deadCount > 0) Compact();
}

void TweenManager::Advance(size_t i, float dt) {
    Record& r = m_tweens[i];
    Object* target = nullptr;
    if (r.hasTarget) {
        target = r.target.Get();
        if (!target) {
            Drop(i);
            return;
        }
    }
    float t = dt;
    if (r.delaySec > 0.f) {
        r.delaySec -= t;
        if (r.delaySec > 0.f) return;
        t = -r.delaySec;  // frame time left once the wait is over
        r.delaySec = 0.f;
    }
    if (!r.started) {
        r.started = true;
        TweenBody* body = r.body.get();
        body->Begin(target);
        if (m_tweens[i].dead) return;
    }

    Record& s = m_tweens[i];
    if (s.durationSec <= 0.f) {
        Finish(i, target, true);
        return;
    }
    s.elapsedSec += t;
    if (s.elapsedSec >= s.durationSec) {
        // One frame may span several plays when they are short.
        auto plays = static_cast<int64_t>(static_cast<double>(s.elapsedSec) / s.durationSec);
        if (plays < 1) plays = 1;
        if (s.loops > 0 && s.playsDone + plays >= s.loops) {
            s.playsDone = s.loops - 1;
            Finish(i, target, FinishesAtEnd(s));
            return;
        }
        s.playsDone += plays;
        s.elapsedSec = std::fmod(s.elapsedSec, s.durationSec);
    }
    float f = s.elapsedSec / s.durationSec;
    if (s.loopType == LoopType::Yoyo && s.playsDone % 2 == 1) f = 1.f - f;
    float k = Evaluate(s.ease, f);
    s.body->Apply(target, k);
}

bool TweenManager::FinishesAtEnd(const Record& r) {
    if (r.loopType != LoopType::Yoyo || r.durationSec <= 0.f) return true;
    // Plays alternate forward and back; the last one decides.
    int64_t last = r.loops > 0 ? r.loops - 1 : r.playsDone;
    return last % 2 == 0;
}

void TweenManager::Finish(size_t i, Object* target, bool atEnd) {
    TweenBody* body = m_tweens[i].body.get();
    body->ApplyEdge(target, atEnd);
    Record& r = m_tweens[i];
    if (r.dead) return;  // killed by its own setter
    std::function<void()> fn = std::move(r.onComplete);
    r.onComplete = nullptr;
    Drop(i);
    if (fn) fn();
}

void TweenManager::KillAt(size_t i, bool complete) {
    Record& r = m_tweens[i];
    if (r.dead) return;
    Object* target = nullptr;
    if (r.hasTarget) target = r.target.Get();
    if (!complete || (r.hasTarget && !target)) {
        Drop(i);
        return;
    }
    if (!r.started) {
        r.started = true;
        TweenBody* body = r.body.get();
        body->Begin(target);
        if (m_tweens[i].dead) return;
    }
    Finish(i, target, FinishesAtEnd(m_tweens[i]));
}

void TweenManager::Drop(size_t i) {
    Record& r = m_tweens[i];
    if (r.dead) return;
    r.dead = true;
    if (r.hasTarget) {
        auto it = m_byTarget.find(r.targetKey);
        if (it != m_byTarget.end()) {
            std::vector<uint32_t>& slots = it->second;
            for (size_t k = 0; k < slots.size(); ++k)
                if (slots[k] == r.slot) {
                    slots[k] = slots.back();
                    slots.pop_back();
                    break;
                }
            if (slots.empty()) m_byTarget.erase(it);
        }
    }
    ReleaseSlot(r.slot);
    ++m_deadCount;
}

void TweenManager::Compact() {
    // Stable, so tweens keep updating in creation order. Dead records are
    // destroyed only after the list is consistent again: their callbacks'
    // captures may run arbitrary destructors.
    size_t w = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        Record& r = m_tweens[i];
        if (r.dead) {
            m_graveyard.push_back(std::move(r));
            continue;
        }
        if (w != i) {
            m_tweens[w] = std::move(r);
            Slots().slots[m_tweens[w].slot].index = w;
        }
        ++w;
    }
    m_tweens.resize(w);
    m_deadCount = 0;
    m_graveyard.clear();  // keeps its capacity for the next frame
}

int TweenManager::KillAllOf(const Object* target, bool complete) {
    if (!target) return 0;
    auto it = m_byTarget.find(TargetKey(target));
    if (it == m_byTarget.end()) return 0;
    // The target's tweens in creation order, taken before any callback runs:
    // tweens those callbacks start lie past them and are kept. Positions
    // hold until the next compaction, which only a step makes, after its
    // callbacks. The scratch list is swapped out: a callback may kill the
    // tweens of another target in turn.
    std::vector<size_t> order;
    order.swap(m_killScratch);
    order.clear();
    for (uint32_t slot : it->second) order.push_back(Slots().slots[slot].index);
    std::sort(order.begin(), order.end());
    int killed = 0;
    for (size_t i : order) {
        if (m_tweens[i].dead) continue;  // killed by an earlier one's callback
        KillAt(i, complete);
        ++killed;
    }
    order.swap(m_killScratch);
    return killed;
}

void TweenManager::KillAll() {
    for (size_t i = 0; i < m_tweens.size(); ++i) Drop(i);
}

bool TweenManager::IsTweening(const Object* target) const {
    return target && m_byTarget.count(TargetKey(target)) > 0;
}

TweenManager::Record* TweenManager::Lookup(TweenHandle h, TweenManager** owner) {
    if (h.m_generation == 0) return nullptr;
    SlotTable& t = Slots();
    if (h.m_slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.m_slot];
    if (s.generation != h.m_generation || !s.owner) return nullptr;
    if (owner) *owner = s.owner;
    return &s.owner->m_tweens[s.index];
}

// --- TweenHandle --------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return TweenManager::Lookup(*this, nullptr) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    TweenManager* owner = nullptr;
    if (!TweenManager::Lookup(*this, &owner)) return;
    owner->KillAt(Slots().slots[m_slot].index, complete);
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto* r = TweenManager::Lookup(*this, nullptr)) r->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* r = TweenManager::Lookup(*this, nullptr)) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float sec) const {
    auto* r = TweenManager::Lookup(*this, nullptr);
    if (r && !r->started) r->delaySec = sec > 0.f ? sec : 0.f;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto* r = TweenManager::Lookup(*this, nullptr)) {
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

}  // namespace eng
