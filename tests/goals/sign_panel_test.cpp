// The daily sign-in: its date rules, and the panel in the real main scene
// on a set clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/grey.h"
#include "engine/ui/image.h"
#include "frame/base_data.h"
#include "frame/save_data.h"
#include "goals/sign_panel_ui.h"
#include "scenes/scenes.h"
#include "support/scene_runner.h"

using namespace eng;
using testsupport::SceneRunner;

namespace {
LocalDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return {y, mo, d, h, mi, s};
}

// The clock goes in through the options, so the scene starts at the given time and not the
// machine's. The preset is captured by copy, so the setup callback does not depend on this
// function's parameter, and it runs after the scenes are registered.
std::unique_ptr<SceneRunner> MainScene(LocalDateTime now, std::function<void()> preset = {}) {
    SceneRunner::Options o;
    o.clock = now;
    return std::make_unique<SceneRunner>(
        "Game",
        [preset] {
            scenes::RegisterAll();
            if (preset) preset();
        },
        o);
}
// Past the loading screen, then the sign-in opened from the top row.
void OpenSignIn(SceneRunner& run) {
    // Waits up to 400 frames for the fight to start. A failed ASSERT here leaves this helper only,
    // so the calling test still runs on after it.
    ASSERT_TRUE(run.StepUntil([] { return BaseData::isFight; }, 400));
    ASSERT_TRUE(run.Click("OpenSignPanelUI"));
    ASSERT_NE(run.Find("SignPanelUI"), nullptr);
}
// The claim button looks as every greyed control does: grey picture and
// label, no outline, no presses.
void ExpectClaimGreyed(SceneRunner& run, bool greyed) {
    // Each check compares against the flag instead of just expecting grey, so passing false also
    // fails on a plate or label that kept the grey from an earlier state.
    GameObject* b = run.Find("reviceButton");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(IsGreyed(b), greyed);
    const Color plate = b->GetComponent<Image>()->color;
    const Color label = run.Find("reviceText")->GetComponent<Text>()->color;
    EXPECT_EQ(plate == kGreyedColor, greyed);
    EXPECT_EQ(label == kGreyedColor, greyed);
}
}  // namespace

