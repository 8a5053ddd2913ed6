/*
 * Answers each request with an outcome fixed when the request is made. Loading and showing only
 * queue closures in m_pending, and Pump runs them. A full video thus takes two pumps: the first
 * delivers the ad, and if the listener shows it there, the second plays it out.
 */
#include "engine/ads/scripted_ad_service.h"

namespace eng {

class ScriptedAdService::Ad : public RewardVideoAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(ScriptedAdService& svc, RewardAdRequest req, Outcome o)
        : m_svc(svc), m_req(std::move(req)), m_outcome(o) {}
    void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) override {
        m_listener = std::move(l);
    }
    void SetDownloadListener(std::shared_ptr<RewardAdDownloadListener> l) override {
        m_download = std::move(l);
    }
    const RewardAdRequest& request() const override { return m_req; }
    void Show() override {
        ++m_svc.m_shows;
        // Keeps the ad alive until its events are delivered, even if the game drops it.
        auto self = shared_from_this();
        // Events arrive on the next pump, as a real service's would.
        m_svc.m_pending.push_back([self] {
            // Read at delivery, so a listener set after Show() but before the pump still hears
            // everything.
            auto l = self->m_listener;
            if (!l) return;
            l->OnAdShow();
            switch (self->m_outcome) {
                case Outcome::Complete:
                    l->OnVideoComplete();
                    l->OnRewardVerify(true, self->m_req.rewardAmount, self->m_req.rewardName);
                    l->OnAdClose();
                    break;
                case Outcome::VideoError:
                    l->OnVideoError();
                    l->OnAdClose();
                    break;
                // CloseEarly ends here, and so does NeverCached if the ad is shown anyway: closed
                // without a reward.
                default:
                    l->OnAdClose();
                    break;
            }
        });
    }

private:
    ScriptedAdService& m_svc;
    RewardAdRequest m_req;
    Outcome m_outcome;
    std::shared_ptr<RewardAdInteractionListener> m_listener;
    std::shared_ptr<RewardAdDownloadListener> m_download;
};

void ScriptedAdService::LoadRewardVideoAd(const RewardAdRequest& request,
                                          std::shared_ptr<RewardVideoAdListener> listener) {
    m_requests.push_back(request);
    Outcome o = m_default;
    if (!m_queue.empty()) {
        o = m_queue.front();
        m_queue.pop_front();
    }
    auto ad = std::make_shared<Ad>(*this, request, o);
    m_pending.push_back([listener, ad, o] {
        if (o == Outcome::Error) {
            listener->OnError(-1, "scripted error");
            return;
        }
        listener->OnRewardVideoAdLoad(ad);
        if (o != Outcome::NeverCached) listener->OnRewardVideoCached();
    });
}

void ScriptedAdService::Pump(float) {
    // Swapped out first because callbacks may queue more work; that waits for the next pump and
    // cannot disturb this loop.
    std::vector<std::function<void()>> now;
    now.swap(m_pending);
    for (auto& fn : now) fn();
}

}  // namespace eng
