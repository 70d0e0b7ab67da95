#pragma once
// The game's scenes, registered by name with the runtime.

namespace sw {
class Runtime;
}

// Registers "Game Play" and the test scene "Empty".
void registerScenes(sw::Runtime& runtime);
