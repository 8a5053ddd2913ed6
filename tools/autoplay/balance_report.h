#pragma once
// The balance report of an autoplay run: it watches the saved balances, the
// level, the gear and the scenes every frame (reading only) and writes, into
// its folder, run.csv (one row a simulated minute), summary.md (the run on
// one page: where it stalled, where it died, what the mini-games paid) and
// two charts, level.svg (level against time) and income.svg (coins earned a
// minute against the price of the next level and of the best gear on offer).

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace autoplay {

class BalanceReport {
public:
    /// Writes into `dir` (made if missing); `title` heads the summary.
    BalanceReport(std::string dir, std::string title);
    /// False (with one error line) when the folder or the CSV cannot be written.
    bool ok() const { return m_ok; }

    /// Called once a frame, after the bot's input, with the active scene's name.
    void OnFrame(int64_t frame, const std::string& scene);
    /// Writes the summary and the charts; returns false when a file could not be written.
    bool Finish(int64_t lastFrame);

private:
    struct Row {
        double minute;
        int level, coins, diamonds, soulStones, weapon, armor, head;
        int64_t kills;
        int deaths, trainings, trips;
        int64_t tripCoins;
        int tripDiamonds;
        float hp;
        int64_t earnedLastMinute;
        int levelPrice, gearPrice;
    };
    struct Death {
        double minute;
        int level;
    };
    struct Trip {
        double minute;
        std::string scene;
        int level;
        int64_t coins;
        int diamonds;
        double battleCoinsPerMinute;  // fighting's pay at the time
    };
    void Sample(double minute);
    double Minute(int64_t frame) const { return static_cast<double>(frame) / 3600.0; }
    bool WriteSummary(double endMinute) const;
    bool WriteCharts() const;

    std::string m_dir, m_title;
    std::ofstream m_csv;
    bool m_ok = false;
    bool m_started = false;
    int64_t m_frame = 0;
    // What the last frame showed.
    int m_level = 0, m_coins = 0, m_diamonds = 0, m_kill = 0, m_talents = 0;
    int m_weapon = 1, m_armor = 1;
    bool m_dead = false;
    std::string m_scene;
    // Running totals.
    int64_t m_kills = 0, m_earned = 0, m_earnedAtSample = 0;
    int m_deaths = 0, m_trainings = 0;
    int64_t m_tripCoins = 0;
    int m_tripDiamonds = 0;
    // The mini-game under way: balances when it began.
    int m_tripStartCoins = 0, m_tripStartDiamonds = 0, m_tripLevel = 0;
    std::string m_tripScene;
    // The longest stretch with no change of level or gear.
    double m_lastChange = 0, m_stallStart = 0, m_stallLength = 0;
    int m_stallLevel = 1;
    double m_reached69 = -1, m_reached100 = -1;
    int m_maxLevel = 0;
    std::vector<Row> m_rows;
    std::vector<Death> m_deathList;
    std::vector<Trip> m_trips;
    std::vector<std::pair<double, int>> m_trainingList;  // minute, level trained at
};

}  // namespace autoplay
