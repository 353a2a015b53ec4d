/*
 * Shows native advertisements in two places: a small tile that opens a full panel, and a banner.
 * Attach gives the Tapsell adapter two callbacks, and an arriving creative passes through them to
 * SetButtonConfig or SetBannerConfig, which put in the picture and rewire the view's button. A tap
 * on the tile runs the panel's Show; a tap on the panel's picture or view button runs open, which
 * closes the panel, reports the click and asks for the next advertisement. A banner tap does the
 * last two steps without a panel. The panel keeps its contents until its configed flag is cleared,
 * which a new tile creative does.
 */
#include "economy/NativeAds.h"

#include <algorithm>
#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "economy/StoreWindows.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "shell/OnBackEventListener.h"
#include "shell/WindowFrame.h"
#include "texts/GameTexts.h"

NativeADPanelManager* NativeADPanelManager::instance = nullptr;

namespace {
bool InGameScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == StoreWindows::kGameSceneName;
}
// Sized as the picture is, so that a place that keeps the aspect shows it unstretched.
engine::Sprite Picture(const AdCreative& ad) {
    // A missing picture, or a width or height of zero or less, gives an empty sprite instead of
    // one with no usable proportions.
    if (ad.picture.empty() || ad.width <= 0 || ad.height <= 0) return {};
    return engine::Sprite::Create("file:" + ad.picture, static_cast<float>(ad.width), static_cast<float>(ad.height));
}
// With no client the click goes unreported, and the callers still carry on to request the next
// advertisement.
void ReportClick(const AdCreative& ad) {
    if (AdNetworkClient* client = AdvertiseManager::tapsellAdManager.client()) client->ReportClick(ad);
}
engine::Text* Label(const char* name, engine::GameObject* at, engine::Vec2 pos, engine::Vec2 size, int font) {
    engine::RtlText* t = CentredLabel(name, at, pos, size, font);
    t->SetWrap(true);
    return t;
}
}  // namespace

void NativeADPanelManager::Awake() {
    // The first panel to wake takes the shared pointer, and that is the panel the tile's listener
    // opens.
    if (!instance) PublishAs(instance);
    WindowManger::Awake();
    if (CloseButton) {
        // Clearing first leaves one Hide listener, so a single tap cannot run Hide twice.
        CloseButton->onClick.RemoveAllListeners();
        CloseButton->onClick.AddListener([this] { Hide(); });
    }
    configed = false;
}

void NativeADPanelManager::Show(const AdCreative& ad) {
    if (InGameScene() && StoreWindows::PauseGame) StoreWindows::PauseGame();
    // Filled once per creative: later openings skip this block, even if they pass another ad,
    // until SetButtonConfig clears the flag. A title "Shop" with the text "Half price" reads
    // "Shop: Half price".
    if (!configed) {
        configed = true;
        if (Wallpaper) Wallpaper->sprite = Picture(ad);
        if (ADTitle) ADTitle->SetText(ad.title + ": " + ad.text);
        for (engine::Button* b : {WallpaperButton, OpenADButton}) {
            if (!b) continue;
            b->onClick.RemoveAllListeners();
            // The listener holds its own copy of the creative, because it runs long after the
            // reference given to Show has ended.
            b->onClick.AddListener([this, ad] { open(ad); });
        }
    }
    GameAnalytics::NativeAD(NativeAdState::ViewButtonNativeAD);
    // At most one back action is pushed per opening; a second Show while the panel is open finds
    // the flag set and adds none.
    if (!backPushed_) {
        OnBackEventListener::PushAction([this] { _hide(); });
        backPushed_ = true;
    }
    WindowManger::Show(true);
}

void NativeADPanelManager::open(const AdCreative& ad) {
    engine::Log::Info("***: NativeADPanelManager - Native Button AD Open...");
    // The panel closes first, which also resumes a paused game. The request comes last, since its
    // answer replaces the tile's creative through onNativeButton.
    Hide();
    GameAnalytics::NativeAD(NativeAdState::OpenButtonNativeAD);
    ReportClick(ad);
    if (AdvertiseManager::instance) AdvertiseManager::instance->RequestNewTapsellNativeButton();
}

