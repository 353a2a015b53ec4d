/*
 * Fetches in-app messages, lists them as rows and opens them in a shared window. The receiver's
 * Start makes sure a row container and a window exist, then runs LoadAll when the probe finds a
 * connection, or on a later reconnection. LoadAll filters the server's list by key and expiry,
 * takes each bundle from the data folder or downloads it, and builds a row for each message. A
 * row's button hands its message to the window or opens its link. Rows and receiver share the
 * stored unread count, which drives the alert bullets.
 */
#include "online/InAppMessages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "online/InternetChecker.h"
#include "online/ProfileWindowsManager.h"
#include "online/RestClientHandler.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/OnBackEventListener.h"
#include "texts/GameTexts.h"

InAppMessageDetaReceiver* InAppMessageDetaReceiver::instance = nullptr;
InAppMessageWindowManger* InAppMessageWindowManger::instance = nullptr;

namespace {

using engine::GameObject;
using engine::Vec2;
using K = Enums::SPPKey;

const engine::Color kInk{0.24f, 0.16f, 0.10f, 1.f};

// Texts start right-aligned and with raycasts off, so a caption lying over a button does not take
// its press. Callers that need centring change the alignment on the result.
engine::Text* MakeText(const char* name, GameObject* parent, Vec2 size, Vec2 pos, int fontSize, bool wrap = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(pos);
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleRight);
    text->SetWrap(wrap);
    text->color = kInk;
    text->raycastTarget = false;
    return text;
}

engine::Image* MakeImage(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(pos);
    return go->AddComponent<engine::Image>();
}

