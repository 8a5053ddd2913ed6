#include "frame/game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/templates.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/base_data.h"
#include "frame/game_events.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

using namespace eng;

Ref<GameManager> GameManager::_instance;

void GameManager::Awake() {
    _instance = this;
}

// Said once per session when progress can no longer be written to the device.
constexpr const char* kStorageFullTip = "存储空间已满，进度暂存于内存";
constexpr float kStorageFullTipSec = 5.f;

void GameManager::Start() {
    // Hold-to-attack time left over from an earlier run carries on.
    if (SaveData::HoldToAttackTime > 0.f)
        if (GameObject* p = HoldToAttackPanel.Get()) p->SetActive(true);
    // Once this scene is gone (a mini-game) nobody is told; the next main scene's manager
    // takes over and tells the player then.
    Ref<GameManager> self(this);
    Prefs::SetStorageFullHandler([self] {
        GameManager* gm = self.Get();
        if (gm) gm->TipShow(kStorageFullTip, kStorageFullTipSec);
        return gm != nullptr;
    });
}

void GameManager::Update() {
    if (!BaseData::isFight) return;
    m_foughtSec += Time::deltaTime();
    for (; m_foughtSec >= 1.f; m_foughtSec -= 1.f) GameEvents::Report(GameEvent::SecondFought);
}

void GameManager::FightOpen() {
    // Every panel that closes, the loading screen's fade-in and every reward
    // resumes the battle through here; behind the death panel none of them
    // may, or a dead hero would fight on under it.
    if (DeathPanelShown()) {
        Log::Info("battle stays paused: the death panel waits for the player's choice");
        return;
    }
    BaseData::isFight = true;
}
void GameManager::FightEnd() {
    BaseData::isFight = false;
}

bool GameManager::DeathPanelShown() const {
    const GameObject* die = diePanel.Get();
    return die && die->activeSelf();
}

void GameManager::AddHoldToAttackTime(int valueTime) {
    SavaManager::Write(SaveData::HoldToAttackTime,
                       SaveData::HoldToAttackTime + static_cast<float>(valueTime));
    if (GameObject* p = HoldToAttackPanel.Get()) p->SetActive(true);
}

void GameManager::AddHpRestore(int value) {
    hpRestoreGranted.Emit();
    SavaManager::Write(SaveData::HpRestore, SaturatingAdd(SaveData::HpRestore, value));
    if (onHpRestoreChanged) onHpRestoreChanged();
}

void GameManager::UpdateLevelUpPanel() {
    for (auto& fn : onLevelUpPanels)
        if (fn) fn();
}

void GameManager::TipShow(const std::string& TipString, float timer) {
    ShowTip(TipString, nullptr, timer);
}

void GameManager::TipShow(const std::string& TipString, Color color, float timer) {
    ShowTip(TipString, &color, timer);
}

void GameManager::TipShow(const std::string& TipString, bool isDelt, float delet, float timer) {
    if (!isDelt) return;
    SpriteRenderer* sr = tween.Get();
    if (!sr) {
        TipShow(TipString, timer);
        return;
    }
    Ref<GameManager> self(this);
    DOColor(sr, Color(1, 0, 0, 1), delet).OnComplete([self, TipString, timer] {
        if (GameManager* gm = self.Get()) gm->TipShow(TipString, timer);
    });
}

void GameManager::ShowTip(const std::string& text, const Color* outline, float timer) {
    GameObject* parent = canvaser.Get();
    Scene* scene = gameObject()->scene();
    GameObject* tip =
        Templates::Instantiate(*scene, kTipTemplate, parent ? parent->transform() : nullptr);
    if (!tip) return;
    if (tip->transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(tip->transform());
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    tip->transform()->localScale = {1, 1, 1};
    if (Transform* frame = tip->transform()->GetChild(0)) {
        if (frame->IsRect()) DOAnchorPos(static_cast<RectTransform*>(frame), kTipEnd, timer);
        GameObject* fo = frame->gameObject();
        // The fade is eased in, so the text stays readable for most of the
        // tip's time and goes in its last moments, together with its plate.
        if (auto* t = fo->GetComponent<Text>()) {
            t->text = text;
            DOColor(t, Color(1, 1, 1, 0), timer).SetEase(kTipFade);
        }
        if (auto* o = fo->GetComponent<Outline>()) {
            if (outline) o->effectColor = *outline;
            Color c = o->effectColor;
            DOColor(o, Color(c.r, c.g, c.b, 0), timer).SetEase(kTipFade);
        }
        if (auto* plate = fo->GetComponent<Image>()) {
            Color c = plate->color;
            DOColor(plate, Color(c.r, c.g, c.b, 0), timer).SetEase(kTipFade);
        }
    }
    scene->Destroy(tip, timer);
}
