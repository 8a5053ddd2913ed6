#include "engine/render/frames_in_flight.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace eng {
namespace {
constexpr unsigned int kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned int kSyncFlushCommandsBit = 0x1;
constexpr unsigned int kAlreadySignaled = 0x911A;
constexpr unsigned int kConditionSatisfied = 0x911C;
// A frame not drawn within this long is given up on: the game goes on
// rather than hang on a driver that lost it.
constexpr uint64_t kMaxWaitNs = 2'000'000'000ull;
constexpr int kMaxAheadLimit = 8;

#ifndef __EMSCRIPTEN__
constexpr unsigned int kGlVersion = 0x1F02;

// Whether the current context is a GL with fence objects: desktop 3.2 or
// later, ES 3.0 or later, or one that names the extension.
bool HasFences() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = getString ? getString(kGlVersion) : nullptr;
    if (!raw) return false;
    std::string_view v(reinterpret_cast<const char*>(raw));
    const bool es = v.find("OpenGL ES") != std::string_view::npos;
    if (es) v.remove_prefix(v.find("OpenGL ES") + 9);
    while (!v.empty() && (v.front() < '0' || v.front() > '9')) v.remove_prefix(1);
    int major = 0, minor = 0;
    if (std::sscanf(std::string(v.substr(0, 16)).c_str(), "%d.%d", &major, &minor) < 1)
        return false;
    if (es) return major >= 3;
    return major > 3 || (major == 3 && minor >= 2) || SDL_GL_ExtensionSupported("GL_ARB_sync");
}
#endif
}  // namespace

FramesInFlight::FramesInFlight(SDL_Renderer* renderer, int maxAhead)
    : m_renderer(renderer), m_maxAhead(std::clamp(maxAhead, 0, kMaxAheadLimit)) {
#ifndef __EMSCRIPTEN__
    // The browser paces frames itself and lets no page block on a fence.
    SDL_RendererInfo info;
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0) return;
    if (std::string_view(info.name).find("opengl") != 0) return;
    if (!HasFences()) return;
    m_fenceSync = reinterpret_cast<FenceSyncFn>(SDL_GL_GetProcAddress("glFenceSync"));
    m_clientWaitSync =
        reinterpret_cast<ClientWaitSyncFn>(SDL_GL_GetProcAddress("glClientWaitSync"));
    m_deleteSync = reinterpret_cast<DeleteSyncFn>(SDL_GL_GetProcAddress("glDeleteSync"));
    m_active = m_fenceSync && m_clientWaitSync && m_deleteSync;
#endif
}

FramesInFlight::~FramesInFlight() {
    Reset();
}

void FramesInFlight::Reset() {
    for (Sync s : m_fences) m_deleteSync(s);
    m_fences.clear();
}

void FramesInFlight::AfterPresent() {
    if (!m_active) return;
    if (Sync s = m_fenceSync(kSyncGpuCommandsComplete, 0)) m_fences.push_back(s);
    while (m_fences.size() > static_cast<size_t>(m_maxAhead)) {
        Sync oldest = m_fences.front();
        m_fences.pop_front();
        // The flush bit sends the frame's commands on, so the wait cannot
        // be for a fence the driver still holds back.
        const unsigned int r = m_clientWaitSync(oldest, kSyncFlushCommandsBit, 0);
        if (r != kAlreadySignaled && r != kConditionSatisfied) {
            ++m_waits;
            const unsigned int w = m_clientWaitSync(oldest, kSyncFlushCommandsBit, kMaxWaitNs);
            if (w != kAlreadySignaled && w != kConditionSatisfied && !m_reportedStall) {
                m_reportedStall = true;
                Log::Warn("GPU: a frame was not drawn within {} s; not waiting for it",
                          kMaxWaitNs / 1'000'000'000ull);
            }
        }
        m_deleteSync(oldest);
    }
}

}  // namespace eng
