#pragma once
// The remote switches: how levels are played and which outside services are used.
// Also the JSON form of "RemoteConfigData({0}).json" on the content host and of the
// built-in asset: one object with the members below, each a whole number (the
// enumeration value); a missing member keeps 0 and unknown members are ignored.
#include <stdexcept>
#include <string>
#include <string_view>

enum class GamePlayType : int { LevelBase = 0, ChallangeBase = 1 };

// Kept as the number that came in: callers test `== Activate` where exactly 1 is
// needed and `!= Deactivate` where any non-zero value switches a service on.
enum class ActiveableItem : int { Deactivate = 0, Activate = 1 };

class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigFields {
public:
    GamePlayType GamePlayBaseType = GamePlayType::LevelBase;
    ActiveableItem MetrixSDK = ActiveableItem::Deactivate;
    ActiveableItem TapsellNetworkAD = ActiveableItem::Deactivate;
    ActiveableItem OtherNetworkAds = ActiveableItem::Deactivate;
    ActiveableItem ProbaSDK = ActiveableItem::Deactivate;

    RemoteConfigFields() = default;
    RemoteConfigFields(const RemoteConfigFields& clone) = default;
    RemoteConfigFields& operator=(const RemoteConfigFields&) = default;
    bool operator==(const RemoteConfigFields&) const = default;

    // Throws RemoteConfigError when the text is not a JSON object or a member is not
    // a whole number that fits 32 bits; `origin` names the source in the message.
    static RemoteConfigFields FromJson(std::string_view text, std::string_view origin = "remote config");
    std::string ToJson() const;

    bool IsChallengeBased() const { return GamePlayBaseType == GamePlayType::ChallangeBase; }
    bool IsMetrixOn() const { return MetrixSDK == ActiveableItem::Activate; }
    bool IsTapsellOn() const { return TapsellNetworkAD != ActiveableItem::Deactivate; }
    bool IsAdmobOn() const { return OtherNetworkAds == ActiveableItem::Activate; }
};
