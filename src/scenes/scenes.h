#pragma once
// The game's scenes, registered by name with the runtime.

namespace sw {
class Runtime;
}

// Registers "Main Menu", "Game Play", "RewardedVideoAdScene", the empty test scene "Empty",
// the "Platform Demo" and the touch tools' "Path Sandbox" and "Look Sandbox".
void registerScenes(sw::Runtime& runtime);
