#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace engine {

// Authored mixer layout: a tree of groups, parameters exposed in decibels, and snapshots of
// group volumes. It is read-only; each world's AudioSystem holds the live volumes.
class AudioMixer final : public Asset {
  ENGINE_ASSET(AudioMixer)
 public:
  struct Group {
    std::string _name;
    std::string _parent;  // a group listed earlier, or empty for the root
    void Visit(Fields& f) {
      f("_name", _name);
      f("_parent", _parent);
    }
  };
  // A named volume offset in decibels on one group; scripts set it by name.
  struct ExposedParameter {
    std::string _name;
    std::string _group;
    void Visit(Fields& f) {
      f("_name", _name);
      f("_group", _group);
    }
  };
  struct GroupVolume {
    std::string _group;
    float _volume = 0;  // decibels; -80 is silence
    void Visit(Fields& f) {
      f("_group", _group);
      f("_volume", _volume);
    }
  };
  // Groups it does not list sit at 0 dB.
  struct Snapshot {
    std::string _name;
    std::vector<GroupVolume> _volumes;
    void Visit(Fields& f) {
      f("_name", _name);
      f("_volumes", _volumes);
    }
  };

  const std::vector<Group>& Groups() const { return _groups; }
  const std::vector<ExposedParameter>& ExposedParameters() const { return _exposedParameters; }
  const std::vector<Snapshot>& Snapshots() const { return _snapshots; }

  // Index or -1.
  int FindGroup(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  int FindSnapshot(std::string_view name) const;
  // Index of the group's parent, or -1 for the root.
  int ParentOf(int group) const { return At(_parents, group); }
  // Index of the group a parameter acts on, or -1.
  int ParameterGroup(int parameter) const { return At(_parameterGroups, parameter); }
  // Decibels of every group in that snapshot (the first snapshot is where a mixer starts).
  std::vector<float> SnapshotVolumes(int snapshot) const;

  void Visit(Fields& f) override;

  static constexpr float MaxDecibels = 20.0f;

 private:
  void Check(Fields& f);
  static int At(const std::vector<int>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : -1;
  }

  std::vector<Group> _groups;
  std::vector<ExposedParameter> _exposedParameters;
  std::vector<Snapshot> _snapshots;
  // Worked out once the fields are read.
  std::vector<int> _parents;
  std::vector<int> _parameterGroups;
};

}  // namespace engine
