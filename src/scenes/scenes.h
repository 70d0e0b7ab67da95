#pragma once
// The game's scenes, registered by name with the runtime.

namespace sw {
class Runtime;
}

// Registers "Main Menu", "Game Play", the empty test scene "Empty" and the "Platform Demo".
void registerScenes(sw::Runtime& runtime);
