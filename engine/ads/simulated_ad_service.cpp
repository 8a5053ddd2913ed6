/*
 * Plays rewarded videos on frame time, one at a time. Requests wait in m_loads until Pump has
 * counted down their delay, then yield an ad whose Show() hands itself to StartShow. Pump advances
 * the playing video, grants its reward once and carries out a requested close. Listener calls go
 * through m_events, which is run at the end of Pump, while the optional presenter is called
 * directly.
 */
#include "engine/ads/simulated_ad_service.h"

#include "engine/core/log.h"

namespace eng {

class SimulatedAdService::Ad : public RewardVideoAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(SimulatedAdService& svc, RewardAdRequest r) : m_svc(svc), m_req(std::move(r)) {}
    void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) override {
        listener = std::move(l);
    }
    void SetDownloadListener(std::shared_ptr<RewardAdDownloadListener> l) override {
        download = std::move(l);
    }
    const RewardAdRequest& request() const override { return m_req; }
    // Needs the ad to be owned by a shared_ptr, as Pump creates it; m_playing then shares that
    // ownership.
    void Show() override { m_svc.StartShow(shared_from_this()); }

    std::shared_ptr<RewardAdInteractionListener> listener;
    std::shared_ptr<RewardAdDownloadListener> download;

private:
    SimulatedAdService& m_svc;
    RewardAdRequest m_req;
};

SimulatedAdService::SimulatedAdService() : SimulatedAdService(Settings{}) {}
SimulatedAdService::SimulatedAdService(Settings s) : m_settings(s) {}
SimulatedAdService::~SimulatedAdService() = default;

void SimulatedAdService::LoadRewardVideoAd(const RewardAdRequest& request,
                                           std::shared_ptr<RewardVideoAdListener> listener) {
    if (!listener) return;
    m_loads.push_back({request, std::move(listener), m_settings.loadDelaySec});
}

void SimulatedAdService::StartShow(std::shared_ptr<Ad> ad) {
    if (m_playing) {
        Log::Warn("ad: a video is already playing; show ignored");
        return;
    }
    m_playing = std::move(ad);
    m_elapsed = 0.f;
    m_rewarded = false;
    m_closeRequested = false;
    if (m_presenter) {
        m_presenter->Open(m_playing->request(), [this] { CloseVideo(); });
        m_presenter->SetSecondsLeft(m_settings.videoSec);
    }
    auto l = m_playing->listener;
    m_events.push_back([l] {
        if (l) l->OnAdShow();
    });
}

// Only sets a flag, so the overlay is torn down later in Pump and not inside its own button's
// callback. With nothing playing the request is dropped.
void SimulatedAdService::CloseVideo() {
    m_closeRequested = m_playing != nullptr;
}

void SimulatedAdService::Pump(float dt) {
    // Loads finish after their pause; an empty slot id is refused like a
    // real service refuses an unknown slot.
    for (size_t i = 0; i < m_loads.size();) {
        // With the default 0.5 s delay and a dt of 0.25, the second pump finishes the load.
        m_loads[i].waitSec -= dt;
        if (m_loads[i].waitSec > 0.f) {
            ++i;
            continue;
        }
        PendingLoad load = std::move(m_loads[i]);
        // Erasing moves the next load into slot i, so i is not advanced.
        m_loads.erase(m_loads.begin() + static_cast<long>(i));
        if (load.request.slotId.empty()) {
            m_events.push_back([l = load.listener] { l->OnError(40006, "slot id is empty"); });
            continue;
        }
        auto ad = std::make_shared<Ad>(*this, load.request);
        m_events.push_back([l = load.listener, ad] {
            l->OnRewardVideoAdLoad(ad);
            if (ad->download) ad->download->OnDownloadProgress(1.f);
            l->OnRewardVideoCached();
        });
    }
    if (m_playing) {
        m_elapsed += dt;
        auto l = m_playing->listener;
        // Checked before the close below, so a close in the very frame that reaches videoSec still
        // earns the reward, queued ahead of OnAdClose.
        if (!m_rewarded && m_elapsed >= m_settings.videoSec) {
            m_rewarded = true;
            std::string name = m_playing->request().rewardName;
            int amount = m_playing->request().rewardAmount;
            m_events.push_back([l, name, amount] {
                if (!l) return;
                l->OnVideoComplete();
                l->OnRewardVerify(true, amount, name);
            });
        }
        if (m_presenter) {
            float left = m_settings.videoSec - m_elapsed;
            m_presenter->SetSecondsLeft(left > 0.f ? left : 0.f);
        }
        if (m_closeRequested) {
            m_closeRequested = false;
            // Cleared before the events run, so a listener may show another ad from OnAdClose.
            m_playing.reset();
            if (m_presenter) m_presenter->Close();
            m_events.push_back([l] {
                if (l) l->OnAdClose();
            });
        }
    }
    std::vector<std::function<void()>> now;
    // Events queued by a callback, such as OnAdShow after a Show() from OnRewardVideoCached, wait
    // for the next Pump.
    now.swap(m_events);
    for (auto& fn : now) fn();
}

}  // namespace eng
