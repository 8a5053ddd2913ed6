/*
 * Decides on opening whether today's sign-in reward can be claimed, and otherwise shows a
 * countdown to the next one. OnEnable loads the last claim, compares its date with the current
 * time and sets the buttons; Update then runs the countdown while isShowTime is set. Both kinds of
 * claim go through RecordClaim, which stores the date and starts the countdown. OnEnable calls
 * FightEnd, and OnSignClick and ClosePanel answer it with FightOpen. The functions in signin hold
 * the date arithmetic and use no panel state.
 */
#include "goals/sign_panel_ui.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/grey.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"
#include "frame/sava_manager.h"
#include "frame/save_data.h"
#include "goals/ui_achievement.h"

using namespace eng;

namespace signin {
namespace {
// Days since 1970-01-01, which itself gives 0. Years are counted from March, so a leap day falls
// at the year's end and needs no special case; 400-year eras of 146097 days cover the leap rule.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February belong to the previous March-based year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// `m` must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

// Reads a run of digits into `out`; false when none (or too many) are there.
bool Number(std::string_view& s, int maxDigits, int& out) {
    size_t n = 0;
    int v = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        // One digit too many fails the whole read, so "20245" is no year, and the limit also keeps
        // `v` from overflowing.
        if (static_cast<int>(n) == maxDigits) return false;
        v = v * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0) return false;
    out = v;
    s.remove_prefix(n);
    return true;
}

// The character is consumed only when it matches.
bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}
}  // namespace

std::string FormatDateTime(const LocalDateTime& t) {
    return t.ToString();
}

std::optional<LocalDateTime> ParseDateTime(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    LocalDateTime t;
    if (!Number(s, 4, t.year)) return std::nullopt;
    if (s.empty()) return std::nullopt;
    // The first separator found must also be the second: "2024/3-5" is refused.
    const char dateSep = s.front();
    if (dateSep != '/' && dateSep != '-') return std::nullopt;
    if (!Expect(s, dateSep) || !Number(s, 2, t.month) || !Expect(s, dateSep) ||
        !Number(s, 2, t.day) || !Expect(s, ' ') || !Number(s, 2, t.hour) || !Expect(s, ':') ||
        !Number(s, 2, t.minute) || !Expect(s, ':') || !Number(s, 2, t.second) || !s.empty())
        return std::nullopt;
    // The month is tested before DaysInMonth uses it. The time fields need no lower bound, since
    // Number accepts no sign.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return Clock::Normalise(t);
}

int64_t ToSeconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime Earliest() {
    return LocalDateTime{1, 1, 1, 0, 0, 0};
}

// Only the dates decide: a claim at 23:59 allows another at 00:01 the next day.
bool IsOneDay(const LocalDateTime& lastDay, const LocalDateTime& today) {
    if (lastDay.year == today.year && lastDay.month == today.month && lastDay.day == today.day)
        return false;
    return ToSeconds(lastDay) < ToSeconds(today);
}

int64_t SecondsToNextClaim(const LocalDateTime& lastDay, const LocalDateTime& now) {
    // The claim's time of day is ignored. With a claim today and `now` at 22:30:00, 5400 seconds
    // remain.
    const int64_t midnight = (DaysFromCivil(lastDay.year, lastDay.month, lastDay.day) + 1) * 86400;
    return midnight - ToSeconds(now);
}

std::string CountdownText(int64_t seconds) {
    // Past the midnight it counts to, a panel left open stops at zero; the
    // claim opens with the next opening, which decides the state again.
    if (seconds < 0) seconds = 0;
    // The remainder by 24 drops whole days: 90061 seconds, a day and 01:01:01, shows "01:01:01".
    const int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

}  // namespace signin

namespace {
GameManager* Gm() {
    return GameManager::_instance.Get();
}
}  // namespace

void SignPanelUI::Start() {
    // The listener holds a Ref rather than a bare `this`, and does nothing when the Ref no longer
    // yields a panel.
    Ref<SignPanelUI> self(this);
    if (Button* b = reviceButton.Get())
        b->onClick.AddListener([self] {
            if (SignPanelUI* p = self.Get()) p->OnSignClick();
        });
}

