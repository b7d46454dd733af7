#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Object;
class TreeBuilder;

// Progress of an asynchronous scene load.
class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool Failed() const { return _failed; }

 private:
  friend class SceneManager;
  float _progress = 0;
  bool _done = false;
  bool _failed = false;
};

// Scenes by name from content/Scenes/<name>.json. A load reads the file on one frame and
// builds the objects on the next; on the last it destroys the previous scene's objects
// (except those that survive scene loads) and lets the new ones wake up.
// The world's instance is World::Scenes().
class SceneManager final : public WorldSystem {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once; false (with a content error) when the scene cannot be read.
  bool LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return _activeName; }

  // Frame step 1: advances a load in progress.
  void StepLoading();
  void OnStage(FrameStage stage) override;

 private:
  struct Load;
  void Advance(Load& load);

  std::unique_ptr<Load> _load;
  std::string _activeName;
  int _nextScene = 1;
};

}  // namespace engine
