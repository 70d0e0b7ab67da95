#pragma once
// One advertisement of our native service (HouseNativeAds): it loads from the catalogue after
// the load delay (or fails with "No fill"), counts an impression the first time its panel is
// drawn after the load, and a click whenever a registered button is clicked while it is loaded.

#include <memory>
#include <string>
#include <vector>

#include "native_ad_service.h"
#include "native_catalogue.h"
#include "platform/core/scene_object.h"

namespace sw {

class Runtime;
class HouseNativeAds;

class HouseNativeAd : public NativeAd, public std::enable_shared_from_this<HouseNativeAd> {
 public:
  enum class State { Created, Loading, Loaded, Failed, Released };

  HouseNativeAd(HouseNativeAds& service, Runtime& runtime, std::string placementId);
  ~HouseNativeAd() override;

  void registerGameObjectForImpression(SceneObject& object, const std::vector<UiButton*>& buttons,
                                       Camera* camera) override;
  void loadAd() override;
  bool isLoaded() const override { return state_ == State::Loaded; }
  const std::string& title() const override { return content_.title; }
  const std::string& socialContext() const override { return content_.socialContext; }
  const std::string& callToAction() const override { return content_.callToAction; }
  const std::string& iconImageUrl() const override { return content_.iconUrl; }
  const std::string& coverImageUrl() const override { return content_.coverUrl; }
  Routine loadIconImage(const std::string& url) override;
  Routine loadCoverImage(const std::string& url) override;
  TexturePtr iconImage() const override { return icon_; }
  TexturePtr coverImage() const override { return cover_; }

  State state() const { return state_; }
  int impressions() const { return impressions_; }
  int clicks() const { return clicks_; }

 private:
  friend class HouseNativeAds;
  static Routine fetch(std::weak_ptr<HouseNativeAd> ad, std::string url, bool icon, float seconds);
  // The service's frame step: finishes a load, counts the impression.
  void dispatch(double now);
  void release();
  void clicked();
  bool panelDrawnSince(std::int64_t frame) const;
  void unhookButtons();
  void trace(const char* event);

  struct Registration {
    ObjectRef object;
    std::vector<ObjectRef> buttons;
    Camera* camera;
  };

  HouseNativeAds& service_;
  Runtime& runtime_;
  std::string placementId_;
  State state_ = State::Created;
  double loadedAt_ = 0;
  std::int64_t loadedFrame_ = 0;
  NativeAdContent content_;
  TexturePtr icon_, cover_;
  std::vector<Registration> registrations_;
  int impressions_ = 0;
  int clicks_ = 0;
};

}  // namespace sw
