/*
 * Writes a level out as one JSON template: a root node with the camera poses, the tray, the tapes
 * line and the platforms below it. The helpers build one subtree each, and Write joins them under
 * the root. Parts refer to each other by id strings, so a node and the references to it must agree
 * on the id; for numbered parts both sides get it from the same function, such as BottleId or
 * CellId. The level and its layout must describe the same platforms and layers.
 */
#include "tools/LevelTemplateWriter.h"

#include <string>

namespace tools {

using nlohmann::json;

namespace {

// json::array is spelled out because nlohmann json turns a brace list of pairs that start with a
// string into an object.
json Vec(glm::vec3 v) {
  return json::array({v.x, v.y, v.z});
}

json Component(const char* type, json fields) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

// The location must be the id of the matching PoseNode, which holds the position and rotation;
// only Fov and Size are kept here.
json CameraConfig(const CompactLevel::Pose& pose, const char* location) {
  return {{"Location", location}, {"Fov", pose.fov}, {"Size", pose.size}};
}

json PoseNode(const char* name, const char* id, const CompactLevel::Pose& pose) {
  return {{"name", name},
          {"id", id},
          {"transform", {{"position", Vec(pose.position)}, {"rotation", Vec(pose.rotation)}}}};
}

// Each cell id goes into refs and onto its node in the same pass, so _trayCells lists the cells in
// the level's order, locked ones included.
json Tray(const CompactLevel& level) {
  json cells = json::array(), refs = json::array();
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const auto& c = level.cells[i];
    refs.push_back(LevelTemplateWriter::CellId(i));
    cells.push_back({{"template", level.templates.cell},
                     {"id", LevelTemplateWriter::CellId(i)},
                     {"name", "Cell_" + std::to_string(i)},
                     {"transform", {{"position", Vec(c.position)}}},
                     {"overrides", {{"#TrayCell", {{"_locked", c.locked}}}}}});
  }
  return {{"name", "Tray"},
          {"id", "tray"},
          {"components", json::array({Component("BaseTray", {{"_trayCells", refs}})})},
          {"children", cells}};
}

// The tape's own fields, the line's track for the follower at its root, and its colour's
// material on the renderer there.
json TapeOverrides(const LevelLayout::Tape& t) {
  json overrides = {
      {"#Tape", {{"_colorName", t.color}, {"_colorData", t.colorPath}, {"_length", t.distance}}},
      {"#SplineFollower", {{"_spline", "track/spline"}}}};
  // With no material path the key is left out, so the tape template's own materials are not
  // overridden.
  if (!t.materialPath.empty()) {
    overrides["#SkinnedMeshRenderer"] = {{"_materials", json::array({t.materialPath})}};
  }
  return overrides;
}

// The tapes keep the layout's order both in the _tapes references and as children of the holder,
// and the index in each id follows that order.
json Line(const CompactLevel& level, const LevelLayout& layout) {
  json configs = json::array();
  for (const auto& g : layout.groupConfigs) {
    configs.push_back({{"Name", std::to_string(g.size) + "_" + g.color},
                       {"Size", g.size},
                       {"ColorName", g.color}});
  }
  json tapes = json::array(), refs = json::array();
  for (size_t i = 0; i < layout.tapes.size(); ++i) {
    const auto& t = layout.tapes[i];
    refs.push_back(LevelTemplateWriter::TapeId(i));
    tapes.push_back({{"template", level.templates.tape},
                     {"id", LevelTemplateWriter::TapeId(i)},
                     {"name", "Tape_" + std::to_string(i) + "_" + t.color},
                     {"overrides", TapeOverrides(t)}});
  }
  json platforms = json::array();
  // Only ids are written here; Write adds the platform nodes under the root, with the same
  // PlatformId.
  for (size_t p = 0; p < level.platforms.size(); ++p) {
    platforms.push_back(LevelTemplateWriter::PlatformId(static_cast<int>(p)));
  }
  const auto& s = level.tapes;
  // The part before the slash is the id of the track node below, so changing that id means
  // changing these and the one in TapeOverrides.
  json fields = {{"_groupConfigs", configs},
                 {"_tapesHolder", "tapesHolder"},
                 {"_spline", "track/spline"},
                 {"_splineMesh", "track/belt"},
                 {"_tapesCounter", "track/counter"},
                 {"_tapes", refs},
                 {"_bottlesPlatforms", platforms},
                 {"_targetGroupSize", s.targetGroupSize},
                 {"_shuffleOffset", s.shuffleOffset},
                 {"_shufflesPerOffset", s.shufflesPerOffset},
                 {"_wholeConfigShuffles", s.wholeConfigShuffles}};
  return {{"name", "TapesLine"},
          {"id", "tapesLine"},
          {"components", json::array({Component("TapesLine", fields)})},
          {"children",
           json::array({{{"template", level.templates.track}, {"id", "track"}, {"name", "Track"}},
                        {{"name", "Tapes"}, {"id", "tapesHolder"}, {"children", tapes}}})}};
}

json Bottle(const CompactLevel& level, const LevelLayout& layout, const LevelLayout::Bottle& b) {
  json overrides = json::object();
  json blockers = json::array();
  // dependentOn holds indices into the whole layout, so a blocker may sit on another layer or
  // platform; each index must be valid here.
  for (int d : b.dependentOn) {
    blockers.push_back(LevelTemplateWriter::BottleId(layout.bottles[static_cast<size_t>(d)]));
  }
  if (!b.tapeMaterialPath.empty()) {
    // Each piece gets the material under its own key: a piece named neck gives
    // neck#SkinnedMeshRenderer.
    for (const auto& piece : level.templates.bottleTapePieces) {
      overrides[piece + "#SkinnedMeshRenderer"] = {
          {"_materials", json::array({b.tapeMaterialPath})}};
    }
  }
  json node = {{"template", level.templates.bottle},
               {"id", LevelTemplateWriter::BottleId(b)},
               {"name", b.name},
               {"transform", {{"position", Vec(b.localPosition)}}}};
  overrides["#Bottle"] = {{"_dependentOn", blockers},        {"_colorName", b.color},
                          {"_colorData", b.colorPath},       {"_bottleType", b.bottleType},
                          {"_bottleData", b.bottleDataPath}, {"_capacity", b.capacity}};
  node["overrides"] = overrides;
  return node;
}

// Builds a layer from two sources: the level gives the groups, configs and locations, and the
// layout gives the placed bottles. layerBottles therefore needs an entry for this platform and
// layer, even an empty one.
json Layer(const CompactLevel& level, const LevelLayout& layout, int p, int l) {
  const auto& layer = level.platforms[static_cast<size_t>(p)].layers[static_cast<size_t>(l)];
  // Also the prefix for ids inside the layer: platform 1, layer 0 gives p1l0, then p1l0loc2 and
  // p1l0locations.
  const std::string id = LevelTemplateWriter::LayerId(p, l);
  json groups = json::array(), configs = json::array();
  for (const auto& g : layer.groups) {
    groups.push_back({{"Name", std::to_string(g.amount) + "_" + g.color + "_" + g.bottleType},
                      {"Color", g.color},
                      {"BottleType", g.bottleType},
                      {"Amount", g.amount}});
  }
  for (const auto& c : layer.bottles) {
    configs.push_back(
        {{"Name", c.color + "_" + c.bottleType}, {"Color", c.color}, {"BottleType", c.bottleType}});
  }
  json locations = json::array(), locationRefs = json::array();
  for (size_t i = 0; i < layer.locations.size(); ++i) {
    const std::string locationId = id + "loc" + std::to_string(i);
    locationRefs.push_back(locationId);
    // A location is a flat pair, so its y becomes z and the layer's height becomes y: (1.5, -2) at
    // height 0.5 is written as (1.5, 0.5, -2).
    locations.push_back(
        {{"name", "Location_" + std::to_string(i)},
         {"id", locationId},
         {"transform",
          {{"position", Vec({layer.locations[i].x, layer.height, layer.locations[i].y})}}}});
  }
  json children = json::array(
      {{{"name", "Locations"},
        {"id", id + "locations"},
        {"components",
         json::array({Component("BottlesLocationsOnLayer", {{"_locations", locationRefs}})})},
        {"children", locations}}});
  json instances = json::array();
  for (int b : layout.layerBottles[static_cast<size_t>(p)][static_cast<size_t>(l)]) {
    const auto& bottle = layout.bottles[static_cast<size_t>(b)];
    instances.push_back(LevelTemplateWriter::BottleId(bottle));
    // Bottles hang directly below the layer, beside Locations rather than under it, so
    // localPosition has to be relative to the layer.
    children.push_back(Bottle(level, layout, bottle));
  }
  json fields = {{"_bottleGroupsConfigHolder", {{"BottleGroupsConfigs", groups}}},
                 {"_bottlesConfigHolder", {{"BottlesConfigs", configs}}},
                 {"_bottlesLocations", id + "locations"},
                 {"_bottlesInstances", instances}};
  return {{"name", "Layer_" + std::to_string(l)},
          {"id", id},
          {"components", json::array({Component("BottlesPlatformLayer", fields)})},
          {"children", children}};
}

// The level's layer order goes unchanged into _layersBottomToTop, so the level must list its
// layers in the order that field expects.
json Platform(const CompactLevel& level, const LevelLayout& layout, int p) {
  const auto& platform = level.platforms[static_cast<size_t>(p)];
  json layers = json::array(), refs = json::array();
  for (size_t l = 0; l < platform.layers.size(); ++l) {
    refs.push_back(LevelTemplateWriter::LayerId(p, static_cast<int>(l)));
    layers.push_back(Layer(level, layout, p, static_cast<int>(l)));
  }
  return {
      {"name", "Platform_" + std::to_string(p)},
      {"id", LevelTemplateWriter::PlatformId(p)},
      {"transform", {{"position", Vec(platform.position)}}},
      {"components", json::array({Component("BottlesPlatform", {{"_layersBottomToTop", refs}})})},
      {"children", layers}};
}

}  // namespace

