/*
 * Keeps one table of the match's class-level state, through which all listed values can be dumped
 * as JSON or put back to their starting values. Each entry pairs a name with closures over the
 * variable itself, so a dump shows the value of the moment. A static variable missing from the
 * table is neither dumped nor reset.
 */
#include "match/shared_state.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

nlohmann::json toJson(sw::Vec2 v) {
  // Plain numbers in the braces make a JSON array, [x, y], not an object.
  return {v.x, v.y};
}
nlohmann::json toJson(sw::Vec3 v) {
  return {v.x, v.y, v.z};
}
// Takes the types that the library converts by itself; for the two vector types the plain
// overloads above win.
template <class T>
nlohmann::json toJson(const T& v) {
  return v;
}

struct SharedField {
  const char* name;
  std::function<nlohmann::json()> read;
  // Empty for the constant keys.
  std::function<void()> reset;
};

template <class T>
SharedField field(const char* name, T& value) {
  // The variable is captured by reference but its initial value by copy, taken when the table is
  // built; a reset therefore undoes later writes, however many there were.
  return {name, [&value] { return toJson(value); }, [&value, initial = value] { value = initial; }};
}
template <class T>
SharedField constant(const char* name, const T& value) {
  return {name, [&value] { return toJson(value); }, {}};
}

using GC = GameControllerShared;
using HB = HowBouncyShared;
using MC = ModeControllerShared;

// Built before main, so each field's reset value is the one the program starts with (the
// fields it reads are defined above it, in the headers, and so initialised first).
const std::vector<SharedField> kSharedFields = {
    constant("Constants.MUSIC", Constants::MUSIC),
    constant("Constants.SOUND", Constants::SOUND),
    constant("Constants.IS_PREFS_SET", Constants::IS_PREFS_SET),
    field("Constants.CURRENT_MODE", Constants::CURRENT_MODE),
    field("Constants.SHOULD_SKIP", Constants::SHOULD_SKIP),
    field("GameController.showReplyCams", GC::showReplyCams),
    field("GameController.isreplay", GC::isreplay),
    field("GameController.rep_button", GC::rep_button),
    field("GameController.repcount", GC::repcount),
    field("GameController.rep_swingType", GC::rep_swingType),
    field("GameController.rep_swingFactor", GC::rep_swingFactor),
    field("GameController.rep", GC::rep),
    field("GameController.ball_loc", GC::ball_loc),
    field("GameController.score", GC::score),
    field("HowBouncy.oioi", HB::oioi),
    field("HowBouncy.miss", HB::miss),
    field("HowBouncy.istarget", HB::istarget),
    field("HowBouncy.isclok", HB::isclok),
    field("HowBouncy.small", HB::small),
    field("HowBouncy.med", HB::med),
    field("HowBouncy.large", HB::large),
    field("HowBouncy.tar_count", HB::tar_count),
    field("HowBouncy.mis_count", HB::mis_count),
    field("HowBouncy.gol_count", HB::gol_count),
    field("HowBouncy.clok_count", HB::clok_count),
    field("ModeController.ballsLeft", MC::ballsLeft),
    field("ModeController.cd_num", MC::cd_num),
    field("ModeController.score", MC::score),
    field("ModeController.lastScore", MC::lastScore),
    field("ModeController.prog", MC::prog),
    field("ModeController.isGameOver", MC::isGameOver),
    field("ModeController.isGamePaused", MC::isGamePaused),
    field("ModeController.playgame", MC::playgame),
};

}  // namespace

nlohmann::json sharedStateJson() {
  nlohmann::json out = nlohmann::json::object();
  // The dotted name is a single flat key, not a path into nested objects, and a repeated name
  // would overwrite the earlier entry.
  for (const SharedField& f : kSharedFields) out[f.name] = f.read();
  return out;
}

void resetSharedState() {
  // Constants carry an empty reset, and calling an empty std::function throws, hence the test.
  for (const SharedField& f : kSharedFields)
    if (f.reset) f.reset();
}
