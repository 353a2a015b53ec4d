/*
 * Builds the account window in code and runs its e-mail binding, sharing and links. Build makes
 * the object tree, and setUpOnce later fills in the saved values and wires the submit and share
 * buttons, so the window is only usable after its first _Show. A submit goes through ICPManager's
 * panel and then into one of two tasks, mailCode or recoverByEmail, chosen by whether a VerifyCode
 * key is stored. Both tasks first await waitForAccount, and they hand over to each other through
 * the stored keys, so a pending code survives a restart. The submit lock spans the whole trip and
 * is mostly released by the OK button of okBox.
 */
#include "online/ProfileWindowsManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinManager.h"
#include "economy/FreeCoinButton.h"
#include "economy/ServerWait.h"
#include "economy/StoreIntent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/RestClientHandler.h"
#include "persistence/GameData.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "texts/GameTexts.h"

ProfileWindowsManager* ProfileWindowsManager::instance = nullptr;

namespace {

using engine::GameObject;
using engine::Vec2;
using K = Enums::SPPKey;
using MB = MessageBox;

const engine::Color kInk{0.24f, 0.16f, 0.10f, 1.f};

engine::Text* MakeText(const char* name, GameObject* parent, Vec2 size, Vec2 pos, int fontSize,
                       engine::Color color = kInk) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(pos);
    auto* text = go->AddComponent<engine::RtlText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = color;
    // The text must not take the pointer: it lies over its button or input box, which has to
    // receive the tap.
    text->raycastTarget = false;
    return text;
}

// The caption is inset by 15 units at the sides and 10 at the top and bottom, so a 520 x 130
// button holds a 490 x 110 text. Pass captionOut when the caption has to change later, as the
// submit button's does.
engine::Button* MakeButton(const char* name, GameObject* parent, const char* sprite, const char* caption, Vec2 size,
                           Vec2 pos, engine::Text** captionOut = nullptr) {
    GameObject* b = GameObject::Create(name, parent);
    b->rect().SetSizeDelta(size);
    b->rect().SetAnchoredPosition(pos);
    b->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    auto* button = b->AddComponent<engine::Button>();
    engine::Text* t = MakeText("Caption", b, {size.x - 30.f, size.y - 20.f}, {0.f, 0.f}, 42, engine::Color::white());
    t->SetText(caption);
    if (captionOut) *captionOut = t;
    return button;
}

// Strips spaces only, not tabs or line breaks. A string of nothing but spaces is emptied by the
// first loop, and substr(0) on it is still valid.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Scrolls the message list with a drag or the mouse wheel, from the top row down to
// the last one. On the area (its gaps) and on the rows' parent, since a drag or a wheel
// over a row climbs from the row.
class MessageListScroll : public engine::Component, public engine::IDragHandler, public engine::IScrollHandler {
public:
    static constexpr float kWheelStep = 240.f;  // one row
    static constexpr float kBottomGap = 20.f;
    engine::RectTransform* content = nullptr;
    float areaHeight = 0.f;

    void OnDrag(const engine::PointerEventData& e) override { ScrollBy(e.delta.y); }
    // A wheel turned up (delta.y > 0) brings the rows above back.
    void OnScroll(const engine::PointerEventData& e) override { ScrollBy(-e.delta.y * kWheelStep); }

    // Moves the rows' parent by dy and keeps it between the top row and the last one. In an area
    // 1150 high the bottom edge is at -575: with the lowest row edge at -800 the room is -575 +
    // 800 + 20 = 245, so the offset stays in 0..245. With the lowest edge at -300 the room would
    // be -255, is raised to 0, and a short list does not move. Row positions are relative to the
    // parent, so the current scroll does not disturb the sum.
    void ScrollBy(float dy) {
        if (!content) return;
        float lowest = 0.f;  // the lowest row edge, unscrolled
        for (GameObject* row : content->gameObject()->children())
            lowest = std::min(lowest, row->rect().anchoredPosition().y - row->rect().sizeDelta().y / 2);
        const float room = std::max(0.f, -areaHeight / 2 - lowest + kBottomGap);
        const float offset = std::clamp(content->anchoredPosition().y + dy, 0.f, room);
        content->SetAnchoredPosition({content->anchoredPosition().x, offset});
    }
};

}  // namespace

// ---- checks ---------------------------------------------------------------------