// A message's picture: drawn at its own proportions inside its place.
engine::Image* MakePicture(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    engine::Image* image = MakeImage(name, parent, size, pos);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Writes through `caption` without a test, so callers must pass a real address. The caption is 20
// narrower and 16 lower than the button: 190 by 90 gives 170 by 74.
engine::Button* MakeButton(const char* name, GameObject* parent, Vec2 size, Vec2 pos, engine::Text** caption) {
    engine::Image* image = MakeImage(name, parent, size, pos);
    image->sprite = engine::Sprite::Create("button_green", size.x, size.y);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    *caption = MakeText("Caption", image->gameObject(), {size.x - 20.f, size.y - 16.f}, {0.f, 0.f}, 36);
    (*caption)->SetAlignment(engine::TextAnchor::MiddleCenter);
    (*caption)->color = engine::Color::white();
    return button;
}

// A cached bundle's file: a plain name in the data folder (a list entry naming a path is refused).
bool PlainName(const std::string& name) {
    // The empty test has to stay first, since front() on an empty string is undefined. For example
    // `news.bin` passes, while `.news` and `a/b` do not.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.front() != '.';
}

// A PNG file's own width and height, from its header; none for anything else.
std::optional<Vec2> PngSize(const std::string& path) {
    // Only the first 24 bytes are needed: the signature, the chunk length, the type IHDR at offset
    // 12, the width at 16 and the height at 20. A missing or shorter file fails the read and gives
    // none.
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        return std::nullopt;
    // PNG numbers are big-endian. Widening to 32 bits before the shift keeps a high first byte
    // from overflowing a signed int. The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    auto be32 = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // Sides from 1 to 65536 pass, both ends included; a zero side would leave no proportions to
    // draw by.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// Pictures outside the resources are named by file, sized as the file is so that a
// picture kept at its aspect shows its own proportions (`size` when unknown).
engine::Sprite PictureOf(const std::string& path, Vec2 size) {
    // An empty path gives an empty sprite, and the window's Show switches the image object off in
    // that case.
    if (path.empty()) return {};
    const Vec2 own = PngSize(path).value_or(size);
    return engine::Sprite::Create("file:" + path, own.x, own.y);
}

void OpenLink(const std::string& url) {
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace

// ---- rows -----------------------------------------------------------------------

InAppMessageItemUIRow* InAppMessageItemUIRow::Build(GameObject* parent, MessageTemplateType type, float y) {
    // Texts that a type does not have stay null: Type3 has no short description and only Type2 has
    // a long one. SetConfig tests both pointers, and other code using them must do the same. The
    // row stays inactive until SetConfig fills it.
    auto* root = GameObject::Create("MessageRow", parent);
    // Inside the account window's frame, with the texts between the icon on the right
    // and the open button on the left.
    root->rect().SetSizeDelta({820.f, 220.f});
    root->rect().SetAnchoredPosition({0.f, y});
    root->AddComponent<engine::Image>()->color = engine::Color(1.f, 0.97f, 0.9f, 0.9f);
    auto* row = root->AddComponent<InAppMessageItemUIRow>();
    // With positions taken as centres, the icon covers x from 230 to 390, and the 440-wide texts
    // reach from -210 to 230, ending where the icon begins.
    row->SmallImage = MakePicture("SmallImage", root, {160.f, 160.f}, {310.f, 0.f});
    row->TitleText = MakeText("TitleText", root, {440.f, 60.f}, {10.f, 60.f}, 40);
    if (type != MessageTemplateType::Type3)
        row->ShortDescText = MakeText("ShortDescText", root, {440.f, 60.f}, {10.f, 0.f}, 32);
    if (type == MessageTemplateType::Type2)
        row->LongDescText = MakeText("LongDescText", root, {440.f, 60.f}, {10.f, -55.f}, 28);
    row->OpenMessageButton =
        MakeButton("OpenMessageButton", root, {190.f, 90.f}, {-295.f, -50.f}, &row->OpenMessageText);
    root->SetActive(false);
    return row;
}

// May be called again on the same row. The old listeners are removed, so one press acts once, and
// the new listener reads MessageItemReference at the moment of the press.
void InAppMessageItemUIRow::SetConfig(const InAppMessageDataObject& messageItem) {
    gameObject()->SetActive(true);
    MessageItemReference = messageItem;
    const bool hasPicture = !messageItem.SmallImage.empty();
    SmallImage->sprite = hasPicture ? PictureOf(messageItem.SmallImage, {160.f, 160.f})
                                    : engine::Sprite::Create(DefualtIcon, 160.f, 160.f);
    // Without a picture of its own, a message shows the default icon only in a Type1 row; the
    // other types hide the image.
    SmallImage->gameObject()->SetActive(hasPicture || messageItem.messageTemplateType == MessageTemplateType::Type1);
    TitleText->SetText(messageItem.Title);
    if (ShortDescText) ShortDescText->SetText(messageItem.SortDescription);
    if (LongDescText) LongDescText->SetText(messageItem.LongDescription);
    OpenMessageText->SetText(messageItem.MessageRowButtonText);
    OpenMessageButton->onClick.RemoveAllListeners();
    OpenMessageButton->onClick.AddListener([this] {
        if (MessageItemReference.showMode == IAMShowMode::OnlyClickableLinkFromMessageRow) {
            OpenLink(MessageItemReference.LinkURL);
        } else if (InAppMessageWindowManger::instance) {
            InAppMessageWindowManger::instance->Show(MessageItemReference);
        }
        // Takes one off the stored count, never going below 0. This comes before the bullets are
        // refreshed, because UpdateActiveAlertBullet reads the stored value and not a passed one.
        const int unread = SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0);
        SecurePlayerPrefs::SetInt(K::UnreadInAppMessagesCount, std::max(0, unread - 1));
        SecurePlayerPrefs::Save();
        if (InAppMessageDetaReceiver::instance) InAppMessageDetaReceiver::instance->UpdateActiveAlertBullet();
    });
}

// ---- window ----------------------------------------------------------------------

InAppMessageWindowManger* InAppMessageWindowManger::Build(GameObject* parent) {
    // Awake hides LargImage and hooks Hide to CanselButton only where those fields are set, so it
    // has to run after the parts below exist. The batch is opened before the first object and
    // spans the whole build.
    engine::AwakeBatch batch;
    auto* root = GameObject::Create("InAppMessageWindow", parent);
    root->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    auto* dim = GameObject::Create("Dim", root);
    dim->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    auto* panel = GameObject::Create("Panel", root);
    panel->rect().SetSizeDelta(kPanelSize);
    panel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("message_panel", kPanelSize.x, kPanelSize.y);
    auto* w = root->AddComponent<InAppMessageWindowManger>();
    w->SetContent(panel, dim);
    w->panel = panel;
    // The logo stands on the panel's top edge, above the title band.
    w->LogoImage = MakePicture("LogoImage", panel, {220.f, 220.f}, {0.f, 760.f});
    // The title on the band; under it the thumbnail on the right with the short text
    // beside it, then the large picture and the long text straight under it.
    w->TitleText = MakeText("TitleText", panel, {760.f, 90.f}, {0.f, kTitleY}, 48);
    w->TitleText->SetAlignment(engine::TextAnchor::MiddleCenter);
    w->TitleText->SetBold(true);
    w->TitleText->color = engine::Color::white();
    w->SmallImage = MakePicture("SmallImage", panel, {kThumbSide, kThumbSide}, {kThumbX, kRowY});
    w->ShortDescText = MakeText("ShortDescText", panel, {kTextWidth, kThumbSide}, {0.f, kRowY}, 38, true);
    w->LargImageWithText = MakePicture("LargImageWithText", panel, kPictureSize, {0.f, kPictureY});
    w->LargImage = MakePicture("LargImage", panel, kPlainPictureSize, {0.f, kPlainPictureY});
    // The long text is clipped to the room above the buttons: a long one never runs
    // over them or out of the panel.
    GameObject* longArea = GameObject::Create("LongTextArea", panel);
    longArea->rect().SetSizeDelta({kTextWidth, kLongHeight});
    longArea->AddComponent<engine::RectMask>();
    w->LongDesc1 = MakeText("LongDesc1", longArea, {kTextWidth, kLongHeight}, {0.f, 0.f}, 34, true);
    w->LongDesc1->SetAlignment(engine::TextAnchor::UpperRight);
    w->LongDesc2 = MakeText("LongDesc2", panel, {kTextWidth, 60.f}, {0.f, -470.f}, 34, true);
    w->OkButton = MakeButton("OkButton", panel, {360.f, kButtonHeight}, {200.f, kButtonsY}, &w->OkText);
    w->OkText->SetText(texts::common::kView);
    w->CanselButton = MakeButton("CanselButton", panel, {360.f, kButtonHeight}, {-200.f, kButtonsY}, &w->CanselText);
    w->CanselButton->GetComponent<engine::Image>()->sprite = engine::Sprite::Create("button_red", 360.f, 120.f);
    return w;
}

// The first window becomes the shared one. The null tests let Awake run on a component added
// without Build, whose parts are unset.
void InAppMessageWindowManger::Awake() {
    if (!instance) PublishAs(instance);
    if (LargImage) LargImage->gameObject()->SetActive(false);
    if (CanselButton) CanselButton->onClick.AddListener([this] { Hide(); });
    WindowManger::Awake();
}

// Fills the window from a copy of the message and then opens it. A call while it is open swaps the
// content in place and adds no second back entry. Each picture is switched on or off on every
// call, so one from the previous message does not linger.
void InAppMessageWindowManger::Show(const InAppMessageDataObject& m) {
    shown = m;
    LogoImage->sprite = PictureOf(m.LogoImage, {220.f, 220.f});
    LogoImage->gameObject()->SetActive(!m.LogoImage.empty());
    // Under a logo the panel sits lower, leaving the logo room above it.
    panel->rect().SetPivot({0.5f, m.LogoImage.empty() ? 0.5f : 0.55f});
    SmallImage->sprite = PictureOf(m.SmallImage, {kThumbSide, kThumbSide});
    SmallImage->gameObject()->SetActive(!m.SmallImage.empty());
    LargImageWithText->sprite = PictureOf(m.BigImage, kPictureSize);
    LargImageWithText->gameObject()->SetActive(!m.BigImage.empty());
    TitleText->SetText(m.Title);
    ShortDescText->SetText(m.SortDescription);
    // The short text takes the thumbnail's room when there is none.
    const float shortWidth = m.SmallImage.empty() ? kTextWidth : kTextWidth - kThumbSide - kGap;
    // Narrowing the text moves its centre left by half the difference, so the left edge stays put
    // and the room is freed on the right: 200 less in width gives an x of -100.
    ShortDescText->rect()->SetSizeDelta({shortWidth, kThumbSide});
    ShortDescText->rect()->SetAnchoredPosition({(shortWidth - kTextWidth) / 2.f, kRowY});
    LongDesc1->SetText(m.LongDescription);
    // The long text begins under the large picture, or under the short text without one,
    // and has the room down to the buttons.
    const float top = (m.BigImage.empty() ? kRowY - kThumbSide / 2.f : kPictureY - kPictureSize.y / 2.f) - kGap;
    // The area reaches from `top` down to one gap above the buttons' upper edge and is centred
    // between the two. A top of 100 and a height of 500 put the centre at -150.
    const float height = top - (kButtonsY + kButtonHeight / 2.f + kGap);
    // The parent is the masked LongTextArea made in Build. It and the text get the same size; with
    // only the text resized, the mask would still cut at its old bounds.
    engine::RectTransform& area = LongDesc1->gameObject()->parent()->rect();
    area.SetSizeDelta({kTextWidth, height});
    area.SetAnchoredPosition({0.f, top - height / 2.f});
    LongDesc1->rect()->SetSizeDelta({kTextWidth, height});
    LongDesc2->SetText("");
    OkButton->gameObject()->SetActive(!m.LinkURL.empty());
    if (!m.OkButtonText.empty()) OkText->SetText(m.OkButtonText);
    OkButton->onClick.RemoveAllListeners();
    // The link is read from `shown` at the press, since the message behind the reference `m` may
    // be gone by then.
    OkButton->onClick.AddListener([this] { OpenLink(shown.LinkURL); });
    CanselText->SetText(m.CancelButtonText);
    // A large picture without a long text moves to LargImage, which has its own place and size.
    // LargImageWithText is switched off then, so the picture is not drawn twice.
    const bool plainLarge = !m.BigImage.empty() && m.LongDescription.empty();
    if (plainLarge) {
        LargImage->sprite = PictureOf(m.BigImage, kPlainPictureSize);
        LargImageWithText->gameObject()->SetActive(false);
    }
    LargImage->gameObject()->SetActive(plainLarge);
    if (!IsOpened) {
        // The entry holds an ObjectRef and not `this`, because the window may be destroyed before
        // back is pressed. It clears backPushed_ so that Hide does not call PopAction for the very
        // entry being carried out.
        engine::ObjectRef<InAppMessageWindowManger> self(this);
        OnBackEventListener::PushAction([self] {
            if (auto* w = self.get(); w && !w->isDestroying()) {
                w->backPushed_ = false;
                w->Hide();
            }
        });
        backPushed_ = true;
    }
    WindowManger::Show(true);
}

void InAppMessageWindowManger::Hide() {
    // A call on a closed window must stop here, before it can touch the back entries or run the
    // base class's Hide again.
    if (!IsOpened) return;
    if (backPushed_) OnBackEventListener::PopAction("InAppMessageWindowManger");
    backPushed_ = false;
    WindowManger::Hide();
}

// ---- receiver ----------------------------------------------------------------------

std::string InAppMessageDetaReceiver::FirstLoadedKey(int key, const std::string& name) {
    // These keys are stored on the device, so the spelling has to stay as it is. Changed, the
    // saved flags would not be found and messages would open themselves again. Key 7 with the name
    // news gives messageItem_7_news_IsFisrtLoaded.
    return "messageItem_" + std::to_string(key) + "_" + name + "_IsFisrtLoaded";
}

std::vector<InAppMessagesServerInfo> InAppMessageDetaReceiver::ParseList(const std::string& json) {
    std::vector<InAppMessagesServerInfo> out;
    const auto doc = nlohmann::json::parse(json);  // raises on a damaged list
    if (!doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array())
        throw std::runtime_error("the message list has no Items");
    // Items that are not objects are skipped, and a missing Name or expireDate becomes empty. One
    // of these holding something other than text makes value() raise, which fails the whole list;
    // LoadAll catches that.
    for (const auto& item : doc["Items"]) {
        if (!item.is_object()) continue;
        InAppMessagesServerInfo info;
        if (item.contains("Key") && item["Key"].is_number_integer()) info.Key = item["Key"].get<int>();
        info.Name = item.value("Name", "");
        info.expireDate = item.value("expireDate", "");
        out.push_back(std::move(info));
    }
    return out;
}

void InAppMessageDetaReceiver::Start() {
    PublishAs(instance);
    if (!messagesRowContent && ProfileWindowsManager::instance)
        messagesRowContent = ProfileWindowsManager::instance->inAppMessageScroll;
    if (!messagesRowContent) {
        // With no profile window to hold the rows, an inactive container takes them, so LoadAll
        // can build rows without testing for null.
        messagesRowContent = GameObject::Create("messagesRowContent", gameObject());
        messagesRowContent->SetActive(false);
    }
    if (!InAppMessageWindowManger::instance) InAppMessageWindowManger::Build(windowParent);
    UpdateActiveAlertBullet();
    if (!InternetChecker::instance) return;
    // The probe's answer and the reconnect callback may both come after this component is gone, so
    // each holds an ObjectRef and tests it before use.
    engine::ObjectRef<InAppMessageDetaReceiver> self(this);
    InternetChecker::instance->IsInternetConnection(
        [self](bool online) {
            auto* r = self.get();
            if (!r || !InternetChecker::instance) return;
            if (online) {
                engine::RunTask(r->LoadAll(), r);
            } else {
                // Offline, the load waits under kLoadAllKey. LoadAll removes the entry as it
                // starts, so later reconnections do not repeat it, and OnDestroy removes one that
                // is still waiting.
                InternetChecker::instance->InternetConnectedCallback.Add(kLoadAllKey, [self] {
                    if (auto* rr = self.get()) engine::RunTask(rr->LoadAll(), rr);
                });
            }
        },
        true);
}

void InAppMessageDetaReceiver::OnDestroy() {
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Remove(kLoadAllKey);
}

void InAppMessageDetaReceiver::UpdateActiveAlertBullet() {
    const bool unread = SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0) > 0;
    for (auto* b : alertBullets)
        if (b) b->SetActive(unread);
}

// A failure is logged and not returned. LoadAll learns of it by loading the file straight
// afterwards.
void InAppMessageDetaReceiver::SaveAssetBundle(const std::string& data, const std::string& name) {
    const auto path = engine::Application::persistentDataPath() / name;
    try {
        if (!PlainName(name)) throw std::runtime_error("not a plain file name");
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << data;
        // Closing has to come before the test: buffered bytes are written out here, so a full disk
        // may only show now.
        f.close();
        if (!f) throw std::runtime_error("write failed");
    } catch (const std::exception& e) {
        engine::Log::Error("****: InAppMessageDetaReceiver=> Failed To Save Data in:" + path.string() +
                           ", Error:" + e.what());
    }
}

// None means the bundle could not be read, which makes LoadAll download it or, after that, skip
// it. An empty vector still counts as loaded.
std::optional<std::vector<InAppMessageDataObject>> InAppMessageDetaReceiver::LoadAssetBundle(const std::string& name) {
    const auto path = engine::Application::persistentDataPath() / name;
    try {
        if (!PlainName(name)) throw std::runtime_error("not a plain file name");
        std::ifstream f(path, std::ios::binary);
        if (!f) throw std::runtime_error("no such file");
        std::stringstream bytes;
        bytes << f.rdbuf();
        return MessageBundle::Read(bytes.str(), engine::Application::persistentDataPath() / (name + ".pictures"));
    } catch (const std::exception& e) {
        engine::Log::Error("****: InAppMessageDetaReceiver=> Failed To Load Data From:" + path.string() +
                           ", Error:" + e.what());
        return std::nullopt;
    }
}

engine::Task InAppMessageDetaReceiver::LoadAll() {
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Remove(kLoadAllKey);
    RestClientHandler* client = RestClientHandler::instance;
    if (!client || loading) co_return;
    loading = true;
    // The destructor clears `loading` on every way out, early co_return and exceptions included.
    // Until then a second LoadAll returns at once, so two loads never append to inAppMessageDatas
    // side by side.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&loading};
    auto timeOp = client->GetNowUTC();
    const ClockDateTime now = co_await timeOp;
    auto listOp = client->GetMessagesItemList([](const std::string&) {});
    const std::string json = co_await listOp;
    // Without a usable time no expiry can be judged, so the load ends before the stored key, the
    // count or the received list changes.
    if (DateTimeText::IsMin(now)) co_return;

    std::vector<InAppMessagesServerInfo> source;
    std::optional<std::vector<InAppMessagesServerInfo>> filtered;
    std::vector<InAppMessagesServerInfo> entries;
    bool listRead = !json.empty();
    if (listRead) {
        try {
            entries = ParseList(json);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("****: InAppMessageDetaReceiver=> unreadable message list: ") + e.what());
            listRead = false;
        }
    }
    if (!listRead) {
        InAppMessageReceivedDateList.clear();
    } else {
        for (auto& e : entries) e.ExpireDateValidate();
        // An entry is new when its key is above the highest one taken so far and it expires later
        // than now. With 5 stored and the unexpired keys 4, 6 and 7 listed, 6 and 7 pass and 7 is
        // stored.
        const int last = SecurePlayerPrefs::GetInt(K::LastLoadedInAppMessageDataIdFromServer, 0);
        filtered.emplace();
        for (const auto& e : entries)
            if (e.Key > last && e.ExpireDate > now) filtered->push_back(e);
        if (!filtered->empty()) {
            source.insert(source.end(), filtered->begin(), filtered->end());
            int top = last;
            for (const auto& e : source) top = std::max(top, e.Key);
            SecurePlayerPrefs::SetInt(K::LastLoadedInAppMessageDataIdFromServer, top);
        }
        // Entries received earlier stay as long as the server still lists their key unexpired.
        // They follow the new ones in `source`, which then becomes the remembered list.
        for (const auto& received : InAppMessageReceivedDateList) {
            const bool listed = std::any_of(entries.begin(), entries.end(), [&](const InAppMessagesServerInfo& e) {
                return e.Key == received.Key && e.ExpireDate > now;
            });
            if (listed) source.push_back(received);
        }
        InAppMessageReceivedDateList = source;
    }
    if (source.empty()) co_return;

    int unread = SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0);
    // Messages from this index on belong to the present load; the ones before it are left out of
    // both loops below.
    const std::size_t firstNew = inAppMessageDatas.size();
    for (const auto& entry : source) {
        // PlainName is tested before the file is looked up, so a name holding a path never reaches
        // the disk here. A cached file that exists but cannot be read also gives none and is
        // fetched again.
        auto bundle =
            PlainName(entry.Name) && std::filesystem::exists(engine::Application::persistentDataPath() / entry.Name)
                ? LoadAssetBundle(entry.Name)
                : std::nullopt;
        if (!bundle) {
            auto download = client->GetMessagesAssetBundle(entry.Name, [](const std::string&) {});
            const std::optional<std::string> bytes = co_await download;
            if (bytes) SaveAssetBundle(*bytes, entry.Name);
            // Read back from the disk and not taken from `bytes`, so a bundle counts only once its
            // cached copy loads.
            bundle = LoadAssetBundle(entry.Name);
        }
        if (!bundle) continue;  // skipped: no count for it
        inAppMessageDatas.insert(inAppMessageDatas.end(), bundle->begin(), bundle->end());
        // Only new entries raise the count, by the number of messages in the bundle: 2 unread and
        // a new bundle of 3 make 5. Bundles received earlier add rows but leave the count alone.
        if (filtered && std::any_of(filtered->begin(), filtered->end(),
                                    [&](const InAppMessagesServerInfo& f) { return f.SameAs(entry); }))
            unread += static_cast<int>(bundle->size());
    }
    SecurePlayerPrefs::SetInt(K::UnreadInAppMessagesCount, unread);
    SecurePlayerPrefs::Save();

    // New rows go below those already in the container, 240 apart for a height of 220. With two
    // rows present the next y is 450 - 480 = -30.
    float y = 450.f - 240.f * static_cast<float>(messagesRowContent->childCount());
    for (std::size_t i = firstNew; i < inAppMessageDatas.size(); ++i) {
        auto* row = InAppMessageItemUIRow::Build(messagesRowContent, inAppMessageDatas[i].messageTemplateType, y);
        row->SetConfig(inAppMessageDatas[i]);
        y -= 240.f;
    }
    if (ProfileWindowsManager::instance && ProfileWindowsManager::instance->messageListEmptyLable)
        ProfileWindowsManager::instance->messageListEmptyLable->SetActive(messagesRowContent->childCount() == 0);
    UpdateActiveAlertBullet();

    for (std::size_t i = firstNew; i < inAppMessageDatas.size(); ++i) {
        const auto& m = inAppMessageDatas[i];
        if (!m.IsOpeningMessagePanelInFisrtLoading) continue;
        const std::string key = FirstLoadedKey(m.Key, m.Name);
        // A missing flag reads as 1, meaning the message has not opened itself yet. It is saved as
        // 0 before the window is scheduled, so a later load does not open it again.
        if (engine::PlayerPrefs::GetInt(key, 1) != 1) continue;
        engine::PlayerPrefs::SetInt(key, 0);
        engine::PlayerPrefs::Save();
        engine::RunTask(openLater(m), this);
    }
}

// The message is taken by value, so the coroutine keeps its own copy through the delay; a
// reference into inAppMessageDatas could dangle once the vector grows. The window is looked up
// after the wait, as it may have changed meanwhile.
engine::Task InAppMessageDetaReceiver::openLater(InAppMessageDataObject message) {
    co_await engine::SecondsRealtime{kFirstOpenDelay};
    if (InAppMessageWindowManger::instance) InAppMessageWindowManger::instance->Show(message);
}
