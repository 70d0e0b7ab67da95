/*
 * Builds a ground plane, three shapes and a camera, then an object whose behaviour joins the 3D
 * side to the GUI. The builder hands the ring to that behaviour by pointer; each update turns the
 * ring, and each GUI pass draws the panel and counts clicks. The styles are filled in at start and
 * passed by address when drawing.
 */
#include "scenes/platform_demo_scene.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/gui/gui.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Spins its object and draws a panel with a button that counts clicks.
class DemoPanel : public sw::BehaviourOf<DemoPanel> {
 public:
  // Not owned. The builder sets it after the panel is added, and while it is null nothing spins.
  sw::SceneObject* spinner = nullptr;

  void start() override {
    panel_.name = "demo panel";
    panel_.normal.fill = {0.05f, 0.09f, 0.2f, 0.85f};
    panel_.alignment = sw::TextAnchor::UpperCenter;
    panel_.padding = {16, 16, 14, 14};
    panel_.fontSize = 30;
    panel_.bold = true;
    button_.name = "demo button";
    button_.normal.fill = {0.8f, 0.95f, 0.1f, 1.0f};
    button_.hover.fill = {0.9f, 1.0f, 0.4f, 1.0f};
    button_.active.fill = {1.0f, 0.45f, 0.1f, 1.0f};
    for (auto* s : {&button_.normal, &button_.hover, &button_.active})
      s->textColor = {0.05f, 0.09f, 0.2f, 1};
    button_.alignment = sw::TextAnchor::MiddleCenter;
    button_.fontSize = 26;
    button_.bold = true;
    label_.name = "demo label";
    label_.alignment = sw::TextAnchor::MiddleCenter;
    label_.fontSize = 22;
  }

  void update() override {
    // Scaled by the frame time so that the rate does not follow the frame rate: a 0.02 s frame
    // turns it by 0.9.
    if (spinner) spinner->rotateAround(sw::kUp, 45.0f * time().deltaTime);
  }

  void onGui() override {
    auto* gui = runtime().findModule<sw::Gui>();
    if (!gui) return;
    // Comes before the drawing, whose rectangles rely on this scale. The button spans x 110 to
    // 390, centred on 250 like the panel.
    gui->scaleToScreen();
    gui->box({40, 40, 420, 230}, "SWERVE PLATFORM", &panel_);
    gui->label({40, 110, 420, 40}, "Clicks: " + std::to_string(clicks_), &label_);
    if (gui->button({110, 170, 280, 70}, "CLICK ME", &button_)) ++clicks_;
  }

 private:
  sw::GuiStyle panel_, button_, label_;
  int clicks_ = 0;
};

sw::SceneObject& shape(sw::Scene& s, const char* name, sw::MeshPtr mesh, sw::Vec4 color,
                       sw::Vec3 at) {
  auto& o = s.create(name);
  o.setPosition(at);
  sw::Material m;
  m.color = color;
  o.add<sw::MeshRenderer>(std::move(mesh), m).castsShadow = true;
  return o;
}

}  // namespace

void buildPlatformDemoScene(sw::Scene& s) {
  auto& camera = s.create("Camera");
  camera.setPosition({0, 2.5f, -6});
  camera.setEulerAngles({12, 0, 0});
  camera.add<sw::Camera>();

  sw::Material grass;
  grass.color = {0.2f, 0.6f, 0.25f, 1};
  s.create("Ground").add<sw::MeshRenderer>(sw::Mesh::plane(30, 30), grass);
  // Half the 1.2 height as y puts the box's underside at y 0.
  shape(s, "Box", sw::Mesh::box({1.2f, 1.2f, 1.2f}), {0.95f, 0.45f, 0.1f, 1}, {-2.2f, 0.6f, 2});
  shape(s, "Ball", sw::Mesh::sphere(0.6f), {0.95f, 0.95f, 0.95f, 1}, {0, 0.6f, 1});
  auto& ring =
      shape(s, "Ring", sw::Mesh::torus(0.7f, 0.18f), {0.8f, 0.95f, 0.1f, 1}, {2.2f, 1.2f, 2});
  ring.setEulerAngles({90, 0, 0});

  s.create("Demo").add<DemoPanel>().spinner = &ring;
}
