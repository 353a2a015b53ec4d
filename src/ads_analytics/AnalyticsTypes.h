/*
 * Pairs each enum with a ToString that looks the value up by position in a table of names. The
 * enumerators have no explicit values, so they count from 0 and index the table directly. Nothing
 * ties the two lists together except their order: adding, removing or moving an enumerator needs
 * the same change at the same place in its table. A table left too short still compiles and yields
 * "Unknown" for the values past its end.
 */
#pragma once
// The choices passed to the analytics events. Each value is sent as its name
// (ToString), so the names here are part of the event data.
#include <cstddef>
#include <string_view>

enum class StoreLocation : int { StoreButton, CoinPanel, OtherLocation };
enum class FreeCoinLocation : int { FreeCoinButton, StorePanel };
enum class PlayRewardedVideoType : int { Success, Unsuccess, NoAdContent };
enum class PlayRVLocation : int { FreeCoin, Store, LuckySpine, EndLevel, ChanceWindow, KeepLevel };
enum class GiftCodeType : int { Success, Unsuccess_Fake };
enum class LuckSpineType : int { Normal, WithCoin };
enum class SocialMediaType : int { Telagram, Instagram, Website };
enum class LevelStartType : int { OpenNewLevelInOtherTime, OpenNewLevel, OpenOldLevel, TryAgain };
enum class LevelEndType : int { GameWin, GameLoss, ChanseWindowTimeout, KeepLevel };
enum class UserLoginType : int { NewUser, NewUserInSwitch, OldUser_NewMobile, OldUser_RestoreData, CurrentUser };
enum class NativeAdState : int { ViewButtonNativeAD, OpenButtonNativeAD, OpenBannerNativeAD };

namespace analytics_detail {
// N is deduced from the array, so the bound follows the table. With the three names of
// StoreLocation, 2 gives "OtherLocation", while 3 or -1 gives "Unknown" without touching the
// array.
template <std::size_t N>
constexpr std::string_view NameAt(const std::string_view (&names)[N], int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : std::string_view("Unknown");
}
}  // namespace analytics_detail

// Names are variadic so that one macro serves tables of any length. The table is local to the
// function, but the returned view stays valid because it points into a string literal, not into
// the table.
#define ZERAFIN_ENUM_NAMES(Type, ...)                                    \
    constexpr std::string_view ToString(Type value) {                    \
        constexpr std::string_view names[] = {__VA_ARGS__};              \
        return analytics_detail::NameAt(names, static_cast<int>(value)); \
    }

ZERAFIN_ENUM_NAMES(StoreLocation, "StoreButton", "CoinPanel", "OtherLocation")
ZERAFIN_ENUM_NAMES(FreeCoinLocation, "FreeCoinButton", "StorePanel")
ZERAFIN_ENUM_NAMES(PlayRewardedVideoType, "Success", "Unsuccess", "NoAdContent")
ZERAFIN_ENUM_NAMES(PlayRVLocation, "FreeCoin", "Store", "LuckySpine", "EndLevel", "ChanceWindow", "KeepLevel")
ZERAFIN_ENUM_NAMES(GiftCodeType, "Success", "Unsuccess_Fake")
ZERAFIN_ENUM_NAMES(LuckSpineType, "Normal", "WithCoin")
ZERAFIN_ENUM_NAMES(SocialMediaType, "Telagram", "Instagram", "Website")
ZERAFIN_ENUM_NAMES(LevelStartType, "OpenNewLevelInOtherTime", "OpenNewLevel", "OpenOldLevel", "TryAgain")
ZERAFIN_ENUM_NAMES(LevelEndType, "GameWin", "GameLoss", "ChanseWindowTimeout", "KeepLevel")
ZERAFIN_ENUM_NAMES(UserLoginType, "NewUser", "NewUserInSwitch", "OldUser_NewMobile", "OldUser_RestoreData",
                   "CurrentUser")
ZERAFIN_ENUM_NAMES(NativeAdState, "ViewButtonNativeAD", "OpenButtonNativeAD", "OpenBannerNativeAD")

#undef ZERAFIN_ENUM_NAMES
