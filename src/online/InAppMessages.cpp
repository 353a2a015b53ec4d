#include "online/InAppMessages.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.front() != '.';
}

// Pictures outside the resources are named by file.
engine::Sprite PictureOf(const std::string& path, Vec2 size) {
    if (path.empty()) return {};
    return engine::Sprite::Create("file:" + path, size.x, size.y);
}

void OpenLink(const std::string& url) {
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace

// ---- rows -----------------------------------------------------------------------

InAppMessageItemUIRow* InAppMessageItemUIRow::Build(GameObject* parent, MessageTemplateType type, float y) {
    auto* root = GameObject::Create("MessageRow", parent);
    root->rect().SetSizeDelta({900.f, 220.f});
    root->rect().SetAnchoredPosition({0.f, y});
    root->AddComponent<engine::Image>()->color = engine::Color(1.f, 0.97f, 0.9f, 0.9f);
    auto* row = root->AddComponent<InAppMessageItemUIRow>();
    row->SmallImage = MakeImage("SmallImage", root, {160.f, 160.f}, {350.f, 0.f});
    // Clear of the icon on the right.
    row->TitleText = MakeText("TitleText", root, {560.f, 60.f}, {-20.f, 60.f}, 40);
    if (type != MessageTemplateType::Type3)
        row->ShortDescText = MakeText("ShortDescText", root, {560.f, 60.f}, {-20.f, 0.f}, 32);
    if (type == MessageTemplateType::Type2)
        row->LongDescText = MakeText("LongDescText", root, {560.f, 60.f}, {-20.f, -50.f}, 28);
    row->OpenMessageButton =
        MakeButton("OpenMessageButton", root, {230.f, 90.f}, {-320.f, -50.f}, &row->OpenMessageText);
    root->SetActive(false);
    return row;
}

void InAppMessageItemUIRow::SetConfig(const InAppMessageDataObject& messageItem) {
    gameObject()->SetActive(true);
    MessageItemReference = messageItem;
    const bool hasPicture = !messageItem.SmallImage.empty();
    SmallImage->sprite = hasPicture ? PictureOf(messageItem.SmallImage, {160.f, 160.f})
                                    : engine::Sprite::Create(DefualtIcon, 160.f, 160.f);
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
        const int unread = SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0);
        SecurePlayerPrefs::SetInt(K::UnreadInAppMessagesCount, std::max(0, unread - 1));
        SecurePlayerPrefs::Save();
        if (InAppMessageDetaReceiver::instance) InAppMessageDetaReceiver::instance->UpdateActiveAlertBullet();
    });
}

// ---- window ----------------------------------------------------------------------

InAppMessageWindowManger* InAppMessageWindowManger::Build(GameObject* parent) {
    engine::AwakeBatch batch;
    auto* root = GameObject::Create("InAppMessageWindow", parent);
    root->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    auto* dim = GameObject::Create("Dim", root);
    dim->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    auto* panel = GameObject::Create("Panel", root);
    panel->rect().SetSizeDelta({960.f, 1400.f});
    panel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 960.f, 1400.f);
    auto* w = root->AddComponent<InAppMessageWindowManger>();
    w->SetContent(panel, dim);
    w->panel = panel;
    w->LogoImage = MakeImage("LogoImage", panel, {220.f, 220.f}, {0.f, 700.f});
    w->SmallImage = MakeImage("SmallImage", panel, {160.f, 160.f}, {360.f, 520.f});
    w->TitleText = MakeText("TitleText", panel, {600.f, 80.f}, {-40.f, 500.f}, 46);
    w->ShortDescText = MakeText("ShortDescText", panel, {780.f, 70.f}, {0.f, 410.f}, 36);
    w->LargImageWithText = MakeImage("LargImageWithText", panel, {860.f, 360.f}, {0.f, 200.f});
    w->LargImage = MakeImage("LargImage", panel, {860.f, 900.f}, {0.f, -40.f});
    w->LongDesc1 = MakeText("LongDesc1", panel, {780.f, 440.f}, {0.f, -220.f}, 34, true);
    w->LongDesc2 = MakeText("LongDesc2", panel, {780.f, 60.f}, {0.f, -470.f}, 34, true);
    w->OkButton = MakeButton("OkButton", panel, {360.f, 120.f}, {200.f, -600.f}, &w->OkText);
    w->OkText->SetText(texts::common::kView);
    w->CanselButton = MakeButton("CanselButton", panel, {360.f, 120.f}, {-200.f, -600.f}, &w->CanselText);
    w->CanselButton->GetComponent<engine::Image>()->sprite = engine::Sprite::Create("button_red", 360.f, 120.f);
    return w;
}

void InAppMessageWindowManger::Awake() {
    if (!instance) PublishAs(instance);
    if (LargImage) LargImage->gameObject()->SetActive(false);
    if (CanselButton) CanselButton->onClick.AddListener([this] { Hide(); });
    WindowManger::Awake();
}

