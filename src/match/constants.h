#pragma once
// Preference keys, the current mode and the intro-skip flag, shared by every behaviour.
// Class-level: they live for the whole process and survive scene loads.

#include <string>

class Constants {
 public:
  static inline const std::string MUSIC = "Music";
  static inline const std::string SOUND = "Sound";
  // Declared key; nothing reads or writes it.
  static inline const std::string IS_PREFS_SET = "InitialPrefs";
  // The mode of the match; matches no mode until a mode button is pressed.
  static inline std::string CURRENT_MODE = "CurrentMode";
  // The intro of a match has been skipped by a touch.
  static inline bool SHOULD_SKIP = false;
};
