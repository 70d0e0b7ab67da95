#include "match/shared_state.h"

#include "match/constants.h"
#include "match/game_controller.h"
#include "modes/mode_controller.h"
#include "scoring/how_bouncy.h"

static nlohmann::json vec(sw::Vec2 v) { return {v.x, v.y}; }
static nlohmann::json vec(sw::Vec3 v) { return {v.x, v.y, v.z}; }

nlohmann::json sharedStateJson() {
  using GC = GameController;
  using HB = HowBouncy;
  using MC = ModeController;
  return {
      {"Constants.MUSIC", Constants::MUSIC},
      {"Constants.SOUND", Constants::SOUND},
      {"Constants.IS_PREFS_SET", Constants::IS_PREFS_SET},
      {"Constants.CURRENT_MODE", Constants::CURRENT_MODE},
      {"Constants.SHOULD_SKIP", Constants::SHOULD_SKIP},
      {"GameController.showReplyCams", GC::showReplyCams},
      {"GameController.isreplay", GC::isreplay},
      {"GameController.rep_button", GC::rep_button},
      {"GameController.repcount", GC::repcount},
      {"GameController.rep_swingType", GC::rep_swingType},
      {"GameController.rep_swingFactor", GC::rep_swingFactor},
      {"GameController.rep", vec(GC::rep)},
      {"GameController.ball_loc", vec(GC::ball_loc)},
      {"GameController.score", GC::score},
      {"HowBouncy.oioi", HB::oioi},
      {"HowBouncy.miss", HB::miss},
      {"HowBouncy.istarget", HB::istarget},
      {"HowBouncy.isclok", HB::isclok},
      {"HowBouncy.small", HB::small},
      {"HowBouncy.med", HB::med},
      {"HowBouncy.large", HB::large},
      {"HowBouncy.tar_count", HB::tar_count},
      {"HowBouncy.mis_count", HB::mis_count},
      {"HowBouncy.gol_count", HB::gol_count},
      {"HowBouncy.clok_count", HB::clok_count},
      {"ModeController.ballsLeft", MC::ballsLeft},
      {"ModeController.cd_num", MC::cd_num},
      {"ModeController.score", MC::score},
      {"ModeController.lastScore", MC::lastScore},
      {"ModeController.prog", MC::prog},
      {"ModeController.isGameOver", MC::isGameOver},
      {"ModeController.isGamePaused", MC::isGamePaused},
      {"ModeController.playgame", MC::playgame},
  };
}

void resetSharedState() {
  Constants::CURRENT_MODE = "CurrentMode";
  Constants::SHOULD_SKIP = false;
  GameController::showReplyCams = false;
  GameController::isreplay = false;
  GameController::rep_button = false;
  GameController::repcount = 0;
  GameController::rep_swingType = 0;
  GameController::rep_swingFactor = 0.0f;
  GameController::rep = {0.0f, 0.0f};
  GameController::ball_loc = {0.0f, 0.0f, 0.0f};
  GameController::score = 0;
  HowBouncy::oioi = HowBouncy::miss = HowBouncy::istarget = HowBouncy::isclok = false;
  HowBouncy::small = HowBouncy::med = HowBouncy::large = false;
  HowBouncy::tar_count = HowBouncy::mis_count = HowBouncy::gol_count = HowBouncy::clok_count = 0;
  ModeController::ballsLeft = ModeController::cd_num = 0;
  ModeController::score = ModeController::lastScore = 0;
  ModeController::prog = 0.0f;
  ModeController::isGameOver = ModeController::isGamePaused = ModeController::playgame = false;
}
