#pragma once
// Bounds how far an OpenGL renderer's CPU side runs ahead of its GPU side.
// A present hands the frame to the driver and usually returns at once; most
// drivers then hold the caller back after two or three frames, but some do
// not (Mesa's software GL drawing into an offscreen surface queues frame
// after frame), and there the queue grows until the driver stops to drain
// hundreds of frames in one go: a frame of a second and more. After each
// present a fence marks the frame's end, and the frame `maxAhead` presents
// back must have been drawn before the next one starts.
//
// On renderers that are not OpenGL (SDL's software renderer draws before it
// returns) or a GL without fences, this does nothing.

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>

namespace eng {

class FramesInFlight {
public:
    /// The most presented frames the GPU may still be drawing when a new one starts.
    static constexpr int kDefaultMaxAhead = 2;

    /// Watches `renderer` (not owned); `maxAhead` is clamped to 0..8 (0: each
    /// present waits until its frame is drawn).
    explicit FramesInFlight(SDL_Renderer* renderer, int maxAhead = kDefaultMaxAhead);
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    /// Whether fences are in use (an OpenGL renderer whose GL has them).
    bool active() const { return m_active; }
    int maxAhead() const { return m_maxAhead; }

    /// Call right after SDL_RenderPresent: marks the frame just presented and
    /// waits, when more than maxAhead() frames are pending, for the oldest.
    void AfterPresent();
    /// Forgets the pending frames without waiting. The renderer's context must
    /// be current, as it is after a present; destroy this before the renderer.
    void Reset();

    /// Frames pending on the GPU now.
    size_t pending() const { return m_fences.size(); }
    /// Presents that had to wait for an older frame.
    uint64_t waits() const { return m_waits; }

private:
    using Sync = void*;
    using FenceSyncFn = Sync (*)(unsigned int, unsigned int);
    using ClientWaitSyncFn = unsigned int (*)(Sync, unsigned int, uint64_t);
    using DeleteSyncFn = void (*)(Sync);
    using FlushFn = void (*)();

    [[maybe_unused]] SDL_Renderer* m_renderer;  // read only where fences can exist
    int m_maxAhead;
    bool m_active = false;
    FenceSyncFn m_fenceSync = nullptr;
    ClientWaitSyncFn m_clientWaitSync = nullptr;
    DeleteSyncFn m_deleteSync = nullptr;
    std::deque<Sync> m_fences;
    uint64_t m_waits = 0;
    bool m_reportedStall = false;
};

}  // namespace eng
