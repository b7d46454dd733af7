/*
 * Builds the JSON from which tests assemble interface objects: rectangles, canvases, groups and
 * tween animations. Component gives the type and fields shape, and the other helpers fill it in
 * with fixed values, leaving open what a test is likely to vary. AnimatedPanelFields is the
 * exception: it returns bare fields, to be passed to Component with the panel's own type.
 */
#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace ui_testing {

using nlohmann::json;

// The default is an empty object, not null, so "fields" is an object even for a component that
// sets none.
inline json Component(const std::string& type, json fields = json::object()) {
  // A braced list whose items are all pairs starting with a string becomes a JSON object; a list
  // of numbers such as {0.5, 0.5} becomes an array. The helpers below rely on both.
  return {{"type", type}, {"fields", std::move(fields)}};
}

// A rectangle pinned at one anchor point of its parent.
inline json AnchoredRect(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size) {
  // Both anchors are the same point, so the size delta is the rectangle's full size. The vectors
  // are written out by component because the JSON library has no conversion for glm types.
  return Component("RectTransform",
                   {{"_anchorMin", {anchor.x, anchor.y}},
                    {"_anchorMax", {anchor.x, anchor.y}},
                    {"_pivot", {0.5, 0.5}},
                    {"_anchoredPosition", {anchoredPosition.x, anchoredPosition.y}},
                    {"_sizeDelta", {size.x, size.y}}});
}

// Anchored to the parent's centre with a centred pivot, so Rect() sits in the middle and
// Rect({100, 0}) has its centre 100 units to one side.
inline json Rect(glm::vec2 anchoredPosition = {0, 0}, glm::vec2 size = {400, 300}) {
  return AnchoredRect({0.5f, 0.5f}, anchoredPosition, size);
}

// A screen canvas at the reference resolution, matching width and height alike.
inline json ScreenCanvas() {
  // On a 1080 by 1920 screen both ratios are 1, so the canvas scale is 1 whatever the weight
  // between them.
  return Component("Canvas", {{"_sortOrder", 0},
                              {"_overrideSorting", false},
                              {"_referenceResolution", {1080, 1920}},
                              {"_matchWidthOrHeight", 0.5}});
}

// Stretched over the whole parent.
inline json FullRect() {
  // The anchors already span the parent, so a size delta of zero means exactly the parent's size;
  // any other value would grow or shrink it.
  return Component("RectTransform", {{"_anchorMin", {0, 0}},
                                     {"_anchorMax", {1, 1}},
                                     {"_pivot", {0.5, 0.5}},
                                     {"_anchoredPosition", {0, 0}},
                                     {"_sizeDelta", {0, 0}}});
}

// Only the alpha varies. Group(0) is invisible but still set to be interactable and to block
// raycasts, so a test that needs taps to pass through has to change those fields itself.
inline json Group(float alpha) {
  return Component("CanvasGroup", {{"_alpha", alpha},
                                   {"_interactable", true},
                                   {"_blocksRaycasts", true},
                                   {"_ignoreParentGroups", false}});
}

// The fields of a tween-animated panel; lists name animation components by reference.
inline json AnimatedPanelFields(float hideDelay, json in = json::array(), json out = json::array(),
                                json altIn = json::array(), json altOut = json::array()) {
  // All four lists are written even when empty. They go by position, so giving only the
  // alternative lists means passing empty arrays for the first two.
  return {{"_hideDelay", hideDelay},
          {"_inAnimations", std::move(in)},
          {"_outAnimations", std::move(out)},
          {"_altInAnimations", std::move(altIn)},
          {"_altOutAnimations", std::move(altOut)}};
}

// The initial alpha is written even when setInitial is false. Duration comes last, so changing it
// means spelling out the others, as in Fade(1, true, 0, 0.5f).
inline json Fade(float target, bool setInitial = false, float initial = 0, float duration = 0.3f) {
  return Component("FadeAnimation", {{"_duration", duration},
                                     {"_delay", 0},
                                     {"_ease", "Linear"},
                                     {"_targetAlpha", target},
                                     {"_setInitial", setInitial},
                                     {"_initialAlpha", initial}});
}

// The target scale stays 1 on each axis and callers vary the multiplier instead. The from flag has
// no default, here or in Translate, so each call must choose it.
inline json Scale(bool from, float multiplier = 0.9f, float duration = 0.3f) {
  return Component("ScaleAnimation", {{"_duration", duration},
                                      {"_delay", 0},
                                      {"_ease", "Linear"},
                                      {"_targetScale", {1, 1, 1}},
                                      {"_targetScaleMultiplier", multiplier},
                                      {"_from", from}});
}

inline json Translate(glm::vec3 offset, bool from, float duration = 0.3f) {
  return Component("TranslateAnimation", {{"_duration", duration},
                                          {"_delay", 0},
                                          {"_ease", "Linear"},
                                          {"_offset", {offset.x, offset.y, offset.z}},
                                          {"_from", from}});
}

}  // namespace ui_testing
