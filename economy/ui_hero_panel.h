#pragma once
// The hero's status block: level, health, defence, rate and attack; the
// weapon, armor and headwear slots with their durability; the guardian pet;
// talent points; and the kill counter that sends the player to a mini-game
// every 30 kills.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/text.h"

class PPController;

class UIHeroPanel : public eng::Behaviour {
public:
    static eng::Ref<UIHeroPanel> _instance;

    eng::Ref<eng::Text> Tex_LV, Tex_Hp, Tex_Def, Tex_Rate, Tex_Atk;
    eng::Ref<PPController> pController;
    /// Item slots: child 0 an image (icon), child 1 a text.
    eng::Ref<eng::GameObject> Weapon, Armor, Head, Pet;
    eng::Ref<eng::Text> killCountNum;
    eng::Ref<eng::Text> TalentCountNum;

    /// The slot an UpdateDurable call fills, passed as an int.
    enum class HeroPanelDurableType { Weapon = 0, Armor = 1, Head = 2 };

    /// Kills between two mini-games.
    static constexpr int kKillsPerGame = 30;
    static constexpr const char* kEmptySlotIcon = "Armor/NullArmor";
    static constexpr const char* kEmptySlotText = "暂无装备";

    /// The hero's level, health, attack, defence and rate into the texts;
    /// nothing without a hero.
    void UpdateUI();
    /// The three item slots and the pet slot from the hero's equipment and
    /// wear, then the stats (UpdateUI). Runs whenever the hero says its stats
    /// changed.
    void ShowHero();
    /// One item slot (`type` a HeroPanelDurableType): its icon and its
    /// durability "current/max", or the empty slot for item 1.
    void UpdateDurable(int type, int ID, int maxDurable, int currentDurable,
                       const std::string& spriteName);
    /// The pet slot: its picture and name, or the empty slot for pet 1.
    void UpdatePetDetailed(int ID, const std::string& spriteName, const std::string& EqName);
    /// Shows the saved talent points.
    void UpdateTalentCountNum();
    /// value > 0: one talent point more, with a tip; value < 0: one less (not
    /// below 0); 0: nothing. Saved, then shown.
    void SetTalentCountNum(int value);
    /// Shows the kill count; the 30th kill resets it and sends the player to
    /// a mini-game (miniGameTripStarted follows).
    void UpdateKillCountNum();

    /// Emitted when the kill count sends the player to a mini-game; the scene
    /// builder connects the goals.
    eng::Signal<> miniGameTripStarted;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int m_statsChanged = 0, m_talentEarned = 0;
};
