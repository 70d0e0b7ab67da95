#pragma once
// Every name the code expects to find in the scenes, the stored preferences and the modes.

namespace names {

// Scenes.
inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kGamePlayScene = "Game Play";
inline constexpr const char* kRewardedVideoScene = "RewardedVideoAdScene";

// Modes, as stored in Constants::CURRENT_MODE.
inline constexpr const char* kTimeAttackMode = "TimeAttackMode";
inline constexpr const char* kTargetMode = "TargetMode";
inline constexpr const char* kRandomMode = "RandomMode";

// Preference keys (besides Constants::MUSIC and Constants::SOUND) and switch values.
inline constexpr const char* kOn = "ON";
inline constexpr const char* kOff = "OFF";
inline constexpr const char* kTimeHigh = "time_high";
inline constexpr const char* kTargetHigh = "target_high";
inline constexpr const char* kRandomHigh = "random_high";
inline constexpr const char* kTimeAttackFirstKick = "time_attack_mode";
inline constexpr const char* kTargetFirstKick = "target_mode";
inline constexpr const char* kRandomFirstKick = "random_mode";
// How many times each coaching line has been shown, over all matches.
inline constexpr const char* kCoachTooHighShown = "coach_too_high";
inline constexpr const char* kCoachWideShown = "coach_wide";

// Objects looked up by name.
inline constexpr const char* kBgMusic = "BgMusic";
inline constexpr const char* kBgSound = "BgSound";
inline constexpr const char* kGameObjectAds = "GameObjectAds";
inline constexpr const char* kModeControllerObject = "ModeController";
// The camera every scene is seen through (the match camera in "Game Play").
inline constexpr const char* kMainCamera = "Main Camera";

// Tags.
inline constexpr const char* kModeControllerTag = "ModeController";
inline constexpr const char* kBallTag = "Ball";
inline constexpr const char* kMainCameraTag = "MainCamera";

// Solid bodies of the goal structure.
inline constexpr const char* kNet = "velk";
inline constexpr const char* kGoalFrame = "Cylinder001";

// Trigger volumes.
inline constexpr const char* kMissVolume = "miss";
inline constexpr const char* kGoalVolume = "Goal";
inline constexpr const char* kTargetLarge = "TargetLarge";
inline constexpr const char* kTargetMedium = "TargetMedium";
inline constexpr const char* kTargetSmall = "TargetSmall";
inline constexpr const char* kTargetClock = "TargetClock";
inline constexpr const char* kPlusTen = "Plus_ten";

// Messages.
inline constexpr const char* kStartPlaying = "StartPlaying";
inline constexpr const char* kReplayMessage = "replayy";
inline constexpr const char* kShowAds = "ShowAds";
inline constexpr const char* kAddClockTime = "AddClockTime";
inline constexpr const char* kSetDirection = "SetDirection";
inline constexpr const char* kSetSpeed = "SetSpeed";

// Invocations by method name.
inline constexpr const char* kShowTimeGo = "ShowTimeGo";
inline constexpr const char* kFuncName = "func_name";
inline constexpr const char* kShouldSlide = "ShouldSlide";
inline constexpr const char* kRemoveTrail = "RemoveTrail";

// Named tween paths.
inline constexpr const char* kSwingPath = "Swing1";

// Textures loaded by name by the mode controller at match start, and the loader's frames
// ("Loader/1" to "Loader/12").
inline constexpr const char* kModeTextures[] = {
    "btnScore", "btnLastScore", "btnBallsLeft", "btnTimeLeft", "popupGameOver",
    "resume",   "pause",        "on",           "off",         "backButton"};
inline constexpr const char* kLoaderFramePrefix = "Loader/";
inline constexpr int kLoaderFrames = 12;

}  // namespace names
