#pragma once
// Coin arithmetic: a balance stays within 0 .. the largest 32-bit value. Sums that
// would pass the top stop there; results below 0 are 0. Worked in 64 bits, so no
// step overflows.
#include <cstdint>
#include <limits>

namespace CoinMath {

inline constexpr int kMaxCoin = std::numeric_limits<std::int32_t>::max();

inline constexpr int Clamp(std::int64_t value) {
    if (value < 0) return 0;
    if (value > kMaxCoin) return kMaxCoin;
    return static_cast<int>(value);
}
inline constexpr int Add(int balance, int coins) {
    return Clamp(static_cast<std::int64_t>(balance) + static_cast<std::int64_t>(coins));
}
inline constexpr int Sub(int balance, int coins) {
    return Clamp(static_cast<std::int64_t>(balance) - static_cast<std::int64_t>(coins));
}
// Whether `price` can be taken from `balance` without going below 0.
inline constexpr bool CanPay(int balance, int price) {
    return static_cast<std::int64_t>(balance) - static_cast<std::int64_t>(price) >= 0;
}

}  // namespace CoinMath
