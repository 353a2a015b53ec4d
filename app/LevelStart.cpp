/*
 * Finds the level the player is at, checks level numbers against the catalogue and opens a level
 * through the profile. Numbers count from 1 across seasons, while the profile looks levels up by
 * name, so OpenLevelNumber translates between them. RegisterLevelScenes must run before a level is
 * opened, because it installs the hook that loads the level's scene.
 */
#include "LevelStart.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "persistence/LevelProfileStore.h"
#include "puzzle/GameManager.h"
#include "puzzle/catalogue/StepClass.h"
#include "scenes/MainScene.h"

namespace {

// The profile keeps these numbers as text; the whole text must be a number, so empty text throws
// too.
int Number(const std::string& text, const char* what) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string("the level profile's ") + what + " \"" + text + "\" is not a number");
    return v;
}

// Asks season by season from 0 until one reports no levels: counts of 60, 60 and 0 give 120.
int CatalogueLevelCount() {
    int total = 0;
    for (int s = 0;; ++s) {
        const int count = StepClass::GetLevelCount(s);
        if (count == 0) return total;
        total += count;
    }
}

// Stands in the "FirstMenu" scene and goes straight on to a level. Errors are logged here, so they
// do not leave Start and end the frame loop.
class OpenCurrentLevel : public engine::Component {
public:
    void Start() override {
        try {
            OpenLevelNumber(PlayerCurrentLevel());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("zerafin: cannot open the current level: ") + e.what());
        }
    }
};

// Held globally because the hook lambda captures nothing.
void (*g_loadScene)(const std::string&) = nullptr;

}  // namespace

// With levels 1 and 2 completed and 3 unlocked, the answer is 3. If the remaining levels are all
// locked, it is the last number, as when all are done.
int PlayerCurrentLevel() {
    const LevelProfile& profile = LevelProfileStore::Profile();
    if (profile.levels.empty()) throw std::runtime_error("the level profile has no levels");
    int number = 0;
    for (const LevelProfileLevel& level : profile.levels) {
        ++number;
        if (!level.locked && !level.completed) return number;
    }
    return number;
}

void CheckLevelNumber(int number) {
    StepClass::DBDataset();  // a missing or damaged level database stops here, named
    const int count = CatalogueLevelCount();
    if (number < 1 || number > count)
        throw std::runtime_error("level " + std::to_string(number) + " is not in the game: levels are 1 to " +
                                 std::to_string(count));
}

void OpenLevelNumber(int number) {
    CheckLevelNumber(number);
    const std::string name = LevelProfile::LevelName(number);
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("the level profile has no \"" + name + "\"");
    // A record the catalogue cannot give: its own error, before anything changes.
    StepClass::GetStep(Number(level->group, "group"), Number(level->argument, "level number"));
    // Comes last, so a failed check above leaves the profile and the scene as they were.
    GameManager::OpenLevel(*level);
}

void RegisterLevelScenes(void (*loadScene)(const std::string& scene)) {
    g_loadScene = loadScene;
    MainScene::Register();
    LevelProfileStore::SetLoadSceneHook(
        [](const LevelProfileLevel& l) { g_loadScene(l.scene.empty() ? std::string(MainScene::kName) : l.scene); });
    // A "FirstMenu" registered earlier is kept.
    if (!engine::SceneManager::IsRegistered("FirstMenu"))
        engine::SceneManager::Register("FirstMenu", [](engine::Scene& scene) {
            scene.CreateGameObject("OpenCurrentLevel")->AddComponent<OpenCurrentLevel>();
        });
}
