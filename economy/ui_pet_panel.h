#pragma once
// The guardian pet panel (守护神): summoning a pet for soul stones, taking it
// into the bag of five or giving it up, inspecting a pet of the bag,
// equipping it (its bonuses add to the hero), exiling it, and strengthening
// it with diamonds or soul stones. The panel is a set of pages inside one
// object; the scene's controls open the entry page's choices and close it.
//
// The bag lives in the saved state (PetBag1..5, their levels, PetBagIndex,
// and the equipped petID, petIDLevel, petIDIndexForBag); petBagIDs and
// petBagLevels are the panel's working copy, read back each time the panel
// opens and written whole by every UpdateBag.

#include <vector>

#include "economy/pet_rules.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tables/pet_house_load.h"

class PPController;

class UIPetPanel : public eng::Behaviour {
public:
    // --- pages --------------------------------------------------------------
    /// Entry page, bag page, summon page, summoning progress, summon result,
    /// bag detail.
    eng::Ref<eng::GameObject> FirstPanel, PetPanel, callPanel, CallLoading, showPetPanel,
        BagShowPetPanel;

    // --- bag ----------------------------------------------------------------
    std::vector<int> petBagIDs = std::vector<int>(5, 1);
    std::vector<int> petBagLevels = std::vector<int>(5, 1);
    /// One image per slot, each with a button: child 0 the icon, child 1 the
    /// name, child 2 the type (child 3, ours: the "出战" badge of the
    /// equipped pet).
    std::vector<eng::Ref<eng::Image>> petBag;
    int indexBag = 0;

    // --- summon -------------------------------------------------------------
    /// Child 0 an image, children 1 and 2 texts; an outline on the button.
    eng::Ref<eng::Button> callPetBtn;
    int PetID = 0;
    bool isCallLoadingOpen = false;
    eng::Ref<eng::Slider> callSlider;
    int sliderValue = 0;
    float callTimer = 0;

    // --- result -------------------------------------------------------------
    eng::Ref<eng::Image> WeaponSprite;
    eng::Ref<eng::Text> WeaponName, WeaponType, WeaponDet;
    eng::Ref<eng::Button> Buy;
    int showPetID = 0;

    // --- detail -------------------------------------------------------------
    eng::Ref<eng::Image> BagWeaponSprite;
    eng::Ref<eng::Text> BagWeaponName, BagWeaponType, BagWeaponDet, BagWeaponLevel;
    int bagIndex = 0;
    int bagIdIndex = 0;
    eng::Ref<eng::Button> ExileBtn, EnhancedBtn, X3EnhancedBtn, Btn_Equipment;
    /// Price displays: each shows its amount in its child 0 text.
    eng::Ref<eng::GameObject> EnhancedDiamond, EnhanceDSoulStone, X3EnhancedDiamond,
        X3EnhanceDSoulStone;
    int baglistIndex = 0;

    // --- strengthening --------------------------------------------------------
    /// The warning page of a pet at level 20 or more, its strengthen button
    /// and its price displays.
    eng::Ref<eng::GameObject> EnhancedPanelTip;
    eng::Ref<eng::Button> EnhancedBtnTip;
    eng::Ref<eng::GameObject> EnhancedDiamondTip, EnhanceDSoulStoneTip;
    /// The progress page.
    eng::Ref<eng::GameObject> EnhancedPanel;
    bool isEnhancedPanel = false;
    bool X3isEnhancedPanel = false;
    eng::Ref<eng::Slider> EnhancedPanelSlider;
    int EnhancedPanelSliderValue = 0;
    float EnhancedPanelSliderTime = 0;

    // --- links --------------------------------------------------------------
    eng::Ref<PPController> pController;
    PetHouseLoad petHouseLoad;
    PetHouse petHouse;

