#pragma once
// A board piece that wants the level: the include order must refuse it.
#include "game/board/Road.h"
#include "game/flow/Level.h"
