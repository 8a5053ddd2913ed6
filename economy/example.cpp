#include "economy/example.h"

#include <fmt/format.h>

#include "economy/ui_coin_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "frame/game_events.h"
#include "frame/game_manager.h"

using namespace eng;

namespace {
GameManager* Gm() {
    return GameManager::_instance.Get();
}
}  // namespace

// --- request outcome --------------------------------------------------------

Example::RewardVideoAdListener::RewardVideoAdListener(Ref<Example> owner, int request)
    : m_owner(owner), m_request(request) {}

Example* Example::RewardVideoAdListener::Current() const {
    Example* e = m_owner.Get();
    // Every request drops what the one before it held; an answer to an
    // older request arriving late must not bring its video back.
    if (e && e->m_request != m_request) {
        Log::Info("ad: answer to an earlier request ignored");
        return nullptr;
    }
    return e;
}

void Example::RewardVideoAdListener::OnError(int code, const std::string& message) {
    Example* e = Current();
    if (!e) return;
    e->m_loading = false;
    e->Status("OnRewardError: " + message, true);
    Log::Error("ad: request failed ({}): {}", code, message);
    if (e->m_watchPending) {
        e->EndWait();
        if (GameManager* gm = Gm()) gm->TipShow(kNoVideoTip, GameManager::kTipSec);
    }
}

void Example::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    Example* e = Current();
    if (!e || !ad) return;
    e->Status("OnRewardVideoAdLoad");
    Ref<Example> owner = m_owner;
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(owner));
    // Download progress is only reported.
    class Download : public RewardAdDownloadListener {
    public:
        explicit Download(Ref<Example> o) : m_o(o) {}
        void OnDownloadProgress(float fraction) override {
            std::string line =
                fmt::format("onDownloadActive: {}%", static_cast<int>(fraction * 100.f));
            Log::Info("ad: {}", line);
            if (Example* x = m_o.Get())
                if (Text* t = x->information.Get()) t->text = line;
        }

    private:
        Ref<Example> m_o;
    };
    ad->SetDownloadListener(std::make_shared<Download>(owner));
    e->rewardAd = std::move(ad);
    e->m_cached = false;
}

void Example::RewardVideoAdListener::OnRewardVideoCached() {
    Example* e = Current();
    if (!e) return;
    e->m_loading = false;
    e->Status("OnRewardVideoCached");
    if (e->rewardAd) e->m_cached = true;
    if (e->m_watchPending && e->rewardAd) {
        // The panel may have gone in this very frame (its other choice was
        // taken before the wait could notice): then the video is not shown.
        const bool play = e->WatchOwnerShown();
        e->EndWait();
        if (play) e->Show();
    }
}

// --- events of a shown video ------------------------------------------------

void Example::RewardAdInteractionListener::OnAdShow() {
    Example* e = m_owner.Get();
    if (!e) return;
    e->Status("rewardVideoAd show");
    // The battle waits while the video covers it, whoever paused it before.
    e->m_showAsked = false;
    e->m_videoShowing = true;
    if (GameManager* gm = Gm()) gm->FightEnd();
}

void Example::RewardAdInteractionListener::OnAdVideoBarClick() {
    if (Example* e = m_owner.Get()) e->Status("rewardVideoAd bar click");
}

void Example::RewardAdInteractionListener::OnAdClose() {
    Example* e = m_owner.Get();
    if (!e) return;
    e->Status("rewardVideoAd close");
    e->rewardAd.reset();
    e->m_cached = false;
    e->m_showAsked = false;
    e->m_videoShowing = false;
    // A reward granted while the video played resumed the battle behind it;
    // it really resumes now that the video is gone.
    if (e->m_resumeOnClose) {
        e->m_resumeOnClose = false;
        if (GameManager* gm = Gm()) gm->FightOpen();
    }
}

void Example::RewardAdInteractionListener::OnVideoComplete() {
    if (Example* e = m_owner.Get()) e->OnVideoComplete();
}

void Example::RewardAdInteractionListener::OnVideoError() {
    Example* e = m_owner.Get();
    if (!e) return;
    e->Status("rewardVideoAd error", true);
    if (GameManager* gm = Gm()) gm->TipShow(kVideoErrorTip, GameManager::kTipSec);
}

void Example::RewardAdInteractionListener::OnRewardVerify(bool verified, int amount,
                                                          const std::string& name) {
    Example* e = m_owner.Get();
    if (!e) return;
    e->Status(
        fmt::format("verify:{} amount:{} name:{}", verified ? "true" : "false", amount, name));
}

// --- requests and shows -----------------------------------------------------

void Example::LoadRewardAd() {
    Request(reLive, rewardID, "每日登陆");
}
void Example::LoadRewardAdCoin() {
    Request(doubleCoin, rewardIDCoin, "双倍金币");
}
void Example::LoadRewardADFlyBox() {
    Request(FlyAD, rewardIDFly, "双倍金币");
}

void Example::ShowRewardAd() {
    Show();
}
void Example::ShowRewardAdCoin() {
    Show();
}
void Example::ShowRewardAdFlyBox() {
    Show();
}