    // --- ours: what the player reads and hears beside the fields above -------
    /// Detail page: chance of the next single strengthening and what a
    /// failure costs; the warning page says the same for its button.
    eng::Ref<eng::Text> enhanceOdds, enhanceOddsTip;
    /// Entry page: "n/5" on the bag choice.
    eng::Ref<eng::Text> bagCount;
    /// The panel's close control, hidden while a choice must be made
    /// (summoning, its result, a strengthening in progress).
    eng::Ref<eng::GameObject> closeControl;
    /// The progress page's picture of the pet being strengthened.
    eng::Ref<eng::Image> enhancePetSprite;
    /// The page a successful strengthening opens over the bag: the pet, its
    /// level before and after, and its bonuses at the new level.
    eng::Ref<eng::GameObject> enhanceResult;
    eng::Ref<eng::Image> enhanceResultSprite;
    eng::Ref<eng::Text> enhanceResultLevel, enhanceResultBonus;
    /// Reveal and outcome effects (played by tweens; may be absent).
    eng::Ref<eng::GameObject> revealGlow, enhanceGood, enhanceBad;
    eng::Ref<eng::AudioSource> summonSound, revealSound, enhanceGoodSound, enhanceBadSound;

    /// Tip durations, seconds.
    static constexpr float kTipSec = 1.5f;
    static constexpr float kOutcomeTipSec = 5.f;

    // --- operations -----------------------------------------------------------
    /// Bag ids and levels from the saved state into the working copy.
    void InitLevel();
    /// The summon button usable (white, outlined) with 2 soul stones or more,
    /// else greyed.
    void DetectCall();
    /// Spends 2 soul stones and starts a 4-5 s summoning.
    void On_CallPet();
    /// The result page for pet `weaponID`; pauses the fight.
    void ShowDetailed(int weaponID);
    /// Takes the drawn pet into the first free slot, or refuses when full.
    void GetPet();
    /// Lets the drawn pet go (its soul stones stay spent); back to summoning.
    void GiveUp();
    /// Writes the bag to the saved state and redraws the five slots.
    void UpdateBag();
    /// The detail page of slot `listIndex` holding `weaponID`; nothing for a
    /// free slot.
    void BagShowDetailed(int weaponID, int listIndex);
    /// Equips the selected pet; the hero's stats follow at once.
    void Equipment();
    /// Exiles the selected pet (the later pets move forward).
    void Exile();
    /// After a strengthening: the equipped pet's saved level and the hero follow.
    void UpdateBagForPlayer();
    /// Resumes the fight.
    void Close();
    /// Pauses the fight.
    void FightEnd();
    /// Single strengthening: checks and takes the price, starts the progress.
    /// From level 20 the first press opens the warning page; its own button
    /// (the warning read) strengthens at the risks it states.
    void StartStrengthen();
    /// Triple strengthening: three times the price, always succeeds (to 19).
    void X3StartStrengthen();

    /// Page controls of the scene: the summon page, the bag page (drawing the
    /// slots), the entry page, leaving the detail page or the warning page.
    void OpencallPanel();
    /// The bag page, its slots drawn from the working copy.
    void OpenPetPanel();
    /// The entry page, the others hidden.
    void OpenFirstPanel();
    /// Leaves the detail page for the bag page.
    void CloseBagShowPetPanel();
    /// Leaves the warning page without strengthening.
    void CloseEnhancedPanelTip();
    /// Leaves the panel: closes the detail pages, resumes the fight, hides it.
    void CloseUIPetPanel();
    /// Leaves the success page for the bag page.
    void CloseEnhanceResult();

    void Start() override;
    /// On the summon page: the bag is full, a summoned pet can only be given up.
    eng::Ref<eng::GameObject> bagFullWarning;

    /// The panel takes the screen: the battle waits from its entry page on,
    /// and resumes only when the panel closes (no hero dies behind it).
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int indexBagMax = pets::kBagSize;
    int minPetID = pets::kMinPetID;
    int maxPetID = pets::kMaxPetID;

    void Strengthen(bool issep);
    /// Opens the success page for the selected pet, now at `level`.
    void ShowEnhanceResult(int level);
    /// Takes the price of a strengthening at `level` (`times` 1 or 3); false,
    /// with the tip, when the balance is short.
    bool PayStrengthen(int level, bool triple);
    void BeginStrengthenProgress();
    void ShowPrices(int level);
    void RemoveFromBag(int slot);
    int SelectedLevel() const;
    void ResumeFight();
    void Tip(const std::string& text, float sec);
    void PlayEffect(eng::GameObject* effect);
    void Play(eng::AudioSource* sound);
};
