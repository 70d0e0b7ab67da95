/*
 * Tests a built scene against what the match code will look up and turns each unmet need into a
 * scene failure. The run goes through resources, host modules and named objects, and ends at the
 * match camera, whose GameController leads on to the ball, targets, spawn points, textures and
 * sounds. The steps share one Problems, which reports and carries on, so a single run can list
 * several problems. Where a pointer is null, the tests that need it are skipped.
 */
#include "scenes/scene_check.h"

#include <string>

#include "match/game_controller.h"
#include "match/rotate_around.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/path_follower.h"
#include "platform/tween/tweens.h"
#include "scenes/game_play_scene.h"
#include "scoring/how_bouncy.h"
#include "scoring/popup_anim.h"

namespace {

// Writes down the scene's problems as they are found.
struct Problems {
  sw::Scene& scene;
  // Reports but does not stop the caller, so code that goes on to use a pointer must test it again
  // itself.
  void need(bool ok, const std::string& what) {
    if (!ok) scene.fail(what);
  }
};

std::string quoted(const std::string& s) {
  return "'" + s + "'";
}

// An object of that name carrying a collider that is (or is not) a trigger.
bool hasCollider(const sw::Scene& scene, const std::string& name, bool trigger) {
  // Looks through every object of the name and each of its components, so a match counts even when
  // an earlier namesake or collider has the other trigger setting.
  for (const auto& o : scene.objects()) {
    if (o->name() != name) continue;
    for (const auto& c : o->components())
      if (auto* col = dynamic_cast<const sw::Collider*>(c.get()); col && col->isTrigger == trigger)
        return true;
  }
  return false;
}

// False for an object with no collider as well as for a solid one, which is why the ball check
// asks for the collider separately.
bool isTrigger(const sw::SceneObject& o) {
  const auto* c = o.get<sw::Collider>();
  return c && c->isTrigger;
}

// Folds all the names into a single failure, so a wrong asset folder gives one message with a list
// such as texture 'a', sound 'b'.
void checkResources(Problems& p, const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
  const std::string& folder = p.scene.runtime().resources().assetFolder();
  p.need(false,
         "missing art and sounds in the asset folder " + quoted(folder) + ": " + list +
             " (build the target swerve_assets, or pass --assets with the folder that holds them)");
}

void checkModules(Problems& p) {
  sw::Runtime& rt = p.scene.runtime();
  p.need(rt.findModule<sw::PhysicsWorld>() != nullptr,
         "the host added no PhysicsWorld module: the ball, the goal and the volumes need it");
  auto* tweens = rt.findModule<sw::Tweens>();
  p.need(tweens != nullptr,
         "the host added no Tweens module: the intro flight and the camera moves need it");
  // Without the module there is nothing to ask for the path, and its absence is already reported
  // above.
  if (tweens)
    p.need(tweens->hasPath(names::kSwingPath), std::string("the path ") +
                                                   quoted(names::kSwingPath) +
                                                   " is not registered with the Tweens module");
}

void checkNamedContent(Problems& p) {
  const sw::Scene& s = p.scene;
  const sw::SceneObject* music = s.find(names::kBgMusic);
  p.need(music && music->get<sw::AudioSource>(), std::string("no object ") +
                                                     quoted(names::kBgMusic) +
                                                     " with an audio source (the match mutes it)");
  p.need(s.find(names::kModeControllerObject) != nullptr,
         std::string("no object named ") + quoted(names::kModeControllerObject));
  p.need(s.findWithTag(names::kModeControllerTag) != nullptr,
         std::string("no object tagged ") + quoted(names::kModeControllerTag));
  p.need(s.find(names::kGameObjectAds) != nullptr,
         std::string("no object named ") + quoted(names::kGameObjectAds));
  // The kind of collider counts as much as the name: these two must have a trigger, while the
  // frame and net below must have a solid one.
  for (const char* v : {names::kGoalVolume, names::kMissVolume})
    p.need(hasCollider(s, v, true), std::string("no trigger volume named ") + quoted(v));
  for (const char* b : {names::kGoalFrame, names::kNet})
    p.need(hasCollider(s, b, false),
           std::string("no solid body named ") + quoted(b) + " (the goal frame and net)");
}

void checkBall(Problems& p, const sw::SceneObject* ball) {
  p.need(ball != nullptr, "GameController.ball is not set: the ball template is missing");
  // The text below is built from the ball's name, so a null has to leave here.
  if (!ball) return;
  const std::string what = "the ball template " + quoted(ball->name());
  p.need(ball->isTemplate(), what + " is a live object, not a template");
  p.need(ball->tag() == names::kBallTag, what + " is not tagged " + quoted(names::kBallTag));
  p.need(ball->get<sw::RigidBody>() != nullptr, what + " has no rigid body");
  p.need(ball->get<sw::Collider>() != nullptr && !isTrigger(*ball),
         what + " has no solid collider");
  const auto* spin = ball->get<RotateAround>();
  // A spin component that is already enabled fails just as a missing one does.
  p.need(spin && !spin->enabled(), what + " needs a disabled RotateAround (the kick enables it)");
  const auto* bouncy = ball->get<HowBouncy>();
  p.need(bouncy != nullptr, what + " has no HowBouncy");
  if (!bouncy) return;
  // Each row pairs a field's name with the address of its reference, so one loop tests them all
  // and the message can still name the field, as in HowBouncy.tenpopup.
  const std::pair<const char*, const sw::ObjectRef*> popups[] = {
      {"golpopup", &bouncy->golpopup},
      {"misspopup", &bouncy->misspopup},
      {"hundred_popup", &bouncy->hundred_popup},
      {"fhundred_popup", &bouncy->fhundred_popup},
      {"tenhundred_popup", &bouncy->tenhundred_popup},
      {"tenpopup", &bouncy->tenpopup}};
  for (const auto& [field, ref] : popups) {
    const sw::SceneObject* o = ref->get();
    p.need(o && o->get<PopupAnim>(),
           std::string("HowBouncy.") + field + " needs a popup template with PopupAnim");
  }
}

void checkTargets(Problems& p, const GameController& gc) {
  const std::pair<const char*, std::pair<const sw::ObjectRef*, const char*>> targets[] = {
      {"target", {&gc.target, names::kTargetLarge}},
      {"med_target", {&gc.med_target, names::kTargetMedium}},
      {"small_target", {&gc.small_target, names::kTargetSmall}},
      {"clok", {&gc.clok, names::kTargetClock}},
      {"plus_ten", {&gc.plus_ten, names::kPlusTen}}};
  for (const auto& [field, target] : targets) {
    const sw::SceneObject* o = target.first->get();
    // The name is compared too, so a reference to the wrong target is caught: small_target
    // pointing at the medium target's volume is reported under small_target.
    p.need(o && o->name() == target.second && isTrigger(*o),
           std::string("GameController.") + field + " needs the trigger volume " +
               quoted(target.second));
  }
}

void checkCamera(Problems& p) {
  sw::SceneObject* cam = p.scene.find(names::kMainCamera);
  // A missing camera object and a camera without GameController both end in a null here and give
  // the same message.
  const GameController* gc = cam ? cam->get<GameController>() : nullptr;
  p.need(gc != nullptr, std::string("no match camera: an object ") + quoted(names::kMainCamera) +
                            " with GameController");
  if (!gc) return;
  p.need(cam->get<sw::Camera>() != nullptr, "the match camera has no Camera");
  p.need(cam->get<sw::AudioSource>() != nullptr,
         "the match camera has no audio source (crowd, whistles, kick)");
  p.need(cam->get<sw::PathFollower>() != nullptr, "the match camera has no intro path follower");

  checkBall(p, gc->ball.get());
  checkTargets(p, *gc);
  p.need(gc->modeController.get() != nullptr, "GameController.modeController is not set");

  int spawns = 0;
  for (const auto& s : gc->spawnPoints) spawns += s.get() != nullptr;
  // Needs at least seven filled slots and no empty one: eight slots with one empty count 7, which
  // passes the first test but not the second.
  p.need(spawns >= 7 && spawns == int(gc->spawnPoints.size()),
         "GameController.spawnPoints needs seven spawn points, has " + std::to_string(spawns));

  // The rows point at the fields of the scene's own controller. A texture field added to
  // GameController is covered only once it has a row here.
  const std::pair<const char*, const sw::TexturePtr*> textures[] = {
      {"timeGoTex[0]", &gc->timeGoTex[0]},
      {"timeGoTex[1]", &gc->timeGoTex[1]},
      {"timeGoTex[2]", &gc->timeGoTex[2]},
      {"timeGoTex[3]", &gc->timeGoTex[3]},
      {"timeGoCurrTex", &gc->timeGoCurrTex},
      {"wind_left", &gc->wind_left},
      {"wind_rite", &gc->wind_rite},
      {"replay_btn", &gc->replay_btn},
      {"replay_small", &gc->replay_small},
      {"replay_large", &gc->replay_large},
      {"left_cam", &gc->left_cam},
      {"rite_cam", &gc->rite_cam},
      {"top_cam", &gc->top_cam}};
  for (const auto& [field, tex] : textures)
    p.need(*tex != nullptr, std::string("GameController.") + field + " has no texture");
  const std::pair<const char*, const sw::AudioClipPtr*> clips[] = {
      {"startCroudSound", &gc->startCroudSound},
      {"shortWhistle", &gc->shortWhistle},
      {"longWhistle", &gc->longWhistle},
      {"kick", &gc->kick}};
  for (const auto& [field, clip] : clips)
    p.need(*clip != nullptr, std::string("GameController.") + field + " has no sound");
}

}  // namespace

void SceneCheck::run(sw::Scene& scene, const std::vector<std::string>& missingResources) {
  Problems p{scene};
  // The caller's list also covers art that no field below refers to, such as a texture used only
  // in a mesh's material.
  checkResources(p, missingResources);
  checkModules(p);
  checkNamedContent(p);
  checkCamera(p);
}
