/*
 * Turns the game's event reports into saved lifetime counters, and those counters into label and
 * value lines for display. Connect hooks OnEvent to the report signal; a table then gives the
 * field and rule for a report, and Apply stores the result through SavaManager. Coins earned
 * during a mini-game are also summed in memory until its end, when the sum competes with the saved
 * best. OnLoaded must run after the save is loaded, because it compares the loaded level with the
 * loaded highest level.
 */
#include "frame/lifetime_stats.h"

#include <fmt/format.h>

#include <algorithm>

#include "frame/game_events.h"
#include "frame/saturating.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"

namespace stats {
namespace {

using S = SaveData;

// What each report does to which statistic: add its amount, or keep the
// highest amount seen.
enum class Rule { Add, Max };
struct Tally {
    GameEvent event;
    // Must point at a saved SaveData field: SavaManager::Write finds the store key by the field's
    // address.
    int* field;
    Rule rule = Rule::Add;
};

const Tally kTallies[] = {
    {GameEvent::EnemyKilled, &S::StatKills},
    {GameEvent::DeveloperKilled, &S::StatDeveloperKills},
    {GameEvent::HeroFell, &S::StatDeaths},
    {GameEvent::Revived, &S::StatRevivals},
    {GameEvent::Trained, &S::StatTrainings},
    {GameEvent::LevelReached, &S::StatHighestLevel, Rule::Max},
    {GameEvent::CoinEarned, &S::StatCoinEarned},
    {GameEvent::CoinSpent, &S::StatCoinSpent},
    {GameEvent::DiamondEarned, &S::StatDiamondEarned},
    {GameEvent::DiamondSpent, &S::StatDiamondSpent},
    {GameEvent::SoulStoneEarned, &S::StatSoulStoneEarned},
    {GameEvent::SoulStoneSpent, &S::StatSoulStoneSpent},
    {GameEvent::GearBought, &S::StatGearBought},
    {GameEvent::GearWornOut, &S::StatGearWornOut},
    {GameEvent::PetSummoned, &S::StatPetsSummoned},
    {GameEvent::PetStrengthened, &S::StatPetsStrengthened},
    {GameEvent::PetLost, &S::StatPetsLost},
    {GameEvent::Drew, &S::StatDraws},
    {GameEvent::DrawGained, &S::StatDrawGains},
    {GameEvent::DrawLost, &S::StatDrawLosses},
    {GameEvent::ChestClaimed, &S::StatChests},
    {GameEvent::VideoWatched, &S::StatVideos},
    {GameEvent::MiniGameStarted, &S::StatMiniGames},
    {GameEvent::SignedIn, &S::StatSignInDays},
    {GameEvent::SecondFought, &S::StatSecondsFought},
};

// The coins of the mini-game under way: counted from its start to its end,
// then its pay may be the best. A game is played within one run, so this
// need not be saved.
bool g_inMiniGame = false;
int g_miniGamePay = 0;

// Under Add a negative amount counts as 0 and the sum stops at INT_MAX, so a total never falls or
// wraps. Under Max a field of 8 stays 8 on a report of 5 and becomes 9 on a report of 9.
void Apply(int& field, Rule rule, int amount) {
    const int next =
        rule == Rule::Add ? SaturatingAdd(field, std::max(0, amount)) : std::max(field, amount);
    // An unchanged value is not written, which also spares the listeners of SavaManager::changed a
    // needless call.
    if (next != field) SavaManager::Write(field, next);
}

void OnEvent(GameEvent e, int amount) {
    // An event without a row, such as MiniGameEnded, changes no field here and is handled only by
    // the switch below.
    for (const Tally& t : kTallies)
        if (t.event == e) Apply(*t.field, t.rule, amount);
    switch (e) {
        case GameEvent::MiniGameStarted:
            g_inMiniGame = true;
            g_miniGamePay = 0;
            break;
        case GameEvent::CoinEarned:
            if (g_inMiniGame) g_miniGamePay = SaturatingAdd(g_miniGamePay, std::max(0, amount));
            break;
        case GameEvent::MiniGameEnded:
            // Without a game under way an end report records nothing, so a repeated one has no
            // effect.
            if (g_inMiniGame) Apply(S::StatMiniGameBestPay, Rule::Max, g_miniGamePay);
            g_inMiniGame = false;
            break;
        default:
            break;
    }
}

}  // namespace

void Connect() {
    // Each main scene's SavaManager calls this in Awake; a second connection would count every
    // report twice.
    static bool connected = false;
    if (connected) return;
    connected = true;
    GameEvents::happened.Connect(OnEvent);
}

void OnLoaded() {
    // Back in the main scene: no mini-game is under way any more.
    g_inMiniGame = false;
    // Level 1 is where every save starts: no write for it.
    if (S::Level > 1) Apply(S::StatHighestLevel, Rule::Max, S::Level);
}

std::string FormatDuration(int seconds) {
    seconds = std::max(0, seconds);
    // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, shown as "1小时02分05秒".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return fmt::format("{}小时{:02}分{:02}秒", h, m, s);
    if (m > 0) return fmt::format("{}分{:02}秒", m, s);
    return fmt::format("{}秒", s);
}

std::vector<Line> Lines() {
    auto n = [](int v) { return fmt::format("{}", v); };
    // A fresh save has reached level 1 without a level-up.
    const int highest = std::max(S::StatHighestLevel, S::Level);
    // Draws that neither gained nor lost have no counter: 10 draws with 4 gains and 5 losses leave
    // 1. The floor of 0 covers saved counts that do not add up.
    const int neither = std::max(0, S::StatDraws - S::StatDrawGains - S::StatDrawLosses);
    return {
        {"击杀敌人", n(S::StatKills)},
        {"击败开发者", n(S::StatDeveloperKills)},
        {"阵亡", n(S::StatDeaths)},
        {"复活", n(S::StatRevivals)},
        {"历练", n(S::StatTrainings)},
        {"最高等级", n(highest)},
        {"获得金币", n(S::StatCoinEarned)},
        {"花费金币", n(S::StatCoinSpent)},
        {"获得钻石", n(S::StatDiamondEarned)},
        {"花费钻石", n(S::StatDiamondSpent)},
        {"获得魂石", n(S::StatSoulStoneEarned)},
        {"花费魂石", n(S::StatSoulStoneSpent)},
        {"购买装备", n(S::StatGearBought)},
        {"装备损坏", n(S::StatGearWornOut)},
        {"召唤守护神", n(S::StatPetsSummoned)},
        {"强化成功", n(S::StatPetsStrengthened)},
        {"守护神阵亡", n(S::StatPetsLost)},
        {"钻石抽奖", n(S::StatDraws)},
        {"抽奖结果", fmt::format("赢{} 输{} 平{}", S::StatDrawGains, S::StatDrawLosses, neither)},
        {"宝箱", n(S::StatChests)},
        {"观看视频", n(S::StatVideos)},
        {"小游戏", n(S::StatMiniGames)},
        {"小游戏最佳收益", n(S::StatMiniGameBestPay)},
        {"签到天数", n(S::StatSignInDays)},
        {"战斗时间", FormatDuration(S::StatSecondsFought)},
    };
}

}  // namespace stats
