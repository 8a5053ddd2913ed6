/*
 * Turns frame-by-frame readings of the save data into running totals, one row a minute, and at the
 * end a summary and two charts. OnFrame finds events by comparing the current values with those
 * kept from the frame before, so frames must come in order; nothing is recorded until the battle
 * scene first shows. Sample freezes the totals into a row, and the rows feed the CSV, the pay
 * measure for mini-game trips and the charts. Finish comes last, since it closes the CSV and
 * settles the longest stall before writing.
 */
#include "tools/autoplay/balance_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "battle/battle_rules.h"
#include "engine/core/log.h"
#include "frame/save_data.h"
#include "tools/autoplay/gear_value.h"
#include "tools/autoplay/svg_chart.h"

namespace autoplay {
namespace {
// Must agree with the 3600 in Minute(), or the rows would no longer fall on whole minutes.
constexpr int64_t kFramesPerMinute = 3600;
constexpr int kKillsPerCycle = 30;  // the kill counter wraps here (a mini-game)
// Fighting's pay per minute is measured over this many minutes before a trip.
constexpr size_t kIncomeWindowMin = 10;

bool IsMiniGame(const std::string& scene) {
    return scene == "GameTans" || scene == "L2_GameTans";
}

// Hours and two-digit minutes; the fraction is cut off, so 125.9 gives "2:05".
std::string Clock(double minute) {
    int m = static_cast<int>(minute);
    return fmt::format("{}:{:02d}", m / 60, m % 60);
}
}  // namespace

BalanceReport::BalanceReport(std::string dir, std::string title)
    : m_dir(std::move(dir)), m_title(std::move(title)) {
    // The error code overload keeps a failure from throwing; a folder that could not be made shows
    // up when the CSV fails to open.
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    m_csv.open(m_dir + "/run.csv");
    if (!m_csv) {
        eng::Log::Error("balance report: cannot write {}/run.csv", m_dir);
        return;
    }
    m_csv << "minute,level,coins,diamonds,soul_stones,weapon,armor,head,kills,deaths,trainings,"
             "minigame_trips,minigame_coins,minigame_diamonds,hp,coins_earned_last_minute,"
             "level_price,best_weapon_price,highest_level,pet,pet_level\n";
    m_ok = true;
}

// The order of the blocks matters: each compares with last frame's members before refreshing them,
// and the minute's sample comes last so that it includes this frame.
void BalanceReport::OnFrame(int64_t frame, const std::string& scene) {
    m_frame = frame;
    const double minute = Minute(frame);
    if (!m_started) {
        // The first frame in the battle sets what later frames compare with.
        if (scene != "Game") return;
        m_started = true;
        m_level = SaveData::Level;
        m_coins = SaveData::Coin;
        m_diamonds = SaveData::Diamond;
        m_kill = SaveData::killCount;
        m_talents = SaveData::TalentCount;
        m_weapon = SaveData::weaponID;
        m_armor = SaveData::armorID;
        m_stallLevel = m_level;
        m_maxLevel = m_level;
        m_scene = scene;
    }
    // A trip opens on the first frame in a mini-game scene and is booked on the first frame after
    // it, as the difference between the balances then and at the start.
    if (scene != m_scene) {
        if (IsMiniGame(scene)) {
            m_tripScene = scene;
            m_tripStartCoins = SaveData::Coin;
            m_tripStartDiamonds = SaveData::Diamond;
            m_tripLevel = SaveData::Level;
        } else if (IsMiniGame(m_scene)) {
            Trip t{minute,
                   m_tripScene,
                   m_tripLevel,
                   static_cast<int64_t>(SaveData::Coin) - m_tripStartCoins,
                   SaveData::Diamond - m_tripStartDiamonds,
                   0.0};
            // Fighting's pay: coins earned a minute over the minutes before.
            if (!m_rows.empty()) {
                // Fewer rows than the window are averaged over what there is: after 4 minutes the
                // sum is divided by 4. The check for empty rows above keeps n from being zero.
                size_t n = std::min(kIncomeWindowMin, m_rows.size());
                int64_t sum = 0;
                for (size_t i = m_rows.size() - n; i < m_rows.size(); ++i)
                    sum += m_rows[i].earnedLastMinute;
                t.battleCoinsPerMinute = static_cast<double>(sum) / static_cast<double>(n);
            }
            m_trips.push_back(t);
            m_tripCoins += t.coins;
            m_tripDiamonds += t.diamonds;
        }
        m_scene = scene;
    }
    // Coins earned in the battle (spending and mini-games apart).
    if (scene == "Game" && SaveData::Coin > m_coins) m_earned += SaveData::Coin - m_coins;
    // Refreshed in every scene, so coins gained while a mini-game scene is active are already in
    // the baseline when the battle resumes. Only a net rise within a frame counts as earned: 20
    // gained and 500 spent in one frame add nothing.
    m_coins = SaveData::Coin;
    m_diamonds = SaveData::Diamond;
    if (SaveData::killCount != m_kill) {
        int k = SaveData::killCount;
        // A lower counter means it wrapped: from 28 to 1 gives 1 + 30 - 28 = 3 kills.
        m_kills += k > m_kill ? k - m_kill : k + kKillsPerCycle - m_kill;
        m_kill = k;
    }
    const bool dead = SaveData::PercentageOfHPValue <= 0.f;
    // Counts only the frame where health reaches zero; m_dead stays set while it remains there, so
    // lying dead for many frames is one death.
    if (dead && !m_dead) {
        ++m_deaths;
        m_deathList.push_back({minute, SaveData::Level});
    }
    m_dead = dead;
    // Has to run before the block below refreshes m_level: the list then holds the level of the
    // frame before, even if Level changes in the same frame as the training.
    if (SaveData::TalentCount > m_talents) {
        ++m_trainings;
        m_trainingList.push_back({minute, m_level});
    }
    m_talents = SaveData::TalentCount;
    if (SaveData::Level != m_level || SaveData::weaponID != m_weapon ||
        SaveData::armorID != m_armor) {
        // The gap since the last change is a finished stall. It is stored with the old m_level,
        // the level the run was stuck at, so this must precede the refresh below. Between equal
        // gaps the earlier one stays. A change of headwear does not end a stall.
        if (minute - m_lastChange > m_stallLength) {
            m_stallLength = minute - m_lastChange;
            m_stallStart = m_lastChange;
            m_stallLevel = m_level;
        }
        m_lastChange = minute;
        m_level = SaveData::Level;
        m_weapon = SaveData::weaponID;
        m_armor = SaveData::armorID;
        // Kept apart from m_level because the level may fall again later.
        m_maxLevel = std::max(m_maxLevel, m_level);
        // A negative time means not reached yet, so only the first arrival is stored; a jump past
        // the exact level counts as well.
        if (m_level >= 69 && m_reached69 < 0) m_reached69 = minute;
        if (m_level >= 100 && m_reached100 < 0) m_reached100 = minute;
    }
    if (frame % kFramesPerMinute == 0) Sample(minute);
}

void BalanceReport::Sample(double minute) {
    GearState g = GearState::Read();
    // Filled by position: the order must match the fields of Row. The CSV header and the format
    // string below list the same columns, so a new column has to go into all of them at the same
    // place.
    Row r{minute,
          SaveData::Level,
          SaveData::Coin,
          SaveData::Diamond,
          SaveData::SoulStone,
          SaveData::weaponID,
          SaveData::armorID,
          SaveData::headID,
          m_kills,
          m_deaths,
          m_trainings,
          static_cast<int>(m_trips.size()),
          m_tripCoins,
          m_tripDiamonds,
          SaveData::PercentageOfHPValue,
          m_earned - m_earnedAtSample,
          battle::LevelUpPrice(SaveData::Level),
          BestWeaponPrice(g)};
    // Moves only after the row has taken the difference; otherwise each row would show zero
    // earned.
    m_earnedAtSample = m_earned;
    // Rows are kept even when the CSV could not be opened, as the trip measure in OnFrame reads
    // them.
    m_rows.push_back(r);
    if (!m_ok) return;
    m_csv << fmt::format("{:.0f},{},{},{},{},{},{},{},{},{},{},{},{},{},{:.3f},{},{},{},{},{},{}\n",
                         r.minute, r.level, r.coins, r.diamonds, r.soulStones, r.weapon, r.armor,
                         r.head, r.kills, r.deaths, r.trainings, r.trips, r.tripCoins,
                         r.tripDiamonds, r.hp, r.earnedLastMinute, r.levelPrice, r.gearPrice,
                         m_maxLevel, SaveData::petID, SaveData::petIDLevel);
}

// Gives up at once if the CSV never opened; that error has already been logged by the constructor.
bool BalanceReport::Finish(int64_t lastFrame) {
    if (!m_ok) return false;
    const double end = Minute(lastFrame);
    // The stretch still running at the end counts too.
    if (end - m_lastChange > m_stallLength) {
        m_stallLength = end - m_lastChange;
        m_stallStart = m_lastChange;
        m_stallLevel = m_level;
    }
    m_csv.close();
    // The charts are tried only if the summary was written.
    bool ok = WriteSummary(end) && WriteCharts();
    if (!ok) eng::Log::Error("balance report: cannot write into {}", m_dir);
    return ok;
}

bool BalanceReport::WriteSummary(double end) const {
    std::ofstream f(m_dir + "/summary.md");
    if (!f) return false;
    f << "# " << m_title << "\n\n";
    f << fmt::format("- played: {} (h:mm), {} kills, final level {}, highest level {}\n",
                     Clock(end), m_kills, SaveData::Level, m_maxLevel);
    f << fmt::format("- level 69 reached: {}; level 100 reached: {}\n",
                     m_reached69 < 0 ? "no" : Clock(m_reached69),
                     m_reached100 < 0 ? "no" : Clock(m_reached100));
    f << fmt::format("- balances at the end: {} coins, {} diamonds, {} soul stones\n",
                     SaveData::Coin, SaveData::Diamond, SaveData::SoulStone);
    f << fmt::format("- longest stall (no level or gear change): {} min from {} at level {}\n",
                     static_cast<int>(m_stallLength), Clock(m_stallStart), m_stallLevel);
    f << fmt::format("- deaths: {}", m_deaths);
    if (!m_deathList.empty()) {
        f << " (first at " << Clock(m_deathList.front().minute) << ", level "
          << m_deathList.front().level << ")";
        f << "; where:";
        // Lists at most 12 deaths to keep the line short; the comma is left off after the last one
        // shown, and dots mark that more followed.
        size_t shown = std::min<size_t>(m_deathList.size(), 12);
        for (size_t i = 0; i < shown; ++i)
            f << fmt::format(" {} L{}{}", Clock(m_deathList[i].minute), m_deathList[i].level,
                             i + 1 < shown ? "," : "");
        if (m_deathList.size() > shown) f << " ...";
    }
    f << "\n";
    f << fmt::format("- trainings: {}", m_trainings);
    for (const auto& [minute, level] : m_trainingList)
        f << fmt::format(" ({} at level {})", Clock(minute), level);
    f << "\n";
    if (!m_trips.empty()) {
        double coins = 0, dias = 0, minutes = 0;
        int measured = 0;
        for (const Trip& t : m_trips) {
            coins += static_cast<double>(t.coins);
            dias += t.diamonds;
            // Trips without a measured fighting pay cannot be turned into minutes, so they are
            // left out of that mean but still count for coins and diamonds. A trip of 6000 coins
            // at 1500 a minute is worth 4 minutes; the result is the mean of these per-trip
            // figures, not a ratio of totals.
            if (t.battleCoinsPerMinute > 0) {
                minutes += static_cast<double>(t.coins) / t.battleCoinsPerMinute;
                ++measured;
            }
        }
        double n = static_cast<double>(m_trips.size());
        f << fmt::format(
            "- mini-games: {} trips, {:.0f} coins and {:.1f} diamonds a trip on average; a trip "
            "pays {:.1f} minutes of fighting's coins\n",
            m_trips.size(), coins / n, dias / n, measured ? minutes / measured : 0.0);
    } else {
        f << "- mini-games: none\n";
    }
    f << "\n![level](level.svg) ![income](income.svg)\n";
    return static_cast<bool>(f);
}

bool BalanceReport::WriteCharts() const {
    Series level{"等级 level", "#c0392b", {}};
    Series income{"coins earned / min (10-min mean)", "#27ae60", {}};
    Series price{"next level price", "#2c3e50", {}};
    Series gear{"best weapon price", "#8e44ad", {}};
    int64_t window = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        double h = r.minute / 60.0;
        level.points.push_back({h, static_cast<double>(r.level)});
        window += r.earnedLastMinute;
        // Drops the row that leaves the window: at i = 12 row 2 goes, and rows 3 to 12 remain.
        // Early points divide by the rows seen so far, so i = 3 averages 4 rows.
        if (i >= kIncomeWindowMin) window -= m_rows[i - kIncomeWindowMin].earnedLastMinute;
        double n = static_cast<double>(std::min(i + 1, kIncomeWindowMin));
        // Income and both prices are raised to at least 1, so a stretch without income is drawn at
        // 1 rather than 0.
        income.points.push_back({h, std::max(1.0, static_cast<double>(window) / n)});
        price.points.push_back({h, static_cast<double>(std::max(1, r.levelPrice))});
        gear.points.push_back({h, static_cast<double>(std::max(1, r.gearPrice))});
    }
    return WriteSvgChart(m_dir + "/level.svg", m_title + ": level", "hours", {level}, false) &&
           WriteSvgChart(m_dir + "/income.svg", m_title + ": income and prices", "hours",
                         {income, price, gear}, true);
}

}  // namespace autoplay
