/*
 * Hands out native advertisements and steps them once a frame, all drawing on one catalogue read
 * at construction. Callers own what create returns; the service keeps weak pointers only.
 */
#include "house_native_ads.h"

#include "platform/core/asset_file.h"
#include "platform/core/runtime.h"

namespace sw {

HouseNativeAds::HouseNativeAds(Runtime& runtime, const NativeSettings& settings)
    : runtime_(runtime), settings_(settings) {
  const std::string& folder = runtime.resources().assetFolder();
  if (!AssetFile::staysInside(settings.catalogue)) {
    runtime.log().warning("The native advertisement catalogue '" + settings.catalogue +
                          "' is refused: it must be a path inside the asset folder; no native "
                          "advertisements are served");
    // The catalogue stays empty, so each load ends in "No fill".
    return;
  }
  // An empty folder adds no slash, which would make the path absolute.
  catalogue_ = NativeCatalogue::load((folder.empty() ? "" : folder + "/") + settings.catalogue,
                                     runtime.log());
}

std::shared_ptr<NativeAd> HouseNativeAds::create(const std::string& placementId) {
  auto ad = std::make_shared<HouseNativeAd>(*this, runtime_, placementId);
  // Entries whose owners have let go are dropped here, so the list does not grow without end.
  std::erase_if(ads_, [](const std::weak_ptr<HouseNativeAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

void HouseNativeAds::release(NativeAd& ad) {
  for (const auto& w : ads_)
    if (auto a = w.lock(); a && a.get() == &ad) a->release();
}

void HouseNativeAds::dispatch() {
  // Handlers may create or release advertisements: step a copy, each kept alive meanwhile.
  live_.clear();
  for (const auto& w : ads_)
    if (auto a = w.lock()) live_.push_back(std::move(a));
  const double now = runtime_.time().runTime;
  for (const auto& a : live_) a->dispatch(now);
  // Emptied at once, or the copy would keep dropped advertisements alive until the next frame.
  live_.clear();
}

}  // namespace sw
