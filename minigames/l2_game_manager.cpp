#include "minigames/l2_game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/resources/templates.h"
#include "frame/game_events.h"
#include "frame/ui_load_scrren.h"
#include "minigames/mini_game_rules.h"
#include "presentation/sound_manager.h"

using namespace eng;

Ref<L2_GameManager> L2_GameManager::_instance;

void L2_GameManager::Awake() {
    _instance = this;
}

void L2_GameManager::Start() {
    // The first wave comes on the first frame.
    EnmeySpownTimer = EnemySpownRate;
    if (Animator* a = anim.Get()) a->speed = minigames::kCalmAnimSpeed;
    GameEvents::Report(GameEvent::MiniGameStarted);
}

int L2_GameManager::RandomValue() const {
    return minigames::PickIndex();
}

void L2_GameManager::Update() {
    if (m_endRequested) return;
    if (minigames::TickClock(Time::deltaTime(), CDTimer, CDTimeInt, Tex_Time.Get(), anim.Get())) {
        End();
        return;
    }
    EnmeySpownTimer += Time::deltaTime();
    if (EnmeySpownTimer < EnemySpownRate) return;
    Scene& scene = *gameObject()->scene();
    for (int i = 0; i < kWaveSize; ++i) {
        const int index = RandomValue();
        // Each object of the wave draws its own place after its kind.
        const Vec3 at = DrawSpawnPoint();
        if (index < static_cast<int>(Enemys.size()))
            Templates::Instantiate(scene, Enemys[index], at);
    }
    EnmeySpownTimer = 0.f;
}

Vec3 L2_GameManager::DrawSpawnPoint() const {
    // The range is drawn as set, then stretched about the centre line, so a view of the
    // design's width falls exactly as the range says.
    float widen = 1.f;
    if (const Camera* cam = Camera::main(); cam && SpawnViewWidth > 0.f)
        widen = cam->ViewRect().w / SpawnViewWidth;
    // A view as wide as the design's (to rounding), or narrower, falls as the range says.
    const float x = Random::Range(SpawnMinX, SpawnMaxX) * (widen > 1.001f ? widen : 1.f);
    const float y = Random::Range(kMinY, kMaxY);
    return {x, y, 0.f};
}

void L2_GameManager::SetTime(int time) {
    minigames::ShowTimeEffect(Time1 ? Time1->transform() : nullptr, time);
    if (time >= 0)
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(GetCoin);
    CDTimeInt += time;
}

void L2_GameManager::End() {
    if (!m_endRequested) GameEvents::Report(GameEvent::MiniGameEnded);
    m_endRequested = true;
    auto leave = [] {
        if (UILoadScrren* ls = UILoadScrren::_instance.Get())
            ls->LoadNextScene(minigames::kReturnScene, minigames::kLeaveFadeSec);
    };
    // The trip's earnings first, then the fade.
    if (MiniGameResults* r = results.Get())
        r->Show(leave);
    else
        leave();
}