bool ProfileWindowsManager::IsValidEmail(const std::string& text) {
    if (text.empty() || text.size() > 254) return false;
    // The word is refused in any letter case and on either side of the '@', so kMakersWord itself
    // has to stay in lower case to match the lowered text.
    if (Lower(text).find(kMakersWord) != std::string::npos) return false;
    const auto at = text.find('@');
    // Exactly one '@' is allowed and not in first place. That makes the local part non-empty,
    // which the front() and back() calls below depend on.
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    const std::string local = text.substr(0, at), domain = text.substr(at + 1);
    static const std::string localChars = "!#$%&'*+-/=?^_`{|}~.";
    for (unsigned char c : local)
        if (!std::isalnum(c) && localChars.find(static_cast<char>(c)) == std::string::npos) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    // The empty test has to come first, since front() and back() on an empty string are undefined.
    if (domain.empty() || domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.' ||
        domain.find("..") != std::string::npos)
        return false;
    for (unsigned char c : domain)
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    return true;
}

std::string ProfileWindowsManager::MaskEmail(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos) return address;
    std::string local = address.substr(0, at);
    const std::string domain = address.substr(at + 1);
    while (local.size() % 3 != 0) local.push_back(' ');
    const std::size_t n = local.size() / 3;
    return Trim(local.substr(0, n)) + "*****" + Trim(local.substr(2 * n, n)) + "@" + domain;
}

std::string ProfileWindowsManager::SupportMailLink(const std::string& address, const std::string& userId,
                                                   const std::string& referralCode) {
    const std::string subject = texts::profile::kSupportSubject + userId + " - " + referralCode;
    // The subject is escaped because it holds spaces and the player's own values, which would
    // otherwise break the link's query. The address goes in as it is.
    return "mailto:" + address + "?subject=" + engine::WebRequestLoop::EscapeURL(subject) + "&body=";
}

// ---- window ---------------------------------------------------------------------

