/*
 * Connects the rows of the settings window to their stored values. A press goes through Set, which
 * stores the new value and applies it, and refresh then redraws the rows from Get, so the pictures
 * follow the stored state. Music and effects are passed on to SoundManager, while the other
 * switches live in PlayerPrefs. Opening the window also pushes a back action, and backPushed_
 * records whether that entry still has to be removed.
 */
#include "shell/SettingsManager.h"

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Digits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"

SettingsManager* SettingsManager::instance = nullptr;
bool SettingsManager::tutorialButtonActive_ = false;

namespace {
// Music and Effects fall to the empty name; Get and Set send them to SoundManager before a key is
// needed.
const char* KeyOf(SettingsManager::Switch which) {
    switch (which) {
        case SettingsManager::Switch::LargeText: return SettingsManager::kTextSizeKey;
        case SettingsManager::Switch::PersianDigits: return SettingsManager::kPersianDigitsKey;
        case SettingsManager::Switch::JudgementMarks: return SettingsManager::kJudgementMarksKey;
        default: return "";
    }
}
bool DefaultOf(SettingsManager::Switch which) { return which == SettingsManager::Switch::PersianDigits; }
}  // namespace

bool SettingsManager::Get(Switch which) {
    switch (which) {
        case Switch::Music: return SoundManager::MusicState();
        case Switch::Effects: return SoundManager::VFXState();
        default:
            // Before the store is open the defaults answer: Persian digits on, the other two off.
            if (!engine::PlayerPrefs::IsOpen()) return DefaultOf(which);
            return engine::PlayerPrefs::GetInt(KeyOf(which), DefaultOf(which) ? 1 : 0) != 0;
    }
}

void SettingsManager::Set(Switch which, bool on) {
    switch (which) {
        case Switch::Music: SoundManager::SetMusicState(on); break;
        case Switch::Effects: SoundManager::SetVFXState(on); break;
        default:
            engine::PlayerPrefs::SetInt(KeyOf(which), on ? 1 : 0);
            engine::PlayerPrefs::Save();
            break;
    }
    // Must follow the write, because it reads the values back through Get.
    ApplyStoredSettings();
}

// Judgement marks need no step here; they are read on demand through JudgementMarks().
void SettingsManager::ApplyStoredSettings() {
    engine::Text::SetDisplayScale(Get(Switch::LargeText) ? kLargeTextScale : 1.f);
    engine::SetDigitShapes(Get(Switch::PersianDigits) ? engine::DigitShapes::Persian : engine::DigitShapes::Latin);
}

void SettingsManager::SetOpenTutorialButtonActive(bool isShow) {
    tutorialButtonActive_ = isShow;
    // Without a window the flag is simply kept, and Show picks it up through refresh.
    if (instance) instance->refresh();
}

bool SettingsManager::OpenTutorialButtonActive() {
    if (tutorialButtonActive_) return true;
    // Outside a level: on once every lesson has been seen.
    using K = Enums::SPPKey;
    // A lesson with no stored flag counts as unseen, so one missing key keeps the button hidden.
    for (K k : {K::IsHelpShow1, K::IsHelpShow2, K::IsHelpShow3, K::IsHelpShow5, K::IsHelpShowGift})
        if (!SecurePlayerPrefs::GetBool(k, false)) return false;
    return true;
}

void SettingsManager::ReplayTutorial() {
    using K = Enums::SPPKey;
    for (K k : {K::IsHelpShow1, K::IsHelpShow2, K::IsHelpShow3, K::IsHelpShow5, K::IsHelpShowGift})
        SecurePlayerPrefs::DeleteKey(k);
    SecurePlayerPrefs::Save();
    // This flag is tested before the lesson keys, so leaving it set would keep the button visible
    // after the keys are gone.
    tutorialButtonActive_ = false;
}

void SettingsManager::Awake() {
    PublishAs(instance);
    WindowManger::Awake();
    // The position is the index into rows, so rows[3] is Persian digits. refresh has the same
    // table, and the two must change together.
    const Switch order[] = {Switch::Music, Switch::Effects, Switch::LargeText, Switch::PersianDigits,
                            Switch::JudgementMarks};
    for (int i = 0; i < 5; ++i) {
        if (!rows[i].button) continue;
        const Switch which = order[i];
        rows[i].button->onClick.AddListener([this, which] {
            if (!IsShown()) return;
            // The switch changes before the tap sound, so turning effects off is silent and
            // turning them on is heard.
            Set(which, !Get(which));
            SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
            refresh();
        });
    }
    if (OpenTutorialButton)
        OpenTutorialButton->onClick.AddListener([this] {
            if (!IsShown()) return;
            ReplayTutorial();
            refresh();
            MessageBox::Show(kTutorialAgainText, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine);
        });
    if (CloseButton) CloseButton->onClick.AddListener([this] { Hide(); });
}

void SettingsManager::OnDestroy() {
    // Covers a window destroyed while open, whose entry would otherwise stay on the stack.
    if (backPushed_) OnBackEventListener::PopAction("SettingsManager");
    backPushed_ = false;
}

void SettingsManager::refresh() {
    const Switch order[] = {Switch::Music, Switch::Effects, Switch::LargeText, Switch::PersianDigits,
                            Switch::JudgementMarks};
    for (int i = 0; i < 5; ++i)
        if (rows[i].toggle)
            rows[i].toggle->sprite =
                engine::Sprite::Create(Get(order[i]) ? "toggle_on" : "toggle_off", rows[i].toggle->rect()->size().x,
                                       rows[i].toggle->rect()->size().y);
    if (OpenTutorialButton) OpenTutorialButton->gameObject()->SetActive(OpenTutorialButtonActive());
}

void SettingsManager::Show(bool playUISound) {
    if (IsOpened) return;
    refresh();
    // The action can outlive the window, so it holds a checked reference instead of this.
    engine::ObjectRef<SettingsManager> self(this);
    OnBackEventListener::PushAction([self] {
        if (!self) return;
        // The entry is already off the stack when this runs. Clearing the flag and calling the
        // base Hide avoids a second pop, which would take another owner's action.
        self->backPushed_ = false;
        self->WindowManger::Hide();
    });
    backPushed_ = true;
    GameAnalytics::ViewSetting();
    if (PauseGame) PauseGame();
    WindowManger::Show(playUISound);
}

void SettingsManager::Hide() {
    if (!IsOpened) return;
    // Closed by other means than Back, the entry is still on the stack and has to go.
    if (backPushed_) OnBackEventListener::PopAction("SettingsManager");
    backPushed_ = false;
    WindowManger::Hide();
}
