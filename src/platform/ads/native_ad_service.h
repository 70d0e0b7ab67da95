#pragma once
// What the game asks of a native advertising service: advertisements whose texts and images the
// game lays out in a panel of its own. Ours serves a catalogue from the asset folder
// (HouseNativeAds); a platform build may put a real one behind the same calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/routine.h"

namespace sw {

class Camera;
class SceneObject;
class UiButton;

class NativeAd {
 public:
  virtual ~NativeAd() = default;

  // Handlers, called on the main thread. Set them before loadAd.
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;

  // The panel `object` counts an impression when first drawn on screen after the load;
  // clicks on `buttons` count as clicks on the advertisement. Registering the same object
  // again adds its buttons.
  virtual void registerGameObjectForImpression(SceneObject& object,
                                               const std::vector<UiButton*>& buttons,
                                               Camera* camera) = 0;
  // Loads asynchronously; onLoaded or onFailed follows in a later frame.
  virtual void loadAd() = 0;
  virtual bool isLoaded() const = 0;

  // Of the loaded advertisement (empty before).
  virtual const std::string& title() const = 0;
  virtual const std::string& socialContext() const = 0;
  virtual const std::string& callToAction() const = 0;
  virtual const std::string& iconImageUrl() const = 0;
  virtual const std::string& coverImageUrl() const = 0;

  // Fetches run as timed routines of the calling behaviour (start them with startRoutine);
  // when one ends its image is available.
  virtual Routine loadIconImage(const std::string& url) = 0;
  virtual Routine loadCoverImage(const std::string& url) = 0;
  // Null until fetched.
  virtual TexturePtr iconImage() const = 0;
  virtual TexturePtr coverImage() const = 0;
};

class NativeAdService {
 public:
  virtual ~NativeAdService() = default;

  // A new advertisement for a placement; its owner holds it.
  virtual std::shared_ptr<NativeAd> create(const std::string& placementId) = 0;
  // Ends the advertisement: no more handlers, clicks or impressions; its images go.
  virtual void release(NativeAd& ad) = 0;
  // Once a frame on the main thread, before the GUI layout pass.
  virtual void dispatch() = 0;
  // The image addresses it may serve, where it knows them ahead (a local catalogue does).
  virtual std::vector<std::string> imageAddresses() const { return {}; }
};

}  // namespace sw
