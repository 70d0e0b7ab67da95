/*
 * Builds the advertising content of the scenes in code: the object carrying the interstitial
 * components, the menu's native panel, and the house video with its pause panel and end card. The
 * builders create objects, add components, take identifiers from the Ads module's settings and
 * wire buttons to messages sent by name. Layout assumes a 1280 x 800 screen, with the native
 * panel's parts placed relative to kPanel. readAdImages decides which advertisement pictures stay
 * loaded.
 */
#include "scenes/ads_content.h"

#include "ads/active.h"
#include "ads/nativeadds.h"
#include "ads/pause.h"
#include "ads/play_breaks.h"
#include "ads/rewarded_video_player.h"
#include "ads/show_ad_on_start.h"
#include "match/scene_contract.h"
#include "platform/ads/ads.h"
#include "platform/core/palette.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_canvas.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_label.h"

namespace AdsContent {

namespace {

using sw::Rect;
using sw::Vec4;

using sw::palette::kFlame;
using sw::palette::kNavy;
using sw::palette::kNavyLight;
using sw::palette::kVolt;
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The panel's place on the 1280 x 800 menu: above the logo, between the floodlights, clear
// of the settings (left), the mode buttons (bottom) and the help and quit dialogs (centre).
constexpr Rect kPanel{250, 4, 780, 104};

// Without an Ads module the callers get default settings; none is static because a reference to it
// is returned.
const sw::AdSettings& settingsOf(sw::Scene& scene) {
  static const sw::AdSettings none;
  const sw::Ads* a = scene.runtime().findModule<sw::Ads>();
  return a ? a->settings() : none;
}

// For pictures the scene itself needs: a missing one is reported through scene.fail. Advertisement
// pictures are asked of the resources directly instead, so an unreadable one does not fail the
// scene.
sw::TexturePtr texture(sw::Scene& scene, const std::string& name) {
  sw::TexturePtr t = scene.runtime().resources().texture(name);
  if (!t) scene.fail("texture '" + name + "' is missing");
  return t;
}

// Makes a child object in the parent's scene with one component E, which must have a rect. Nothing
// here offsets rect by the parent's place, so the native panel's parts go through at() first.
template <class E>
E& element(sw::SceneObject& parent, const char* name, Rect rect) {
  sw::SceneObject& o = parent.scene()->create(name);
  o.setParent(&parent);
  E& e = o.add<E>();
  e.rect = rect;
  return e;
}

sw::GuiStyle textStyle(const char* name, float size, Vec4 colour, bool bold,
                       sw::TextAnchor anchor = sw::TextAnchor::MiddleLeft) {
  sw::GuiStyle s;
  s.name = name;
  s.fontSize = size;
  s.bold = bold;
  s.normal.textColor = colour;
  s.alignment = anchor;
  return s;
}

sw::GuiStyle buttonStyle(const char* name, Vec4 fill, Vec4 hover, Vec4 pressed) {
  sw::GuiStyle s;
  s.name = name;
  s.normal.fill = fill;
  s.hover.fill = hover;
  s.active.fill = pressed;
  s.alignment = sw::TextAnchor::MiddleCenter;
  s.padding = {6, 6, 6, 6};
  return s;
}

// A button drawn with the game screen's button art (<name>_btn, _hover, _pressed).
sw::GuiStyle artButton(sw::Scene& scene, const std::string& name) {
  // For "screen/resume" the pictures are screen/resume_btn, screen/resume_btn_hover and
  // screen/resume_btn_pressed; a missing one fails the scene through texture().
  sw::GuiStyle s;
  s.name = name;
  s.normal.background = texture(scene, name + "_btn");
  s.hover.background = texture(scene, name + "_btn_hover");
  s.active.background = texture(scene, name + "_btn_pressed");
  return s;
}

// Turns panel coordinates into screen coordinates: the icon's {14, 12, 80, 80} becomes {264, 16,
// 80, 80}. Changing kPanel's position therefore moves the parts placed this way along with it.
Rect at(Rect r) {
  return {kPanel.x + r.x, kPanel.y + r.y, r.w, r.h};
}

// Every advertisement picture is checked at the first load of a run: one that cannot be read
// does not stop the game (its advertisement shows the placeholder, or is passed over), and is
// said once. Then each scene keeps only what it shows: the advertising module fetches the next
// interstitial's picture at each load, and the native panel (the menu's) the catalogue's.
void readAdImages(sw::Scene& scene, bool nativePanel) {
  sw::Ads* ads = scene.runtime().findModule<sw::Ads>();
  if (!ads) return;
  sw::Resources& resources = scene.runtime().resources();
  if (ads->firstImageReport()) {
    std::string unread;
    for (const std::string& name : ads->imageNames()) {
      if (!resources.texture(name)) unread += (unread.empty() ? "'" : ", '") + name + "'";
      // Released straight after the check, so that reading the whole catalogue does not keep it
      // loaded; the loop below asks again for what the panel needs.
      resources.release(name);
    }
    if (!unread.empty())
      scene.runtime().log().warning(
          "Advertisement images " + unread +
          " cannot be shown: native advertisements show the placeholder "
          "in their place and house interstitials without one are passed over");
  }
  // Not limited to the first report: a match gives up the native pictures on its load, and the
  // menu asks for them again on its own.
  for (const std::string& name : ads->nativeImageNames())
    if (nativePanel)
      resources.texture(name);
    else
      resources.release(name);
}

}  // namespace

sw::SceneObject& addAdsObject(sw::Scene& scene, bool inMatch) {
  // Only the menu, outside a match, has the native panel.
  readAdImages(scene, !inMatch);
  const sw::AdSettings& settings = settingsOf(scene);
  sw::SceneObject& o = scene.create(names::kGameObjectAds);
  auto& show = o.add<ads::ShowAdOnStart>();
  show.gameId = settings.interstitial.gameId;
  show.enableTestMode = settings.interstitial.testMode;
  o.add<ads::active>();
  if (inMatch) o.add<ads::PlayBreaks>();
  return o;
}

sw::SceneObject& addNativePanel(sw::Scene& scene) {
  sw::SceneObject& panel = scene.create("NativeAdPanel");
  panel.add<sw::UiCanvas>();

  auto& plate = element<sw::UiImage>(panel, "Plate", kPanel);
  plate.texture = texture(scene, "ads/native_panel");
  plate.preserveAspect = false;

  auto& icon = element<sw::UiImage>(panel, "Icon", at({14, 12, 80, 80}));
  // Our own art until the advertisement's images arrive.
  icon.texture = texture(scene, "ads/native/placeholder_icon");
  auto& title = element<sw::UiLabel>(panel, "Title", at({106, 8, 320, 36}));
  title.text = "SWERVE PICKS";
  title.style = textStyle("native title", 26, kWhite, true);
  auto& social = element<sw::UiLabel>(panel, "SocialContext", at({106, 44, 320, 26}));
  social.text = "Gear and games we like";
  social.style = textStyle("native social context", 17, {0.78f, 0.83f, 0.88f, 1.0f}, false);
  auto& badge = element<sw::UiLabel>(panel, "Badge", at({106, 74, 40, 20}));
  badge.text = "AD";
  badge.style = textStyle("native badge", 15, kNavy, true, sw::TextAnchor::MiddleCenter);
  badge.style.normal.fill = kVolt;

  auto& cover = element<sw::UiImage>(panel, "Cover", at({436, 8, 168, 88}));
  cover.texture = texture(scene, "ads/native/placeholder_cover");
  // Lies over the cover with the same rect and a clear fill at rest, so the picture shows through;
  // hovering adds 12% white and pressing 30% volt.
  auto& coverButton = element<sw::UiButton>(panel, "CoverButton", cover.rect);
  coverButton.style = buttonStyle("native cover", {0, 0, 0, 0}, {1, 1, 1, 0.12f},
                                  {kVolt.x, kVolt.y, kVolt.z, 0.3f});

  auto& cta = element<sw::UiButton>(panel, "CallToActionButton", at({616, 52, 152, 44}));
  cta.style = buttonStyle("native call to action", kFlame, {1.0f, 0.5f, 0.3f, 1.0f}, kVolt);
  auto& ctaText = element<sw::UiLabel>(panel, "CallToAction", cta.rect);
  ctaText.text = "MORE";
  ctaText.style =
      textStyle("native call to action text", 21, kWhite, true, sw::TextAnchor::MiddleCenter);

  const sw::GuiStyle small =
      buttonStyle("native small button", kNavyLight, {0.2f, 0.32f, 0.5f, 1.0f}, kVolt);
  // The two small buttons are 72 wide with a gap of 8, together as wide as the 152 of the call to
  // action below them: 616 to 768, which leaves 12 to the panel's right edge.
  auto& choices = element<sw::UiButton>(panel, "AdChoices", at({616, 8, 72, 38}));
  choices.image = texture(scene, "ads/adchoices");
  choices.style = small;
  auto& close = element<sw::UiButton>(panel, "Close", at({696, 8, 72, 38}));
  close.image = texture(scene, "ads/close");
  close.style = small;

  // The component is handed pointers to the parts made above, so a part that is removed or
  // replaced here must change in this list too.
  auto& ad = panel.add<ads::nativeadds>();
  ad.native_id = settingsOf(scene).native.placementId;
  ad.title = &title;
  ad.socialContext = &social;
  ad.coverImage = &cover;
  ad.iconImage = &icon;
  ad.callToAction = &ctaText;
  ad.callToActionButton = &cta;
  ad.calltoimage = &coverButton;

  // Both clickable parts of the advertisement lead to its video.
  cta.onClick.push_back(sw::UiButton::sendTo(panel, "NextScene"));
  coverButton.onClick.push_back(sw::UiButton::sendTo(panel, "NextScene"));
  // The message names are plain strings, so the compiler does not catch one that no longer matches
  // its handler.
  choices.onClick.push_back(sw::UiButton::sendTo(panel, "adchoice"));
  close.onClick.push_back(sw::UiButton::sendTo(panel, "disposenative"));
  close.onClick.push_back(sw::UiButton::setActive(panel, false));
  return panel;
}

// Everything hangs under video, which carries the player and pause components and receives the
// button messages. The playing controls, pause panel and end card are separate children, so that
// each can be switched on or off as a whole.
void buildRewardedVideoScene(sw::Scene& scene) {
  sw::SceneObject& video = scene.create("RewardedVideo");
  auto& player = video.add<ads::RewardedVideoPlayer>();
  // Slides keep the order of the settings. A picture that cannot be loaded is left out, so slides
  // may be shorter than houseAds, or empty.
  for (const std::string& name : settingsOf(scene).interstitial.houseAds)
    if (sw::TexturePtr t = scene.runtime().resources().texture(name)) player.slides.push_back(t);
  player.backdrop.name = "video backdrop";
  player.backdrop.normal.fill = kNavy;
  player.timeLabel = textStyle("video time", 22, kWhite, true, sw::TextAnchor::MiddleCenter);
  player.timeLabel.normal.fill = {kNavy.x, kNavy.y, kNavy.z, 0.8f};
  player.bar.name = "video bar";
  player.bar.normal.fill = {1, 1, 1, 0.25f};
  player.barFill.name = "video progress";
  player.barFill.normal.fill = kVolt;
  video.add<sw::UiCanvas>();
  auto& pausing = video.add<ads::pause>();

  sw::SceneObject& controls = scene.create("PlayingControls");
  controls.setParent(&video);
  auto& pauseButton = element<sw::UiButton>(controls, "PauseButton", {1160, 24, 96, 96});
  pauseButton.image = texture(scene, "pause");
  pauseButton.style.name = "video pause";
  pauseButton.onClick.push_back(sw::UiButton::sendTo(video, "pausepanel"));

  // A label without text, used for its fill: navy at 82% over the whole 1280 x 800 screen. Both
  // panels make it before their other parts.
  const auto dim = [&](sw::SceneObject& parent) {
    auto& d = element<sw::UiLabel>(parent, "Dim", {0, 0, 1280, 800});
    d.style.name = "dim";
    d.style.normal.fill = {kNavy.x, kNavy.y, kNavy.z, 0.82f};
  };
  // Shared by the pause panel and the end card. The click goes to video, not to the parent, so one
  // receiver serves both.
  const auto menuButton = [&](sw::SceneObject& parent, Rect r) {
    auto& b = element<sw::UiButton>(parent, "MainMenu", r);
    b.style = artButton(scene, "screen/mainmenu");
    b.onClick.push_back(sw::UiButton::sendTo(video, "mainmenu"));
  };

  sw::SceneObject& panel = scene.create("PausePanel");
  panel.setParent(&video);
  dim(panel);
  auto& headline = element<sw::UiImage>(panel, "Headline", {360, 210, 560, 140});
  headline.texture = texture(scene, "screen/gamepaused");
  // Resume and the main menu button are 200 wide and 60 apart, from 410 to 870, which leaves 410
  // free on either side.
  auto& resume = element<sw::UiButton>(panel, "Resume", {410, 420, 200, 100});
  resume.style = artButton(scene, "screen/resume");
  resume.onClick.push_back(sw::UiButton::sendTo(video, "resume"));
  menuButton(panel, {670, 420, 200, 100});
  panel.setActive(false);
  pausing.pausep = &panel;

  sw::SceneObject& end = scene.create("EndCard");
  end.setParent(&video);
  dim(end);
  auto& thanks = element<sw::UiLabel>(end, "Thanks", {0, 250, 1280, 90});
  thanks.text = "THANKS FOR WATCHING";
  thanks.style = textStyle("end card title", 64, kVolt, true, sw::TextAnchor::MiddleCenter);
  auto& back = element<sw::UiLabel>(end, "Back", {0, 340, 1280, 50});
  back.text = "The pitch is waiting for you";
  back.style = textStyle("end card line", 28, kWhite, false, sw::TextAnchor::MiddleCenter);
  menuButton(end, {540, 440, 200, 100});
  end.setActive(false);
  // The end card starts inactive like the pause panel, but it is the player that gets the pointer
  // to it, together with the controls.
  player.endCard = &end;
  player.playingControls = &controls;
}

}  // namespace AdsContent
