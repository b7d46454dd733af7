/*
 * Holds one authored number, the loading screen's duration, which starts at zero, is exposed to
 * Visit and has a read-only getter.
 */
#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace game {

class StartupSettings final : public engine::Asset {
  ENGINE_ASSET(StartupSettings)
 public:
  float LoadingScreenDuration() const { return _loadingScreenDuration; }
  void Visit(engine::Fields& f) override { f("_loadingScreenDuration", _loadingScreenDuration); }

 private:
  float _loadingScreenDuration = 0;
};

}  // namespace game
