/*
 * Reads a mixer layout, checks it and turns its names into indices. Visit loads the three lists
 * and, when reading, calls Check, which reports faults and fills the parent and parameter-group
 * tables that later calls use by index. The Find methods share one linear search by name.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Decibels.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(AudioMixer)

namespace {
// Returns the first match, which Check relies on to spot duplicates.
template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]._name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}
}  // namespace

int AudioMixer::FindGroup(std::string_view name) const {
  return IndexByName(_groups, name);
}
int AudioMixer::FindParameter(std::string_view name) const {
  return IndexByName(_exposedParameters, name);
}
int AudioMixer::FindSnapshot(std::string_view name) const {
  return IndexByName(_snapshots, name);
}

// An index out of range gives 0 dB for every group. Entries naming an unknown group are skipped,
// and the last of several entries for one group wins.
std::vector<float> AudioMixer::SnapshotVolumes(int snapshot) const {
  std::vector<float> db(_groups.size(), 0.0f);
  if (snapshot < 0 || snapshot >= static_cast<int>(_snapshots.size())) return db;
  for (const auto& v : _snapshots[static_cast<size_t>(snapshot)]._volumes) {
    if (int g = FindGroup(v._group); g >= 0) db[static_cast<size_t>(g)] = v._volume;
  }
  return db;
}

void AudioMixer::Visit(Fields& f) {
  f("_groups", _groups);
  f("_exposedParameters", _exposedParameters);
  f("_snapshots", _snapshots);
  if (f.IsReading()) Check(f);
}

// Carries on after a fault, so one read can report several.
void AudioMixer::Check(Fields& f) {
  _parents.assign(_groups.size(), -1);
  if (_groups.empty()) f.Reject("_groups", "a mixer needs at least its root group");
  for (size_t i = 0; i < _groups.size(); ++i) {
    const Group& g = _groups[i];
    const std::string where = "group " + std::to_string(i) + " " + Quoted(g._name);
    // For names A, B, B the search for index 2 finds 1, so the second B is rejected.
    if (g._name.empty() || IndexByName(_groups, g._name) != static_cast<int>(i)) {
      f.Reject("_groups", where + ": names must be present and unique");
    }
    if (i == 0) {
      if (!g._parent.empty()) f.Reject("_groups", where + ": the first group is the root");
      continue;
    }
    const int parent = FindGroup(g._parent);
    // Requiring an earlier parent rules out cycles and lets AudioSystem work out gains in one
    // forward pass. A rejected parent leaves -1 in the table, the same as for a root.
    if (parent < 0 || parent >= static_cast<int>(i)) {
      f.Reject("_groups",
               where + ": parent " + Quoted(g._parent) + " is not a group listed earlier");
    } else {
      _parents[i] = parent;
    }
  }
  _parameterGroups.clear();
  for (size_t i = 0; i < _exposedParameters.size(); ++i) {
    const ExposedParameter& p = _exposedParameters[i];
    // Pushed even when it is -1, so this table stays in step with the parameter list.
    _parameterGroups.push_back(FindGroup(p._group));
    if (p._name.empty() || FindParameter(p._name) != static_cast<int>(i)) {
      f.Reject("_exposedParameters", "parameter " + std::to_string(i) + " " + Quoted(p._name) +
                                         ": names must be present and unique");
    }
    if (FindGroup(p._group) < 0) {
      f.Reject("_exposedParameters",
               "parameter " + Quoted(p._name) + ": no group " + Quoted(p._group));
    }
  }
  if (_snapshots.empty()) f.Reject("_snapshots", "a mixer needs at least one snapshot");
  for (size_t i = 0; i < _snapshots.size(); ++i) {
    const Snapshot& s = _snapshots[i];
    const std::string where = "snapshot " + std::to_string(i) + " " + Quoted(s._name);
    if (s._name.empty() || FindSnapshot(s._name) != static_cast<int>(i)) {
      f.Reject("_snapshots", where + ": names must be present and unique");
    }
    for (const auto& v : s._volumes) {
      if (FindGroup(v._group) < 0) f.Reject("_snapshots", where + ": no group " + Quoted(v._group));
      // Written as a negated range so that NaN, which fails every comparison, is rejected too.
      if (!(v._volume >= SilenceDecibels && v._volume <= MaxDecibels)) {
        f.Reject("_snapshots",
                 where + ": volume of " + Quoted(v._group) + " must be from -80 to 20 dB");
      }
    }
  }
}

}  // namespace engine