TEST(SignInRules, ClaimPossibleOnALaterCalendarDayOnly) {
    // What counts is the date, not the hours passed: one minute across midnight is enough in the
    // first case, while almost 24 hours within one day are not in the second. The last row uses
    // the earliest date as the value for a claim never made.
    struct Case {
        LocalDateTime last, now;
        bool claimable;
    } cases[] = {
        {At(2026, 12, 21, 23, 59, 0), At(2026, 12, 22, 0, 0, 0), true},
        {At(2026, 12, 22, 0, 0, 1), At(2026, 12, 22, 23, 59, 59), false},
        {At(2026, 12, 31, 12, 0, 0), At(2027, 1, 1, 0, 0, 0), true},
        {At(2026, 12, 25, 10, 0, 0), At(2026, 12, 22, 12, 0, 0), false},  // clock set back
        {signin::Earliest(), At(2026, 12, 22, 12, 0, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signin::IsOneDay(c.last, c.now), c.claimable)
            << c.last.ToString() << " / " << c.now.ToString();
}

TEST(SignInRules, CountdownToTheMidnightAfterTheLastClaim) {
    // The target is 00:00 of the day after the claim. Claimed on the 22nd and read at 20:47:15,
    // 24:00:00 - 20:47:15 leaves 03:12:45. The second row checks the zero padding, and the last
    // one that a passed target stops at zero instead of going negative.
    struct Case {
        LocalDateTime last, now;
        const char* text;
    } cases[] = {
        {At(2026, 12, 22, 8, 0, 0), At(2026, 12, 22, 20, 47, 15), "03:12:45"},
        {At(2026, 12, 22, 8, 0, 0), At(2026, 12, 22, 16, 54, 51), "07:05:09"},
        // clock set back: 3 days 12 h left, the whole days do not show
        {At(2026, 12, 25, 10, 0, 0), At(2026, 12, 22, 12, 0, 0), "12:00:00"},
        // left open past the midnight it counted to
        {At(2026, 12, 22, 8, 0, 0), At(2026, 12, 23, 0, 0, 30), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signin::CountdownText(signin::SecondsToNextClaim(c.last, c.now)), c.text)
            << c.now.ToString();
}

TEST(SignInRules, TheStoredTextReadsBackToTheSecondAndJunkIsRefused) {
    // The dates cover single-digit fields, a leap day and a midnight whose time fields are zero,
    // where padding or range mistakes would show.
    for (LocalDateTime t :
         {At(2026, 1, 2, 3, 4, 5), At(2028, 2, 29, 23, 59, 59), At(2026, 12, 31, 0, 0, 0)}) {
        auto back = signin::ParseDateTime(signin::FormatDateTime(t));
        // Has to be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(back) << signin::FormatDateTime(t);
        EXPECT_EQ(signin::ToSeconds(*back), signin::ToSeconds(t));
    }
    // Dashes are accepted between the date parts as well as slashes.
    EXPECT_TRUE(signin::ParseDateTime("2026-12-22 08:00:00"));
    // Fields out of range, such as month 13, 30 February or hour 24, must be refused and not
    // rolled over into the next month or day. A missing seconds field, a trailing character and a
    // five-digit year are refused as well.
    for (const char* junk :
         {"", "garbage", "2026/13/1 0:00:00", "2026/2/30 1:00:00", "2026/1/1 24:00:00",
          "2026/1/1 1:00", "2026/1/1 1:00:00x", "99999/1/1 1:00:00"})
        EXPECT_FALSE(signin::ParseDateTime(junk)) << junk;
}

TEST(SignInPanel, FirstStartIsClaimableAndThePlainClaimRecordsIt) {
    auto run = MainScene(At(2026, 12, 22, 20, 47, 15), [] { Prefs::SetInt("FlyADCount", 2); });
    OpenSignIn(*run);
    EXPECT_FALSE(BaseData::isFight) << "the battle waits while it is open";
    EXPECT_EQ(run->TextOf("reviceText"), "领取");
    EXPECT_TRUE(run->Interactable("reviceButton"));
    ASSERT_NE(run->Find("X5reviceButton"), nullptr);
    // Read after the panel has opened, so that days counted during the start are left out and the
    // difference below belongs to the claim.
    const int days = Prefs::GetInt("AC_LandingDays");

    ASSERT_TRUE(run->Click("reviceButton"));
    EXPECT_EQ(Prefs::GetInt("Diamond"), 10);
    // Ends at 10 from a preset of 2, and the video claim test ends at 10 from 0, so a claim sets
    // this count and does not add to it.
    EXPECT_EQ(Prefs::GetInt("FlyADCount"), 10);
    EXPECT_EQ(Prefs::GetInt("SignNum"), 1);
    auto last = signin::ParseDateTime(Prefs::GetString("lastDay"));
    ASSERT_TRUE(last) << Prefs::GetString("lastDay");
    // Compared as seconds, which leaves the layout of the stored text free while its moment must
    // match the set clock exactly.
    EXPECT_EQ(signin::ToSeconds(*last), signin::ToSeconds(At(2026, 12, 22, 20, 47, 15)));
    EXPECT_EQ(Prefs::GetInt("AC_LandingDays"), days + 1) << "one report to the goals";
    EXPECT_EQ(run->Find("SignPanelUI"), nullptr);
    EXPECT_TRUE(BaseData::isFight);

    // Reopened the same day: the countdown on a greyed button.
    ASSERT_TRUE(run->Click("OpenSignPanelUI"));
    run->Step();
    EXPECT_FALSE(run->Interactable("reviceButton"));
    ExpectClaimGreyed(*run, true);
    EXPECT_EQ(run->Find("X5reviceButton"), nullptr);
    // Only the hours and minutes are compared, which leaves the seconds of the countdown open.
    EXPECT_EQ(run->TextOf("reviceText").substr(0, 6), "03:12:");

    // After midnight it opens claimable, in its own colours again.
    ASSERT_TRUE(run->Click("CloseSignPanelUI"));
    // Four hours on from 20:47:15 is 00:47:15 on the 23rd, past the midnight the countdown was
    // running to.
    Clock::Advance(4 * 3600);
    ASSERT_TRUE(run->Click("OpenSignPanelUI"));
    EXPECT_TRUE(run->Interactable("reviceButton"));
    ExpectClaimGreyed(*run, false);
    EXPECT_EQ(run->TextOf("reviceText"), "领取");
}

TEST(SignInPanel, TheStoredClaimDecidesTheOpening) {
    struct Case {
        const char* what;
        const char* lastDay;
        LocalDateTime now;
        bool claimable;
        const char* label;
    } cases[] = {
        {"claimed at 23:59, opened at 00:00", "2026/12/21 23:59:00", At(2026, 12, 22, 0, 0, 0),
         true, "领取"},
        {"the same day", "2026/12/22 8:00:00", At(2026, 12, 22, 20, 47, 15), false, "03:12:45"},
        {"the clock set back", "2026/12/25 10:00:00", At(2026, 12, 22, 12, 0, 0), false,
         "12:00:00"},
        {"a damaged entry counts as no claim", "gar/bage", At(2026, 12, 22, 12, 0, 0), true,
         "领取"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda refers to c, which is safe to hold here because c lives until the end of this
        // pass of the loop, longer than the runner.
        auto run = MainScene(c.now, [&] { Prefs::SetString("lastDay", c.lastDay); });
        // Starts before the panel is opened, so the one error expected for the damaged entry is
        // counted, and a readable entry must log none.
        Log::Capture log;
        OpenSignIn(*run);
        EXPECT_EQ(run->Interactable("reviceButton"), c.claimable);
        ExpectClaimGreyed(*run, !c.claimable);
        EXPECT_EQ(run->Find("X5reviceButton") != nullptr, c.claimable);
        EXPECT_EQ(run->TextOf("reviceText"), c.label);
        // Wrapped in std::string because comparing two C strings with == would compare their
        // addresses and not their text.
        EXPECT_EQ(log.Count(LogLevel::Error, "lastDay"),
                  std::string(c.lastDay) == "gar/bage" ? 1 : 0);
    }
}

TEST(SignInPanel, ASignNumFromTenOnIsDeletedAndTheClaimCountsOnFromIt) {
    // The limit lies between 9 and 10: a stored 9 stays in the store, a stored 10 is removed when
    // the panel opens. The claim still writes 11 after that, so the count must be held outside the
    // store between opening and claiming.
    struct Case {
        int stored;
        bool kept;
        int after;
    } cases[] = {{9, true, 10}, {10, false, 11}, {12, false, 13}};
    for (const Case& c : cases) {
        auto run =
            MainScene(At(2026, 12, 22, 9, 0, 0), [&] { Prefs::SetInt("SignNum", c.stored); });
        OpenSignIn(*run);
        // Must be checked before the claim, which writes the key again and would hide the
        // deletion.
        EXPECT_EQ(Prefs::HasKey("SignNum"), c.kept) << c.stored;
        ASSERT_TRUE(run->Click("reviceButton"));
        EXPECT_EQ(Prefs::GetInt("SignNum"), c.after) << c.stored;
    }
}

TEST(SignInPanel, TheVideoClaimPaysThirtyAndRecordsTheDay) {
    auto run = MainScene(At(2026, 12, 22, 9, 0, 0), [] { Prefs::SetInt("FlyADCount", 0); });
    OpenSignIn(*run);
    const int days = Prefs::GetInt("AC_LandingDays");
    const int videos = Prefs::GetInt("AC_ShowAD");
    ASSERT_TRUE(run->Click("X5reviceButton"));
    // A few frames for the request, the showing and the reward to go through with no further
    // click.
    run->Step(4);
    // An ASSERT, since the next line reads the first request and would run past the end of an
    // empty list.
    ASSERT_EQ(run->ads().requests().size(), 1u);
    EXPECT_EQ(run->ads().requests()[0].rewardName, "每日登陆");
    EXPECT_EQ(run->ads().showCount(), 1) << "shown once cached, without a second press";
    // Three times the 10 diamonds of the plain claim. The day, the sign count and the report to
    // the goals come out the same for both.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 30);
    EXPECT_EQ(Prefs::GetInt("FlyADCount"), 10);
    EXPECT_EQ(Prefs::GetInt("SignNum"), 1);
    EXPECT_TRUE(Prefs::HasKey("lastDay"));
    EXPECT_EQ(Prefs::GetInt("AC_LandingDays"), days + 1);
    EXPECT_EQ(Prefs::GetInt("AC_ShowAD"), videos + 1);
    EXPECT_EQ(run->Find("SignPanelUI"), nullptr);
    EXPECT_EQ(run->Find("AdWaiting"), nullptr);
    EXPECT_EQ(run->TextOf("Canvas/rew"), "领取钻石");
    EXPECT_TRUE(BaseData::isFight);
}
