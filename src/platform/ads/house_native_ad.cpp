/*
 * Takes one native advertisement from request to release as a small state machine. loadAd sets a
 * deadline, and a later dispatch fills content_ or fails; after that dispatch watches the
 * registered panels for their first draw, while button listeners report clicks. The listeners and
 * the image routines hold the advertisement weakly, so neither keeps it alive. Release is final:
 * each entry point that changes anything checks the state first.
 */
#include "house_native_ad.h"

#include "house_native_ads.h"
#include "platform/core/runtime.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_element.h"

namespace sw {

namespace {

constexpr std::string_view kAssetScheme = "asset:";

// Searches the object and everything below it; one element drawn in `frame` or later is enough.
bool drawnSince(const SceneObject& o, std::int64_t frame) {
  for (const auto& c : o.components())
    if (auto* e = dynamic_cast<const UiElement*>(c.get()); e && e->drawnFrame() >= frame)
      return true;
  for (const SceneObject* child : o.children())
    if (drawnSince(*child, frame)) return true;
  return false;
}

}  // namespace

HouseNativeAd::HouseNativeAd(HouseNativeAds& service, Runtime& runtime, std::string placementId)
    : service_(service), runtime_(runtime), placementId_(std::move(placementId)) {}

HouseNativeAd::~HouseNativeAd() {
  unhookButtons();
}

void HouseNativeAd::trace(const char* event) {
  Trace& t = runtime_.trace();
  if (t.enabled())
    t.record("ad", {{"event", event}, {"placement", placementId_}, {"title", content_.title}});
}

void HouseNativeAd::registerGameObjectForImpression(SceneObject& object,
                                                    const std::vector<UiButton*>& buttons,
                                                    Camera* camera) {
  if (state_ == State::Released) return;
  Registration* reg = nullptr;
  for (Registration& r : registrations_)
    if (r.object.get() == &object) reg = &r;
  if (!reg) {
    registrations_.push_back({&object, {}, camera});
    // Taken after push_back, which may move the elements.
    reg = &registrations_.back();
  }
  // A strong pointer here would let a button keep the advertisement alive. The object must be
  // owned by a shared_ptr, as the service's create makes it; otherwise this is empty and clicks
  // are lost.
  std::weak_ptr<HouseNativeAd> self = weak_from_this();
  for (UiButton* b : buttons) {
    if (!b) continue;
    // Kept as a reference to the object, so that unhookButtons can tell when the button has gone.
    reg->buttons.emplace_back(&b->object());
    b->addListener(this, [self] {
      if (auto ad = self.lock()) ad->clicked();
    });
  }
}

// A call during a load does not move its deadline. A loaded or failed advertisement may load
// again.
void HouseNativeAd::loadAd() {
  if (state_ == State::Released || state_ == State::Loading) return;
  state_ = State::Loading;
  loadedAt_ = runtime_.time().runTime + service_.settings().loadSeconds;
}

void HouseNativeAd::dispatch(double now) {
  if (state_ == State::Loading && now >= loadedAt_) {
    const NativeAdContent* content = service_.catalogue_.next(placementId_);
    if (!content) {
      state_ = State::Failed;
      trace("native failed");
      if (onFailed) onFailed("No fill for placement '" + placementId_ + "'");
      return;
    }
    content_ = *content;
    state_ = State::Loaded;
    // Leaves out draws from before the load. If it finishes in frame 100, a panel last drawn in 99
    // does not count; one drawn in 100 does, and a later dispatch sees it.
    loadedFrame_ = runtime_.time().frameCount;
    trace("native loaded");
    if (onLoaded) onLoaded();
    return;
  }
  // Loading again does not reset impressions_, so one object counts at most one.
  if (state_ == State::Loaded && impressions_ == 0 && panelDrawnSince(loadedFrame_)) {
    ++impressions_;
    trace("native impression");
    if (onImpression) onImpression();
  }
}

bool HouseNativeAd::panelDrawnSince(std::int64_t frame) const {
  for (const Registration& r : registrations_)
    if (const SceneObject* o = r.object.get(); o && o->activeInHierarchy() && drawnSince(*o, frame))
      return true;
  return false;
}

void HouseNativeAd::clicked() {
  if (state_ != State::Loaded) return;
  ++clicks_;
  trace("native click");
  if (onClicked) onClicked();
}

// Removes only the listeners added under this advertisement's address. Clearing the list makes a
// second call, from the destructor after a release, do nothing.
void HouseNativeAd::unhookButtons() {
  for (Registration& r : registrations_)
    for (const ObjectRef& b : r.buttons)
      if (SceneObject* o = b.get())
        for (const auto& c : o->components())
          if (auto* button = dynamic_cast<UiButton*>(c.get())) button->removeListeners(this);
  registrations_.clear();
}

void HouseNativeAd::release() {
  if (state_ == State::Released) return;
  // Set first, so that clicks, loads and image fetches still waiting are turned away from here on.
  state_ = State::Released;
  unhookButtons();
  onLoaded = nullptr;
  onFailed = nullptr;
  onImpression = nullptr;
  onClicked = nullptr;
  icon_.reset();
  cover_.reset();
  trace("native released");
}

Routine HouseNativeAd::loadIconImage(const std::string& url) {
  return fetch(weak_from_this(), url, true, service_.settings().imageSeconds);
}

Routine HouseNativeAd::loadCoverImage(const std::string& url) {
  return fetch(weak_from_this(), url, false, service_.settings().imageSeconds);
}

// Static, with its arguments by value: the routine outlasts the call, so it needs its own copy of
// the address and must not rely on the object until the weak pointer is locked after the wait.
Routine HouseNativeAd::fetch(std::weak_ptr<HouseNativeAd> weak, std::string url, bool icon,
                             float seconds) {
  co_await wait(seconds);
  auto ad = weak.lock();
  // Released or gone while fetching: nothing to give the image to.
  if (!ad || ad->state_ != State::Loaded) co_return;
  if (url.rfind(kAssetScheme, 0) != 0) {
    ad->runtime_.log().warning("Native advertisement image '" + url +
                               "' cannot be fetched: our service serves only asset: addresses");
    co_return;
  }
  // "asset:ads/icon" asks for the texture "ads/icon".
  TexturePtr image = ad->runtime_.resources().texture(url.substr(kAssetScheme.size()));
  if (!image) co_return;
  (icon ? ad->icon_ : ad->cover_) = std::move(image);
  ad->trace(icon ? "native icon fetched" : "native cover fetched");
}

}  // namespace sw
