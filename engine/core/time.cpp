/*
 * Keeps the frame clock in three file-local variables that BeginFrame advances together; until its
 * first call, deltaTime reports 1/60 s, not zero.
 */
#include "engine/core/time.h"

namespace eng::Time {
namespace {
float g_dt = 1.f / 60.f;
double g_time = 0.0;
int64_t g_frames = 0;
}  // namespace

float deltaTime() {
    return g_dt;
}
double time() {
    return g_time;
}
int64_t frameCount() {
    return g_frames;
}

void BeginFrame(float dt) {
    g_dt = dt;
    g_time += dt;
    ++g_frames;
}

void Reset() {
    g_dt = 1.f / 60.f;
    g_time = 0.0;
    g_frames = 0;
}

}  // namespace eng::Time
