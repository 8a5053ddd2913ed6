#pragma once
// Everything the game remembers between runs, as one process-wide record: per
// saved value a static value field and, beside it, the constant key it is
// stored under (`CoinTag` holds the key of `Coin`). SavaManager::Init copies
// the store into the value fields when the main scene is built; after that the
// game reads and changes the fields directly and writes the changed key to the
// store at once. The values live as long as the process, across scene changes.
//
// Field initialisers are the values before the first load; Init's defaults
// (in sava_manager.cpp) are what a key that was never written loads as.
// docs/saved-state.md has the whole key table.

#include <string>

class SaveData {
public:
    SaveData() = delete;

    // Hero progress and health.
    /// Hero level, 1 to 100.
    static inline int Level = 0;
    static constexpr char LevelTag[] = "PlayerLevel";
    /// Health as a fraction of maximum health; the hero's health is rebuilt from it.
    static inline float PercentageOfHPValue = 1.f;
    static constexpr char PercentageOfHPTag[] = "PercentageOfHP";

    // Currencies.
    /// Coins (金币).
    static inline int Coin = 0;
    static constexpr char CoinTag[] = "Coin";
    /// Diamonds (钻石).
    static inline int Diamond = 0;
    static constexpr char DiamondTag[] = "Diamond";
    /// Soul stones (魂石).
    static inline int SoulStone = 0;
    static constexpr char SoulStoneTag[] = "SoulStone";

    // Consumables and timed effects.
    /// Health potions held.
    static inline int HpRestore = 0;
    static constexpr char HpRestoreTag[] = "HpRestore";
    /// Seconds of hold-to-attack left.
    static inline float HoldToAttackTime = 0.f;
    static constexpr char HoldToAttackTimeTag[] = "HoldToAttackTime";
    /// Seconds of the auto-attack buff left.
    static inline float AutoAttackTime = 0.f;
    static constexpr char AutoAttackTimeTag[] = "AutoAttackTime";
    /// Multiplier of the coins an enemy drops.
    static inline float KillReward = 1.f;
    static constexpr char KillRewardTag[] = "KillReward";
    /// Seconds of the kill-reward buff left.
    static inline float KillRewardTime = 0.f;
    static constexpr char KillRewardTimeTag[] = "KillRewardTime";
    /// Multiplier of enemy attack.
    static inline float EnemyAttackUp = 1.f;
    static constexpr char EnemyAttackUpTag[] = "EnemyAttackUp";
    /// Seconds of the enemy-attack buff left.
    static inline float EnemyAttackUpTime = 0.f;
    static constexpr char EnemyAttackUpTimeTag[] = "EnemyAttackUpTime";

    // Equipment: weapon, armor and headwear.
    /// Equipped weapon (an ID of its table; 1 is the empty item).
    static inline int weaponID = 1;
    static constexpr char weaponIDTag[] = "weaponID";
    /// Hits the weapon takes per durability point.
    static inline int HitCount = 0;
    static constexpr char HitCountTag[] = "HitCount";
    /// Hits counted toward the next weapon durability point.
    static inline int HitCounter = 0;
    static constexpr char HitCounterTag[] = "HitCounter";
    /// Weapon durability left.
    static inline int Durable = 0;
    static constexpr char DurableTag[] = "Durable";
    /// Equipped armor (an ID of its table; 1 is the empty item).
    static inline int armorID = 1;
    static constexpr char armorIDTag[] = "armorID";
    /// Hits the armor takes per durability point.
    static inline int ArmorHitCount = 0;
    static constexpr char ArmorHitCountTag[] = "ArmorHitCount";
    /// Hits counted toward the next armor durability point.
    static inline int ArmorHitCounter = 0;
    static constexpr char ArmorHitCounterTag[] = "ArmorHitCounter";
    /// Armor durability left.
    static inline int ArmorDurable = 0;
    static constexpr char ArmorDurableTag[] = "ArmorDurable";
    /// Equipped headwear (an ID of its table; 1 is the empty item).
    static inline int headID = 1;
    static constexpr char headIDTag[] = "headID";
    /// Hits the headwear takes per durability point.
    static inline int HeadHitCount = 0;
    static constexpr char HeadHitCountTag[] = "HeadHitCount";
    /// Hits counted toward the next headwear durability point.
    static inline int HeadHitCounter = 0;
    static constexpr char HeadHitCounterTag[] = "HeadHitCounter";
    /// Headwear durability left.
    static inline int HeadDurable = 0;
    static constexpr char HeadDurableTag[] = "HeadDurable";

