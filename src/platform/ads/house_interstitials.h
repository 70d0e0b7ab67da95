#pragma once
// Our interstitial service: full-screen house advertisements from the asset folder, shown in
// turn. It initialises and loads after the delays of the settings, and an advertisement it
// shows lies over everything: a visible countdown, a "TEST AD" mark in test mode, and a close
// button (at least 48 dp) that appears after a few seconds in a corner away from the last tap.
// It ends by itself. While it is up the game under it stands still: its game time is held, it
// gets no touches and its sound is ducked. Readiness follows the policy (AdPolicy). Times are
// run time (not game time).

#include <functional>
#include <string>

#include "ad_policy.h"
#include "ad_settings.h"
#include "interstitial_service.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/gui/gui.h"

namespace sw {

class Audio;
class Input;
class Runtime;

class HouseInterstitials : public InterstitialService, public GuiOverlay {
 public:
  HouseInterstitials(Runtime& runtime, const InterstitialSettings& settings,
                     const AdPolicySettings& policy);
  ~HouseInterstitials() override;

  void initialize(const std::string& gameId, bool testMode) override;
  bool isSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  bool isReady() const override;
  void show() override;
  bool isShowing() const override { return showing_; }
  void setPlayState(std::function<PlayState()> query) override { playState_ = std::move(query); }
  std::uint64_t moment() const override { return policy_.moment(); }
  void dispatch() override;
  void prefetch() override;

  // An advertisement has loaded: ready unless showing or held back by the policy.
  bool hasLoaded() const { return ad_ != nullptr && !showing_; }
  // Closes the advertisement on screen, as its close button does.
  void close();
  // Where the close button is (screen pixels, origin top-left) once it shows.
  bool closeButtonShown() const { return showing_ && closeShown_; }
  Rect closeButton() const { return closeRect_; }
  // Screen pixels per dp: Android screens are at least 320 dp on their short side, so this
  // is never fewer than the device's own.
  float pixelsPerDp() const;

  const char* overlayName() const override { return "interstitial"; }
  void onOverlayGui(Gui& gui) override;

 private:
  double now() const;
  PlayState playState() const;
  void startLoad();
  void finishLoad();
  void placeCloseButton();
  // `event` names it in the trace.
  void takeDown(const char* event);
  void trace(const char* event);

  Runtime& runtime_;
  Input* input_ = nullptr;
  Audio* audio_ = nullptr;
  InterstitialSettings settings_;
  AdPolicy policy_;
  std::function<PlayState()> playState_;
  double lastDispatch_ = 0;

  std::string gameId_;
  bool testMode_ = false;
  bool initRequested_ = false;
  bool initialized_ = false;
  double initAt_ = 0;

  bool loading_ = false;
  double loadedAt_ = 0;
  size_t nextAd_ = 0;
  std::string adName_;
  TexturePtr ad_;
  TexturePtr next_;  // the picture the next load takes, fetched at a scene load

  bool showing_ = false;
  double shownAt_ = 0;
  bool closeShown_ = false;
  Rect closeRect_;
  Vec2 lastTap_{-1.0f};

  TexturePtr closeImage_;
  GuiStyle backdrop_, closeStyle_, mark_, countdown_, bar_, barFill_;
  std::string countdownText_;
};

}  // namespace sw
