#pragma once

namespace game {

// Something that knows how many positions the trophy road has.
class ITrophyRoadLengthProvider {
 public:
  virtual ~ITrophyRoadLengthProvider() = default;
  virtual int Length() const = 0;
};

}  // namespace game
