#pragma once
// Our native advertising service: advertisements from the catalogue file of the settings, with
// images from the asset folder, loaded after the settings' delays. Times are run time, except
// the image fetches, which are timed routines of the calling behaviour (game time).

#include <memory>
#include <vector>

#include "ad_settings.h"
#include "house_native_ad.h"
#include "native_ad_service.h"
#include "native_catalogue.h"

namespace sw {

class Runtime;

class HouseNativeAds : public NativeAdService {
 public:
  HouseNativeAds(Runtime& runtime, const NativeSettings& settings);

  std::shared_ptr<NativeAd> create(const std::string& placementId) override;
  void release(NativeAd& ad) override;
  void dispatch() override;
  std::vector<std::string> imageAddresses() const override { return catalogue_.imageAddresses(); }

  const NativeSettings& settings() const { return settings_; }

 private:
  friend class HouseNativeAd;
  Runtime& runtime_;
  NativeSettings settings_;
  NativeCatalogue catalogue_;
  std::vector<std::weak_ptr<HouseNativeAd>> ads_;
  std::vector<std::shared_ptr<HouseNativeAd>> live_;
};

}  // namespace sw
