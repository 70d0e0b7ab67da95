#pragma once
// Drives an engine that has started: frame after frame until the run ends, on the platform's
// own terms (a loop here; a browser calls one step per frame from outside instead).

namespace sw {

class Engine;

// Returns the run's exit status.
int runMainLoop(Engine& engine);

}  // namespace sw
