#pragma once
// The lifetime statistics: counts of everything a long game adds up to,
// kept in saved fields of their own (SaveData::Stat...) that nothing resets,
// not death, not training. They count the reports of frame/game_events.h;
// the statistics page shows them.

#include <string>
#include <vector>

namespace stats {

/// Connects the counting to the game's reports (once per process; later
/// calls do nothing). The main scene's SavaManager calls it in Awake.
void Connect();

/// The record was just loaded: a level above the highest counted (a save
/// from before the statistics, or one edited) has been reached too.
void OnLoaded();

/// One line of the statistics page: its label and the value as shown.
struct Line {
    std::string label;
    std::string value;
};
/// Every statistic, in the page's order, from the saved fields.
std::vector<Line> Lines();

/// "1小时02分03秒" and the like.
std::string FormatDuration(int seconds);

}  // namespace stats
