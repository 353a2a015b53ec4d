#pragma once
// In-app messages: the list on the content host, the cached bundles, the rows of the
// profile window's message list, the unread count with its alert bullets, and the
// window that shows one message.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "online/DateTimeText.h"
#include "online/MessageBundle.h"
#include "shell/WindowManger.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct InAppMessagesServerInfo {
    int Key = 0;
    std::string Name;
    std::string expireDate;
    ClockDateTime ExpireDate = DateTimeText::MinValue();

    void ExpireDateValidate() { ExpireDate = DateTimeText::ParseOrMin(expireDate); }
    bool SameAs(const InAppMessagesServerInfo& o) const {
        return Key == o.Key && Name == o.Name && ExpireDate == o.ExpireDate;
    }
};

class InAppMessageItemUIRow : public engine::Component {
public:
    std::string DefualtIcon = "message_icon";
    engine::Image* SmallImage = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* ShortDescText = nullptr;  // may be absent in a template
    engine::Text* LongDescText = nullptr;   // may be absent in a template
    engine::Text* OpenMessageText = nullptr;
    engine::Button* OpenMessageButton = nullptr;
    InAppMessageDataObject MessageItemReference;

    void SetConfig(const InAppMessageDataObject& messageItem);
    static InAppMessageItemUIRow* Build(engine::GameObject* parent, MessageTemplateType type, float y);
};

class InAppMessageWindowManger : public WindowManger {
public:
    static InAppMessageWindowManger* instance;

    engine::Image *LogoImage = nullptr, *SmallImage = nullptr, *LargImageWithText = nullptr, *LargImage = nullptr;
    engine::Text *TitleText = nullptr, *ShortDescText = nullptr, *LongDesc1 = nullptr, *LongDesc2 = nullptr;
    engine::Button* OkButton = nullptr;
    engine::Text* OkText = nullptr;
    engine::Button* CanselButton = nullptr;
    engine::Text* CanselText = nullptr;
    engine::GameObject* panel = nullptr;
    InAppMessageDataObject shown;

    // The layout, in the panel's units (origin at its centre).
    static constexpr engine::Vec2 kPanelSize{960.f, 1400.f};
    static constexpr float kTitleY = 588.f;  // on the title band (the top 12%)
    static constexpr float kRowY = 405.f;    // thumbnail and short text, under the scallops
    static constexpr float kThumbSide = 170.f;
    static constexpr float kThumbX = 305.f;  // its right edge 90 in from the panel's
    static constexpr float kTextWidth = 780.f;
    static constexpr float kGap = 30.f;
    static constexpr engine::Vec2 kPictureSize{780.f, 360.f};
    static constexpr float kPictureY = 110.f;
    static constexpr float kLongHeight = 360.f;  // as built; Show gives it the room to the buttons
    static constexpr engine::Vec2 kPlainPictureSize{780.f, 740.f};
    static constexpr float kPlainPictureY = -65.f;
    static constexpr float kButtonsY = -560.f;
    static constexpr float kButtonHeight = 120.f;

    void Show(const InAppMessageDataObject& messageItem);
    void Hide() override;
    static InAppMessageWindowManger* Build(engine::GameObject* parent = nullptr);
    void Awake() override;

private:
    bool backPushed_ = false;
};

class InAppMessageDetaReceiver : public engine::Component {
public:
    static constexpr const char* kLoadAllKey = "InAppMessageDetaReceiver.LoadAll";
    static constexpr float kFirstOpenDelay = 3.f;

    static InAppMessageDetaReceiver* instance;
    // The entries received so far in this run (the received-date asset).
    static inline std::vector<InAppMessagesServerInfo> InAppMessageReceivedDateList;

    std::vector<InAppMessageDataObject> inAppMessageDatas;
    engine::GameObject* messagesRowContent = nullptr;  // the profile window's list, or its own
    std::vector<engine::GameObject*> alertBullets;
    engine::GameObject* windowParent = nullptr;  // where the message window is made when none exists
    bool loading = false;

    // The whole refresh; as a frame task owned by the receiver.
    engine::Task LoadAll();
    void UpdateActiveAlertBullet();
    static void SaveAssetBundle(const std::string& data, const std::string& name);
    // The bundle's messages, or nothing (with the log line) when it is missing or unreadable.
    static std::optional<std::vector<InAppMessageDataObject>> LoadAssetBundle(const std::string& name);
    static std::string FirstLoadedKey(int key, const std::string& name);
    // The list file's entries (after its two outer characters were cut).
    static std::vector<InAppMessagesServerInfo> ParseList(const std::string& json);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task openLater(InAppMessageDataObject message);
};
