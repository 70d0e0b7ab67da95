#pragma once
// The "Main Menu" scene: a camera that clears to the menu's navy, the object carrying MainMenu
// and its own audio source for the clicks, "BgSound" playing the music loop, "GameObjectAds",
// the native advertisement panel and the inactive loading indicator. Missing art or sound rejects
// the scene, naming it.

namespace sw {
class Scene;
}

class MainMenuScene {
 public:
  // Names of the menu's own objects.
  static constexpr const char* kMenuName = "MainMenu";
  static constexpr const char* kLoaderName = "Loader";
  // The loader's size in screen pixels where its table gives none.
  static constexpr int kLoaderSize = 96;

  // Builds every object of the scene into `scene`.
  static void build(sw::Scene& scene);
};