    // Guardian pets. PetBagN and PetBagNLevel hold bag slot N - 1; a free slot
    // holds pet 1 at level 1.
    /// Equipped pet, an ID of the pet table (1 = none).
    static inline int petID = 1;
    static constexpr char petIDTag[] = "petID";
    /// Level of the equipped pet.
    static inline int petIDLevel = 1;
    static constexpr char petIDLevelTag[] = "petIDLevel";
    /// Bag slot (0-4) of the equipped pet, -1 = none.
    static inline int petIDIndexForBag = -1;
    static constexpr char petIDIndexForBagTag[] = "petIDIndexForBag";
    /// Pets in the bag (0-5), also the first free slot.
    static inline int PetBagIndex = 0;
    static constexpr char PetBagIndexTag[] = "PetBagIndex";
    static inline int PetBag1 = 1;
    static constexpr char PetBag1Tag[] = "PetBag1";
    static inline int PetBag2 = 1;
    static constexpr char PetBag2Tag[] = "PetBag2";
    static inline int PetBag3 = 1;
    static constexpr char PetBag3Tag[] = "PetBag3";
    static inline int PetBag4 = 1;
    static constexpr char PetBag4Tag[] = "PetBag4";
    static inline int PetBag5 = 1;
    static constexpr char PetBag5Tag[] = "PetBag5";
    static inline int PetBag1Level = 1;
    static constexpr char PetBag1LevelTag[] = "PetBag1Level";
    static inline int PetBag2Level = 1;
    static constexpr char PetBag2LevelTag[] = "PetBag2Level";
    static inline int PetBag3Level = 1;
    static constexpr char PetBag3LevelTag[] = "PetBag3Level";
    static inline int PetBag4Level = 1;
    static constexpr char PetBag4LevelTag[] = "PetBag4Level";
    static inline int PetBag5Level = 1;
    static constexpr char PetBag5LevelTag[] = "PetBag5Level";

    // Profile, settings, counters and redeem codes. CDKDiaN / CDKSPN: the
    // diamond / special redeem code N was used.
    /// The local profile exists.
    static inline bool WhetherToRegister = false;
    static constexpr char WhetherToRegisterTag[] = "WhetherToRegister";
    /// Profile creation time, "hh:mm:ss yyyy/MM/dd_rr".
    static inline std::string RegistrationTime;
    static constexpr char RegistrationTimeTag[] = "RegistrationTime";
    /// Eight-digit account string.
    static inline std::string RealAccount;
    static constexpr char RealAccountTag[] = "RealAccount";
    /// Sound effects on.
    static inline bool Sound = true;
    static constexpr char SoundTag[] = "GameSound";
    /// Music on.
    static inline bool Music = true;
    static constexpr char MusicTag[] = "GameMusic";
    /// Battery saving: frames paced to 30 a second (the rules run on frame time, unchanged).
    static inline bool Battery = false;
    static constexpr char BatteryTag[] = "GameBattery";
    /// Kills toward the next special reward game (0 to 30).
    static inline int killCount = 0;
    static constexpr char killCountTag[] = "killCount";
    /// Talent points.
    static inline int TalentCount = 0;
    static constexpr char TalentCountTag[] = "TalentCount";
    /// Flying treasure chests still available.
    static inline int FlyADCount = 10;
    static constexpr char FlyADCountTag[] = "FlyADCount";
    /// Seconds of battle since the last flying chest.
    static inline int FlyADTimer = 0;
    static constexpr char FlyADTimerTag[] = "FlyADTimer";
    static inline bool CDKDia0 = false;
    static constexpr char CDKDia0Tag[] = "CDKDia0";
    static inline bool CDKDia1 = false;
    static constexpr char CDKDia1Tag[] = "CDKDia1";
    static inline bool CDKDia2 = false;
    static constexpr char CDKDia2Tag[] = "CDKDia2";
    static inline bool CDKDia3 = false;
    static constexpr char CDKDia3Tag[] = "CDKDia3";
    static inline bool CDKDia4 = false;
    static constexpr char CDKDia4Tag[] = "CDKDia4";
    static inline bool CDKDia5 = false;
    static constexpr char CDKDia5Tag[] = "CDKDia5";
    static inline bool CDKDia6 = false;
    static constexpr char CDKDia6Tag[] = "CDKDia6";
    static inline bool CDKDia7 = false;
    static constexpr char CDKDia7Tag[] = "CDKDia7";
    static inline bool CDKDia8 = false;
    static constexpr char CDKDia8Tag[] = "CDKDia8";
    static inline bool CDKDia9 = false;
    static constexpr char CDKDia9Tag[] = "CDKDia9";
    static inline bool CDKSP0 = false;
    static constexpr char CDKSP0Tag[] = "CDKSP0";
    static inline bool CDKSP1 = false;
    static constexpr char CDKSP1Tag[] = "CDKSP1";

