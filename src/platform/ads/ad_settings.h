#pragma once
// The advertising settings: one small file in the asset folder (ads/settings.json), read at
// start. A missing or unreadable file, or a field of the wrong kind, gives one warning and the
// safe default: no game or placement id (the services then show nothing), test mode on, the
// strict frequency policy.

#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Log;

struct InterstitialSettings {
  // Game identifier of the interstitial service (seven digits for ours).
  std::string gameId;
  bool testMode = true;
  // After initialise, until the service reports itself initialised.
  float initialiseSeconds = 2.0f;
  // Time to load the next advertisement.
  float loadSeconds = 3.0f;
  // How long an advertisement stays up unless closed, and when its close button appears.
  float showSeconds = 15.0f;
  float closeButtonSeconds = 5.0f;
  // The game's volume while an advertisement is up.
  float duckVolume = 0.2f;
  // Our house advertisements, as texture names, shown in turn.
  std::vector<std::string> houseAds;
};

struct NativeSettings {
  std::string placementId;
  // The ad-choices information page, opened from the native panel.
  std::string adChoicesUrl;
  // The catalogue of native advertisements, relative to the asset folder.
  std::string catalogue = "ads/native_catalogue.json";
  float loadSeconds = 1.5f;
  // Time each image fetch takes.
  float imageSeconds = 1.0f;
};

struct AdPolicySettings {
  // Seconds of play (the ball in play) between two interstitials.
  float secondsBetween = 180.0f;
  // None before the player's first match of the run has ended.
  bool noneBeforeFirstMatch = true;
};

struct AdSettings {
  InterstitialSettings interstitial;
  NativeSettings native;
  AdPolicySettings policy;

  // Reads the file at `path` (through SDL_RWops, so from an Android package too).
  static AdSettings load(const std::string& path, Log& log);
  // Reads settings from a JSON text; `source` names it in warnings.
  static AdSettings parse(std::string_view text, const std::string& source, Log& log);
};

}  // namespace sw