void Example::Request(RewardEnum kind, const std::string& slotId, const char* rewardName) {
    rewardAd.reset();
    m_cached = false;
    rewardEnum = kind;
    if (!m_permissionAsked) {
        Ads::Service().RequestPermissionIfNecessary();
        m_permissionAsked = true;
    }
    // Taken afresh each time: tests and the app may swap the service.
    adNative = &Ads::Service();
    RewardAdRequest req;
    req.slotId = slotId;
    req.rewardName = rewardName;
    req.rewardAmount = 1;
    req.userId = "user123";
    req.mediaExtra = "media_extra";
    req.imageWidth = 1080;
    req.imageHeight = 1920;
    req.supportDeepLink = true;
    req.horizontal = true;
    ++m_request;
    m_loading = true;
    adNative->LoadRewardVideoAd(
        req, std::make_shared<RewardVideoAdListener>(Ref<Example>(this), m_request));
}

void Example::Show() {
    if (!rewardAd) {
        Status("请先加载广告", true);
        return;
    }
    if (!m_cached) return;
    m_showAsked = true;
    m_showAskedSec = 0.f;
    rewardAd->Show();
}

void Example::Watch(RewardEnum kind, Ref<GameObject> owner) {
    if (m_videoShowing) return;
    if (rewardAd && m_cached && rewardEnum == kind) {
        Show();
        return;
    }
    if (!(m_loading && rewardEnum == kind)) {
        switch (kind) {
            case reLive:
                LoadRewardAd();
                break;
            case doubleCoin:
                LoadRewardAdCoin();
                break;
            case FlyAD:
                LoadRewardADFlyBox();
                break;
        }
    }
    m_watchPending = true;
    m_watchSec = 0.f;
    m_watchOwner = owner;
    if (GameObject* w = waiting.Get()) {
        w->SetActive(true);
        w->transform()->SetAsLastSibling();
    }
}

void Example::CancelWatch() {
    if (m_watchPending) EndWait();
}

void Example::EndWait() {
    m_watchPending = false;
    m_watchOwner.Reset();
    if (GameObject* w = waiting.Get()) w->SetActive(false);
}

bool Example::WatchOwnerShown() const {
    const GameObject* owner = m_watchOwner.Get();
    return owner && owner->activeInHierarchy();
}

void Example::Update() {
    // A show the service never answers must not count as a video under way
    // for ever (the death panel holds its other choices meanwhile).
    if (m_showAsked && !m_videoShowing) {
        m_showAskedSec += Time::deltaTime();
        if (m_showAskedSec >= kWaitLimitSec) {
            Log::Warn("ad: the service did not show the video within {} s; dropped", kWaitLimitSec);
            m_showAsked = false;
        }
    }
    if (!m_watchPending) return;
    if (!WatchOwnerShown()) {
        EndWait();
        return;
    }
    // A service that never answers (or never caches) must not leave the
    // player waiting for ever.
    m_watchSec += Time::deltaTime();
    if (m_watchSec >= kWaitLimitSec) {
        Log::Warn("ad: no video after {} s; the press is dropped", kWaitLimitSec);
        EndWait();
        if (GameManager* gm = Gm()) gm->TipShow(kNoVideoTip, GameManager::kTipSec);
    }
}

void Example::Status(const std::string& line, bool error) {
    if (error)
        Log::Error("ad: {}", line);
    else
        Log::Info("ad: {}", line);
    if (Text* t = information.Get()) t->text = line;
}

void Example::Report(GoalEvent event) {
    // The goals panel may be absent: nothing is then connected.
    goalReached.Emit(event);
}

void Example::OnVideoComplete() {
    GameManager* gm = Gm();
    auto setRew = [this](const char* text) {
        if (Text* t = rew.Get()) t->text = text;
    };
    switch (rewardEnum) {
        case reLive: {
            Status("rewardVideoAd complete");
            setRew("领取钻石");
            if (UICoinPanel* coins = UICoinPanel::_instance.Get()) coins->SetDiamond(30);
            fiveFoldSignInWatched.Emit();
            if (gm) {
                gm->TipShow("钻石领取成功", GameManager::kTipSec);
                gm->FightOpen();
            }
            // A five-fold sign-in is a day of play, like the plain one.
            Report(GoalEvent::DayPlayed);
            GameEvents::Report(GameEvent::SignedIn);
            break;
        }
        case doubleCoin: {
            // The panel hides itself with the revival (and refuses one the
            // player no longer wants: they gave up meanwhile).
            revivalWatched.Emit();
            Status("rewardVideoAd complete");
            setRew("您看双倍金币");
            break;
        }
        case FlyAD: {
            chestVideoWatched.Emit();
            Status("rewardVideoAd complete");
            setRew("飞行宝箱");
            break;
        }
    }
    Report(GoalEvent::VideoWatched);
    GameEvents::Report(GameEvent::VideoWatched);
    // The outcome resumed the battle; while the video still covers the
    // screen it waits for the close.
    if (m_videoShowing) {
        if (gm) gm->FightEnd();
        m_resumeOnClose = true;
    }
}
