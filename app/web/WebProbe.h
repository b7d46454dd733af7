#pragma once

namespace engine {
class World;
}

namespace app {

// Lets the page (and the browser test driving it) ask what the game shows: the screen, the
// level and its saved index, and where on the canvas the free bottles and the screen's
// control are, in CSS pixels from the top left. The page calls bl_probe(), which returns JSON,
// and bl_set_sound(on) to flip the sound switch.
void InstallWebProbe(engine::World& world);

}  // namespace app
