/*
 * Runs one full-screen advertisement at a time through a cycle that dispatch drives by comparing
 * the clock with stored deadlines. initialize sets the first deadline; when it has passed a load
 * starts, and the finished load fills ad_, which show then puts on screen. takeDown clears it and
 * starts the next load, so the cycle repeats. prefetch may fetch the picture of the coming load
 * early, into next_. Drawing happens apart from this, in the overlay callback, which reads the
 * same showing_, closeShown_ and ad_ and can itself end the advertisement.
 */
#include "house_interstitials.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/palette.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace sw {

namespace {

constexpr float kCloseDp = 48.0f;
constexpr float kMarginDp = 16.0f;
// A tap this near a corner rules it out for the close button.
constexpr float kTapClearanceDp = 24.0f;

using palette::kFlame;
using palette::kNavy;
using palette::kVolt;
using palette::withAlpha;

}  // namespace

// The colours and alignments are set once here; font sizes depend on the screen and are set at
// each draw.
HouseInterstitials::HouseInterstitials(Runtime& runtime, const InterstitialSettings& settings,
                                       const AdPolicySettings& policy)
    : runtime_(runtime), settings_(settings), policy_(policy) {
  backdrop_.name = "interstitial backdrop";
  backdrop_.normal.fill = withAlpha(kNavy, 0.97f);
  closeStyle_.name = "interstitial close";
  closeStyle_.normal.fill = withAlpha(palette::kNavyLight, 0.95f);
  closeStyle_.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  closeStyle_.alignment = TextAnchor::MiddleCenter;
  closeStyle_.bold = true;
  closeStyle_.hover.fill = {1.0f, 1.0f, 1.0f, 0.15f};
  closeStyle_.active.fill = withAlpha(kVolt, 0.4f);
  mark_.name = "test ad mark";
  mark_.normal.fill = kFlame;
  mark_.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  mark_.bold = true;
  mark_.alignment = TextAnchor::MiddleCenter;
  countdown_.name = "interstitial countdown";
  countdown_.normal.fill = withAlpha(kNavy, 0.85f);
  countdown_.normal.textColor = kVolt;
  countdown_.bold = true;
  countdown_.alignment = TextAnchor::MiddleCenter;
  bar_.name = "interstitial time bar";
  bar_.normal.fill = {1.0f, 1.0f, 1.0f, 0.2f};
  barFill_.name = "interstitial time left";
  barFill_.normal.fill = kVolt;
  // Room for "Ad ends in " (11 characters) and any int, so that rewriting the text each frame does
  // not allocate.
  countdownText_.reserve(32);
  // Without this the first dispatch would hand the policy the whole run time so far as one frame.
  lastDispatch_ = now();
  // Modules added before this one outlive it.
  input_ = runtime_.findModule<Input>();
  audio_ = runtime_.findModule<Audio>();
  if (Gui* gui = runtime_.findModule<Gui>()) gui->addOverlay(*this);
}

// An advertisement still up is taken down first, or game time, input and sound would stay held
// after the service is gone. The load that takeDown starts is only a flag and a time, so nothing
// is left running.
HouseInterstitials::~HouseInterstitials() {
  if (showing_) takeDown("interstitial ended");
  if (Gui* gui = runtime_.findModule<Gui>()) gui->removeOverlay(*this);
}

PlayState HouseInterstitials::playState() const {
  return playState_ ? playState_() : PlayState{};
}

double HouseInterstitials::now() const {
  return runtime_.time().runTime;
}

// The short side is taken as 320 dp: 1080 x 1920 gives 3.375, which makes the 48 dp close button
// 162 pixels. A short side of 240 would give 0.75 and is raised to 1.
float HouseInterstitials::pixelsPerDp() const {
  const Vec2 s = runtime_.screenSize();
  return std::max(1.0f, std::min(s.x, s.y) / 320.0f);
}

void HouseInterstitials::trace(const char* event) {
  Trace& t = runtime_.trace();
  if (t.enabled()) t.record("ad", {{"event", event}, {"ad", adName_}, {"testMode", testMode_}});
}

