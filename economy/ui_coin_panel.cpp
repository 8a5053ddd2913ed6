#include "economy/ui_coin_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/templates.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "presentation/sound_manager.h"

using namespace eng;

Ref<UICoinPanel> UICoinPanel::_instance;

namespace {
// Where an effect appears beside its icon and where it floats to.
constexpr Vec2 kEffectStart{30.3f, -28.6f};
constexpr Vec2 kEffectEnd{30.3f, 33.2f};
constexpr float kEffectSec = 1.f;

void Save(const std::string& key, int value) {
    if (SavaManager* sm = SavaManager::_instance.Get())
        sm->SetSaveData(key, value);
    else
        Prefs::SetInt(key, value);
}
}  // namespace

void UICoinPanel::Awake() {
    _instance = this;
}
void UICoinPanel::Start() {
    Init();
}

void UICoinPanel::ShowEffect(const char* path, GameObject* icon, int amount) {
    if (!icon) return;
    GameObject* fx = Templates::Instantiate(*gameObject()->scene(), path, icon->transform());
    if (fx && fx->transform()->IsRect()) {
        auto* rt = static_cast<RectTransform*>(fx->transform());
        rt->SetAnchoredPosition(kEffectStart);
        rt->localScale = {1, 1, 1};
        DOAnchorPos(rt, kEffectEnd, kEffectSec);
        Transform* image = rt->GetChild(0);
        Transform* text = rt->GetChild(1);
        if (text)
            if (auto* t = text->gameObject()->GetComponent<Text>()) {
                t->text = amount >= 0 ? "+" + std::to_string(amount) : std::to_string(amount);
                DOColor(t, Color(1, 1, 1, 0), kEffectSec);
            }
        if (image)
            if (auto* i = image->gameObject()->GetComponent<Image>())
                DOColor(i, Color(1, 1, 1, 0), kEffectSec);
        fx->scene()->Destroy(fx, kEffectSec);
    }
    if (amount >= 0)
        if (SoundManager* sm = SoundManager::_instance.Get()) sm->PlaySound(GetCoin);
}

void UICoinPanel::SetCoin(int CoinValue) {
    ShowEffect(kCoinEffect, coin1.Get(), CoinValue);
    Coin += CoinValue;
    UpdatecCurrency();
}

void UICoinPanel::SetDiamond(int DiamondValue) {
    ShowEffect(kDiamondEffect, diamond1.Get(), DiamondValue);
    Diamond = std::max(0, Diamond + DiamondValue);
    UpdatecCurrency();
}

void UICoinPanel::SetSoulStone(int SoulStoneValue) {
    ShowEffect(kSoulStoneEffect, soulStone1.Get(), SoulStoneValue);
    SoulStone += SoulStoneValue;
    UpdatecCurrency();
}

void UICoinPanel::UpdatecCurrency() {
    SaveData::Coin = Coin;
    if (Text* t = UI_Coin.Get()) t->text = std::to_string(Coin);
    Save(SaveData::CoinTag, Coin);
    SaveData::Diamond = Diamond;
    if (Text* t = UI_Diamond.Get()) t->text = std::to_string(Diamond);
    Save(SaveData::DiamondTag, Diamond);
    SaveData::SoulStone = SoulStone;
    if (Text* t = UI_SoulStone.Get()) t->text = std::to_string(SoulStone);
    Save(SaveData::SoulStoneTag, SoulStone);
}

void UICoinPanel::Init() {
    Coin = SaveData::Coin;
    if (Text* t = UI_Coin.Get()) t->text = std::to_string(Coin);
    Diamond = SaveData::Diamond;
    if (Text* t = UI_Diamond.Get()) t->text = std::to_string(Diamond);
    SoulStone = SaveData::SoulStone;
    if (Text* t = UI_SoulStone.Get()) t->text = std::to_string(SoulStone);
}