ProfileWindowsManager* ProfileWindowsManager::Build(GameObject* parent) {
    engine::AwakeBatch batch;
    auto* root = GameObject::Create("ProfileWindow", parent);
    root->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    auto* dim = GameObject::Create("Dim", root);
    dim->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    auto* panel = GameObject::Create("Panel", root);
    panel->rect().SetSizeDelta({980.f, 1500.f});
    panel->AddComponent<engine::Image>()->sprite = engine::Sprite::Create("msgbox_panel", 980.f, 1500.f);
    auto* window = root->AddComponent<ProfileWindowsManager>();
    window->SetContent(panel, dim);

    // Tabs, right to left as the pages read.
    const char* tabs[] = {texts::profile::kAccountTab, texts::profile::kContactTab, texts::profile::kMessagesTab};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = 300, 0 and -300, so index 0 is the rightmost tab. At y = 640 and
        // 120 high, a tab reaches down to 580, just above the page's top edge at -40 + 600 = 560.
        auto* tab = MakeButton("Tab", panel, "button_orange", tabs[i], {290.f, 120.f}, {300.f - 300.f * i, 640.f});
        // The index is captured by value and is valid for both lists, because tabs and pages are
        // filled in the same pass. Keep them in step: OnClickPages and MarkTabs rely on equal
        // indices.
        tab->onClick.AddListener([window, i] { window->OnClickPages(i); });
        window->tabs.push_back(tab);
        window->pages.push_back(GameObject::Create("Page", panel));
        window->pages.back()->rect().SetSizeDelta({940.f, 1200.f});
        window->pages.back()->rect().SetAnchoredPosition({0.f, -40.f});
    }
    GameObject* account = window->pages[0];
    MakeText("ReagentTitle", account, {860.f, 80.f}, {0.f, 500.f}, 40)->SetText(texts::profile::kYourCode);
    window->ReagentCodeLable = MakeText("ReagentCodeLable", account, {860.f, 100.f}, {0.f, 410.f}, 60);
    window->ReagentCodeLable->SetKeepLatinDigits(true);  // typed by friends as it reads
    window->VersionCodeLable = MakeText("VersionCodeLable", account, {860.f, 70.f}, {0.f, 320.f}, 36);
    auto* box = GameObject::Create("EmailBox", account);
    box->rect().SetSizeDelta({840.f, 130.f});
    box->rect().SetAnchoredPosition({0.f, 150.f});
    box->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.9f);
    window->EmailBox = box->AddComponent<engine::InputField>();
    window->EmailBox->contentType = engine::InputField::ContentType::EmailAddress;
    engine::Text* boxText = MakeText("Text", box, {800.f, 110.f}, {0.f, 0.f}, 40);
    boxText->SetKeepLatinDigits(true);  // an address or the mailed code, as typed
    window->EmailBox->textComponent = boxText;
    engine::Text* placeholder =
        MakeText("Placeholder", box, {800.f, 110.f}, {0.f, 0.f}, 38, engine::Color(0.45f, 0.4f, 0.36f, 1.f));
    placeholder->SetText(texts::profile::kEmailPlaceholder);
    window->EmailPlaceholder = placeholder->gameObject();
    window->EmailBox->placeholder = window->EmailPlaceholder;
    // No listener is added here or on Share below; setUpOnce attaches both.
    window->SubmitEmail = MakeButton("SubmitEmail", account, "button_green", texts::profile::kSubmitEmail,
                                     {520.f, 130.f}, {0.f, -10.f}, &window->SubmitCaption);
    // Takes the same place as the submit button, so the two must never be visible together.
    // setUpOnce and recoverByEmail switch them as a pair.
    window->AccountIsReady = MakeText("AccountIsReady", account, {860.f, 90.f}, {0.f, -10.f}, 40)->gameObject();
    window->AccountIsReady->GetComponent<engine::Text>()->SetText(texts::profile::kEmailRegistered);
    window->AccountIsReady->SetActive(false);
    window->Share =
        MakeButton("Share", account, "button_orange", texts::profile::kShare, {520.f, 130.f}, {0.f, -220.f});

    GameObject* links = window->pages[1];
    MakeButton("Rate", links, "button_green", texts::profile::kRateGame, {600.f, 130.f}, {0.f, 300.f})
        ->onClick.AddListener([window] { window->OnRateClick(); });
    MakeButton("SupportMail", links, "button_orange", texts::profile::kSupport, {600.f, 130.f}, {0.f, 120.f})
        ->onClick.AddListener([window] { window->OnClickSendSupportMail(); });
    MakeButton("Website", links, "button_orange", texts::profile::kWebsite, {600.f, 130.f}, {0.f, -60.f})
        ->onClick.AddListener([window] { window->OnClickOpenWebsite(); });

    GameObject* messages = window->pages[2];
    // The rows scroll inside the area and are clipped to it.
    const Vec2 listSize{840.f, 1150.f};  // inside the frame
    GameObject* area = GameObject::Create("MessagesArea", messages);
    area->rect().SetSizeDelta(listSize);
    area->AddComponent<engine::RectMask>();
    // With zero alpha the image draws nothing, but as a raycast target it gives a drag or wheel
    // between the rows something to land on.
    auto* areaCatch = area->AddComponent<engine::Image>();
    areaCatch->sprite = engine::Sprite::Create("window_dim", listSize.x, listSize.y);
    areaCatch->color = engine::Color(0, 0, 0, 0);
    areaCatch->raycastTarget = true;
    window->inAppMessageScroll = GameObject::Create("inAppMessageScroll", area);
    window->inAppMessageScroll->rect().SetSizeDelta(listSize);
    // Both scrollers move the same content. They keep no offset of their own but read it from the
    // content's position each time, so they cannot disagree.
    for (GameObject* at : {area, window->inAppMessageScroll}) {
        auto* scroll = at->AddComponent<MessageListScroll>();
        scroll->content = &window->inAppMessageScroll->rect();
        scroll->areaHeight = listSize.y;
    }
    window->messageListEmptyLable =
        MakeText("messageListEmptyLable", messages, {860.f, 100.f}, {0.f, 0.f}, 42)->gameObject();
    window->messageListEmptyLable->GetComponent<engine::Text>()->SetText(texts::profile::kNoMessages);

    MakeButton("Close", panel, "button_red", texts::common::kClose, {360.f, 120.f}, {0.f, -680.f})
        ->onClick.AddListener([window] { window->Hide(); });
    // Page 0 stays active to match currentPage's starting value. OnClickPages ignores a click on
    // the current page, so a mismatch here would not be put right by its tab.
    for (std::size_t i = 1; i < window->pages.size(); ++i) window->pages[i]->SetActive(false);
    window->MarkTabs();
    return window;
}

// The first window to wake keeps the instance pointer; a later one leaves it alone. The hook
// captures nothing and goes through the static Show, so it does nothing when there is no instance.
void ProfileWindowsManager::Awake() {
    if (!instance) PublishAs(instance);
    // The free-coin window's e-mail offer registers the address here.
    FreeCoinButton::ShowProfileWindow = [] { ProfileWindowsManager::Show(); };
    WindowManger::Awake();
}

