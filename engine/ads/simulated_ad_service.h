#pragma once
// The ad service of the desktop build: a request loads after a short pause,
// Show plays a full-screen "video" with a countdown and a close button, and
// the video completes after a few seconds of frame time. Closing before the
// end gives no reward.

#include <memory>
#include <vector>

#include "engine/ads/ad_service.h"

namespace eng {

/// Draws the simulated video; the service tells it the seconds left and
/// hears when the player closes it.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Opens the full-screen video; `onClose` must be called when the player
    /// taps the close control.
    virtual void Open(const RewardAdRequest& request, std::function<void()> onClose) = 0;
    /// Seconds left until the reward (0 once it is earned).
    virtual void SetSecondsLeft(float secondsLeft) = 0;
    virtual void Close() = 0;
};

class SimulatedAdService : public AdService {
public:
    struct Settings {
        float loadDelaySec = 0.5f;
        float videoSec = 5.f;
    };
    SimulatedAdService();
    explicit SimulatedAdService(Settings s);
    ~SimulatedAdService() override;

    /// Sets how the video is drawn (the engine installs its UI overlay).
    void SetPresenter(std::unique_ptr<AdPresenter> p) { m_presenter = std::move(p); }

    void LoadRewardVideoAd(const RewardAdRequest& request,
                           std::shared_ptr<RewardVideoAdListener> listener) override;
    void Pump(float dt) override;

    /// The player closes the video (the presenter's close control).
    void CloseVideo();
    bool playing() const { return m_playing != nullptr; }

private:
    class Ad;
    friend class Ad;
    struct PendingLoad {
        RewardAdRequest request;
        std::shared_ptr<RewardVideoAdListener> listener;
        float waitSec;
    };
    void StartShow(std::shared_ptr<Ad> ad);

    Settings m_settings;
    std::vector<PendingLoad> m_loads;
    std::vector<std::function<void()>> m_events;
    std::shared_ptr<Ad> m_playing;
    float m_elapsed = 0.f;
    bool m_rewarded = false;
    bool m_closeRequested = false;
    std::unique_ptr<AdPresenter> m_presenter;
};

}  // namespace eng
