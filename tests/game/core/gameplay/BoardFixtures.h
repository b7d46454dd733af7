/*
 * Builds small board objects for tests from JSON, without scene files. The node functions return
 * plain JSON that can still be edited or nested, the builder instantiates a finished tree in a
 * world, and the finder then reaches a component in it by object name. References between parts
 * are id strings, so the ids in a tree must agree with the fields that point at them.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "game/core/gameplay/Bottle.h"

namespace board_testing {

using nlohmann::json;

// A bottle node of the shipped colour and kind; capacity as given (set-up would take it
// from the kind).
inline json BottleNode(const std::string& id, const std::string& color, int capacity,
                       json dependentOn = json::array(), const std::string& kind = "Regular") {
  // The id doubles as the object's name, so Find takes the same string. The mark's id is derived
  // from it: bottle "b1" gets the child "b1mark", which _exclamationMark refers to. Colour and
  // kind also become asset paths, so "Red" needs Settings/Colors/Red in the store.
  return {{"name", id},
          {"id", id},
          {"children", json::array({{{"name", "Mark"}, {"id", id + "mark"}}})},
          {"components", json::array({{{"type", "Bottle"},
                                       {"fields",
                                        {{"_dependentOn", dependentOn},
                                         {"_scalePivot", nullptr},
                                         {"_colorName", color},
                                         {"_colorData", "Settings/Colors/" + color},
                                         {"_bottleType", kind},
                                         {"_bottleData", "Settings/Bottles/" + kind},
                                         {"_capacity", capacity},
                                         {"_tapeDestinationLocation", nullptr},
                                         {"_takeOffAnimationsAmount", 3},
                                         {"_exclamationMark", id + "mark"},
                                         {"_bottleSquirtVfxContainer", nullptr}}}}})}};
}

inline json CellNode(const std::string& id, bool locked) {
  // Both visuals and the destination are children with ids derived from the cell's, such as
  // "c1on", "c1off" and "c1dest", so several cells fit in one tree as long as their own ids
  // differ.
  return {{"name", id},
          {"id", id},
          {"children", json::array({{{"name", "Unlocked"}, {"id", id + "on"}},
                                    {{"name", "Locked"}, {"id", id + "off"}},
                                    {{"name", "Destination"}, {"id", id + "dest"}}})},
          {"components", json::array({{{"type", "TrayCell"},
                                       {"fields",
                                        {{"_visible", true},
                                         {"_locked", locked},
                                         {"_unlockedVisual", id + "on"},
                                         {"_lockedVisual", id + "off"},
                                         {"_bottleDestinationLocation", id + "dest"}}}}})}};
}

// Builds a tree from a node in the world and returns its root.
inline engine::Object* Build(engine::World& world, json root) {
  engine::Template t;
  t.root = std::move(root);
  return world.Instantiate(t);
}

// The component of type T on the descendant (or root) of that name.
template <class T>
T* Find(engine::Object* root, const std::string& name) {
  // The search goes depth first, parent before children. A node with the right name but no T gives
  // null without a look below it, though its siblings are still searched.
  if (root->Name() == name) return root->GetComponent<T>();
  for (engine::Transform* child : root->GetTransform().Children()) {
    if (T* t = Find<T>(&child->GetObject(), name)) return t;
  }
  return nullptr;
}

}  // namespace board_testing
