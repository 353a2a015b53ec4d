#pragma once
// The settings window: music and effects (the SoundManager switches), "see the lessons
// again", and three player settings kept in the plain settings store: large text
// (every text of the game grows), Persian digits (numbers on screen; on by default)
// and judgement marks (a tick or a cross drawn with the arcs, so the judgement never
// rests on green against red alone).
//
// ApplyStoredSettings() puts the stored choices into effect; the game calls it once at
// start-up.
#include <functional>
#include <string>

#include "shell/WindowManger.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SettingsManager : public WindowManger {
public:
    static constexpr const char* kTextSizeKey = "zerafin.settings.largeText";
    static constexpr const char* kPersianDigitsKey = "zerafin.settings.persianDigits";
    static constexpr const char* kJudgementMarksKey = "zerafin.settings.judgementMarks";
    static constexpr float kLargeTextScale = 1.15f;
    static constexpr const char* kTutorialAgainText = texts::settings::kTutorialAgainNotice;

    enum class Switch { Music, Effects, LargeText, PersianDigits, JudgementMarks };

    static SettingsManager* instance;

    // One row per switch: its picture (toggle_on / toggle_off) and its button.
    struct Row {
        engine::Button* button = nullptr;
        engine::Image* toggle = nullptr;
    };
    Row rows[5];
    engine::Button* OpenTutorialButton = nullptr;
    engine::Button* CloseButton = nullptr;
    // Over a level: pause it while the window is open (the scene fills these).
    std::function<void()> PauseGame, ResumeGame;

    static bool Get(Switch which);
    static void Set(Switch which, bool on);
    static void ApplyStoredSettings();
    static bool JudgementMarks() { return Get(Switch::JudgementMarks); }

    // The "see the lessons again" button shows only once every lesson was seen (the
    // level session decides); clears the lessons' shown flags when pressed.
    static void SetOpenTutorialButtonActive(bool isShow);
    static bool OpenTutorialButtonActive();
    static void ReplayTutorial();

    void Show(bool playUISound = true) override;
    void Hide() override;
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnWindowHidden() override {
        if (ResumeGame) ResumeGame();
    }

private:
    void refresh();
    static bool tutorialButtonActive_;
    bool backPushed_ = false;
};
