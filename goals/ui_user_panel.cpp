/*
 * Runs the player's panel: the sound, music and battery switches, gift codes and the decrypt
 * field. Btn_OnPress starts a wait, Update counts it down and Exchange looks the code up. A
 * diamond code is paid at once by GrantDiamonds; a mystery code is kept in indexvluae and
 * RealHeadID, shown by ShowDetailed and given by On_exchangBtn. A code that cannot be used ends in
 * OpenError. Saved flags per list position mark used codes.
 */
#include "goals/ui_user_panel.h"

#include "battle/pp_controller.h"
#include "economy/ui_coin_panel.h"
#include "engine/app/frame_pacer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/resources/sprites.h"
#include "engine/tween/component_tweens.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "goals/decrypt.h"
#include "presentation/sound_manager.h"
#include "tables/detailed_text.h"

using namespace eng;

namespace {
void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* go = r.Get()) go->SetActive(on);
}
GameManager* Gm() {
    return GameManager::_instance.Get();
}
}  // namespace

void UIUserPanel::Start() {
    Ref<UIUserPanel> self(this);
    if (Button* b = soundBtn.Get())
        b->onClick.AddListener([self] {
            if (UIUserPanel* p = self.Get()) p->OpenOrCloseSound();
        });
    if (Button* b = musicBtn.Get())
        b->onClick.AddListener([self] {
            if (UIUserPanel* p = self.Get()) p->OpenOrCloseBGM();
        });
    if (Button* b = batteryBtn.Get())
        b->onClick.AddListener([self] {
            if (UIUserPanel* p = self.Get()) p->OpenOrCloseBattery();
        });
    // Brings the marks and the sound and battery modes in line with the saved settings before the
    // first press.
    UpdateSoundAndMusic();
    UpdateBattery();
    headwearHouseLoad.Init();
    if (Text* t = Tex_RegistrationTime.Get()) t->text = "注册时间:" + SaveData::RegistrationTime;
    if (Button* b = exchangBtn.Get())
        b->onClick.AddListener([self] {
            if (UIUserPanel* p = self.Get()) p->On_exchangBtn();
        });
}

// Each way of closing in this class, GrantDiamonds and DisAllPanel, calls FightOpen to match this
// FightEnd.
void UIUserPanel::OnEnable() {
    if (GameManager* gm = Gm()) gm->FightEnd();
}

void UIUserPanel::Update() {
    if (!isCDKP) return;
    timer += Time::deltaTime();
    if (timer >= timerCDK) {
        // Exchange may hide this very panel, but the lines after it still run and clear the wait,
        // so the next opening does not check the code again.
        Exchange();
        SetActive(CDKPanel, false);
        isCDKP = false;
        timer = 0.f;
    }
}

void UIUserPanel::OpenOrCloseSound() {
    SavaManager::Write(SaveData::Sound, !SaveData::Sound);
    UpdateSoundAndMusic();
}

void UIUserPanel::OpenOrCloseBGM() {
    SavaManager::Write(SaveData::Music, !SaveData::Music);
    UpdateSoundAndMusic();
}

void UIUserPanel::OpenOrCloseBattery() {
    SavaManager::Write(SaveData::Battery, !SaveData::Battery);
    UpdateBattery();
}

// The mark is the inverse of the setting: Battery true hides it. Reads SaveData, so the new value
// has to be written before the call.
void UIUserPanel::UpdateBattery() {
    if (Image* i = batteryClose.Get()) i->gameObject()->SetActive(!SaveData::Battery);
    eng::SetBatteryMode(SaveData::Battery);
}

void UIUserPanel::UpdateSoundAndMusic() {
    if (Image* i = soundClose.Get()) i->gameObject()->SetActive(!SaveData::Sound);
    if (Image* i = musicClose.Get()) i->gameObject()->SetActive(!SaveData::Music);
    // The call passes no state, so Sound and Music have to be written before it.
    if (SoundManager* sm = SoundManager::_instance.Get()) sm->UpdateSoundType();
}

void UIUserPanel::Btn_OnPress() {
    // A press during a wait draws a new wait; the time already waited stays.
    timerCDK = static_cast<float>(Random::Range(2, 6));
    isCDKP = true;
    SetActive(CDKPanel, true);
}

// Tries the lists in a fixed order and stops at the first hit. FindCode gives a position, or a
// negative number for no match: a code found only at position 3 of QunDiamondCode leads to
// GrantDiamonds(3, 222, ...).
void UIUserPanel::Exchange() {
    const std::string code = valueDense.Get() ? valueDense->text() : std::string();
    if (code.empty()) {
        OpenError();
        return;
    }
    // The first list wins: a code in both diamond lists pays 22.
    if (int i = goals::FindCode(DiamondCode, code); i >= 0) {
        GrantDiamonds(i, 22, "已成功兑换22个钻石！");
        return;
    }
    if (int i = goals::FindCode(QunDiamondCode, code); i >= 0) {
        GrantDiamonds(i, 222, "已成功兑换222个钻石！");
        return;
    }
    const int k = goals::FindCode(MysteryCode, code);
    // The test for a negative k comes first, so no flag is looked up for a position that does not
    // exist. Mystery codes use their own flags, apart from the diamond ones.
    if (k < 0 || SavaManager::GetBoolSaveData(SaveData::CDKSPTag(k))) {
        OpenError();
        return;
    }
    // The length is checked before headId is indexed, as the two lists are set separately and
    // headId may be the shorter.
    if (k >= static_cast<int>(headId.size()) ||
        !headwearHouseLoad.Find(headId[static_cast<size_t>(k)])) {
        // A settings fault (Find names a missing row); the player sees the
        // error page rather than a gift that cannot be given.
        Log::Error("user panel: mystery code {} has no headwear to give (settings {})", k,
                   goals::kRedeemCodesResource);
        OpenError();
        return;
    }
    // Kept for On_exchangBtn. The used flag is not set yet, so leaving the detail page without
    // confirming keeps the code valid.
    indexvluae = k;
    RealHeadID = headId[static_cast<size_t>(k)];
    ShowDetailed();
}