void HouseInterstitials::initialize(const std::string& gameId, bool testMode) {
  if (initRequested_) {
    if (gameId != gameId_)
      runtime_.log().warning("The interstitial service is already initialised with game id '" +
                             gameId_ + "'; the id '" + gameId + "' is ignored");
    return;
  }
  // Returns before initRequested_ is set, so a later call with a proper id still counts.
  if (gameId.empty()) {
    runtime_.log().warning(
        "The interstitial service was given no game id; set \"interstitial.gameId\" in the "
        "advertising settings. No interstitials are shown");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
  closeImage_ = runtime_.resources().texture("ads/close");
  initRequested_ = true;
  initAt_ = now() + settings_.initialiseSeconds;
}

bool HouseInterstitials::isReady() const {
  return initialized_ && ad_ && !showing_ && policy_.allows(playState());
}

void HouseInterstitials::startLoad() {
  // With no house advertisements loading_ stays false, so finishLoad never runs and its remainder
  // by the list's size never divides by zero.
  loading_ = !settings_.houseAds.empty();
  loadedAt_ = now() + settings_.loadSeconds;
}

// Skipping unreadable pictures moves nextAd_ along, so that finishLoad arrives at the same name.
// With three names and nextAd_ at 4, names[1] is tried first; if it fails and names[2] loads, k is
// 1, nextAd_ becomes 5, and 5 % 3 is 2 again.
void HouseInterstitials::prefetch() {
  const std::vector<std::string>& names = settings_.houseAds;
  if (names.empty()) return;
  Resources& resources = runtime_.resources();
  closeImage_ = resources.texture("ads/close");
  // Another advertisement loads in this scene unless one is loaded and waiting to be shown
  // (the next load begins when that one goes). A picture that cannot be read is passed over
  // like a failed download.
  if (!next_ && (!ad_ || showing_))
    for (size_t k = 0; k < names.size() && !next_; ++k)
      if ((next_ = resources.texture(names[(nextAd_ + k) % names.size()]))) nextAd_ += k;
  // The scene asks for no other: one full-screen picture on the GPU, two while one is up over
  // a scene change (Resources::releaseUnasked lets the rest go).
}

void HouseInterstitials::finishLoad() {
  loading_ = false;
  adName_ = settings_.houseAds[nextAd_ % settings_.houseAds.size()];
  // Advanced before the picture is known to be good, so a failure moves on to the next name
  // instead of repeating this one.
  ++nextAd_;
  // Fetched with the scene; read by name only where no load fetched it (no match frame).
  ad_ = next_ && next_->name == adName_ ? std::move(next_) : runtime_.resources().texture(adName_);
  // Also drops a prefetched picture whose name did not match.
  next_.reset();
  if (!ad_) {
    // Like a failed download: the next one is tried after another load time.
    runtime_.log().warning("House advertisement '" + adName_ + "' failed to load");
    startLoad();
    return;
  }
  trace("interstitial loaded");
}

// Input comes first, so that the policy and the close button's placement below already know this
// frame's taps.
void HouseInterstitials::dispatch() {
  bool pressed = false;
  if (input_) {
    const float h = runtime_.screenSize().y;
    for (const InputEvent& e : input_->frameEvents()) {
      switch (e.type) {
        case InputEventType::MouseDown:
        case InputEventType::TouchDown:
          pressed = true;
          [[fallthrough]];
        case InputEventType::MouseUp:
        case InputEventType::TouchUp:
          // Flipped to the top-left origin of closeRect_, since placeCloseButton compares the two.
          lastTap_ = {e.position.x, flipRow(e.position.y, h)};
          break;
        case InputEventType::Key:
          pressed = true;
          // Back works only once the close button shows, so it cannot cut the wait short.
          if (e.key == kKeyBack && showing_ && closeShown_) takeDown("interstitial closed");
          break;
        default:
          break;
      }
    }
  }
  const double t = now();
  // Time under an advertisement counts as zero for the policy. lastDispatch_ moves on all the
  // same, or the whole showing would arrive as one long frame afterwards.
  policy_.frame(playState(), showing_ ? 0.0 : t - lastDispatch_, pressed);
  lastDispatch_ = t;
  if (initRequested_ && !initialized_ && t >= initAt_) {
    initialized_ = true;
    runtime_.log().debug("Interstitial service initialised (game id " + gameId_ +
                         (testMode_ ? ", test mode)" : ")"));
    startLoad();
  }
  if (loading_ && t >= loadedAt_) finishLoad();
  if (showing_) {
    const double shown = t - shownAt_;
    // The end is tested first: a close button delay above zero that is not shorter than
    // showSeconds means the button never appears.
    if (shown >= settings_.showSeconds)
      takeDown("interstitial ended");
    else if (!closeShown_ && shown >= settings_.closeButtonSeconds)
      placeCloseButton();
  }
}

void HouseInterstitials::show() {
  if (!isReady()) {
    runtime_.log().warning("An interstitial was shown while none was ready; nothing is shown");
    return;
  }
  showing_ = true;
  shownAt_ = now();
  closeShown_ = false;
  policy_.shown();
  // The hold, the block and the ducking that begin here are each undone in takeDown; anything
  // added to one belongs in the other.
  runtime_.holdGameTime(true);
  if (input_) input_->setBlocked(true);
  if (audio_) audio_->setDucking(settings_.duckVolume);
  if (settings_.closeButtonSeconds <= 0) placeCloseButton();
  trace("interstitial shown");
}

void HouseInterstitials::close() {
  if (showing_) takeDown("interstitial closed");
}

// The one way off the screen, for the timer, the Back key, the close button, close() and the
// destructor alike.
void HouseInterstitials::takeDown(const char* event) {
  showing_ = false;
  closeShown_ = false;
  runtime_.holdGameTime(false);
  if (input_) input_->setBlocked(false);
  if (audio_) audio_->setDucking(1.0f);
  trace(event);
  ad_.reset();
  startLoad();
}

// Tries top right, top left, bottom right, then bottom left. At 1080 x 1920 the button is 162
// pixels, the margin 54 and the clearance 81, so the top right zone spans x 783 to 1107 and y -27
// to 297. A tap at (1000, 200) falls inside it, and the button goes top left.
void HouseInterstitials::placeCloseButton() {
  const Vec2 s = runtime_.screenSize();
  const float dp = pixelsPerDp();
  const float size = kCloseDp * dp, m = kMarginDp * dp, clear = kTapClearanceDp * dp;
  const Rect corners[] = {{s.x - m - size, m, size, size},
                          {m, m, size, size},
                          {s.x - m - size, s.y - m - size, size, size},
                          {m, s.y - m - size, size, size}};
  // Stays the choice if every zone holds the tap, which takes a screen under 176 dp both ways.
  closeRect_ = corners[0];
  for (const Rect& r : corners) {
    const Rect zone{r.x - clear, r.y - clear, r.w + 2 * clear, r.h + 2 * clear};
    if (!zone.contains(lastTap_)) {
      closeRect_ = r;
      break;
    }
  }
  closeShown_ = true;
}

void HouseInterstitials::onOverlayGui(Gui& gui) {
  if (!showing_) return;
  const Vec2 s = runtime_.screenSize();
  const float dp = pixelsPerDp();
  // Over the whole screen and taking every press that is not the close button's.
  gui.box({0, 0, s.x, s.y}, {}, &backdrop_);
  if (ad_ && ad_->width > 0 && ad_->height > 0) {
    // The smaller scale keeps the whole picture visible and its proportions intact. A 1000 x 500
    // picture on 1080 x 1920 is scaled by 1.08 to 1080 x 540 and starts at row 690.
    const float k = std::min(s.x / float(ad_->width), s.y / float(ad_->height));
    const Vec2 size(float(ad_->width) * k, float(ad_->height) * k);
    gui.drawTexture({(s.x - size.x) * 0.5f, (s.y - size.y) * 0.5f, size.x, size.y}, ad_);
  }
  if (testMode_) {
    mark_.fontSize = 16.0f * dp;
    gui.label({(s.x - 120.0f * dp) * 0.5f, 12.0f * dp, 120.0f * dp, 32.0f * dp}, "TEST AD", &mark_);
  }
  // Held at zero because a draw can come after the time has run out but before dispatch takes the
  // advertisement down.
  const float left = std::max(0.0f, settings_.showSeconds - float(now() - shownAt_));
  countdownText_.assign("Ad ends in ");
  // Rounded up: 4.2 seconds left reads 5, and 0 appears only when no time is left.
  countdownText_.append(std::to_string(int(std::ceil(left))));
  countdown_.fontSize = 14.0f * dp;
  const Rect badge{(s.x - 150.0f * dp) * 0.5f, s.y - 44.0f * dp, 150.0f * dp, 28.0f * dp};
  gui.label(badge, countdownText_, &countdown_);
  const Rect bar{0, s.y - 6.0f * dp, s.x, 6.0f * dp};
  gui.label(bar, {}, &bar_);
  gui.label({bar.x, bar.y, bar.w * left / settings_.showSeconds, bar.h}, {}, &barFill_);
  if (!closeShown_) return;
  closeStyle_.fontSize = 24.0f * dp;
  const bool closed = closeImage_ ? gui.button(closeRect_, closeImage_, &closeStyle_)
                                  : gui.button(closeRect_, "X", &closeStyle_);
  // Comes last because takeDown lets go of ad_, which is drawn above.
  if (closed) takeDown("interstitial closed");
}

}  // namespace sw