std::string LevelTemplateWriter::PlatformId(int platform) {
  return "platform" + std::to_string(platform);
}
// The letters keep the numbers apart: platform 1, layer 12 gives p1l12, and platform 11, layer 2
// gives p11l2.
std::string LevelTemplateWriter::LayerId(int platform, int layer) {
  return "p" + std::to_string(platform) + "l" + std::to_string(layer);
}
// Built from the place and not the name, so it is unique only while a location holds one bottle:
// platform 0, layer 1, location 4 gives p0l1b4.
std::string LevelTemplateWriter::BottleId(const LevelLayout::Bottle& bottle) {
  return LayerId(bottle.platform, bottle.layer) + "b" + std::to_string(bottle.location);
}
std::string LevelTemplateWriter::TapeId(size_t tape) {
  return "tape" + std::to_string(tape);
}
std::string LevelTemplateWriter::CellId(size_t cell) {
  return "cell" + std::to_string(cell);
}

json LevelTemplateWriter::Write(const CompactLevel& level, const LevelLayout& layout) {
  // The value in _levelCameraSettings is the root's own id, because that component is added to the
  // root below.
  json levelFields = {{"_levelType", level.levelType},
                      {"_levelCameraSettings", "level"},
                      {"_loseCondition", level.loseCondition},
                      {"_moves", level.moves},
                      {"_timerSeconds", level.timerSeconds},
                      {"_loseConditionVisible", level.loseConditionVisible},
                      {"_loseConditionReachable", level.loseConditionReachable},
                      {"_tapesLine", "tapesLine"},
                      {"_baseTray", "tray"},
                      {"_uiGoals", nullptr}};
  json cameraFields = {{"_initApCameraConfig", CameraConfig(level.initAp, "cameraInitAp")},
                       {"_apCameraConfig", CameraConfig(level.ap, "cameraAp")},
                       {"_winCameraConfig", CameraConfig(level.win, "cameraWin")}};
  json children = json::array();
  // These ids must match the ones in the camera fields above; the CameraPoses node gets no id,
  // since nothing written here refers to it.
  children.push_back({{"name", "CameraPoses"},
                      {"children", json::array({PoseNode("InitAp", "cameraInitAp", level.initAp),
                                                PoseNode("AP", "cameraAp", level.ap),
                                                PoseNode("Win", "cameraWin", level.win)})}});
  children.push_back(Tray(level));
  children.push_back(Line(level, layout));
  for (size_t p = 0; p < level.platforms.size(); ++p) {
    children.push_back(Platform(level, layout, static_cast<int>(p)));
  }
  json components = json::array();
  // Without rules the root carries the camera settings alone, so the lose condition, moves and
  // timer are not written at all.
  if (level.hasLevelRules) components.push_back(Component("Level", levelFields));
  components.push_back(Component("LevelCameraSettings", cameraFields));
  json root = {
      {"name", level.name}, {"id", "level"}, {"components", components}, {"children", children}};
  return {{"type", "Template"}, {"fields", {{"root", root}}}};
}

}  // namespace tools