void UIUserPanel::GrantDiamonds(int position, int amount, const char* tip) {
    // Both diamond lists share the flag of a position: a 22 and a 222 code at
    // the same place exclude each other.
    const std::string flag = SaveData::CDKDiaTag(position);
    if (SavaManager::GetBoolSaveData(flag)) {
        OpenError();
        return;
    }
    // Hides the panel without going through DisAllPanel; the waiting page is hidden by Update once
    // Exchange returns.
    gameObject()->SetActive(false);
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetDiamond(amount);
    GameManager* gm = Gm();
    if (gm) gm->TipShow(tip, GameManager::kTipSec);
    SavaManager::SetSaveData(flag, true);
    if (gm) {
        gm->FightOpen();
        if (GameObject* base = gm->basePanel.Get()) base->SetActive(true);
    }
}

void UIUserPanel::ShowDetailed() {
    if (GameManager* gm = Gm()) gm->FightEnd();
    SetActive(WeaponShowPanel, true);
    const HeadwearHouse* h = headwearHouseLoad.Find(RealHeadID);
    // Exchange has already looked this id up; the check covers a call from elsewhere, which then
    // leaves the page's texts and picture unchanged.
    if (!h) return;
    headwearHouse = *h;
    if (Image* img = WeaponSprite.Get())
        img->sprite = Resources::LoadSprite("HeadAnim/HeadSprites/" + headwearHouse.Anim);
    if (Text* t = WeaponName.Get()) t->text = headwearHouse.WaeponName;
    if (Text* t = WeaponDet.Get()) t->text = DetailedToLines(headwearHouse.Detailed);
}

// Gives the headwear that Exchange stored in RealHeadID and marks position indexvluae as used.
// DisAllPanel at the end hides the detail page, so a second press fails the visibility check and
// gives nothing more.
void UIUserPanel::On_exchangBtn() {
    // Only a code shown on the detail page may be confirmed.
    GameObject* page = WeaponShowPanel.Get();
    if (!page || !page->activeInHierarchy()) return;
    GameManager* gm = Gm();
    if (gm) gm->TipShow("兑换成功", 5.f);
    if (PPController* hero = pController.Get()) hero->BuyHead(RealHeadID);
    SavaManager::SetSaveData(SaveData::CDKSPTag(indexvluae), true);
    if (gm) {
        gm->FightOpen();
        if (GameObject* base = gm->basePanel.Get()) base->SetActive(true);
    }
    DisAllPanel();
}

// The fade doubles as the page's timer: the picture goes from transparent to white in kErrorSec,
// and its end closes the panel. Without a picture no fade starts, and the page stays until
// something else closes it.
void UIUserPanel::OpenError() {
    SetActive(ErrorPanel, true);
    Image* img = TweenImage.Get();
    if (!img) return;
    // Drops a fade left from an earlier error, so it cannot close the page before the new one has
    // run its time.
    m_errorTween.Kill();
    img->color = kErrorStart;
    Ref<UIUserPanel> self(this);
    m_errorTween = DOColor(img, Color::White(), kErrorSec).OnComplete([self] {
        UIUserPanel* p = self.Get();
        // Closed meanwhile (its close control): nothing more to close.
        if (p && p->gameObject()->activeInHierarchy()) p->DisAllPanel();
    });
}

// Resets every page before hiding the panel, so the next opening starts on NPanel. Clearing isCDKP
// also cancels a pending check; otherwise Update would resume the wait at that opening.
void UIUserPanel::DisAllPanel() {
    m_errorTween.Kill();
    SetActive(WeaponShowPanel, false);
    SetActive(ErrorPanel, false);
    SetActive(CDKPanel, false);
    SetActive(NPanel, true);
    isCDKP = false;
    timer = 0.f;
    gameObject()->SetActive(false);
    if (GameManager* gm = Gm()) gm->FightOpen();
    SetActive(BasePanel, true);
}

void UIUserPanel::OnBtnDecrypt() {
    InputField* field = valueDense.Get();
    if (!field) return;
    if (field->text().empty()) {
        Log::Info("请输入需要解密的值");
        return;
    }
    // Absent means the text did not decrypt, and the field keeps what was typed.
    if (std::optional<std::string> plain = ConductDecrypt(field->text(), keyValue))
        field->SetText(*plain);
}

std::optional<std::string> UIUserPanel::ConductDecrypt(const std::string& _valueDense,
                                                       const std::string& _keyValue) {
    return goals::ConductDecrypt(_valueDense, _keyValue);
}
