#pragma once
// Fills a native advertisement panel (retained UI elements under the panel's object): loads an
// advertisement at creation, puts its texts into the labels when it has loaded and its images
// into the image elements in the GUI pass after they arrive. The scene's controls call
// disposenative, adchoice and NextScene.

#include <memory>
#include <span>
#include <string>

#include "platform/core/behaviour.h"

namespace sw {
class Ads;
class NativeAd;
class UiButton;
class UiImage;
class UiLabel;
}  // namespace sw

namespace ads {

class nativeadds : public sw::BehaviourOf<nativeadds> {
 public:
  // Placement identifier of the native advertisement.
  std::string native_id;
  sw::UiLabel* title = nullptr;
  sw::UiLabel* socialContext = nullptr;
  sw::UiImage* coverImage = nullptr;
  sw::UiImage* iconImage = nullptr;
  sw::UiLabel* callToAction = nullptr;
  // The two clickable elements registered with the advertisement.
  sw::UiButton* callToActionButton = nullptr;
  sw::UiButton* calltoimage = nullptr;

  // A clone loads an advertisement of its own.
  nativeadds() = default;
  nativeadds(const nativeadds& o);

  void start() override;
  void onGui() override;
  void LoadAd();
  // Releases the advertisement; from then on nothing reads it.
  void disposenative();
  // Opens the ad-choices page of the settings, if it is an http(s) address.
  void adchoice();
  void NextScene();
  void Log(const std::string& s);

  // The advertisement held now (empty before LoadAd and after disposenative).
  const std::shared_ptr<sw::NativeAd>& ad() const { return nativeAd; }

  std::span<const sw::Method> methods() const override {
    static const sw::Method table[] = {
        SW_METHOD(nativeadds, LoadAd), SW_METHOD(nativeadds, disposenative),
        SW_METHOD(nativeadds, adchoice), SW_METHOD(nativeadds, NextScene)};
    return table;
  }

 private:
  sw::Ads* ads() const;
  void loaded();

  std::shared_ptr<sw::NativeAd> nativeAd;
};

}  // namespace ads