void InAppMessageWindowManger::Show(const InAppMessageDataObject& m) {
    shown = m;
    LogoImage->sprite = PictureOf(m.LogoImage, {220.f, 220.f});
    LogoImage->gameObject()->SetActive(!m.LogoImage.empty());
    // The panel sits a little higher under a logo.
    panel->rect().SetAnchoredPosition({0.f, m.LogoImage.empty() ? 0.f : -96.f});
    SmallImage->sprite = PictureOf(m.SmallImage, {160.f, 160.f});
    SmallImage->gameObject()->SetActive(!m.SmallImage.empty());
    LargImageWithText->sprite = PictureOf(m.BigImage, {860.f, 360.f});
    LargImageWithText->gameObject()->SetActive(!m.BigImage.empty());
    TitleText->SetText(m.Title);
    ShortDescText->SetText(m.SortDescription);
    LongDesc1->SetText(m.LongDescription);
    // Without the large picture the long text moves up under the short one.
    LongDesc1->rect()->SetAnchoredPosition({0.f, m.BigImage.empty() ? 140.f : -220.f});
    LongDesc2->SetText("");
    OkButton->gameObject()->SetActive(!m.LinkURL.empty());
    if (!m.OkButtonText.empty()) OkText->SetText(m.OkButtonText);
    OkButton->onClick.RemoveAllListeners();
    OkButton->onClick.AddListener([this] { OpenLink(shown.LinkURL); });
    CanselText->SetText(m.CancelButtonText);
    const bool plainLarge = !m.BigImage.empty() && m.LongDescription.empty();
    if (plainLarge) {
        LargImage->sprite = PictureOf(m.BigImage, {860.f, 900.f});
        LargImageWithText->gameObject()->SetActive(false);
    }
    LargImage->gameObject()->SetActive(plainLarge);
    if (!IsOpened) {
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
    if (!IsOpened) return;
    if (backPushed_) OnBackEventListener::PopAction("InAppMessageWindowManger");
    backPushed_ = false;
    WindowManger::Hide();
}

// ---- receiver ----------------------------------------------------------------------

std::string InAppMessageDetaReceiver::FirstLoadedKey(int key, const std::string& name) {
    return "messageItem_" + std::to_string(key) + "_" + name + "_IsFisrtLoaded";
}

std::vector<InAppMessagesServerInfo> InAppMessageDetaReceiver::ParseList(const std::string& json) {
    std::vector<InAppMessagesServerInfo> out;
    const auto doc = nlohmann::json::parse(json);  // raises on a damaged list
    if (!doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array())
        throw std::runtime_error("the message list has no Items");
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
        messagesRowContent = GameObject::Create("messagesRowContent", gameObject());
        messagesRowContent->SetActive(false);
    }
    if (!InAppMessageWindowManger::instance) InAppMessageWindowManger::Build(windowParent);
    UpdateActiveAlertBullet();
    if (!InternetChecker::instance) return;
    engine::ObjectRef<InAppMessageDetaReceiver> self(this);
    InternetChecker::instance->IsInternetConnection(
        [self](bool online) {
            auto* r = self.get();
            if (!r || !InternetChecker::instance) return;
            if (online) {
                engine::RunTask(r->LoadAll(), r);
            } else {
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

void InAppMessageDetaReceiver::SaveAssetBundle(const std::string& data, const std::string& name) {
    const auto path = engine::Application::persistentDataPath() / name;
    try {
        if (!PlainName(name)) throw std::runtime_error("not a plain file name");
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << data;
        f.close();
        if (!f) throw std::runtime_error("write failed");
    } catch (const std::exception& e) {
        engine::Log::Error("****: InAppMessageDetaReceiver=> Failed To Save Data in:" + path.string() +
                           ", Error:" + e.what());
    }
}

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
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&loading};
    auto timeOp = client->GetNowUTC();
    const ClockDateTime now = co_await timeOp;
    auto listOp = client->GetMessagesItemList([](const std::string&) {});
    const std::string json = co_await listOp;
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
    const std::size_t firstNew = inAppMessageDatas.size();
    for (const auto& entry : source) {
        auto bundle =
            PlainName(entry.Name) && std::filesystem::exists(engine::Application::persistentDataPath() / entry.Name)
                ? LoadAssetBundle(entry.Name)
                : std::nullopt;
        if (!bundle) {
            auto download = client->GetMessagesAssetBundle(entry.Name, [](const std::string&) {});
            const std::optional<std::string> bytes = co_await download;
            if (bytes) SaveAssetBundle(*bytes, entry.Name);
            bundle = LoadAssetBundle(entry.Name);
        }
        if (!bundle) continue;  // skipped: no count for it
        inAppMessageDatas.insert(inAppMessageDatas.end(), bundle->begin(), bundle->end());
        if (filtered && std::any_of(filtered->begin(), filtered->end(),
                                    [&](const InAppMessagesServerInfo& f) { return f.SameAs(entry); }))
            unread += static_cast<int>(bundle->size());
    }
    SecurePlayerPrefs::SetInt(K::UnreadInAppMessagesCount, unread);
    SecurePlayerPrefs::Save();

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
        if (engine::PlayerPrefs::GetInt(key, 1) != 1) continue;
        engine::PlayerPrefs::SetInt(key, 0);
        engine::PlayerPrefs::Save();
        engine::RunTask(openLater(m), this);
    }
}

engine::Task InAppMessageDetaReceiver::openLater(InAppMessageDataObject message) {
    co_await engine::SecondsRealtime{kFirstOpenDelay};
    if (InAppMessageWindowManger::instance) InAppMessageWindowManger::instance->Show(message);
}
