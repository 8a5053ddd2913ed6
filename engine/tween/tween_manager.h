#pragma once
// The scene's tweens: values moved from a start to an end over a duration
// along an easing curve, stepped once per frame in the Tweens phase.
//
// A tween reads its start value on its first update, not when it is made, so
// a chain started from a completion callback picks up where the last one
// ended. It dies silently with its target object. Handles are checked: a
// handle to a finished or killed tween (or to a tween of a scene that is
// gone) is harmless and reports IsActive() == false.
//
// Everything here runs on the main thread, inside the frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"
#include "engine/tween/ease.h"

namespace eng {

class TweenManager;

/// How a looping tween starts its next play: from the start again, or by
/// running back from the end (a yoyo; plays alternate forward and back).
enum class LoopType { Restart, Yoyo };

/// What a tween moves. The manager owns one per tween and calls it only
/// while the target is alive; `target` is that object (nullptr for a tween
/// made without a target). Starters in tweens.h make the usual ones.
class TweenBody {
public:
    virtual ~TweenBody() = default;
    /// Reads the start value; called once, on the tween's first update.
    virtual void Begin(Object* target) = 0;
    /// Writes the value at eased progress `k`: 0 is the start, 1 the end,
    /// and overshooting curves go a little outside [0, 1].
    virtual void Apply(Object* target, float k) = 0;
    /// Writes exactly the end value (`atEnd`) or exactly the start value.
    virtual void ApplyEdge(Object* target, bool atEnd) = 0;
};

/// Checked handle to a tween. Cheap to copy; every call on a handle whose
/// tween is gone does nothing. The setters return the handle for chaining:
///     DOLocalMoveX(t, 3.f, 0.2f).SetEase(Ease::OutBack).OnComplete(...);
class TweenHandle {
public:
    TweenHandle() = default;

    /// The tween exists and has not completed or been killed.
    bool IsActive() const;
    /// Removes the tween. With `complete` it first jumps to the value it
    /// would finish with (for endless loops: the end of the current play)
    /// and runs its completion callback; without, the value stays where it
    /// is and no callback runs.
    void Kill(bool complete = false) const;
    /// Sets the callback run once after the final value is written (it
    /// replaces any earlier one). Not run when the tween is killed without
    /// completing or dies with its target; never run by endless loops.
    TweenHandle OnComplete(std::function<void()> fn) const;
    /// Sets the curve (default OutQuad; Linear for shakes).
    TweenHandle SetEase(Ease ease) const;
    /// Waits `sec` of frame time before the first update; the start value is
    /// read when the wait is over. No effect once the tween has started.
    TweenHandle SetDelay(float sec) const;
    /// Plays the tween `loops` times (-1 or any negative: forever; 0 counts
    /// as 1). The completion callback runs after the last play.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenHandle(uint32_t slot, uint32_t generation) : m_slot(slot), m_generation(generation) {}
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;  // 0: never set
};

class TweenManager final : public SceneSystem {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    SystemPhase Phase() const override { return SystemPhase::Tweens; }
    /// Advances every live tween by `dt` seconds. Tweens added during the
    /// step (from a callback, a setter) wait for the next step; tweens killed
    /// during it are not updated again.
    void Step(float dt) override;

    /// Starts a tween of `body` lasting `durationSec` (zero or less: it
    /// completes on its first update). It dies with `target`; a nullptr
    /// target makes a tween that lives until it completes or is killed.
    TweenHandle Add(Object* target, std::unique_ptr<TweenBody> body, float durationSec);

    /// Kills every tween of `target` (a live object, or nullptr for none), in
    /// creation order, as TweenHandle::Kill(complete) does. Tweens started by
    /// their callbacks are kept. Returns how many. Touches only that
    /// target's tweens, however many others run.
    int KillAllOf(const Object* target, bool complete = false);
    /// Kills every tween without completing it (no callbacks).
    void KillAll();
    /// Whether some live tween has `target` (a live object, or nullptr).
    bool IsTweening(const Object* target) const;
    /// Live tweens (neither completed nor killed).
    size_t ActiveCount() const { return m_tweens.size() - m_deadCount; }

private:
    friend class TweenHandle;

    struct Record {
        Ref<Object> target;
        std::unique_ptr<TweenBody> body;
        std::function<void()> onComplete;
        float durationSec = 0.f;
        float elapsedSec = 0.f;  // within the current play
        float delaySec = 0.f;
        int64_t playsDone = 0;
        int loops = 1;           // plays in all; -1 forever
        uint64_t targetKey = 0;  // the target's handle, key of m_byTarget
        uint32_t slot = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool hasTarget = false;
        bool started = false;
        bool dead = false;
    };

    /// The live record of `h`, or nullptr.
    static Record* Lookup(TweenHandle h, TweenManager** owner);
    void Advance(size_t i, float dt);
    /// Writes the final value, removes the tween, then runs its callback.
    void Finish(size_t i, Object* target, bool atEnd);
    void KillAt(size_t i, bool complete);
    /// Marks the tween removed; its record goes at the next compaction.
    void Drop(size_t i);
    void Compact();
    static bool FinishesAtEnd(const Record& r);

    std::vector<Record> m_tweens;  // creation order, which is update order
    std::vector<Record> m_graveyard;
    size_t m_deadCount = 0;
    // The handle slots of each target's live tweens, so killing the tweens
    // of one object (every catch of a storm shakes the camera) does not walk
    // the thousands of others. Unordered within a target.
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_byTarget;
    std::vector<size_t> m_killScratch;
};

}  // namespace eng
