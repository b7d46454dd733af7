#pragma once

namespace game {

// Why a level starts; recorded by the callers, acted on by nobody.
enum class LevelStartSource { None = 0, Common = 1, Force = 2, Restart = 4 };

}  // namespace game