// Keeps the flag and the button's look together. The flag is what OnClickSubmitEmail tests, so
// change it only through this method.
void ProfileWindowsManager::SetButtonIsLock(bool value) {
    buttonIsLock_ = value;
    if (SubmitEmail) SubmitEmail->interactable = !value;
}

bool ProfileWindowsManager::inGameScene() const {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == "MainScene";
}

void ProfileWindowsManager::Show() {
    if (instance) instance->_Show(true);
}

// Fills the window from the stored values. It runs at the first opening and again whenever
// ProfileNeedsSetUp was raised, so it has to be repeatable.
void ProfileWindowsManager::setUpOnce() {
    const std::string code = SecurePlayerPrefs::GetString(K::ReagentID);
    ReagentCodeLable->SetText(code.empty() ? kNoCodeText : code);
    VersionCodeLable->SetText(texts::profile::kVersionPrefix + engine::Application::version());
    const std::string email = SecurePlayerPrefs::GetString(K::Email);
    if (email.empty()) {
        EmailBox->readOnly = false;
        AccountIsReady->SetActive(false);
        SubmitEmail->gameObject()->SetActive(true);
        // A code asked for earlier, even before a restart, is still pending: the box opens ready
        // for the code instead of an address.
        if (SecurePlayerPrefs::HasKey(K::VerifyCode)) switchToCodeEntry();
        // Clearing first matters because this method can run again; a second listener would make
        // one tap act twice.
        SubmitEmail->onClick.RemoveAllListeners();
        SubmitEmail->onClick.AddListener([this] { OnClickSubmitEmail(); });
    } else {
        EmailBox->SetText(email);
        EmailBox->readOnly = true;
        AccountIsReady->SetActive(true);
        SubmitEmail->gameObject()->SetActive(false);
    }
    Share->onClick.RemoveAllListeners();
    Share->onClick.AddListener([this] { ShareToFriends(); });
    initilized = true;
}

// Turns the address box into a code box. It touches no stored keys: callers make sure VerifyCode
// is present, otherwise the next submit would treat the digits as an address. The limit of 6
// matches the length OnClickSubmitEmail demands, and recoverByEmail lifts it again.
void ProfileWindowsManager::switchToCodeEntry() {
    EmailBox->SetText("");
    EmailBox->contentType = engine::InputField::ContentType::DecimalNumber;
    EmailBox->characterLimit = 6;
    if (auto* t = EmailPlaceholder->GetComponent<engine::Text>()) t->SetText(kCodePlaceholder);
    SubmitCaption->SetText(kCheckCodeCaption);
}

void ProfileWindowsManager::_Show(bool pause) {
    // A second call while open must stop here, or it would push another back action and pause
    // again.
    if (IsOpened) return;
    if (messageListEmptyLable && inAppMessageScroll)
        messageListEmptyLable->SetActive(inAppMessageScroll->childCount() == 0);
    // The list opens at its top row, wherever it was left.
    if (inAppMessageScroll)
        inAppMessageScroll->rect().SetAnchoredPosition({inAppMessageScroll->rect().anchoredPosition().x, 0.f});
    isGamePause = pause;
    // A one-time request to reread the stored values; it is cleared here so that later openings
    // skip the set-up.
    if (GameServiceClient::ProfileNeedsSetUp) {
        initilized = false;
        GameServiceClient::ProfileNeedsSetUp = false;
    }
    if (!initilized) setUpOnce();
    // PauseGame is tested because calling an empty std::function throws.
    if (isGamePause && inGameScene() && PauseGame) PauseGame(true);
    engine::ObjectRef<ProfileWindowsManager> self(this);
    OnBackEventListener::PushAction([self] {
        if (auto* w = self.get(); w && !w->isDestroying()) {
            // The flag is dropped before Hide so that Hide does not pop a further action when it
            // is the back action itself that closes the window.
            w->backPushed_ = false;
            w->Hide();
        }
    });
    backPushed_ = true;
    // A lock left over from an earlier visit does not carry into this one.
    SetButtonIsLock(false);
    WindowManger::Show(true);
}

