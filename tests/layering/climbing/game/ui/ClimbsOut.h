#pragma once
// Climbs out of the engine's include root to reach a higher game folder.
#include "engine/../game/debug/EzCheats.h"
