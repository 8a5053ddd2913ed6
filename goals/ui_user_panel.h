#pragma once
// The player's own panel: the music, effects and battery saving switches, the time the
// local profile was made, and one field for gift codes and for the decrypt
// tool. A gift code is checked after a short wait (2-5 s): a code of the
// first diamond list pays 22 diamonds, one of the second list 222, a mystery
// code shows a headwear and gives it on confirmation; each works once. A
// bad, empty or used code shows the error page, which closes the panel.
// The battle waits while the panel is open.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "goals/redeem_codes.h"
#include "tables/equipment_house.h"
#include "tables/headwear_house_load.h"

class PPController;

class UIUserPanel : public eng::Behaviour {
public:
    /// "Off" marks over the two switch buttons, shown while that sound is off.
    eng::Ref<eng::Image> soundClose;
    eng::Ref<eng::Image> musicClose;
    eng::Ref<eng::Button> soundBtn;
    eng::Ref<eng::Button> musicBtn;
    /// Battery saving (frames paced to 30 a second): its button, and the
    /// "off" mark shown while it is off.
    eng::Ref<eng::Image> batteryClose;
    eng::Ref<eng::Button> batteryBtn;
    /// The code (or the Base64 text to decrypt) the player types.
    eng::Ref<eng::InputField> valueDense;
    /// The 32-character decrypt key. A plain string, not a text widget, so
    /// it is never drawn nor listed in a scene dump.
    std::string keyValue;
    eng::Ref<eng::Text> Tex_RegistrationTime;
    /// The code lists, as salted hashes (goals/redeem_codes.h); position k
    /// of MysteryCode gives headwear headId[k].
    std::vector<goals::CodeHash> MysteryCode;
    std::vector<int> headId;
    eng::Ref<PPController> pController;
    std::vector<goals::CodeHash> DiamondCode;
    std::vector<goals::CodeHash> QunDiamondCode;
    /// The normal page and the waiting page shown while a code is checked.
    eng::Ref<eng::GameObject> NPanel;
    eng::Ref<eng::GameObject> CDKPanel;
    float timer = 0.f;
    float timerCDK = 0.f;
    bool isCDKP = false;
    int RealHeadID = 0;
    /// The headwear page of a mystery code.
    eng::Ref<eng::GameObject> WeaponShowPanel;
    eng::Ref<eng::Image> WeaponSprite;
    eng::Ref<eng::Text> WeaponName;
    eng::Ref<eng::Text> WeaponDet;
    HeadwearHouseLoad headwearHouseLoad;
    HeadwearHouse headwearHouse;
    /// The error page and the picture that fades in on it.
    eng::Ref<eng::GameObject> ErrorPanel;
    eng::Ref<eng::Image> TweenImage;
    eng::Ref<eng::Button> exchangBtn;
    /// The main screen's interface, shown again when the panel closes.
    eng::Ref<eng::GameObject> BasePanel;
    /// The developer shortcuts, present only in developer runs.
    eng::Ref<eng::GameObject> GMPanel;
    int indexvluae = 0;

    /// How long the error page shows before the panel closes.
    static constexpr float kErrorSec = 2.f;
    /// The colour the error picture starts from (transparent white).
    static constexpr eng::Color kErrorStart = eng::Color(1.f, 1.f, 1.f, 0.f);

    /// Starts checking the typed code after a wait of 2-5 whole seconds.
    void Btn_OnPress();
    /// Replaces the field's text by its decryption; leaves it as it is when
    /// the field is empty or the text does not decrypt.
    void OnBtnDecrypt();
    /// Closes the panel (every page back to normal); the battle goes on.
    void DisAllPanel();
    /// Shows the headwear of the mystery code found (RealHeadID).
    void ShowDetailed();
    /// Confirms the mystery code: equips its headwear and uses the code up.
    void On_exchangBtn();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// The decrypt tool's work: plain text, or absent when `_valueDense` is
    /// not Base64 of AES-256-ECB/PKCS#7 UTF-8 text under `_keyValue`.
    static std::optional<std::string> ConductDecrypt(const std::string& _valueDense,
                                                     const std::string& _keyValue);

private:
    void OpenOrCloseSound();
    void OpenOrCloseBGM();
    void OpenOrCloseBattery();
    void UpdateBattery();
    void Exchange();
    void OpenError();
    void UpdateSoundAndMusic();
    /// Pays a diamond code at `position` (shared flag of both lists).
    void GrantDiamonds(int position, int amount, const char* tip);

    eng::TweenHandle m_errorTween;
};
