#pragma once
// "Platform Demo": a small lit 3D scene with a GUI panel on top, for checking a new machine or
// driver at a glance (swerve --scene "Platform Demo") and as a short example of the platform.

namespace sw {
class Scene;
}

void buildPlatformDemoScene(sw::Scene& scene);