void ProfileWindowsManager::Hide() {
    if (!IsOpened) return;
    if (backPushed_) OnBackEventListener::PopAction("ProfileWindowsManager");
    backPushed_ = false;
    WindowManger::Hide();
    // Uses the same condition as _Show, so a pause made on opening is matched by a resume on
    // closing. isGamePause therefore has to keep its value while the window is open.
    if (isGamePause && inGameScene() && PauseGame) PauseGame(false);
}

// The next opening starts on the account page with an empty box. A read-only box keeps its text:
// it shows the registered address, and setUpOnce would not refill it once initilized is set.
void ProfileWindowsManager::OnWindowHidden() {
    OnClickPages(0);
    if (!EmailBox->readOnly) EmailBox->SetText("");
}

void ProfileWindowsManager::OnClickPages(int index) {
    // currentPage always indexes an existing page because an out-of-range index is refused here,
    // before anything is switched.
    if (index == currentPage || index < 0 || index >= static_cast<int>(pages.size())) return;
    pages[currentPage]->SetActive(false);
    pages[index]->SetActive(true);
    currentPage = index;
    MarkTabs();
}

void ProfileWindowsManager::MarkTabs() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        const bool chosen = static_cast<int>(i) == currentPage;
        if (auto* image = tabs[i]->GetComponent<engine::Image>()) {
            const engine::Vec2 size = tabs[i]->rect()->size();
            image->sprite = engine::Sprite::Create(chosen ? kTabSprite : kIdleTabSprite, size.x, size.y);
        }
        // The chosen tab stands a little taller, joined to its page below.
        tabs[i]->rect()->SetLocalScale(chosen ? 1.06f : 0.94f);
    }
}

// Shows a message and releases the submit lock only when OK is pressed, so a path that ends here
// needs no unlock of its own. The weak reference covers a window destroyed while the box is still
// up.
void ProfileWindowsManager::okBox(const std::string& text, bool multiLine) {
    engine::ObjectRef<ProfileWindowsManager> self(this);
    MB::Show(text, MB::MsgButtons::OK, multiLine ? MB::Mode::MultiLine : MB::Mode::SingleLine, {[self] {
                 if (auto* w = self.get()) w->SetButtonIsLock(false);
             }});
}

// Reads the box as a code or as an address, depending on the stored key. The lock is taken before
// the checks, so every way out has to give it back: through okBox, a refused panel or the task
// that is started. A new early return without that would leave the button dead until the window is
// reopened.
void ProfileWindowsManager::OnClickSubmitEmail() {
    if (buttonIsLock_) return;
    SetButtonIsLock(true);
    const std::string text = EmailBox->text();
    if (text.empty()) {
        okBox(texts::profile::kEnterEmail, false);
        return;
    }
    // Only the key's presence counts; mailCode stores the value 0.
    if (SecurePlayerPrefs::HasKey(K::VerifyCode)) {
        // The code stays text, so "012345" is accepted with its leading zero, while "12345" and
        // "12a456" are refused.
        const bool sixDigits =
            text.size() == 6 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!sixDigits) {
            okBox(texts::profile::kCodeInvalid, true);
            return;
        }
        engine::ObjectRef<ProfileWindowsManager> self(this);
        // The panel answers later, so the text is copied into the callback and the window is
        // looked up again through the reference.
        ICPManager::ShowPanel([self, text](bool ok) {
            auto* w = self.get();
            if (!w) return;
            if (!ok) {
                w->SetButtonIsLock(false);
                return;
            }
            engine::RunTask(w->recoverByEmail(text), w);
        });
        return;
    }
    if (!IsValidEmail(text)) {
        okBox(texts::profile::kEmailInvalid, false);
        return;
    }
    engine::ObjectRef<ProfileWindowsManager> self(this);
    ICPManager::ShowPanel([self, text](bool ok) {
        auto* w = self.get();
        if (!w) return;
        if (!ok) {
            w->SetButtonIsLock(false);
            return;
        }
        engine::RunTask(w->mailCode(text), w);
    });
}

// Waits for the account connection and reports through ready, which points into the caller's
// coroutine frame and stays valid while the caller awaits this task. On failure it shows
// timeoutText and takes the working panel down itself, so callers simply return. On success the
// panel stays up, and the caller must hide it. The text is taken by value because a reference
// might not outlive the suspension.
engine::Task ProfileWindowsManager::waitForAccount(std::string timeoutText, bool withPanel, bool* ready) {
    GameServiceClient* account = GameServiceClient::instance;
    if (withPanel && account) account->ShowImportDataPanel(texts::profile::kWorking);
    auto await1 = ServerWait::ForFirstConnection();
    *ready = co_await await1;
    if (!*ready) {
        okBox(timeoutText, false);
        if (withPanel && account) account->HideImportDataPanel();
    }
}

