#pragma once
// The desktop's ad network: house advertisements served by the game service.
//
//   GET <service>/ads/request?network=Admob|Tapsell&format=rewarded|native
//   200 {"id","title","text","seconds","picture":"/content/ads/x.png",...}, 204: no fill
//
// The creative's picture is fetched from the same host, checked (a whole, undamaged
// PNG of sane size), and kept in <data>/ads/ for the player; a creative whose picture
// is missing or damaged is a load error. A rewarded advertisement plays in
// HouseAdPlayer: a full-screen panel with a countdown and a close button.
//
// The service's address is the setting houseAds.baseUrl, or the content host's
// address without its "content/" folder.
#include <optional>
#include <string>
#include <string_view>

#include "ads_analytics/AdNetworkClient.h"
#include "engine/tasks/Task.h"

class HouseAdNetwork : public AdNetworkClient {
public:
    static constexpr int kTimeoutSeconds = 10;
    static constexpr std::size_t kMaxPictureBytes = 4u * 1024 * 1024;
    static constexpr int kMaxPictureSide = 4096;
    static constexpr int kMaxSeconds = 120;

    // network: the name sent as "network" ("Admob" or "Tapsell").
    explicit HouseAdNetwork(std::string network, std::string baseUrl = {});

    std::string Version() const override { return "house-1.0"; }
    void Request(AdFormat format, std::function<void(AdLoadResult)> answer) override;
    void Show(const AdCreative& creative, AdShowEvents events) override;
    void ReportClick(const AdCreative& creative) override;

    static std::string BaseUrlFromSettings();

    struct PngInfo {
        int width = 0;
        int height = 0;
    };
    // The picture's size when `bytes` is a whole PNG (signature, chunk checksums,
    // header, image data that inflates to the size the header names, end chunk);
    // otherwise what is wrong.
    static std::optional<PngInfo> CheckPng(std::string_view bytes, std::string* whatIsWrong = nullptr);
    // Reads a creative reply; throws std::runtime_error naming the bad field.
    static AdCreative ParseCreative(std::string_view json, std::string* picturePath);

private:
    engine::Task fetch(AdFormat format, std::function<void(AdLoadResult)> answer);
    std::string network_;
    std::string base_;
};
