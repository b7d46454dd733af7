/*
 * Turns a sprite's recipe into a bitmap by measuring signed distances at every pixel, or loads a
 * PNG instead. Rasterize checks the recipe, derives a few shared measures from the size, and each
 * drawn shape then gives Paint a function that fills up to three layers for one pixel. The
 * distances combine by simple rules: min joins two shapes, max keeps their overlap, max with a
 * negated distance cuts one out of the other, and subtracting a number grows a shape by that many
 * pixels. Cover turns the result into a soft edge and Paint blends the layers. Bad input gives a
 * magenta picture and an error text.
 */
#include "engine/render/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

using glm::vec2;

// Signed distances in pixels, negative inside.
float RoundedBox(vec2 p, vec2 centre, vec2 half, float r) {
  // A radius larger than a half side would turn the box inside out, so it is cut to the smaller
  // one: half (20, 10) with r 40 becomes a capsule with r 10.
  r = std::min({r, half.x, half.y});
  // q is measured from the centre of the corner's arc, with all four corners folded into one by
  // abs. Outside, the length term counts; inside, the min term gives the negative depth. With half
  // (10, 10), r 2 and p at the centre, q is (-8, -8) and the result is 0 - 8 - 2 = -10.
  vec2 q = glm::abs(p - centre) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(vec2 p, vec2 centre, float r) {
  return glm::length(p - centre) - r;
}
// A line with round ends, r being half its width. h is how far along a to b the nearest point
// lies, clamped so that the ends stop the line: from (0, 0) to (10, 0) with r 1, the point (13, 4)
// gets h 1.3, cut to 1, and distance 5 - 1 = 4. The points a and b must differ, or the division is
// by zero.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Takes the corners in either winding and closes the outline itself, as j starts at the last
// corner. Needs at least one corner, since v[0] is read before the loop. d stays squared until the
// return, which saves a root for each edge.
float Polygon(vec2 p, std::span<const vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge that a level ray from p crosses, so an odd count ends negative,
    // which is inside. The y test includes one end of an edge and leaves out the other, so a ray
    // through a shared corner does not count it twice.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// A ramp one pixel wide centred on the outline: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0. This holds only for distances in pixels, so shapes are scaled to the image before they are
// measured.
float Cover(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// A layer left at zero coverage changes nothing, so shapes fill just the ones they need.
struct Layer {
  float coverage;
  float shade;  // multiplies the recipe colour
};

// Paints layers bottom to top; each pixel's colour is the recipe colour times the shade.
void Paint(Bitmap& img, const Color& base,
           const std::function<void(vec2, std::array<Layer, 3>&)>& f) {
  const int w = img.Width(), h = img.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples the middle of the pixel, so shapes centred on half the size come out symmetric. In
      // an image 64 high, row 0 is at y 63.5, the top.
      vec2 p(x + 0.5f, h - (y + 0.5f));  // y up
      // Must be fresh for every pixel: a shape that sets one layer relies on the other two being
      // zero.
      std::array<Layer, 3> layers{};
      f(p, layers);
      // "Over" compositing, premultiplied, then back to straight alpha.
      float a = 0, shade = 0;
      for (const Layer& l : layers) {
        shade = shade * (1 - l.coverage) + l.shade * l.coverage;
        a = a * (1 - l.coverage) + l.coverage;
      }
      // The sum in shade is already weighted by coverage. Without this division soft edges would
      // also turn dark: one layer of shade 1 at coverage 0.5 sums to 0.5 with alpha 0.5, and
      // dividing brings the shade back to 1. Empty pixels skip the division by zero.
      float s = a > 0 ? shade / a : 0;
      Color c{base.r * s, base.g * s, base.b * s, base.a * a};
      img.Set(x, y, Bitmap::Encode(c));
    }
  }
}

// A filled shape; with a rim, a dark edge of that width inside its outline, so a light
// symbol still reads on a light surface.
void SymbolLayers(std::array<Layer, 3>& l, float d, float rim) {
  // The rim goes inwards and the outline keeps its size. With rim 4, a point at distance -2 has
  // full dark coverage and Cover(2) = 0 above it, so it stays dark; at -5 the second layer covers
  // it fully with the plain colour.
  if (rim > 0) {
    l[0] = {Cover(d), 0.12f};
    l[1] = {Cover(d + rim), 1};
  } else {
    l[0] = {Cover(d), 1};
  }
}

}  // namespace