void NativeADPanelManager::Hide() {
    // Pops only an action this panel pushed and has not yet used. Without the flag, a second Hide
    // could remove the action of another window.
    if (backPushed_) OnBackEventListener::PopAction("NativeADPanelManager");
    _hide();
}

// The shared end of both ways out: Hide calls it after popping, and the back action calls it
// directly, so it must not pop anything itself.
void NativeADPanelManager::_hide() {
    backPushed_ = false;
    if (InGameScene() && StoreWindows::ResumeGame) StoreWindows::ResumeGame();
    WindowManger::Hide();
}

NativeADPanelManager* NativeADPanelManager::Build(engine::GameObject* parent) {
    using engine::GameObject;
    // Awake reads CloseButton, which is assigned only after AddComponent, so the batch has to span
    // the whole wiring.
    engine::AwakeBatch batch;
    const WindowFrame frame = MakeWindowFrame("NativeADPanel", parent, {900, 1100});
    engine::GameObject* root = frame.root;
    engine::GameObject* dim = frame.dim;
    engine::GameObject* panel = frame.panel;
    auto* wall = GameObject::Create("Wallpaper", panel);
    // From the panel's centre the picture box spans -86.5 to 446.5 in height, the title -300 to
    // -100 and the view button -470 to -330, so none of them overlap.
    wall->rect().SetSizeDelta({800, 533});
    wall->rect().SetAnchoredPosition({0, 180});
    auto* wallImage = wall->AddComponent<engine::Image>();
    wallImage->preserveAspect = true;
    auto* wallButton = wall->AddComponent<engine::Button>();
    engine::Text* title = Label("ADTitle", panel, {0, -200}, {800, 200}, 42);
    auto* openGo = GameObject::Create("OpenADButton", panel);
    openGo->rect().SetSizeDelta({460, 140});
    openGo->rect().SetAnchoredPosition({0, -400});
    openGo->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_green", 460, 140);
    auto* openButton = openGo->AddComponent<engine::Button>();
    Label("Caption", openGo, {0, 0}, {420, 120}, 46)->SetText(texts::common::kView);
    auto* close = GameObject::Create("Close", panel);
    close->rect().SetSizeDelta({110, 110});
    close->rect().SetAnchoredPosition({380, 490});
    close->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("button_close_small", 110, 110);
    auto* closeButton = close->AddComponent<engine::Button>();
    auto* window = root->AddComponent<NativeADPanelManager>();
    window->Wallpaper = wallImage;
    window->WallpaperButton = wallButton;
    window->OpenADButton = openButton;
    window->CloseButton = closeButton;
    window->ADTitle = title;
    window->SetContent(panel, dim);
    return window;
}

void NativeButtonBannerAD::SetButtonConfig(const AdCreative& ad, bool reconfig) {
    if (AdLogo) AdLogo->sprite = Picture(ad);
    // Makes the panel's next Show load the new creative. With reconfig false only the tile
    // changes, and a panel filled earlier keeps its old picture and listeners.
    if (reconfig && NativeADPanelManager::instance) NativeADPanelManager::instance->configed = false;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([ad] {
            // The panel is looked up at the tap, not when the listener is made, so the tile may be
            // filled before a panel exists.
            if (NativeADPanelManager::instance) NativeADPanelManager::instance->Show(ad);
        });
    }
    gameObject()->SetActive(true);
}

// Fills the view but leaves it inactive, unlike SetButtonConfig; the returned object is what the
// adapter keeps as its bannerView.
engine::GameObject* NativeButtonBannerAD::SetBannerConfig(const AdCreative& ad) {
    if (AdLogo) AdLogo->sprite = Picture(ad);
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([ad] {
            GameAnalytics::NativeAD(NativeAdState::OpenBannerNativeAD);
            ReportClick(ad);
            if (AdvertiseManager::instance) AdvertiseManager::instance->RequestNewNativeTapsellBanner();
        });
    }
    // Goes by the child order of BuildBanner: 0 is the logo, 1 the title, 2 the description.
    // Adding or moving a child there means changing these indexes.
    if (gameObject()->childCount() >= 3) {
        if (auto* t = gameObject()->children()[1]->GetComponent<engine::Text>()) t->SetText(ad.title);
        if (auto* t = gameObject()->children()[2]->GetComponent<engine::Text>()) t->SetText(ad.text);
    }
    return gameObject();
}