    // Achievements. AC_AChieMentN: the reward of achievement N was claimed.
    /// Achievement counter: login days.
    static inline int AC_LandingDays = 0;
    static constexpr char AC_LandingDaysTag[] = "AC_LandingDays";
    /// Achievement counter: special reward games played.
    static inline int AC_SpecialRewardGame = 0;
    static constexpr char AC_SpecialRewardGameTag[] = "AC_SpecialRewardGame";
    /// Achievement counter: developer bosses defeated.
    static inline int AC_BeatDeveloper = 0;
    static constexpr char AC_BeatDeveloperTag[] = "AC_BeatDeveloper";
    /// Achievement counter: rewarded ads watched.
    static inline int AC_ShowAD = 0;
    static constexpr char AC_ShowADTag[] = "AC_ShowAD";
    static inline bool AC_AChieMent0 = false;
    static constexpr char AC_AChieMent0Tag[] = "AC_AChieMent0";
    static inline bool AC_AChieMent1 = false;
    static constexpr char AC_AChieMent1Tag[] = "AC_AChieMent1";
    static inline bool AC_AChieMent2 = false;
    static constexpr char AC_AChieMent2Tag[] = "AC_AChieMent2";
    static inline bool AC_AChieMent3 = false;
    static constexpr char AC_AChieMent3Tag[] = "AC_AChieMent3";
    static inline bool AC_AChieMent4 = false;
    static constexpr char AC_AChieMent4Tag[] = "AC_AChieMent4";
    static inline bool AC_AChieMent5 = false;
    static constexpr char AC_AChieMent5Tag[] = "AC_AChieMent5";
    static inline bool AC_AChieMent6 = false;
    static constexpr char AC_AChieMent6Tag[] = "AC_AChieMent6";
    static inline bool AC_AChieMent7 = false;
    static constexpr char AC_AChieMent7Tag[] = "AC_AChieMent7";
    static inline bool AC_AChieMent8 = false;
    static constexpr char AC_AChieMent8Tag[] = "AC_AChieMent8";
    static inline bool AC_AChieMent9 = false;
    static constexpr char AC_AChieMent9Tag[] = "AC_AChieMent9";
    static inline bool AC_AChieMent10 = false;
    static constexpr char AC_AChieMent10Tag[] = "AC_AChieMent10";
    static inline bool AC_AChieMent11 = false;
    static constexpr char AC_AChieMent11Tag[] = "AC_AChieMent11";
    static inline bool AC_AChieMent12 = false;
    static constexpr char AC_AChieMent12Tag[] = "AC_AChieMent12";
    static inline bool AC_AChieMent13 = false;
    static constexpr char AC_AChieMent13Tag[] = "AC_AChieMent13";
    static inline bool AC_AChieMent14 = false;
    static constexpr char AC_AChieMent14Tag[] = "AC_AChieMent14";
    static inline bool AC_AChieMent15 = false;
    static constexpr char AC_AChieMent15Tag[] = "AC_AChieMent15";
    static inline bool AC_AChieMent16 = false;
    static constexpr char AC_AChieMent16Tag[] = "AC_AChieMent16";
    static inline bool AC_AChieMent17 = false;
    static constexpr char AC_AChieMent17Tag[] = "AC_AChieMent17";
    static inline bool AC_AChieMent18 = false;
    static constexpr char AC_AChieMent18Tag[] = "AC_AChieMent18";
    static inline bool AC_AChieMent19 = false;
    static constexpr char AC_AChieMent19Tag[] = "AC_AChieMent19";
    static inline bool AC_AChieMent20 = false;
    static constexpr char AC_AChieMent20Tag[] = "AC_AChieMent20";
    static inline bool AC_AChieMent21 = false;
    static constexpr char AC_AChieMent21Tag[] = "AC_AChieMent21";
    static inline bool AC_AChieMent22 = false;
    static constexpr char AC_AChieMent22Tag[] = "AC_AChieMent22";
    static inline bool AC_AChieMent23 = false;
    static constexpr char AC_AChieMent23Tag[] = "AC_AChieMent23";
    static inline bool AC_AChieMent24 = false;
    static constexpr char AC_AChieMent24Tag[] = "AC_AChieMent24";
    static inline bool AC_AChieMent25 = false;
    static constexpr char AC_AChieMent25Tag[] = "AC_AChieMent25";
    static inline bool AC_AChieMent26 = false;
    static constexpr char AC_AChieMent26Tag[] = "AC_AChieMent26";
    static inline bool AC_AChieMent27 = false;
    static constexpr char AC_AChieMent27Tag[] = "AC_AChieMent27";
    static inline bool AC_AChieMent28 = false;
    static constexpr char AC_AChieMent28Tag[] = "AC_AChieMent28";

