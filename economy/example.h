#pragma once
// The game's side of rewarded videos: requests a video for one of three ad
// slots, shows it, and when the service reports a video watched to the end
// grants the reward of the kind last requested (five-fold sign-in, revival,
// chest claim). Reached through GameManager::example.
//
// Beside the plain request and show operations the panels' video buttons go
// through Watch: one press requests a video when none of that kind is held,
// shows a waiting banner, and plays the video as soon as it is cached; a
// failed request or a video that never arrives tells the player in Chinese.

#include <memory>
#include <string>

#include "engine/ads/ad_service.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/text.h"

class Example : public eng::Behaviour {
public:
    /// The kinds of video. The names are historical; what each grants is
    /// fixed: reLive the five-fold sign-in, doubleCoin the revival, FlyAD the
    /// chest claim.
    enum RewardEnum { reLive = 0, doubleCoin = 1, FlyAD = 2 };

    /// Outcome of a request.
    class RewardVideoAdListener : public eng::RewardVideoAdListener {
    public:
        /// Answers for request number `request` of `owner`; a later request
        /// makes its answers stale (ignored).
        RewardVideoAdListener(eng::Ref<Example> owner, int request);
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<eng::RewardVideoAd> ad) override;
        void OnRewardVideoCached() override;

    private:
        Example* Current() const;
        eng::Ref<Example> m_owner;
        int m_request;
    };

    /// Events of a shown video.
    class RewardAdInteractionListener : public eng::RewardAdInteractionListener {
    public:
        /// Reports the shown video's events to `owner` (ignored once it is gone).
        explicit RewardAdInteractionListener(eng::Ref<Example> owner) : m_owner(owner) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnRewardVerify(bool verified, int amount, const std::string& name) override;

    private:
        eng::Ref<Example> m_owner;
    };

    /// The three ad slot ids, set by the scene from data/settings/ads.json.
    std::string rewardID;
    std::string rewardIDCoin;
    std::string rewardIDFly;
    /// Kind of the last requested video; a completion grants this kind.
    RewardEnum rewardEnum = reLive;
    /// Status line: the last event of the service.
    eng::Ref<eng::Text> information;
    /// Caption of the last video reward (set by the scene builder; may be absent).
    eng::Ref<eng::Text> rew;
    /// The service that loads videos; taken on first use.
    eng::AdService* adNative = nullptr;
    /// The loaded video, or none.
    std::shared_ptr<eng::RewardVideoAd> rewardAd;
    /// Shown while a press waits for its video (a banner under the canvas).
    eng::Ref<eng::GameObject> waiting;

    /// Seconds a press waits for its video before giving up.
    static constexpr float kWaitLimitSec = 10.f;
    /// Told to the player when no video can be had now.
    static constexpr const char* kNoVideoTip = "暂时没有可观看的视频，请稍后再试";
    /// Told when a video broke off while playing.
    static constexpr const char* kVideoErrorTip = "视频播放出错，本次没有奖励";

    /// Requests a video of each kind (the held one is dropped first).
    void LoadRewardAd();
    void LoadRewardAdCoin();
    void LoadRewardADFlyBox();
    /// Shows the held video if it is cached; without one, "请先加载广告" in the
    /// status line. Which one is called does not change the reward.
    void ShowRewardAd();
    void ShowRewardAdCoin();
    void ShowRewardAdFlyBox();

    /// A video button's press: plays a video of `kind` at once when one is
    /// held and cached, else requests one (unless a request of that kind is
    /// still loading) and plays it when cached. `owner` is the panel that
    /// asks: once it is hidden the wait is dropped.
    void Watch(RewardEnum kind, eng::Ref<eng::GameObject> owner);
    /// Drops a pending Watch (the asking panel closed).
    void CancelWatch();
    /// A Watch waits for its video.
    bool IsWaiting() const { return m_watchPending; }
    /// A video is on screen (between its show and close events).
    bool IsVideoShowing() const { return m_videoShowing; }
    /// A video is on its way to the screen or on it: a press waits for it, a
    /// show was asked and not yet answered, or it plays.
    bool IsBusy() const { return m_watchPending || m_showAsked || m_videoShowing; }
    /// The held video has been cached and can be shown.
    bool IsCached() const { return rewardAd && m_cached; }

    /// What an outcome counts toward the player's goals: a day of play (the
    /// five-fold sign-in) or one more video watched to its end.
    enum class GoalEvent { DayPlayed, VideoWatched };
    /// Emitted once per counted outcome; the scene builder connects the goals.
    eng::Signal<GoalEvent> goalReached;
    /// The five-fold sign-in video was watched (its diamonds are already
    /// paid): the sign-in claims its day five times and closes.
    eng::Signal<> fiveFoldSignInWatched;
    /// The revival video was watched: the death panel revives the hero (and
    /// refuses when the player gave up meanwhile).
    eng::Signal<> revivalWatched;
    /// The flying chest's video was watched: the prop panel pays its reward.
    eng::Signal<> chestVideoWatched;

    void Update() override;

private:
    void Request(RewardEnum kind, const std::string& slotId, const char* rewardName);
    void Show();
    void Status(const std::string& line, bool error = false);
    void OnVideoComplete();
    void EndWait();
    /// The panel that pressed for the pending video is still on screen.
    bool WatchOwnerShown() const;
    void Report(GoalEvent event);

    int m_request = 0;
    bool m_loading = false;
    bool m_cached = false;
    bool m_permissionAsked = false;
    bool m_watchPending = false;
    float m_watchSec = 0.f;
    eng::Ref<eng::GameObject> m_watchOwner;
    bool m_videoShowing = false;
    bool m_showAsked = false;
    float m_showAskedSec = 0.f;
    bool m_resumeOnClose = false;
};
