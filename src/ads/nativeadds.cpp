/*
 * Requests a native advertisement and hands its parts to the panel in two steps: the load callback
 * fills the labels, while the images, fetched by routines, are picked up by polling in the GUI
 * pass. Both steps work through the shared nativeAd pointer, and the GUI pass does nothing while
 * it is empty.
 */
#include "ads/nativeadds.h"

#include "match/scene_contract.h"
#include "platform/ads/ads.h"
#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_label.h"

namespace ads {

// Leaves nativeAd out of the list, so the copy starts with an empty pointer instead of sharing the
// source's advertisement.
nativeadds::nativeadds(const nativeadds& o)
    : ComponentOf(o),
      native_id(o.native_id),
      title(o.title),
      socialContext(o.socialContext),
      coverImage(o.coverImage),
      iconImage(o.iconImage),
      callToAction(o.callToAction),
      callToActionButton(o.callToActionButton),
      calltoimage(o.calltoimage) {}

sw::Ads* nativeadds::ads() const {
  return runtime().findModule<sw::Ads>();
}

void nativeadds::start() {
  LoadAd();
  Log("Native ad ready to load.");
}

void nativeadds::LoadAd() {
  sw::Ads* a = ads();
  // Without the advertising module nativeAd stays empty, and onGui and disposenative return early.
  if (!a) return;
  nativeAd = a->native().create(native_id);
  sw::Camera* camera = sw::findMainCamera(scene());
  nativeAd->registerGameObjectForImpression(object(), {callToActionButton}, camera);
  nativeAd->registerGameObjectForImpression(object(), {calltoimage}, camera);
  // The advertisement is ours and goes with us, so its handlers never outlive this behaviour.
  nativeAd->onLoaded = [this] { loaded(); };
  nativeAd->onFailed = [this](const std::string& error) {
    Log("Native ad failed to load with error: " + error);
  };
  nativeAd->onImpression = [this] { Log("Native ad logged impression."); };
  nativeAd->onClicked = [this] { Log("Native ad clicked."); };
  // Comes after the handlers are set, so that even a result delivered at once would find them.
  nativeAd->loadAd();
  Log("Native ad loading...");
}

void nativeadds::loaded() {
  Log("Native ad loaded.");
  Log("Loading images...");
  startRoutine(nativeAd->loadIconImage(nativeAd->iconImageUrl()));
  startRoutine(nativeAd->loadCoverImage(nativeAd->coverImageUrl()));
  Log("Images loaded.");
  if (title) title->text = nativeAd->title();
  if (socialContext) socialContext->text = nativeAd->socialContext();
  if (callToAction) callToAction->text = nativeAd->callToAction();
}

void nativeadds::onGui() {
  if (!nativeAd) return;
  // Tested on every pass: until the texture is there, the element keeps what it shows.
  if (sw::TexturePtr cover = nativeAd->coverImage(); cover && coverImage)
    coverImage->texture = cover;
  if (sw::TexturePtr icon = nativeAd->iconImage(); icon && iconImage) iconImage->texture = icon;
}

void nativeadds::disposenative() {
  if (!nativeAd) return;
  // Release takes the object by reference, so it must come before the reset. A second call stops
  // at the null check above.
  if (sw::Ads* a = ads()) a->native().release(*nativeAd);
  nativeAd.reset();
}

void nativeadds::adchoice() {
  sw::Ads* a = ads();
  if (!a) {
    log().warning("There is no advertising service; the ad-choices page is not opened");
    return;
  }
  a->openWebAddress(a->settings().native.adChoicesUrl);
}

void nativeadds::NextScene() {
  runtime().loadScene(names::kRewardedVideoScene);
}

void nativeadds::Log(const std::string& s) {
  log().debug(s);
}

}  // namespace ads
