/*
 * Keeps the one current ad service in a function-local static, creating a simulated one on first
 * use or after a null replacement.
 */
#include "engine/ads/ad_service.h"

#include "engine/ads/simulated_ad_service.h"

namespace eng::Ads {
namespace {
std::unique_ptr<AdService>& Slot() {
    static std::unique_ptr<AdService> s;
    return s;
}
}  // namespace

AdService& Service() {
    auto& s = Slot();
    if (!s) s = std::make_unique<SimulatedAdService>();
    return *s;
}

void SetService(std::unique_ptr<AdService> service) {
    Slot() = std::move(service);
}

}  // namespace eng::Ads