// Returns false when the recipe is bad or the PNG fails to load; out then holds the placeholder
// and error the reason. On success error is left as it was, so callers should go by the result and
// not by the text.
bool SpriteRasterizer::Rasterize(const Sprite& sprite, const std::filesystem::path& contentRoot,
                                 Bitmap& out, std::string& error) {
  const std::string name = sprite.AssetPath().empty() ? "sprite" : sprite.AssetPath();
  auto placeholder = [&](std::string message) {
    error = name + ": " + std::move(message);
    // The size is clamped here because this also runs when _size itself is the problem, and for
    // PNGs, whose _size is not checked: (0, 9000) gives a picture of 1 by 4096.
    out.Resize(std::clamp(sprite._size.x, 1, 4096), std::clamp(sprite._size.y, 1, 4096));
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.Set(x, y, {255, 0, 255, 255});
    return false;
  };

  // Comes before the size check, so for a PNG _size matters just for the placeholder.
  if (sprite._shape == SpriteShape::Png) {
    // A leading slash would make the path join below drop contentRoot. The ".." test looks at the
    // whole text, so a name like "a..b.png" is refused too.
    if (sprite._file.empty() || sprite._file.front() == '/' ||
        sprite._file.find("..") != std::string::npos) {
      return placeholder("_file must be a PNG path inside the content folder, got '" +
                         sprite._file + "'");
    }
    std::string why;
    if (!out.LoadPng(contentRoot / sprite._file, why)) return placeholder(why);
    return true;
  }
  // Checked before Resize and before the measures below, which assume at least one pixel on each
  // side.
  if (sprite._size.x < 1 || sprite._size.y < 1 || sprite._size.x > 4096 || sprite._size.y > 4096) {
    return placeholder("_size must be 1..4096 pixels on each side");
  }

  out.Resize(sprite._size.x, sprite._size.y);
  const vec2 size(sprite._size);
  // Used both as the centre and as the half size: a box of RoundedBox(p, c, c, r) fills the whole
  // image.
  const vec2 c = size * 0.5f;
  const float m = std::min(size.x, size.y);
  // For a 64 pixel square R is 31. Most of the shapes below are given as shares of it or of the
  // sides, so they scale with the image.
  const float R = m * 0.5f - 1;  // one pixel of room for the soft edge
  // Zero or less means the default, 12% of the shorter side, or 7.68 for 64 pixels. Shapes that go
  // through SymbolLayers read sprite._thickness directly instead, where 0 means no rim; passing
  // thick there would give every symbol a rim.
  const float thick = sprite._thickness > 0 ? sprite._thickness : m * 0.12f;

  switch (sprite._shape) {
    case SpriteShape::Png:
      // Already returned above. It is listed so that the switch names every shape, and with no
      // default a compiler can warn when a new one is missing.
      break;
    case SpriteShape::Solid:
      Paint(out, sprite._color, [&](vec2, auto& l) { l[0] = {1, 1}; });
      break;
    case SpriteShape::RoundedRect:
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The outermost pixel centres lie half a pixel inside the box, where Cover is already 1,
        // so straight sides reach the border at full strength.
        l[0] = {Cover(RoundedBox(p, c, c, sprite._radius)), 1};
      });
      break;
    case SpriteShape::Circle:
      Paint(out, sprite._color,
            [&](vec2 p, auto& l) { SymbolLayers(l, Circle(p, c, R), sprite._thickness); });
      break;
    case SpriteShape::Ring: {
      // _radius, when set, is the outer radius as a share of the largest that fits.
      const float outer = sprite._radius > 0 ? R * std::min(sprite._radius, 1.0f) : R;
      const float inner = outer - thick;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        float d = glm::length(p - c);
        // Inside the outer circle and outside the inner one. At 64 pixels with the defaults, outer
        // is 31 and inner 23.32, so a point 27 from the centre gets max(-4, -3.68) and is covered.
        // Once inner is -0.5 or less the hole is gone and a full disc remains.
        l[0] = {Cover(std::max(d - outer, inner - d)), 1};
      });
      break;
    }
    case SpriteShape::Coin:
      // A rim, a lighter face and a raised bar, like a stamped coin.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The layers go from largest to smallest, and the rim is what the face leaves uncovered:
        // with R 31 the face ends at 24.18.
        l[0] = {Cover(Circle(p, c, R)), 0.72f};
        l[1] = {Cover(Circle(p, c, R * 0.78f)), 1.0f};
        l[2] = {Cover(RoundedBox(p, c, vec2(R * 0.14f, R * 0.42f), R * 0.12f)), 0.8f};
      });
      break;
    case SpriteShape::Lock:
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        vec2 body(c.x, size.y * 0.34f);
        vec2 bodyHalf(size.x * 0.36f, size.y * 0.26f);
        float shackleR = size.x * 0.22f;
        vec2 top(c.x, size.y * 0.6f);
        float arc = std::abs(Circle(p, top, shackleR)) - m * 0.06f;
        // Below the arc's centre the ring would close into a full circle, so two straight legs
        // replace it. They end at half the height, behind the body, which is painted later and
        // reaches up to 0.6.
        if (p.y < top.y)
          arc = std::min(
              Segment(p, top - vec2(shackleR, 0), top - vec2(shackleR, size.y * 0.1f), m * 0.06f),
              Segment(p, top + vec2(shackleR, 0), top + vec2(shackleR, -size.y * 0.1f), m * 0.06f));
        l[0] = {Cover(arc), 0.85f};
        l[1] = {Cover(RoundedBox(p, body, bodyHalf, m * 0.08f)), 1.0f};
        float hole = std::min(Circle(p, body + vec2(0, size.y * 0.04f), m * 0.07f),
                              Segment(p, body, body - vec2(0, size.y * 0.1f), m * 0.035f));
        l[2] = {Cover(hole), 0.45f};
      });
      break;
    case SpriteShape::Star: {
      std::array<vec2, 10> v;
      for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, so even corners are the five tips (90, 162,
        // ...) and odd ones the notches between them at 0.45 R.
        float a = glm::radians(90.0f + 36.0f * i);
        float r = (i % 2 == 0) ? R : R * 0.45f;
        v[i] = c + vec2(std::cos(a), std::sin(a)) * r;
      }
      Paint(out, sprite._color,
            [&](vec2 p, auto& l) { SymbolLayers(l, Polygon(p, v), sprite._thickness); });
      break;
    }
    case SpriteShape::Hand:
      // A pointing hand: fist with the index finger up, the thumb to the left.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        float fw = size.x * 0.1f;
        float finger =
            Segment(p, {size.x * 0.42f, size.y * 0.5f}, {size.x * 0.42f, size.y * 0.9f}, fw);
        float palm = RoundedBox(p, {size.x * 0.55f, size.y * 0.33f},
                                {size.x * 0.25f, size.y * 0.22f}, size.x * 0.12f);
        float thumb = Segment(p, {size.x * 0.36f, size.y * 0.3f}, {size.x * 0.16f, size.y * 0.45f},
                              fw * 0.9f);
        // Joined before the outline is made, so the dark edge runs around the whole hand and not
        // across the places where finger and thumb meet the palm.
        float d = std::min({finger, palm, thumb});
        l[0] = {Cover(d - m * 0.04f), 0.35f};  // outline
        l[1] = {Cover(d), 1.0f};
      });
      break;
    case SpriteShape::Arrow: {
      // Points right; images rotate it.
      const std::array<vec2, 7> v = {vec2{0.08f, 0.38f}, {0.55f, 0.38f}, {0.55f, 0.15f},
                                     {0.94f, 0.5f},      {0.55f, 0.85f}, {0.55f, 0.62f},
                                     {0.08f, 0.62f}};
      std::array<vec2, 7> s;
      // Scaling the corners rather than the point keeps the distances in pixels, so the edge is
      // equally soft on images that are not square.
      for (size_t i = 0; i < v.size(); ++i) s[i] = v[i] * size;
      Paint(out, sprite._color, [&](vec2 p, auto& l) { l[0] = {Cover(Polygon(p, s)), 1}; });
      break;
    }
    case SpriteShape::SoftShadow: {
      // A rounded box fading out over the blur width, inset so the fade fits: what a soft
      // panel shadow is drawn with (nine-sliced).
      const float blur = std::max(thick, 1.0f);
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The fade runs half the blur to each side of the inset edge. For 64 pixels and blur 16
        // the half size is 24: the image border is at distance 8, where t is 1 and the shadow is
        // gone, the inset edge has half strength, and 8 pixels further in it is full.
        float d = RoundedBox(p, c, c - vec2(blur * 0.5f), sprite._radius);
        float t = std::clamp((d + blur * 0.5f) / blur, 0.0f, 1.0f);
        l[0] = {1 - t * t * (3 - 2 * t), 1};
      });
      break;
    }
    case SpriteShape::Infinity: {
      // One stroke crossing itself in the middle (a lemniscate, its loops opened up to read
      // at a glance), traced as a closed line; `_thickness` is the stroke.
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      const float a = std::max(c.x - stroke - 2, 1.0f);
      // The loops' height: a lemniscate's is 0.354 of its half-width; taller reads rounder.
      const float tall = std::min(1.5f, (c.y - stroke - 2) / (a * 0.354f));
      constexpr int kPoints = 96;
      std::array<vec2, kPoints> line;
      for (int i = 0; i < kPoints; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
        const float k = 1 + std::sin(t) * std::sin(t);
        line[static_cast<size_t>(i)] =
            c + vec2(a * std::cos(t) / k, tall * a * std::sin(t) * std::cos(t) / k);
      }
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        float d = 1e9f;
        for (size_t i = 0; i < line.size(); ++i) {
          // The remainder joins the last point to the first. Every pixel is tested against all 96
          // pieces, so this shape costs much more than the others at large sizes.
          d = std::min(d, Segment(p, line[i], line[(i + 1) % line.size()], stroke));
        }
        l[0] = {Cover(d), 1};
      });
      break;
    }
    case SpriteShape::Restart: {
      // A ring open at the top right, its arrowhead pointing into the gap.
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      // Leaves room for the arrowhead, which is wider than the ring. At 64 pixels with the default
      // thickness r is 19.48 and the head's outer corner lies about 28.7 from the centre, within R
      // = 31.
      const float r = R - stroke - m * 0.12f;
      const float gapFrom = glm::radians(20.0f), gapTo = glm::radians(80.0f);
      const vec2 tip = c + vec2(std::cos(gapFrom), std::sin(gapFrom)) * r;
      const vec2 along(-std::sin(gapFrom), std::cos(gapFrom));  // the way the ring turns
      const vec2 across(std::cos(gapFrom), std::sin(gapFrom));
      const std::array<vec2, 3> head = {tip - along * (stroke * 0.4f) + across * (stroke * 2.4f),
                                        tip + along * (stroke * 2.4f),
                                        tip - along * (stroke * 0.4f) - across * (stroke * 2.4f)};
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 q = p - c;
        const float a = std::atan2(q.y, q.x);
        float d = std::abs(glm::length(q) - r) - stroke;
        // In the gap the ring gives way to a round cap at each end. The plain comparison works
        // because atan2 jumps at 180 degrees and the gap, 20 to 80, stays clear of that.
        if (a > gapFrom && a < gapTo) {
          d = std::min(Circle(p, c + vec2(std::cos(gapTo), std::sin(gapTo)) * r, stroke),
                       Circle(p, tip, stroke));
        }
        d = std::min(d, Polygon(p, head));
        l[0] = {Cover(d), 1};
      });
      break;
    }
    case SpriteShape::Gear: {
      // Eight rounded teeth around a ring with a hole.
      const float body = R * 0.72f, hole = R * 0.3f;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 q = p - c;
        const float a = std::atan2(q.y, q.x);
        const float sector = glm::two_pi<float>() / 8;
        // Snaps to the nearest of eight directions and turns the point into that tooth's own axes,
        // so one box stands for all the teeth. A point at 50 degrees gives round(1.11) = 1 and is
        // measured against the tooth at 45.
        const float k = std::round(a / sector) * sector;
        const vec2 dir(std::cos(k), std::sin(k));
        const vec2 local(glm::dot(q, dir), glm::dot(q, vec2(-dir.y, dir.x)));
        float tooth =
            RoundedBox(local, vec2(body + R * 0.12f, 0), vec2(R * 0.2f, R * 0.15f), R * 0.05f);
        float d = std::min(Circle(p, c, body), tooth);
        // Cut after the teeth are joined, so nothing can fill the hole again.
        d = std::max(d, -Circle(p, c, hole));
        l[0] = {Cover(d), 1};
      });
      break;
    }
    case SpriteShape::Speaker: {
      // A box with a cone opening to the right; the waves are their own image.
      const std::array<vec2, 6> v = {vec2{0.1f, 0.38f}, {0.28f, 0.38f}, {0.52f, 0.16f},
                                     {0.52f, 0.84f},    {0.28f, 0.62f}, {0.1f, 0.62f}};
      std::array<vec2, 6> s;
      for (size_t i = 0; i < v.size(); ++i) s[i] = v[i] * size;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // Growing the polygon by 2% of the shorter side rounds its corners, by 1.28 pixels at 64.
        l[0] = {Cover(Polygon(p, s) - m * 0.02f), 1};
      });
      break;
    }
    case SpriteShape::Phone:
      // An upright phone outline with a screen.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 half(size.x * 0.2f, size.y * 0.34f);
        // The absolute distance turns the filled box into a line along its edge, reaching 0.035 m
        // to each side.
        float outline = std::abs(RoundedBox(p, c, half, m * 0.08f)) - m * 0.035f;
        float button = Circle(p, c - vec2(0, half.y * 0.72f), m * 0.04f);
        l[0] = {Cover(std::min(outline, button)), 1};
      });
      break;
    case SpriteShape::Waves: {
      // Two arcs on each side, a phone's buzz; `_radius` 1 keeps the right side only, the
      // sound of a speaker standing to the left.
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      // Here _radius is a switch and not a length. The arcs then start near the left border and
      // are 1.75 times larger, to use the width that the left pair would have taken.
      const bool rightOnly = sprite._radius >= 1;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const float k = rightOnly ? 1.75f : 1.0f;
        const vec2 q = rightOnly ? p - vec2(m * 0.04f, c.y) : p - c;
        float d = 1e9f;
        for (float r : {R * 0.55f * k, R * 0.85f * k}) {
          float arc = std::abs(glm::length(q) - r) - stroke;
          // The abs folds the left half onto the right, so one fan of 40 degrees up and down
          // serves both sides.
          float a = std::abs(std::atan2(q.y, std::abs(q.x)));
          if (a > glm::radians(40.0f)) arc = 1e9f;
          d = std::min(d, arc);
        }
        // Keeps the middle free when the stroke is thick. At 64 pixels the default inner arc comes
        // no nearer than about 10.1 to the middle line, just outside the cut at 9.3.
        if (std::abs(q.x) < R * 0.3f * k || (rightOnly && q.x < 0)) d = 1e9f;
        l[0] = {Cover(d), 1};
      });
      break;
    }
    case SpriteShape::Slash: {
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        l[0] = {Cover(Segment(p, c + vec2(-R, -R) * 0.8f, c + vec2(R, R) * 0.8f, stroke)), 1};
      });
      break;
    }
    case SpriteShape::Cross: {
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const float k = R * 0.62f;
        float d = std::min(Segment(p, c + vec2(-k, -k), c + vec2(k, k), stroke),
                           Segment(p, c + vec2(-k, k), c + vec2(k, -k), stroke));
        l[0] = {Cover(d), 1};
      });
      break;
    }
    case SpriteShape::Check: {
      const float stroke = std::max(thick, 1.0f) * 0.5f;
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The two strokes share b, so their round ends form the joint at the low point.
        const vec2 a = c + vec2(-0.55f, 0.02f) * R, b = c + vec2(-0.15f, -0.4f) * R,
                   e = c + vec2(0.6f, 0.45f) * R;
        l[0] = {Cover(std::min(Segment(p, a, b, stroke), Segment(p, b, e, stroke))), 1};
      });
      break;
    }
    case SpriteShape::Trophy:
      // A cup with two handles on a stem and a base; the shine is a lighter stripe.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 cupCentre(c.x, size.y * 0.66f);
        float cup = RoundedBox(p, cupCentre, vec2(size.x * 0.26f, size.y * 0.2f), m * 0.16f);
        cup = std::min(cup, RoundedBox(p, cupCentre + vec2(0, size.y * 0.12f),
                                       vec2(size.x * 0.28f, size.y * 0.08f), m * 0.02f));
        const float handleR = size.x * 0.13f, ring = m * 0.035f;
        float handles = std::min(
            std::abs(Circle(p, cupCentre + vec2(-size.x * 0.27f, size.y * 0.04f), handleR)) - ring,
            std::abs(Circle(p, cupCentre + vec2(size.x * 0.27f, size.y * 0.04f), handleR)) - ring);
        float stem = RoundedBox(p, {c.x, size.y * 0.33f}, {size.x * 0.05f, size.y * 0.1f}, 0);
        float base =
            RoundedBox(p, {c.x, size.y * 0.16f}, {size.x * 0.22f, size.y * 0.07f}, m * 0.03f);
        l[0] = {Cover(std::min({handles, stem, base})), 0.82f};
        l[1] = {Cover(cup), 1.0f};
        // Shade above 1 lightens the recipe colour. At coverage 0.8 over the cup it blends to 0.2
        // * 1 + 0.8 * 1.35 = 1.28.
        l[2] = {Cover(RoundedBox(p, cupCentre + vec2(-size.x * 0.12f, size.y * 0.02f),
                                 vec2(size.x * 0.035f, size.y * 0.12f), m * 0.03f)) *
                    0.8f,
                1.35f};
      });
      break;
    case SpriteShape::Magnet:
      // A horseshoe magnet opening down, with darker bands on its two poles and a dark
      // outline, so it reads on a light face as on a dark one.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 bend(c.x, size.y * 0.58f);
        const float r = m * 0.27f, half = m * 0.12f, foot = size.y * 0.16f;
        // A half ring above the bend and two straight legs below it; the two forms agree at the
        // bend, so no seam shows.
        float d = p.y >= bend.y ? std::abs(Circle(p, bend, r)) - half
                                : std::min(Segment(p, bend - vec2(r, 0), {c.x - r, foot}, half),
                                           Segment(p, bend + vec2(r, 0), {c.x + r, foot}, half));
        l[0] = {Cover(d - m * 0.04f), 0.3f};
        l[1] = {Cover(d), 1.0f};
        // Multiplying two coverages keeps the part inside both: the magnet, and everything below
        // 0.3 of the height.
        l[2] = {Cover(d) * Cover(p.y - size.y * 0.3f), 0.55f};
      });
      break;
    case SpriteShape::Shuffle: {
      // Two arrows that cross on their way right, the one on top set off by a dark edge.
      const float stroke = m * 0.065f, rim = m * 0.04f;
      auto arrow = [&](vec2 p, float from, float to) {
        const vec2 a(size.x * 0.13f, size.y * from), b(size.x * 0.3f, size.y * from);
        const vec2 e(size.x * 0.66f, size.y * to), f(size.x * 0.74f, size.y * to);
        const std::array<vec2, 3> head = {vec2(size.x * 0.7f, size.y * (to + 0.16f)),
                                          vec2(size.x * 0.92f, size.y * to),
                                          vec2(size.x * 0.7f, size.y * (to - 0.16f))};
        return std::min({Segment(p, a, b, stroke), Segment(p, b, e, stroke),
                         Segment(p, e, f, stroke), Polygon(p, head)});
      };
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const float under = arrow(p, 0.7f, 0.3f), over = arrow(p, 0.3f, 0.7f);
        l[0] = {Cover(std::min(under, over) - rim), 0.3f};
        l[1] = {Cover(under), 1.0f};
        // Paint has three layers and this picture needs four, so the top arrow and its dark edge
        // share one. The coverage is that of the widened arrow, while the shade rises from 0.3 in
        // the rim to 1 where the arrow itself covers the pixel.
        l[2] = {Cover(over - rim), 0.3f + 0.7f * Cover(over)};
      });
      break;
    }
    case SpriteShape::Hammer: {
      // A hammer leaning right: a square-ended head on a darker handle.
      const float lean = glm::radians(-30.0f);
      const float cs = std::cos(lean), sn = std::sin(lean);
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const vec2 q = p - c;
        // Turns the point back instead of turning the shape, so head and handle can be given
        // upright. A rotation keeps lengths, so the distances stay valid.
        const vec2 u = c + vec2(cs * q.x + sn * q.y, -sn * q.x + cs * q.y);  // unleaned
        const float head =
            RoundedBox(u, {c.x, size.y * 0.72f}, {size.x * 0.32f, size.y * 0.13f}, m * 0.04f);
        const float handle = Segment(u, {c.x, size.y * 0.62f}, {c.x, size.y * 0.12f}, m * 0.07f);
        l[0] = {Cover(std::min(head, handle) - m * 0.04f), 0.3f};
        l[1] = {Cover(handle), 0.7f};
        l[2] = {Cover(head), 1.0f};
      });
      break;
    }
    case SpriteShape::Triangle:
    case SpriteShape::Square:
    case SpriteShape::Diamond:
    case SpriteShape::Hexagon: {
      // Regular polygons of the same visual weight.
      const int n = sprite._shape == SpriteShape::Triangle  ? 3
                    : sprite._shape == SpriteShape::Hexagon ? 6
                                                            : 4;
      // The angle of the first corner: a square starts at 45 degrees to lie flat, while the
      // triangle and the diamond have a corner at the top.
      const float turn = sprite._shape == SpriteShape::Square    ? 45.0f
                         : sprite._shape == SpriteShape::Hexagon ? 0.0f
                                                                 : 90.0f;
      // With corners at R a square would have a half side of just 0.71 R and look small beside the
      // others; 1.15 makes it 0.81 R.
      const float r = sprite._shape == SpriteShape::Square ? R * 1.15f : R;
      // A triangle around c would reach R up but 0.5 R down. Lowered, it spans 0.82 R up and 0.68
      // R down, which looks more centred.
      const vec2 centre = sprite._shape == SpriteShape::Triangle ? c - vec2(0, R * 0.18f) : c;
      std::array<vec2, 6> v{};
      for (int i = 0; i < n; ++i) {
        float a = glm::radians(turn + 360.0f * i / n);
        v[i] = centre + vec2(std::cos(a), std::sin(a)) * std::min(r, R * 1.2f);
      }
      // Passes on just the corners that were set; the zeros left in the array would otherwise
      // count as corners at the image's origin.
      std::span<const vec2> poly(v.data(), static_cast<size_t>(n));
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        float d = Polygon(p, poly);
        if (sprite._shape == SpriteShape::Square) d = std::max(d, RoundedBox(p, c, vec2(R), 0));
        SymbolLayers(l, d, sprite._thickness);
      });
      break;
    }
    case SpriteShape::Plus: {
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        float d = std::min(RoundedBox(p, c, vec2(R, R * 0.34f), R * 0.08f),
                           RoundedBox(p, c, vec2(R * 0.34f, R), R * 0.08f));
        SymbolLayers(l, d, sprite._thickness);
      });
      break;
    }
    case SpriteShape::Heart: {
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        const float r = R * 0.5f;
        const vec2 left = c + vec2(-r * 0.95f, r * 0.55f), right = c + vec2(r * 0.95f, r * 0.55f);
        const std::array<vec2, 4> v = {left + vec2(-r * 0.72f, -r * 0.7f), c + vec2(0, -R * 0.95f),
                                       right + vec2(r * 0.72f, -r * 0.7f), c + vec2(0, r * 0.3f)};
        // The outer corners of the polygon lie almost exactly on the circles (1.004 r from their
        // centres), so the sides run on without a step. Its upper corner, at 0.3 r, reaches into
        // the overlap of the circles, which starts at about 0.24 r, and so leaves no hole below
        // the notch.
        float d = std::min({Circle(p, left, r), Circle(p, right, r), Polygon(p, v)});
        SymbolLayers(l, d, sprite._thickness);
      });
      break;
    }
    case SpriteShape::Moon: {
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The disc minus a smaller one set up and to the right. That one reaches past R on its
        // side, so the crescent is open there and not a ring.
        float d = std::max(Circle(p, c, R), -Circle(p, c + vec2(R * 0.45f, R * 0.25f), R * 0.78f));
        SymbolLayers(l, d, sprite._thickness);
      });
      break;
    }
    case SpriteShape::Drop: {
      // A round bottom narrowing to a point at the top.
      const vec2 bottom = c - vec2(0, R * 0.3f);
      const float r = R * 0.66f;
      // The two lower corners lie on the circle, as 0.94 and 0.34 make a length of about 1, so the
      // straight sides meet the round part without a notch.
      const std::array<vec2, 3> v = {bottom + vec2(-r * 0.94f, r * 0.34f), c + vec2(0, R),
                                     bottom + vec2(r * 0.94f, r * 0.34f)};
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        SymbolLayers(l, std::min(Circle(p, bottom, r), Polygon(p, v)), sprite._thickness);
      });
      break;
    }
    case SpriteShape::Stripes:
      // Opaque bars along the longer side, alternating full and darker colour; tiles
      // seamlessly.
      Paint(out, sprite._color, [&](vec2 p, auto& l) {
        // The pattern repeats every two bars, so the ends of a tile match when the longer side is
        // a whole number of periods, such as 64 with a thickness of 8.
        float t = std::fmod(size.x >= size.y ? p.x : p.y, thick * 2);
        // A one-pixel blend at each bar edge keeps the scrolling belt from shimmering.
        float edge = std::clamp(std::min({t, std::abs(t - thick), thick * 2 - t}), 0.0f, 1.0f);
        bool first = t < thick;
        // Both bars reach the same shade where they meet: 1 - 0.11 and 0.78 + 0.11 are both 0.89.
        // A change to one shade needs the 0.11, half their difference, changed with it.
        l[0] = {1, first ? 1.0f - (1 - edge) * 0.11f : 0.78f + (1 - edge) * 0.11f};
      });
      break;
  }
  return true;
}

}  // namespace engine
