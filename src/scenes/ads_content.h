#pragma once
// The advertising content of the scenes: the "GameObjectAds" object, the native advertisement
// panel of the menu, and the scene "RewardedVideoAdScene" (our house advertisements as a short
// video, with a pause panel and a way back to the menu). Identifiers come from the advertising
// settings.

namespace sw {
class Scene;
class SceneObject;
}  // namespace sw

namespace AdsContent {

// "GameObjectAds": ShowAdOnStart and active; in the match also PlayBreaks, which keeps
// interstitials for the breaks. Outside the match it reads the native panel's pictures too.
sw::SceneObject& addAdsObject(sw::Scene& scene, bool inMatch);
// The native advertisement panel: a strip along the top of the menu, clear of every control.
sw::SceneObject& addNativePanel(sw::Scene& scene);
void buildRewardedVideoScene(sw::Scene& scene);

}  // namespace AdsContent
