// The native panel through the real runtime: its placeholder art until the images arrive, texts
// with the load, images in a later GUI pass, an impression when the panel is first drawn,
// clicks on the registered buttons, a failed load that only logs, and a released advertisement
// that nothing reads any more.

#include "ads/nativeadds.h"
#include "ads_fixture.h"
#include "match/scene_contract.h"
#include "platform/ads/house_native_ad.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_canvas.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_label.h"
#include "scenes/ads_content.h"

namespace swtest {
namespace {

// The panel's own art until the advertisement's images arrive.
constexpr const char* kIconPlaceholder = "ads/native/placeholder_icon";
constexpr const char* kCoverPlaceholder = "ads/native/placeholder_cover";

// The helpers look objects up by name on each call instead of caching them, so they follow a scene
// reload. The objects and components asked for must exist, since the results are dereferenced
// unchecked.
class NativePanel : public AdsFixture {
 protected:
  void loadPanel() {
    show([](sw::Scene& s) { AdsContent::addNativePanel(s); });
  }
  sw::SceneObject& panel() { return *rt.scene()->find("NativeAdPanel"); }
  ads::nativeadds& behaviour() { return *panel().get<ads::nativeadds>(); }
  // Null once the behaviour has released its advertisement. The pointer is borrowed and owns
  // nothing, so ask again after a release or a scene change.
  sw::HouseNativeAd* ad() { return dynamic_cast<sw::HouseNativeAd*>(behaviour().ad().get()); }
  template <class E>
  E& part(const char* name) {
    return *rt.scene()->find(name)->get<E>();
  }
};

TEST_F(NativePanel, TextsComeWithTheLoadAndImagesInALaterGuiPass) {
  addAds();
  loadPanel();
  EXPECT_EQ(count("Native ad loading..."), 1);
  EXPECT_EQ(count("Native ad ready to load."), 1);
  auto& title = part<sw::UiLabel>("Title");
  auto& icon = part<sw::UiImage>("Icon");
  auto& cover = part<sw::UiImage>("Cover");
  // The texture pointers are tested before their names, so an image without a texture counts as
  // "not a placeholder" instead of crashing. The negation turns true as soon as either picture
  // changes.
  const auto placeholders = [&] {
    return icon.texture && icon.texture->name == kIconPlaceholder && cover.texture &&
           cover.texture->name == kCoverPlaceholder;
  };
  EXPECT_TRUE(placeholders()) << "our own art, not empty boxes, while loading";
  ASSERT_TRUE(stepUntil([&] { return count("Native ad loaded.") == 1; }, 1.0));
  EXPECT_EQ(title.text, "Volt Striker");
  EXPECT_EQ(part<sw::UiLabel>("SocialContext").text, "Boots that bend it further");
  EXPECT_EQ(part<sw::UiLabel>("CallToAction").text, "WATCH");
  // This line in the log does not mean the pictures have changed: the placeholders are still up
  // right after it.
  EXPECT_EQ(count("Images loaded."), 1) << "written at once, while the fetches run";
  EXPECT_TRUE(placeholders());
  // Together with the wait below, this brackets the swap: the images must arrive between about 0.9
  // and 1.2 s after the load.
  stepSeconds(0.9);
  EXPECT_TRUE(placeholders()) << "the fetch takes its time";
  ASSERT_TRUE(stepUntil([&] { return !placeholders(); }, 0.3));
  EXPECT_EQ(icon.texture->name, "ads/native/boots_icon");
  EXPECT_EQ(cover.texture->name, "ads/native/boots_cover");
}

TEST_F(NativePanel, AnImpressionWhenThePanelIsFirstDrawnAfterTheLoad) {
  addAds();
  loadPanel();
  // Loading, but not drawn.
  sw::UiCanvas& canvas = *panel().get<sw::UiCanvas>();
  // Only the canvas is switched off. The panel object stays active, so its load still completes
  // and the two conditions, loaded and drawn, can be told apart.
  canvas.setEnabled(false);
  stepSeconds(2);
  ASSERT_TRUE(ad()->isLoaded());
  EXPECT_EQ(ad()->impressions(), 0) << "a panel not on screen is not seen";
  canvas.setEnabled(true);
  step(2);
  EXPECT_EQ(ad()->impressions(), 1);
  // The panel is drawn in many more frames here, and none of them may add to the count.
  stepSeconds(2);
  EXPECT_EQ(ad()->impressions(), 1);
  EXPECT_EQ(count("Native ad logged impression."), 1);
}

TEST_F(NativePanel, ClicksOnEitherRegisteredButtonCountAndLeadToTheVideo) {
  addAds();
  loadPanel();
  // Before the load a click is no click on an advertisement.
  tap(onScreen(part<sw::UiButton>("CallToActionButton").rect));
  EXPECT_EQ(ad()->clicks(), 0);
  rt.loadScene("test");  // the tap asked for the video scene; stay here
  step();
  // The reloaded scene has a new panel with its own advertisement, so the load is waited for
  // again, with a null test first.
  ASSERT_TRUE(stepUntil([&] { return ad() && ad()->isLoaded(); }, 1.0));
  tap(onScreen(part<sw::UiButton>("CoverButton").rect));
  EXPECT_EQ(ad()->clicks(), 1);
  EXPECT_EQ(count("Native ad clicked."), 1);
  // A scene change that was asked for takes effect in a later frame, so the name is read only
  // after a step.
  step();
  EXPECT_EQ(rt.sceneName(), names::kRewardedVideoScene);
}

TEST_F(NativePanel, AFailedLoadOnlyLogsAndThePanelKeepsItsTexts) {
  sw::AdSettings s = quickSettings();
  s.native.placementId = "NO_SUCH_PLACEMENT";
  addAds(s);
  loadPanel();
  // Taken after the panel is built but before the load can fail, so the comparison covers what the
  // failure itself does to the text.
  const std::string before = part<sw::UiLabel>("Title").text;
  stepSeconds(3);
  EXPECT_EQ(count("Native ad failed to load with error: No fill for placement 'NO_SUCH_PLACEMENT'"),
            1);
  EXPECT_EQ(count("Native ad loaded."), 0);
  EXPECT_EQ(part<sw::UiLabel>("Title").text, before);
  EXPECT_EQ(part<sw::UiImage>("Icon").texture->name, kIconPlaceholder);
  EXPECT_EQ(part<sw::UiImage>("Cover").texture->name, kCoverPlaceholder);
  EXPECT_TRUE(logs("error").empty());
}

TEST_F(NativePanel, AReleasedAdvertisementIsNoLongerHeldOrCounted) {
  addAds();
  loadPanel();
  // Long enough for the load but not for the images, which take at least another 0.9 s after it.
  stepSeconds(0.6);
  // A weak pointer watches without owning. A shared one here would itself keep the advertisement
  // alive, and the expiry test below could not pass.
  std::weak_ptr<sw::NativeAd> held = behaviour().ad();
  ASSERT_TRUE(ad()->isLoaded());
  // Released while its image fetches are still on their way.
  behaviour().disposenative();
  EXPECT_EQ(behaviour().ad(), nullptr);
  EXPECT_TRUE(held.expired()) << "nothing else keeps the released advertisement";
  // Outlasts the pending fetches: one that finishes after the release must not put its picture on
  // the panel.
  stepSeconds(2);
  EXPECT_EQ(part<sw::UiImage>("Icon").texture->name, kIconPlaceholder);
  tap(onScreen(part<sw::UiButton>("CallToActionButton").rect));
  EXPECT_EQ(count("Native ad clicked."), 0);
  // A second release, with nothing held, must be harmless.
  behaviour().disposenative();
  step();
  EXPECT_TRUE(logs("error").empty());
}

TEST_F(NativePanel, TheCloseButtonReleasesAndHidesThePanel) {
  addAds();
  loadPanel();
  stepSeconds(2);
  tap(onScreen(part<sw::UiButton>("Close").rect));
  // The closed panel is inactive but still in the scene, so it can still be found and its
  // behaviour read.
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(behaviour().ad(), nullptr);
}

TEST_F(NativePanel, AdChoicesOpensTheSettingsAddressOnlyWhenItIsAWebAddress) {
  addAds();
  loadPanel();
  // No wait for the load: the address comes from the settings, not from the advertisement.
  tap(onScreen(part<sw::UiButton>("AdChoices").rect));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], ads->settings().native.adChoicesUrl);
}

TEST_F(NativePanel, AnAdChoicesSettingThatIsNoWebAddressIsRefused) {
  sw::AdSettings s = quickSettings();
  s.native.adChoicesUrl = "file:///etc/passwd";
  addAds(s);
  loadPanel();
  // Called directly, without the button. A refusal opens nothing and leaves exactly one warning.
  behaviour().adchoice();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(logs("warning").size(), 1u);
}

}  // namespace
}  // namespace swtest