    // Lifetime statistics: counters of their own that only grow (the highest
    // level and the best pay keep a maximum); nothing resets them.
    /// Lifetime: enemies defeated.
    static inline int StatKills = 0;
    static constexpr char StatKillsTag[] = "StatKills";
    /// Lifetime: developer bosses defeated.
    static inline int StatDeveloperKills = 0;
    static constexpr char StatDeveloperKillsTag[] = "StatDeveloperKills";
    /// Lifetime: deaths.
    static inline int StatDeaths = 0;
    static constexpr char StatDeathsTag[] = "StatDeaths";
    /// Lifetime: revivals.
    static inline int StatRevivals = 0;
    static constexpr char StatRevivalsTag[] = "StatRevivals";
    /// Lifetime: trainings (the voluntary restart).
    static inline int StatTrainings = 0;
    static constexpr char StatTrainingsTag[] = "StatTrainings";
    /// Lifetime: the highest level reached.
    static inline int StatHighestLevel = 0;
    static constexpr char StatHighestLevelTag[] = "StatHighestLevel";
    /// Lifetime: coins earned.
    static inline int StatCoinEarned = 0;
    static constexpr char StatCoinEarnedTag[] = "StatCoinEarned";
    /// Lifetime: coins spent.
    static inline int StatCoinSpent = 0;
    static constexpr char StatCoinSpentTag[] = "StatCoinSpent";
    /// Lifetime: diamonds earned.
    static inline int StatDiamondEarned = 0;
    static constexpr char StatDiamondEarnedTag[] = "StatDiamondEarned";
    /// Lifetime: diamonds spent.
    static inline int StatDiamondSpent = 0;
    static constexpr char StatDiamondSpentTag[] = "StatDiamondSpent";
    /// Lifetime: soul stones earned.
    static inline int StatSoulStoneEarned = 0;
    static constexpr char StatSoulStoneEarnedTag[] = "StatSoulStoneEarned";
    /// Lifetime: soul stones spent.
    static inline int StatSoulStoneSpent = 0;
    static constexpr char StatSoulStoneSpentTag[] = "StatSoulStoneSpent";
    /// Lifetime: weapons, armor and headwear bought.
    static inline int StatGearBought = 0;
    static constexpr char StatGearBoughtTag[] = "StatGearBought";
    /// Lifetime: pieces of gear worn out.
    static inline int StatGearWornOut = 0;
    static constexpr char StatGearWornOutTag[] = "StatGearWornOut";
    /// Lifetime: pets summoned.
    static inline int StatPetsSummoned = 0;
    static constexpr char StatPetsSummonedTag[] = "StatPetsSummoned";
    /// Lifetime: pets strengthened.
    static inline int StatPetsStrengthened = 0;
    static constexpr char StatPetsStrengthenedTag[] = "StatPetsStrengthened";
    /// Lifetime: pets lost to a failed strengthening.
    static inline int StatPetsLost = 0;
    static constexpr char StatPetsLostTag[] = "StatPetsLost";
    /// Lifetime: diamond draws.
    static inline int StatDraws = 0;
    static constexpr char StatDrawsTag[] = "StatDraws";
    /// Lifetime: draws that paid out.
    static inline int StatDrawGains = 0;
    static constexpr char StatDrawGainsTag[] = "StatDrawGains";
    /// Lifetime: draws that took coins.
    static inline int StatDrawLosses = 0;
    static constexpr char StatDrawLossesTag[] = "StatDrawLosses";
    /// Lifetime: treasure chests opened.
    static inline int StatChests = 0;
    static constexpr char StatChestsTag[] = "StatChests";
    /// Lifetime: rewarded videos watched.
    static inline int StatVideos = 0;
    static constexpr char StatVideosTag[] = "StatVideos";
    /// Lifetime: mini-games played.
    static inline int StatMiniGames = 0;
    static constexpr char StatMiniGamesTag[] = "StatMiniGames";
    /// Lifetime: the best pay of one mini-game.
    static inline int StatMiniGameBestPay = 0;
    static constexpr char StatMiniGameBestPayTag[] = "StatMiniGameBestPay";
    /// Lifetime: days signed in.
    static inline int StatSignInDays = 0;
    static constexpr char StatSignInDaysTag[] = "StatSignInDays";
    /// Lifetime: seconds of battle.
    static inline int StatSecondsFought = 0;
    static constexpr char StatSecondsFoughtTag[] = "StatSecondsFought";

    // Keys composed from a prefix and a decimal number, for code that walks the
    // numbered flags; they name the same entries as the literal keys above
    // (AC_AChieMentTag(3) == AC_AChieMent3Tag). Numbers past the declared
    // fields are valid keys too, they just have no field.
    /// "AC_AChieMent" + n.
    static std::string AC_AChieMentTag(int n);
    /// "CDKDia" + n.
    static std::string CDKDiaTag(int n);
    /// "CDKSP" + n.
    static std::string CDKSPTag(int n);
};
