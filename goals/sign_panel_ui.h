#pragma once
// The daily sign-in: once per local calendar day the player claims 10
// diamonds (or 30 by watching a video, granted by Example); a claim also
// refills the day's chest allowance to 10. While today's reward is taken the
// claim button counts down to the midnight after the last claim.
//
// Stored beside SaveData: "lastDay" (text, the local date and time of the
// last claim, "yyyy/M/d H:mm:ss") and "SignNum" (int, claims so far).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

/// The sign-in's date rules, apart from the panel so tests can reach them.
namespace signin {

/// "yyyy/M/d H:mm:ss" (LocalDateTime::ToString); reads back to the second.
std::string FormatDateTime(const eng::LocalDateTime& t);
/// Parses the stored form (also zero-padded, and "yyyy-MM-dd HH:mm:ss");
/// absent when the text is no valid date and time.
std::optional<eng::LocalDateTime> ParseDateTime(std::string_view text);
/// Seconds of `t` on one local time line (local fields taken as UTC), for
/// differences and ordering.
int64_t ToSeconds(const eng::LocalDateTime& t);
/// The earliest date and time: what a missing "lastDay" reads as.
eng::LocalDateTime Earliest();
/// A claim is possible: the two are on different calendar days and
/// `lastDay` is the earlier (a clock set back blocks until that day passed).
bool IsOneDay(const eng::LocalDateTime& lastDay, const eng::LocalDateTime& today);
/// Seconds from `now` to the midnight after `lastDay`'s date (negative once
/// that midnight has passed).
int64_t SecondsToNextClaim(const eng::LocalDateTime& lastDay, const eng::LocalDateTime& now);
/// "{0:D2}:{1:D2}:{2:D2}" of the span's hours, minutes and seconds parts
/// (whole days are not shown); a span that has run out shows "00:00:00".
std::string CountdownText(int64_t seconds);

}  // namespace signin

class SignPanelUI : public eng::Behaviour {
public:
    /// Store keys.
    static constexpr const char* SignNumPrefs = "SignNum";
    static constexpr const char* SignDataPrefs = "lastDay";
    /// Diamonds of a plain claim; chests allowed again after a claim.
    static constexpr int kSignDiamonds = 10;
    static constexpr int kChestsPerDay = 10;
    /// "SignNum" is deleted when a claimable opening finds it this high.
    static constexpr int kSignNumReset = 10;

    /// Claims so far, read from "SignNum".
    int signNum = 0;
    /// Local date and time when the panel was last opened.
    eng::LocalDateTime today;
    /// Local date and time of the last claim.
    eng::LocalDateTime lastDay;
    /// Seconds left until the next claim is possible.
    int64_t Interval = 0;
    /// The claim button; its outline marks it active.
    eng::Ref<eng::Button> reviceButton;
    /// The claim button's label: "领取" or the countdown.
    eng::Ref<eng::Text> reviceText;
    /// The video button (its click is wired in the scene).
    eng::Ref<eng::Button> X5reviceButton;
    /// The countdown runs.
    bool isShowTime = false;

    /// The plain claim: chests back to 10, claim recorded, 10 diamonds, the
    /// panel hidden, a tip and one report to the goals.
    void OnSignClick();
    /// Records a claim without granting anything (the video outcome grants).
    void OnX5SignClick();
    /// Resumes the battle and hides the panel.
    void ClosePanel();

    void Start() override;
    /// Pauses the battle, reads the stored claim and decides the state.
    void OnEnable() override;
    /// Runs the countdown.
    void Update() override;

private:
    bool IsOneDay() const;
    void RecordClaim();
    void SetActiveLook(eng::Button* b, bool on);
};