// Asks the service to mail a code to the address and, on a reply of 0, moves the window to code
// entry.
engine::Task ProfileWindowsManager::mailCode(std::string address) {
    bool ready = false;
    auto await2 = waitForAccount(texts::profile::kNoConnection, true, &ready);
    co_await await2;
    if (!ready) co_return;
    const std::string failed = texts::profile::kFailed;
    // The handler may run after this task is gone (window destroyed): it holds its own state.
    auto errorShown = std::make_shared<bool>(false);
    engine::ObjectRef<ProfileWindowsManager> self(this);
    auto await3 = RestClientHandler::instance->SendVerifyEmail(address, [errorShown, self, failed](const std::string&) {
        *errorShown = true;
        if (auto* w = self.get()) w->okBox(failed, true);
    });
    const int reply = co_await await3;
    // When the error handler has already shown its message, the reply is ignored, so the player
    // does not get two boxes for one failure.
    if (!*errorShown) {
        if (reply == 0) {
            SecurePlayerPrefs::SetInt(K::VerifyCode, 0);  // a code is pending; the service holds it
            // recoverByEmail has to send this address along with the code, and by then the box
            // holds the code instead.
            SecurePlayerPrefs::SetString(kTempEmailKey, address);
            SecurePlayerPrefs::Save();
            switchToCodeEntry();
            okBox(texts::profile::kCodeMailed, true);
        } else {
            if (reply == RestClientHandler::kNoInt)
                GameAnalytics::SaveErrorMessage("ProfileWindowsManager", "SendVerifyEmail",
                                                "ارسال ایمیل تائیدیه از سمت سرور به مشکل برخورده است");
            okBox(failed, true);
        }
    }
    // Reached after success and failure alike, since waitForAccount left the panel up.
    if (GameServiceClient::instance) GameServiceClient::instance->HideImportDataPanel();
}

// Sends the code with the stored address and acts on the reply. The outcome is carried by two
// flags: finished drops the pending code, closeWindow shuts the window at the end.
engine::Task ProfileWindowsManager::recoverByEmail(std::string code) {
    bool ready = false;
    auto await4 = waitForAccount(texts::profile::kRecoverUnavailable, true, &ready);
    co_await await4;
    if (!ready) co_return;
    const std::string address = SecurePlayerPrefs::GetString(kTempEmailKey, "");
    const std::string device = Enums::DeviceUniqueIdentifier();
    auto await5 =
        RestClientHandler::instance->GetUserDataWithEmailOrUpdate(device, address, code, [](const std::string&) {});
    const std::string reply = co_await await5;
    bool finished = true;
    bool closeWindow = false;
    // The reply is either one of the fixed words, compared exactly, or the save data itself. Any
    // text that matches no word falls to the last branch and is imported, so a new status word
    // needs its own branch.
    if (reply.empty()) {
        okBox(texts::profile::kNoDataFound, true);
    } else if (reply == "wrong-code") {
        // The service counts the try; the pending code stays so the player can type it again.
        okBox(texts::profile::kCodeInvalid, true);
        // The one outcome that keeps VerifyCode and the address; all the others, an empty reply
        // included, clear them below and a new code has to be mailed.
        finished = false;
    } else if (reply == "not-allwed") {
        okBox(texts::profile::kRestoreRefused, false);
    } else if (reply == "failed-get-data") {
        okBox(texts::profile::kOperationError, false);
    } else if (reply == "email-updated") {
        const std::string masked = MaskEmail(address);
        EmailBox->contentType = engine::InputField::ContentType::EmailAddress;
        // The six-character limit has to go before the masked address is put in, as that is
        // longer.
        EmailBox->characterLimit = 0;
        EmailBox->SetText(masked);
        // Only the masked form is kept under Email; the full address goes when kTempEmailKey is
        // deleted below.
        SecurePlayerPrefs::SetString(K::Email, masked);
        EmailBox->readOnly = true;
        AccountIsReady->SetActive(true);
        SubmitEmail->gameObject()->SetActive(false);
        SetButtonIsLock(false);
        if (CoinManager::instance) {
            CoinManager::instance->AddCoinWithMessage(GameData::EmailRegisteringReward);
        } else {
            // With no CoinManager the reward is added to the stored balance directly, a missing
            // balance counting as 0. The Save further down writes it out.
            SecurePlayerPrefs::SetInt(K::Coins,
                                      SecurePlayerPrefs::GetInt(K::Coins, 0) + GameData::EmailRegisteringReward);
            okBox(CoinManager::ReceivedMessage(GameData::EmailRegisteringReward), false);
        }
    } else {
        // The address belongs to an account with a cloud save: this device is bound to it
        // now, so it takes that account's credential before the save is applied.
        auto await6 = RestClientHandler::instance->GetAccountTokenByIMEI(device, [](const std::string&) {});
        const std::string token = co_await await6;
        // An empty token leaves the credential already in use untouched.
        if (!token.empty()) RestClientHandler::SetAccountToken(token);
        SetButtonIsLock(false);
        // Only a successful import closes the window. Otherwise the box returns to address entry
        // below.
        if (GameServiceClient::instance && GameServiceClient::instance->ImportSettings(reply)) closeWindow = true;
    }
    if (finished) {
        SecurePlayerPrefs::DeleteKey(K::VerifyCode);
        SecurePlayerPrefs::DeleteKey(kTempEmailKey);
        SecurePlayerPrefs::Save();
        // After "email-updated" the box already shows the masked address read-only, so it must not
        // be turned back into an entry field.
        if (!closeWindow && reply != "email-updated") {
            // Back to entering an address.
            EmailBox->contentType = engine::InputField::ContentType::EmailAddress;
            EmailBox->characterLimit = 0;
            if (auto* t = EmailPlaceholder->GetComponent<engine::Text>()) t->SetText(texts::profile::kEmailPlaceholder);
            SubmitCaption->SetText(texts::profile::kSubmitEmail);
        }
    }
    if (GameServiceClient::instance) GameServiceClient::instance->HideImportDataPanel();
    // Hiding comes last, once the keys are cleared and the working panel is down.
    if (closeWindow) Hide();
}

