#pragma once
// The player's two switches, "Sound" (effects) and "Music" (the loop and the crowd at kick-off):
// a switch is on only while its preference reads exactly "ON"; unset or any other text is off.

#include <string>

#include "match/constants.h"
#include "match/scene_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

inline bool switchOn(const sw::Prefs& prefs, const std::string& key) {
  return prefs.getString(key) == names::kOn;
}

inline bool soundIsOn(const sw::Prefs& prefs) {
  return switchOn(prefs, Constants::SOUND);
}

// An effect: `clip` once on `source` while Sound is on; nothing without either.
inline void playEffect(const sw::Prefs& prefs, sw::AudioSource* source,
                       const sw::AudioClipPtr& clip) {
  if (source && clip && soundIsOn(prefs)) source->playOneShot(clip);
}

// Mutes or unmutes the music loop on the scene's object `name`, if the scene has it.
inline void muteMusicLoop(const sw::Scene& scene, const char* name, bool muted) {
  if (sw::SceneObject* music = scene.find(name))
    if (auto* loop = music->get<sw::AudioSource>()) loop->setMute(muted);
}
