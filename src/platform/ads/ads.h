#pragma once
// The advertising module: the settings file, the interstitial and native services the game
// talks to (our local ones: house advertisements from the asset folder), and opening web
// addresses. Behaviours find it with runtime().findModule<sw::Ads>(); a run without it has no
// advertising at all.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ad_settings.h"
#include "interstitial_service.h"
#include "native_ad_service.h"
#include "platform/core/module.h"

namespace sw {

class Runtime;
class Scene;

class Ads : public Module {
 public:
  // The settings file, relative to the asset folder.
  static constexpr const char* kSettingsFile = "ads/settings.json";

  // Reads the settings from the runtime's asset folder and starts our local services. Add it
  // after the input, GUI and audio modules, which the interstitials use.
  explicit Ads(Runtime& runtime);
  Ads(Runtime& runtime, AdSettings settings);
  ~Ads() override;

  const AdSettings& settings() const { return settings_; }
  InterstitialService& interstitial() { return *interstitial_; }
  NativeAdService& native() { return *native_; }

  // Opens an http or https address in the system's browser (never through a shell); anything
  // else is refused with a warning. True when the browser was asked.
  bool openWebAddress(std::string_view address);
  // What opens an address: SDL_OpenURL unless replaced (headless runs and tests log instead).
  using Browser = std::function<bool(const std::string& address)>;
  void setBrowser(Browser browser) { browser_ = std::move(browser); }

  // The asset textures every advertisement may show: the house interstitials, their close
  // button and the native images, so that the first load of a run can check them.
  std::vector<std::string> imageNames() const;
  // The native catalogue's images with "asset:" addresses, for the scene that shows the panel.
  std::vector<std::string> nativeImageNames() const;
  // True the first time it is called: what cannot be shown is said once a run.
  bool firstImageReport() { return !std::exchange(imagesReported_, true); }

  // The services' timers and callbacks, after input and before the GUI layout pass.
  void beginFrame() override;
  // Fetches what the next interstitial shows, before the renderer uploads the scene's pictures.
  void sceneLoaded(Scene& scene) override;

 private:
  Runtime& runtime_;
  AdSettings settings_;
  std::unique_ptr<InterstitialService> interstitial_;
  std::unique_ptr<NativeAdService> native_;
  Browser browser_;
  bool imagesReported_ = false;
};

}  // namespace sw
