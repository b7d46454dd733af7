/*
 * Defines the asset and component types the data tests load. Visit ties each JSON field name to
 * the member that holds it, so a member left out of Visit cannot be set from content.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/data/Fields.h"

namespace data_fixtures {

// Values run from 0 without gaps, in the order of the names given to ENGINE_ENUM_NAMES.
enum class Mood { Calm = 0, Busy = 1, Lost = 2 };

struct Item {
  std::string label;
  int count = 0;
  // Plain, not an override: Item is a record inside an asset, and its errors carry the list index,
  // as in /fields/_items/0/count.
  void Visit(engine::Fields& f) {
    f("label", label);
    f("count", count);
  }
};

// An asset with one field of every kind content can hold.
class Sample final : public engine::Asset {
  ENGINE_ASSET(Sample)
 public:
  bool _flag = false;
  int _count = 0;
  float _speed = 0;
  std::string _title;
  Mood _mood = Mood::Calm;
  glm::vec3 _offset{0.0f};
  glm::quat _turn{1, 0, 0, 0};
  engine::Color _tint;
  std::vector<int> _levels;
  std::vector<Item> _items;
  engine::AssetRef<Sample> _next;
  void Visit(engine::Fields& f) override {
    f("_flag", _flag);
    f("_count", _count);
    f("_speed", _speed);
    f("_title", _title);
    f("_mood", _mood);
    f("_offset", _offset);
    f("_turn", _turn);
    f("_tint", _tint);
    f("_levels", _levels);
    f("_items", _items);
    f("_next", _next);
  }
};

// A component holding references of each shape.
class Linker final : public engine::Component {
  ENGINE_COMPONENT(Linker)
 public:
  int _value = 0;
  engine::Ref<engine::Object> _target;
  engine::Ref<Linker> _peer;
  std::vector<engine::Ref<Linker>> _peers;
  engine::AssetRef<Sample> _sample;
  void Visit(engine::Fields& f) override {
    f("_value", _value);
    f("_target", _target);
    f("_peer", _peer);
    f("_peers", _peers);
    f("_sample", _sample);
  }
  // Not visited. -1 means that Awake found no peer or has not run.
  int awakeSawPeerValue = -1;

 protected:
  void Awake() override { awakeSawPeerValue = _peer ? _peer->_value : -1; }
};

}  // namespace data_fixtures

ENGINE_ENUM_NAMES(data_fixtures::Mood, "Calm", "Busy", "Lost")
