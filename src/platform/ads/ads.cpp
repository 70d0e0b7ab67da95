/*
 * Builds the interstitial and native services from the settings file and drives them: a loaded
 * scene starts a prefetch, and each frame dispatches both. It also gathers the image names they
 * use and opens web addresses.
 */
#include "ads.h"

#include <SDL_misc.h>

#include "house_interstitials.h"
#include "house_native_ads.h"
#include "platform/core/runtime.h"
#include "web_address.h"

namespace sw {

static AdSettings readSettings(Runtime& runtime) {
  // An empty folder adds no slash, which would turn the relative path into an absolute one.
  const std::string& folder = runtime.resources().assetFolder();
  return AdSettings::load((folder.empty() ? "" : folder + "/") + Ads::kSettingsFile, runtime.log());
}

Ads::Ads(Runtime& runtime) : Ads(runtime, readSettings(runtime)) {}

// `settings` is moved from, so the services are built from settings_.
Ads::Ads(Runtime& runtime, AdSettings settings)
    : runtime_(runtime),
      settings_(std::move(settings)),
      interstitial_(
          std::make_unique<HouseInterstitials>(runtime, settings_.interstitial, settings_.policy)),
      native_(std::make_unique<HouseNativeAds>(runtime, settings_.native)),
      browser_([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }) {}

Ads::~Ads() = default;

bool Ads::openWebAddress(std::string_view address) {
  if (!isOpenableWebAddress(address)) {
    runtime_.log().warning("The address '" + std::string(address) +
                           "' is not opened: only http:// and https:// addresses are");
    return false;
  }
  // A string_view need not end in a null, which SDL_OpenURL needs, hence the copy.
  const std::string a(address);
  if (!browser_ || !browser_(a)) {
    runtime_.log().warning("The browser could not open '" + a + "'");
    return false;
  }
  return true;
}

std::vector<std::string> Ads::imageNames() const {
  std::vector<std::string> names = settings_.interstitial.houseAds;
  // The close button's image is needed only when there is a house advertisement to close.
  if (!names.empty()) names.push_back("ads/close");
  for (std::string& name : nativeImageNames()) names.push_back(std::move(name));
  return names;
}

std::vector<std::string> Ads::nativeImageNames() const {
  constexpr std::string_view kAssetScheme = "asset:";
  std::vector<std::string> names;
  // A prefix test: "asset:ads/a" gives "ads/a", and addresses of other schemes are left out.
  for (const std::string& url : native_->imageAddresses())
    if (url.rfind(kAssetScheme, 0) == 0) names.push_back(url.substr(kAssetScheme.size()));
  return names;
}

void Ads::sceneLoaded(Scene&) {
  interstitial_->prefetch();
}

void Ads::beginFrame() {
  interstitial_->dispatch();
  native_->dispatch();
}

}  // namespace sw
