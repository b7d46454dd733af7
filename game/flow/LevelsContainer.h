#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "game/data/LevelType.h"
#include "game/data/PaletteHolder.h"
#include "game/services/PaletteSetter.h"

namespace game {

// The authored order of level templates: tutorials once, then the regular levels in
// passes, later passes skipping the first few and any tutorial-type entries; and the
// palette for each part of the list.
class LevelsContainer final : public engine::Component {
  ENGINE_COMPONENT(LevelsContainer)
 public:
  struct PaletteByGroup {
    int StartFrom = 1;  // 1-based position in the regular list where the group begins
    engine::AssetRef<game::PaletteHolder> PaletteHolder;
    void Visit(engine::Fields& f) {
      f("StartFrom", StartFrom);
      f("PaletteHolder", PaletteHolder);
    }
  };
  using TemplateRef = engine::AssetRef<engine::Template>;

  const std::vector<TemplateRef>& Tutorials() const { return _listTutors; }
  // The lessons come first in the level index; none without a container.
  static int TutorialCount(const LevelsContainer* levels) {
    return levels ? static_cast<int>(levels->_listTutors.size()) : 0;
  }
  const std::vector<TemplateRef>& Levels() const { return _listLevels; }
  int SkipLevelsForLoop() const { return _skipLevelsForLoop; }

  // Applies the palette for the saved index and picks its template; may move the saved
  // index past skipped entries. Null when there is nothing to play.
  const engine::Template* GetLevelTemplate();
  void SetLevelPalettes(int levelIndex);
  int TutorialLevelsBehind(int levelIndex) const;

  // The level type authored on a level template's root.
  static LevelType TemplateLevelType(const engine::Template& level);

  void Visit(engine::Fields& f) override {
    f("_skipLevelsForLoop", _skipLevelsForLoop);
    f("_listTutors", _listTutors);
    f("_listLevels", _listLevels);
    f("_tutorialsPalette", _tutorialsPalette);
    f("_paletteGroups", _paletteGroups);
  }

 protected:
  void Awake() override;

 private:
  bool IsTutorial(size_t position) const;

  int _skipLevelsForLoop = 0;
  std::vector<TemplateRef> _listTutors;
  std::vector<TemplateRef> _listLevels;
  engine::AssetRef<PaletteHolder> _tutorialsPalette;
  std::vector<PaletteByGroup> _paletteGroups;
  engine::Ref<PaletteSetter> _paletteSetter;
};

}  // namespace game
