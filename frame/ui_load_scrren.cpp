/*
 * Keeps play halted while the black image covers the scene and lets it run once the image has
 * cleared. Start stops play and begins the fade-in, whose end step reopens it; LoadNextScene stops
 * play again, darkens the image and then loads "Load". With no image, both fades go straight to
 * their end step.
 */
#include "frame/ui_load_scrren.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/component_tweens.h"
#include "frame/base_data.h"
#include "frame/game_manager.h"

using namespace eng;

Ref<UILoadScrren> UILoadScrren::_instance;

namespace {
void StopPlay(bool mainScene) {
    if (!mainScene) {
        BaseData::L_GameIsFight = false;
        return;
    }
    // Without a GameManager to end the fight, the flag is cleared directly.
    if (GameManager* gm = GameManager::_instance.Get())
        gm->FightEnd();
    else
        BaseData::isFight = false;
}
}  // namespace

void UILoadScrren::Awake() {
    _instance = this;
}

bool UILoadScrren::InMainScene() const {
    return gameObject()->scene()->name() == "Game";
}

void UILoadScrren::Start() {
    imageScrenn = gameObject()->GetComponent<Image>();
    // Must come before StartUnlock: with no image that call sets play going at once, and stopping
    // afterwards would leave the scene halted.
    StopPlay(InMainScene());
    StartUnlock();
}

void UILoadScrren::StartUnlock() {
    Image* img = imageScrenn.Get();
    if (!img) {
        StartUnlockOnComplete();
        return;
    }
    // The callback runs after this function has returned, so it asks the Ref again and does
    // nothing when Get gives null.
    Ref<UILoadScrren> self(this);
    DOColor(img, Color(0, 0, 0, 0), kFadeInSec).OnComplete([self] {
        if (UILoadScrren* s = self.Get()) s->StartUnlockOnComplete();
    });
}

void UILoadScrren::StartUnlockOnComplete() {
    // The black image no longer blocks taps once it has faded out.
    if (Image* img = imageScrenn.Get()) img->raycastTarget = false;
    if (InMainScene()) {
        if (GameManager* gm = GameManager::_instance.Get())
            gm->FightOpen();
        else
            BaseData::isFight = true;
    } else {
        BaseData::L_GameIsFight = true;
    }
}

void UILoadScrren::LoadNextScene(const std::string& nxtSceneName, float timer) {
    StopPlay(InMainScene());
    // Set before either path below, since "Load" finds its target scene here.
    BaseData::LoadSceneName = nxtSceneName;
    Image* img = imageScrenn.Get();
    if (!img) {
        LoadNextSceneOnComplete();
        return;
    }
    // Block taps while the screen goes dark.
    img->raycastTarget = true;
    Ref<UILoadScrren> self(this);
    DOColor(img, Color(0, 0, 0, 1), timer).OnComplete([self] {
        if (UILoadScrren* s = self.Get()) s->LoadNextSceneOnComplete();
    });
}

void UILoadScrren::LoadNextSceneOnComplete() {
    SceneManager::Get().LoadScene("Load");
}