void SignPanelUI::SetActiveLook(Button* b, bool on) {
    // The engine's greying, as every other control: not interactable,
    // outlines off, pictures and texts grey; ungreying restores the look.
    if (b) SetGreyed(b->gameObject(), !on);
}

void SignPanelUI::OnEnable() {
    if (GameManager* gm = Gm()) gm->FightEnd();
    // Taken once per opening. RecordClaim stores this value, so a claim made after midnight in a
    // panel opened before it still counts for the day of opening.
    today = Clock::Now();
    signNum = Prefs::GetInt(SignNumPrefs, 0);
    // The fallback lies before any real date, so a missing or unreadable entry leaves the reward
    // claimable.
    lastDay = signin::Earliest();
    if (Prefs::HasKey(SignDataPrefs)) {
        const std::string text = Prefs::GetString(SignDataPrefs);
        if (auto parsed = signin::ParseDateTime(text)) {
            lastDay = *parsed;
        } else {
            // A damaged entry must not lock the player out for ever: it
            // counts as no claim yet, and the next claim writes a good one.
            Log::Error("sign-in: \"{}\" holds \"{}\", no date and time; read as no claim yet",
                       SignDataPrefs, text);
        }
    }
    if (IsOneDay()) {
        Log::Info("可以领取！");
        if (signNum >= kSignNumReset) Prefs::DeleteKey(SignNumPrefs);
        // Keeps Update from writing a countdown over the claim label.
        isShowTime = false;
        if (Text* t = reviceText.Get()) t->text = "领取";
        SetActiveLook(reviceButton.Get(), true);
        if (Button* x5 = X5reviceButton.Get()) {
            x5->gameObject()->SetActive(true);
            SetActiveLook(x5, true);
        }
    } else {
        isShowTime = true;
        SetActiveLook(reviceButton.Get(), false);
        if (Button* x5 = X5reviceButton.Get()) {
            x5->gameObject()->SetActive(false);
            SetActiveLook(x5, false);
        }
        // Fills the label at once, so the text from an earlier state does not stay until the next
        // Update.
        Update();
    }
}

void SignPanelUI::Update() {
    if (!isShowTime) return;
    // Reads the clock afresh; `today` stays fixed while the panel is open and would freeze the
    // countdown.
    Interval = signin::SecondsToNextClaim(lastDay, Clock::Now());
    if (Text* t = reviceText.Get()) t->text = signin::CountdownText(Interval);
}

bool SignPanelUI::IsOneDay() const {
    return signin::IsOneDay(lastDay, today);
}

// Whether a claim is due is decided in OnEnable, not here. lastDay must be set along with
// isShowTime, because Update counts from it.
void SignPanelUI::RecordClaim() {
    SavaManager::Write(SaveData::FlyADCount, kChestsPerDay);
    isShowTime = true;
    SetActiveLook(reviceButton.Get(), false);
    SetActiveLook(X5reviceButton.Get(), false);
    signNum += 1;
    lastDay = today;
    SavaManager::SetSaveData(SignDataPrefs, signin::FormatDateTime(today));
    SavaManager::SetSaveData(SignNumPrefs, signNum);
}

void SignPanelUI::OnSignClick() {
    // Records the claim before hiding the panel and before the diamonds are given, so the stored
    // date is set whether or not a coin panel exists.
    RecordClaim();
    GameManager* gm = Gm();
    if (gm) gm->FightOpen();
    if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetDiamond(kSignDiamonds);
    GameEvents::Report(GameEvent::SignedIn);
    gameObject()->SetActive(false);
    if (gm) {
        gm->TipShow("钻石领取成功", GameManager::kTipSec);
        // The goals may not be built: the report is then skipped.
        if (UIAchievement* a = gm->iAchievement.Get())
            a->AddACCount(UIAchievement::AC_LandingDays, 1);
    }
}

// Unlike OnSignClick, this leaves the panel open and does not call FightOpen; the label turns to
// the countdown at the next Update.
void SignPanelUI::OnX5SignClick() {
    RecordClaim();
}

void SignPanelUI::ClosePanel() {
    if (GameManager* gm = Gm()) gm->FightOpen();
    gameObject()->SetActive(false);
}
