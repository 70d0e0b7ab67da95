#pragma once
// What the game asks of an interstitial advertising service. Ours is a house-advertisement
// service (HouseInterstitials); a platform build may put a real one behind the same calls.

#include <cstdint>
#include <functional>
#include <string>

namespace sw {

// Where the player is, as the game tells the service.
struct PlayState {
  // A match is on: from its start to the player leaving it, its pauses and its result included.
  bool inMatch = false;
  // The ball is in play: the countdown has ended and the match is neither paused nor over.
  bool playing = false;
  // The match is over (its result is on screen, or being left).
  bool over = false;
};

class InterstitialService {
 public:
  virtual ~InterstitialService() = default;

  // Starts initialising; the service reports itself initialised some time later, never at once.
  // Only the first call counts.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // The service runs on this platform.
  virtual bool isSupported() const = 0;
  virtual bool isInitialized() const = 0;
  // An advertisement of the default placement may be shown now.
  virtual bool isReady() const = 0;
  // Puts the ready advertisement on screen; it takes itself down. Nothing when none is ready.
  virtual void show() = 0;
  // An advertisement is on screen.
  virtual bool isShowing() const = 0;
  // The game's answer to "where is the player now?", asked whenever readiness is decided and
  // once a frame. Empty: outside any match.
  virtual void setPlayState(std::function<PlayState()> query) = 0;
  // Counts the moments the player goes through: it moves on when play runs or the player
  // presses something. A request for an advertisement belongs to the moment it was made in.
  virtual std::uint64_t moment() const = 0;
  // Once a frame on the main thread, before the GUI layout pass: the service's timers and
  // callbacks run here.
  virtual void dispatch() = 0;
  // A scene has loaded: the picture the next show puts up is fetched now, with the scene's own,
  // so that no frame of play waits for it.
  virtual void prefetch() {}
};

}  // namespace sw
