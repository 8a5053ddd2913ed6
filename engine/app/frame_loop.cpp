/*
 * Drives one frame through time, input, ads, the active scene and the store, in a fixed order.
 */
#include "engine/app/frame_loop.h"

#include "engine/ads/ad_service.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"

namespace eng {

void RunFrame(float dt, const std::vector<Input::InputEvent>& events) {
    Time::BeginFrame(dt);
    SceneManager& sm = SceneManager::Get();
    sm.BeginFrame();
    Input::BeginFrame(events);
    if (Scene* s = sm.active())
        if (EventSystem* es = s->FindSystem<EventSystem>()) es->Process();
    Ads::Service().Pump(dt);
    // Without an active scene these steps are skipped, while the ad pump, EndFrame and the store
    // commit still run.
    if (Scene* s = sm.active()) {
        s->RunPendingStarts();
        s->RunUpdates();
        s->StepSystems(dt);
        s->RunTimersAndDestruction(dt);
    }
    sm.EndFrame();
    Prefs::Commit();
}

}  // namespace eng