NativeButtonBannerAD* NativeButtonBannerAD::BuildBanner(engine::GameObject* parent) {
    using engine::GameObject;
    auto* go = GameObject::Create("NativeBanner", parent);
    go->rect().SetSizeDelta({1040, 190});
    // The centre lies 110 above the canvas's lower edge and half the height is 95, which leaves a
    // gap of 15.
    go->rect().SetAnchoredPosition({0, -engine::kCanvasHeight / 2 + 110});
    go->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 1040, 190);
    go->AddComponent<engine::Button>();
    auto* logo = GameObject::Create("AdLogo", go);
    logo->rect().SetSizeDelta({150, 150});
    logo->rect().SetAnchoredPosition({430, 0});
    auto* logoImage = logo->AddComponent<engine::Image>();
    logoImage->raycastTarget = false;
    logoImage->preserveAspect = true;
    Label("Title", go, {-70, 40}, {800, 70}, 40)->SetBold(true);
    Label("Description", go, {-70, -40}, {800, 70}, 32);
    auto* view = go->AddComponent<NativeButtonBannerAD>();
    view->AdLogo = logoImage;
    go->SetActive(false);
    return view;
}

NativeButtonBannerAD* NativeButtonBannerAD::BuildButton(engine::GameObject* parent, engine::Vec2 position) {
    using engine::GameObject;
    // A small framed tile: the advertiser's picture at its own proportions over a tag
    // that says it is an advertisement.
    auto* go = GameObject::Create("NativeButton", parent);
    go->rect().SetSizeDelta({170, 170});
    go->rect().SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 170, 170);
    go->AddComponent<engine::Button>();
    auto* logo = GameObject::Create("AdLogo", go);
    logo->rect().SetSizeDelta({130, 100});
    logo->rect().SetAnchoredPosition({0, 14});
    auto* logoImage = logo->AddComponent<engine::Image>();
    logoImage->preserveAspect = true;
    // The logo takes no touches itself, which leaves them to the tile's button.
    logoImage->raycastTarget = false;
    engine::Text* tag = Label("Tag", go, {0, -54}, {140, 40}, 26);
    tag->SetText(texts::ads::kAdTag);
    tag->color = engine::Color(0.24f, 0.16f, 0.10f, 1);
    auto* view = go->AddComponent<NativeButtonBannerAD>();
    view->AdLogo = logoImage;
    go->SetActive(false);
    return view;
}

void NativeButtonBannerAD::Attach(NativeButtonBannerAD* banner, NativeButtonBannerAD* button) {
    // The adapter is static and can outlive the scene, so its callbacks hold references that yield
    // null once a view is gone, not raw pointers.
    engine::ObjectRef<NativeButtonBannerAD> b(banner), k(button);
    TapsellAdManager& tapsell = AdvertiseManager::tapsellAdManager;
    tapsell.onNativeBanner = [b](const AdCreative& ad) -> engine::GameObject* {
        NativeButtonBannerAD* view = b.get();
        return view ? view->SetBannerConfig(ad) : nullptr;
    };
    tapsell.onNativeButton = [k](const AdCreative& ad) {
        // Passing true ties the panel to the tile: each creative that arrives also marks the panel
        // for refilling.
        if (NativeButtonBannerAD* view = k.get()) view->SetButtonConfig(ad, true);
    };
    // What arrived before this scene was built.
    if (tapsell.nativeBanner && banner) {
        tapsell.bannerView = banner->SetBannerConfig(*tapsell.nativeBanner);
        // This view has only been filled, not displayed, so a shown state left from an earlier
        // scene must not carry over.
        tapsell.BannerAdIsShow = false;
    }
    if (tapsell.nativeButton && button) button->SetButtonConfig(*tapsell.nativeButton, true);
}
