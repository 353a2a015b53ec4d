#pragma once
// Native advertisements: the special-offer button (the advertiser's icon) that opens a
// full panel with the picture, title and text; and the banner view the result windows
// show at the bottom of the screen. Both are filled by the Tapsell adapter when a
// native advertisement arrives (Attach hands them to it).
#include <optional>

#include "ads_analytics/AdNetworkClient.h"
#include "engine/core/Component.h"
#include "shell/WindowManger.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class ENativeAdType : int { Admob = 0, Tapsel = 1 };

class NativeADPanelManager : public WindowManger {
public:
    static NativeADPanelManager* instance;

    ENativeAdType NativeAdType = ENativeAdType::Tapsel;
    engine::Image* Wallpaper = nullptr;
    engine::Button* WallpaperButton = nullptr;
    engine::Button* OpenADButton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Text* ADTitle = nullptr;
    bool configed = false;

    void Show(const AdCreative& nativeBannerAd);
    void Hide() override;
    void _hide();

    static NativeADPanelManager* Build(engine::GameObject* parent);
    void Awake() override;

private:
    void open(const AdCreative& ad);
    bool backPushed_ = false;
};

class NativeButtonBannerAD : public engine::Component {
public:
    engine::Image* AdLogo = nullptr;

    void SetButtonConfig(const AdCreative& nativeBannerAd, bool reconfig);
    engine::GameObject* SetBannerConfig(const AdCreative& nativeBannerAd);

    // The banner view (bottom of the screen) and the special-offer button, inactive
    // until an advertisement fills them.
    static NativeButtonBannerAD* BuildBanner(engine::GameObject* parent);
    static NativeButtonBannerAD* BuildButton(engine::GameObject* parent, engine::Vec2 position);
    // Hands the views of this scene to the Tapsell adapter (and fills them at once
    // with the advertisements it already holds).
    static void Attach(NativeButtonBannerAD* banner, NativeButtonBannerAD* button);
};
