// The one generator of a game: the same seed gives the same rolls on every
// machine, because the raw 32-bit output is scaled here rather than by a
// standard-library distribution.
#pragma once

#include <cstdint>
#include <random>

namespace ostrimar {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : rng_(seed) {}
    // 0 .. n-1; 0 when n <= 0.
    int Below(int n) {
        if (n <= 0) return 0;
        return static_cast<int>(
            (static_cast<std::uint64_t>(rng_()) * static_cast<std::uint64_t>(n)) >> 32);
    }
    // [0, 1)
    double Real() { return static_cast<double>(rng_()) / 4294967296.0; }

  private:
    std::mt19937 rng_;
};

}  // namespace ostrimar
