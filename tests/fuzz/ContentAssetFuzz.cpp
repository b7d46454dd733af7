// One content asset, as the bytes of its file, through the loader the game uses: parse,
// read every field, run its checks and, for templates and scenes, build the tree.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  // The shipped content stays loaded between inputs, so references into it resolve fast.
  static engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  static engine::WorldServices services = [] {
    engine::WorldServices s;
    s.assets = &assets;
    return s;
  }();
  static engine::World world(services);

  engine::JsonText::Fault fault;
  auto doc =
      engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (!doc) return 0;
  assets.AddSource("Fuzz/Input", std::move(*doc));
  auto asset = assets.LoadAny("Fuzz/Input");
  if (asset) {
    engine::TreeBuilder builder(world, assets);
    const std::string file = assets.FileName("Fuzz/Input");
    if (auto* t = dynamic_cast<engine::Template*>(asset.get())) {
      builder.Build(t->Root(), nullptr, file, "/fields/root", 0);
    } else if (auto* s = dynamic_cast<engine::Scene*>(asset.get())) {
      for (size_t i = 0; s->Objects().is_array() && i < s->Objects().size(); ++i) {
        builder.Build(s->Objects()[i], nullptr, file, "/fields/objects/" + std::to_string(i), 0);
      }
    }
    builder.Finish(false);
    for (engine::Object* root : builder.Roots()) world.Destroy(root);
    world.Step(0);
  }
  assets.ClearErrors();
  return 0;
}
