#pragma once
// The engine's uniform random numbers: one seedable stream (xoshiro128**), the
// same on every platform, so a seed replays a run.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // [0, 1], both ends included.
    static float value();
    // [min, maxExclusive); returns min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // [min, max], both included (order of the bounds does not matter).
    static float Range(float min, float max);
};

}  // namespace engine