// ---- sharing and links ----------------------------------------------------------------

void ProfileWindowsManager::share() { engine::RunTask(FreeCoinButton::SaveAndShare(), nullptr); }

// With the server configuration flag already stored, sharing starts at once. Otherwise the player
// must first agree to the question and then to ICPManager's panel; a No, or a refused panel, ends
// it without a message.
void ProfileWindowsManager::ShareToFriends() {
    if (SecurePlayerPrefs::GetBool(K::IsServerConfig, false)) {
        share();
        return;
    }
    engine::ObjectRef<ProfileWindowsManager> self(this);
    MB::Show(FreeCoinButton::kShareQuestion, MB::MsgButtons::YesNo, MB::Mode::MultiLine,
             {[self] {
                  ICPManager::ShowPanel([self](bool ok) {
                      if (auto* w = self.get(); w && ok) engine::RunTask(w->shareAfterConnecting(), w);
                  });
              },
              {}});
}

// Waits without the working panel, so there is nothing to hide on either outcome; a timeout has
// already been reported by waitForAccount.
engine::Task ProfileWindowsManager::shareAfterConnecting() {
    bool ready = false;
    auto await7 = waitForAccount(texts::profile::kNoConnection, false, &ready);
    co_await await7;
    if (!ready) co_return;
    try {
        share();
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage("ProfileWindowsManager", "ShareToFriends", e);
        engine::Log::Info(std::string("***: ProfileWindowsManager.ShareToFriends() -> ") + e.what());
        okBox(texts::profile::kNoConnection, false);
    }
}

void ProfileWindowsManager::OnRateClick() { StoreIntent::Like(StoreIntent::kGamePackage); }

void ProfileWindowsManager::OnClickSendSupportMail() {
    const int id = SecurePlayerPrefs::GetInt(K::UserID);
    // An absent id becomes empty text, so the sentinel number never reaches the mail. Id 42 with
    // code "AB12" ends the subject in "42 - AB12", and without an id in " - AB12".
    const std::string userId = id == SecurePlayerPrefs::kAbsentInt ? "" : std::to_string(id);
    engine::Application::OpenURL(SupportMailLink(engine::Settings::GetString("supportMail"), userId,
                                                 SecurePlayerPrefs::GetString(K::ReagentID)));
}

void ProfileWindowsManager::OnClickOpenWebsite() {
    engine::Application::OpenURL(engine::Settings::GetString("webSite"));
}
