#pragma once
// An ad service for tests: each request is answered as scripted (a complete
// video, closed early, an error, or loaded but never cached), and every call
// is recorded.

#include <deque>
#include <vector>

#include "engine/ads/ad_service.h"

namespace eng {

class ScriptedAdService : public AdService {
public:
    enum class Outcome { Complete, CloseEarly, Error, NeverCached, VideoError };

    /// Outcome of the next request (used once, in order); when none is
    /// queued the default applies.
    void QueueOutcome(Outcome o) { m_queue.push_back(o); }
    void SetDefaultOutcome(Outcome o) { m_default = o; }

    void LoadRewardVideoAd(const RewardAdRequest& request,
                           std::shared_ptr<RewardVideoAdListener> listener) override;
    void Pump(float dt) override;

    const std::vector<RewardAdRequest>& requests() const { return m_requests; }
    int showCount() const { return m_shows; }

private:
    class Ad;
    friend class Ad;
    std::deque<Outcome> m_queue;
    Outcome m_default = Outcome::Complete;
    std::vector<RewardAdRequest> m_requests;
    std::vector<std::function<void()>> m_pending;
    int m_shows = 0;
};

}  // namespace eng
