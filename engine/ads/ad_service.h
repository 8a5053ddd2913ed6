#pragma once
// The rewarded-video service the game talks to: request a video for an ad
// slot, hear that it loaded and was cached (or failed), show it, and hear
// what happened while it played. Every callback is delivered on the main
// thread, from Pump(), at the start of a frame.

#include <functional>
#include <memory>
#include <string>

namespace eng {

/// What a rewarded-video request carries.
struct RewardAdRequest {
    std::string slotId;
    std::string rewardName;
    int rewardAmount = 1;
    std::string userId = "user123";
    std::string mediaExtra = "media_extra";
    int imageWidth = 1080;
    int imageHeight = 1920;
    bool supportDeepLink = true;
    bool horizontal = true;
};

/// Events of a video being shown.
class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
};

/// Download progress of a video's assets; only reported, never acted on.
class RewardAdDownloadListener {
public:
    virtual ~RewardAdDownloadListener() = default;
    virtual void OnDownloadProgress(float /*fraction*/) {}
};

/// A loaded rewarded video.
class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) = 0;
    virtual void SetDownloadListener(std::shared_ptr<RewardAdDownloadListener> l) = 0;
    /// Plays the video full screen; events go to the interaction listener.
    virtual void Show() = 0;
    /// The request it answers.
    virtual const RewardAdRequest& request() const = 0;
};

/// Outcome of a request.
class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    /// Asks for the device permissions the service needs (no-op here).
    virtual void RequestPermissionIfNecessary() {}
    /// Requests a video; the outcome reaches `listener` from a later Pump().
    virtual void LoadRewardVideoAd(const RewardAdRequest& request,
                                   std::shared_ptr<RewardVideoAdListener> listener) = 0;
    /// Delivers queued callbacks and advances playback by `dt` seconds.
    /// Called once per frame by the frame loop.
    virtual void Pump(float dt) = 0;
};

namespace Ads {
/// The current service (a simulated one unless replaced).
AdService& Service();
/// Replaces the service (tests install a scripted one). nullptr restores the
/// default simulated service.
void SetService(std::unique_ptr<AdService> service);
}  // namespace Ads

}  // namespace eng
