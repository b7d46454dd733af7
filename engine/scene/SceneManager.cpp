/*
 * Loads a scene as a small state machine held in _load, which Advance moves on by one stage per
 * call: read the file, build the objects asleep, then swap scenes. The SceneLoading frame stage
 * drives it for asynchronous loads, while LoadScene runs the same stages in a loop. Callers watch
 * the shared AsyncOperation, which outlives the Load.
 */
#include "engine/scene/SceneManager.h"

#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"

namespace engine {

struct SceneManager::Load {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  std::shared_ptr<Scene> scene;
  std::unique_ptr<TreeBuilder> builder;
  int sceneId = 0;
  int stage = 0;
};

SceneManager& World::Scenes() {
  return System<SceneManager>();
}

SceneManager::SceneManager(World& world) : WorldSystem(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::OnStage(FrameStage stage) {
  if (stage == FrameStage::SceneLoading) StepLoading();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (_load) {
    // One load at a time: the later request wins, the earlier one reports failure.
    _load->op->_failed = _load->op->_done = true;
  }
  _load = std::make_unique<Load>();
  _load->name = name;
  _load->op = op;
  return op;
}

// The loop ends when Advance clears _load, on success or failure, or when another request replaces
// it. The local op keeps the result readable after the Load is gone.
bool SceneManager::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  while (_load && _load->op == op) Advance(*_load);
  return !op->Failed();
}

void SceneManager::StepLoading() {
  if (_load) Advance(*_load);
}

void SceneManager::Advance(Load& load) {
  switch (load.stage) {
    case 0: {
      load.scene = GetWorld().Assets().Load<Scene>("Scenes/" + load.name);
      if (!load.scene || !load.scene->Objects().is_array()) {
        load.op->_failed = load.op->_done = true;
        load.op->_progress = 1;
        // Destroys the object that `load` refers to, so nothing may touch it after this line.
        _load.reset();
        return;
      }
      load.op->_progress = 0.4f;
      load.stage = 1;
      return;
    }
    case 1: {
      // A fresh id per load keeps the new objects apart from the previous scene's, which are
      // destroyed by id in the last stage.
      load.sceneId = _nextScene++;
      load.builder = std::make_unique<TreeBuilder>(GetWorld(), GetWorld().Assets());
      load.builder->ShareIdsAcrossRoots();
      const auto& objects = load.scene->Objects();
      const std::string file = load.scene->FileName();
      for (size_t i = 0; i < objects.size(); ++i) {
        // Built but asleep until the load is done.
        load.builder->Build(objects[i], nullptr, file, "/fields/objects/" + std::to_string(i),
                            load.sceneId);
      }
      load.builder->Finish(false);
      load.op->_progress = 0.9f;
      load.stage = 2;
      return;
    }
    default: {
      int previous = GetWorld().CurrentScene();
      GetWorld().DestroySceneObjects(previous);
      GetWorld().SetCurrentScene(load.sceneId);
      _activeName = load.name;
      // The operation and builder are taken out first because the reset destroys `load`. Resetting
      // before the objects are finished also means that a load requested while they wake gets its
      // own _load and is not wiped out here.
      auto op = load.op;
      auto builder = std::move(load.builder);
      _load.reset();
      for (Object* root : builder->Roots()) GetWorld().FinishConstruction(*root);
      op->_progress = 1;
      op->_done = true;
      return;
    }
  }
}

}  // namespace engine
