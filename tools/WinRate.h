#pragma once

namespace tools {

// Wins out of sampled plays, with the Wilson score interval: unlike the plain share plus
// or minus its error, it stays inside 0 to 1 and does not shrink to nothing at 0 % or 100 %.
struct WinRate {
  int wins = 0;
  int plays = 0;

  struct Interval {
    double low = 0, high = 0;
  };
  double Share() const { return plays > 0 ? static_cast<double>(wins) / plays : 0; }
  // At 95 % unless another normal quantile is given.
  Interval Wilson(double z = 1.959964) const;
};

}  // namespace tools
