/*
 * Builds the first menu as a tree of nodes under one canvas, then joins its parts with listeners
 * and callbacks. The start button leads to SpaceAreaManager, which holds the clips that swap the
 * main buttons for the season wheel. The wheel in turn reaches the level map or the challenge list
 * through callbacks set here. The map and the challenge list are built before the wheel is wired,
 * because those callbacks capture them. Some node names double as clip targets and lookup keys, so
 * renaming a node means changing those strings too.
 */
#include <string>

#include "economy/CoinBar.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectMask.h"
#include "online/RemoteConfig.h"
#include "persistence/LevelProfileStore.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/GameLevelsManager.h"
#include "progression/RadialMenuManager.h"
#include "progression/SeassonBG.h"
#include "progression/SeassonDataManager.h"
#include "progression/SpaceAreaManager.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuSprites.h"
#include "scenes/MenuWindows.h"
#include "scenes/SceneKit.h"
#include "shell/AwakeObjects.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SceneManagment.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "texts/GameTexts.h"

using engine::GameObject;
using engine::Vec2;
using namespace scenekit;
namespace M = MenuSprites;

namespace {

constexpr float W = engine::kCanvasWidth;
constexpr float H = engine::kCanvasHeight;

// The index is the season number shared by the wheel slots, the map titles and the season data, so
// the order must match M::Season(i). Raising kSeasons without adding a name here would leave a
// null pointer, which the string concatenation in BuildMap cannot take.
const char* kSeasonNames[M::kSeasons] = {texts::first_menu::kSpring, texts::first_menu::kSummer,
                                         texts::first_menu::kAutumn, texts::first_menu::kWinter};

// Resets the back stack to the menu's own question and marks the load as done.
class FirstMenuRoot : public engine::Component {
public:
    void Awake() override {
        OnBackEventListener::FirstMenuResetStack();
        SceneManagment::OnFirstMenuLoaded();
    }
};

// The wheel's panel fades and grows in (or out) while the main buttons fade out (in).
engine::AnimationClip Fade(const char* name, bool in, float seconds) {
    // The a values are the panel's alpha and the s values its scale. With in = true, Space goes
    // from alpha 0 to 1 and scale 0.6 to 1 while Main, using the same two alphas swapped, goes
    // from 1 to 0. The tracks find their nodes by the names Space and Main, so the clip must play
    // on the parent of both.
    engine::AnimationClip clip(name);
    const float a0 = in ? 0.f : 1.f, a1 = in ? 1.f : 0.f;
    const float s0 = in ? 0.6f : 1.f, s1 = in ? 1.f : 0.6f;
    clip.AddTrack("Space", engine::AnimatedProperty::Alpha, engine::AnimationCurve::EaseInOut(0, a0, seconds, a1));
    clip.AddTrack("Space", engine::AnimatedProperty::Scale, engine::AnimationCurve::EaseInOut(0, s0, seconds, s1));
    clip.AddTrack("Main", engine::AnimatedProperty::Alpha, engine::AnimationCurve::EaseInOut(0, a1, seconds, a0));
    return clip;
}

// Builds one level button with its two faces, open and locked, and hands every part to a
// LevelItem. Nothing here knows the level number: slot gives only the place on the page, and the
// number label is left without text.
GameObject* MakeLevelItem(int slot, GameObject* page) {
    // Four columns, 230 apart, run leftwards from x = 345, and the rows go down by 220. Slot 5 has
    // col 1 and row 1, so it lands at (115, 220). Rows 0 to 4 exactly fill the page's height of
    // 1100, from 550 down to -550, so a page has room for 20 slots.
    const int col = slot % 4, row = slot / 4;
    // Right to left, top to bottom: level 1 in the top right corner.
    const Vec2 at{345.f - col * 230.f, 440.f - row * 220.f};
    engine::Button* button = PictureButton("Level" + std::to_string(slot), page, at, {190, 190}, "");
    // The button's own picture is made fully transparent because the look comes from the child
    // faces; this node remains as the button itself.
    button->GetComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    GameObject* go = button->gameObject();
    auto* item = go->AddComponent<LevelItem>();
    item->button = button;
    // The number and the stars are children of this face, so switching the face off hides them
    // with it. The locked face is a separate sibling.
    GameObject* face = Picture("Open", go, {0, 0}, {190, 190}, M::LevelButton)->gameObject();
    item->unlockedFace = face;
    item->itemText = Label("Number", face, {0, 14}, {170, 110}, 64, "#4A2C17");
    for (int s = 0; s < 3; ++s) {
        // The stars stand at x = -50, 0 and 50, with the middle one 6 units lower (y = -64 against
        // -58), which gives a slight arc.
        GameObject* star = Picture("Star" + std::to_string(s), face, {(s - 1) * 50.f, -58.f + (s == 1 ? -6.f : 0.f)},
                                   {54, 54}, M::LevelStar)
                               ->gameObject();
        star->SetActive(false);
        item->Stars.push_back(star);
    }
    item->lockFace = Picture("Locked", go, {0, 0}, {190, 190}, M::LevelLocked)->gameObject();
    auto* pulse = go->AddComponent<engine::Animation>();
    engine::AnimationClip clip("LastLevel", engine::AnimationClip::PlayMode::Loop);
    // The curve ends on the scale it starts from, 1, so the loop repeats without a jump.
    clip.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.5f, 1.1f}, {1.f, 1}}));
    pulse->AddClip(clip);
    item->highlight = pulse;
    // The item stays hidden until its slot is given a level, so a page with fewer levels than
    // slots shows no empty buttons.
    go->SetActive(false);
    return go;
}

// Makes a hidden page with a full set of level items. The index goes into the node's name and
// nowhere else, so it says nothing about which levels the page will show.
GameObject* MakePage(int index, GameObject* parent) {
    GameObject* page = Node("Page" + std::to_string(index), parent, {0, 0}, {FirstMenu::kMapPageWidth, 1100});
    for (int i = 0; i < GameLevelsManager::kLevelsPerPage; ++i) MakeLevelItem(i, page);
    page->SetActive(false);
    return page;
}

// Builds the wheel, its enter button and the two season arrows under the given panel. The
// per-season lists of RadialMenuManager are each filled once per turn of the loop, so one index
// means the same season in all of them; a part added for only some seasons would shift that.
void BuildWheel(GameObject* space, SpaceAreaManager* spaceManager, GameLevelsManager* map) {
    GameObject* wheelGo = Node("Wheel", space, {0, FirstMenu::kWheelCentreY}, {1000, 1000});
    auto* wheel = wheelGo->AddComponent<RadialMenuManager>();
    GameObject* earth = Node("Earth", wheelGo, {0, 0}, {1000, 1000});
    // The seasons hang on Earth, while the drag area and the enter button hang on the wheel node.
    // Turning Earth therefore carries the seasons round and leaves the controls in place.
    wheel->earth = earth->transform();
    Picture("Ring", earth, {0, 0}, {1000, 1000}, M::WheelRing);
    for (int i = 0; i < M::kSeasons; ++i) {
        // Season 0 is at 90 degrees, the top, and the others follow clockwise: 0 degrees (right),
        // -90 (bottom) and -180 (left). The factor turns degrees into the radians that cos and sin
        // expect.
        const float a = (90.f - 90.f * i) * 3.14159265f / 180.f;
        GameObject* slot =
            Node("Season" + std::to_string(i), earth,
                 {FirstMenu::kSeasonRadius * std::cos(a), FirstMenu::kSeasonRadius * std::sin(a)}, {330, 330});
        slot->rect().SetLocalRotation(-90.f * i);  // upright when it faces the player
        GameObject* glow = Picture("Glow", slot, {0, 0}, {380, 380}, M::SeasonGlow)->gameObject();
        glow->SetActive(false);
        wheel->SeasonKatibeGlows.push_back(glow);
        // The locked picture is never switched off here. The door is added after it and is larger,
        // 330 against 300, so showing the door covers it.
        Picture("Locked", slot, {0, 0}, {300, 300}, M::SeasonLocked);
        GameObject* door = Node("Door", slot, {0, 0}, {330, 330});
        Picture("Picture", door, {0, 0}, {300, 300}, M::Season(i));
        Picture("Frame", door, {0, 0}, {330, 330}, M::SeasonDoor);
        door->SetActive(false);
        wheel->SeasonDoors.push_back(door);
        GameObject* katibe = Node("Katibe", slot, {0, 190}, {280, 90});
        Picture("Plaque", katibe, {0, 0}, {280, 90}, M::SeasonKatibe);
        Label("Name", katibe, {0, 2}, {240, 70}, 44, "#FFF6E2");
        // The plaque holds a single text, so the search through the children finds the name label
        // just made.
        katibe->GetComponentInChildren<engine::RtlText>()->SetText(kSeasonNames[i]);
        wheel->SeasonTitles.push_back(katibe);
        auto* anim = katibe->AddComponent<engine::Animation>();
        engine::AnimationClip shine("KatibeShine", engine::AnimationClip::PlayMode::Loop);
        shine.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.8f, 1.06f}, {1.6f, 1}}));
        anim->AddClip(shine);
        wheel->SeasonKatibeAnimators.push_back(anim);
    }
    // The drag area covers the visible part of the wheel, under the enter button.
    engine::Image* hit = HitArea("WheelHit", wheelGo, {0, 250}, {1080, 700});
    hit->gameObject()->AddComponent<WheelDrag>()->wheel = wheel;

    engine::Button* enter = PictureButton("EnterButton", wheelGo, {0, 0}, {300, 130}, "");
    enter->GetComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    GameObject* open = Picture("Open", enter->gameObject(), {0, 0}, {300, 130}, M::ButtonEnter)->gameObject();
    wheel->EnterCaption = Label("Caption", open, {0, 4}, {260, 100}, 50, "#FFF6E2");
    GameObject* lock = Picture("Lock", enter->gameObject(), {0, 0}, {300, 130}, M::ButtonEnterLock)->gameObject();
    lock->SetActive(false);
    // The clips only fade a face in. Which face is visible is decided by the listener below,
    // through SetActive, so both parts are needed for a clean change.
    auto* faces = enter->gameObject()->AddComponent<engine::Animator>();
    engine::AnimationClip showText("ShowText");
    showText.AddTrack("Open", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0, 0, 0.15f, 1));
    engine::AnimationClip showLock("ShowLock");
    showLock.AddTrack("Lock", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0, 0, 0.15f, 1));
    faces->AddState("Text", showText);
    faces->AddState("Lock", showLock);
    faces->AddTransition("", "ShowText", "Text");
    faces->AddTransition("", "ShowLock", "Lock");
    // The comparison uses the state names Text and Lock, not the clip names ShowText and ShowLock.
    // Entering either state switches its own face on and the other off, so the two faces never
    // overlap.
    faces->onStateEntered.AddListener([open, lock](const std::string& state) {
        open->SetActive(state == "Text");
        lock->SetActive(state == "Lock");
    });
    wheel->EnterButtonLockAndUnlodkAnimator = faces;
    wheel->ShowLeves = enter;

    engine::Button* previous =
        PictureButton("PreviousSeason", space, {-440, FirstMenu::kWheelCentreY + 330}, {110, 110}, M::ArrowLeft);
    engine::Button* next =
        PictureButton("NextSeason", space, {440, FirstMenu::kWheelCentreY + 330}, {110, 110}, M::ArrowRight);
    previous->onClick.AddListener([wheel] { wheel->PreviousItem(0); });
    next->onClick.AddListener([wheel] { wheel->NextItem(0); });

    wheel->showLevelWindow = [map](int id, bool vfx) { map->ShowLevelWindow(id, vfx); };
    // Keys are refused while the level map, a message box or the settings window is open, so the
    // wheel does not turn behind them. SettingsManager is looked up at each call and may be
    // absent, which counts as closed.
    wheel->acceptsKeys = [map] {
        return !map->IsOpen() && !MessageBox::IsShowing() &&
               !(SettingsManager::instance && SettingsManager::instance->IsOpened);
    };
    (void)spaceManager;
}

// Builds the level map window and the spare pages it draws on. The window, the page pool and the
// touch cover are siblings under the holder, so hiding the window leaves the other two as they
// were.
GameLevelsManager* BuildMap(GameObject* canvas) {
    GameObject* holder = Node("LevelMap", canvas, {0, 0}, {W, H});
    // A canvas of its own gives the map a sorting order separate from its place in the menu's
    // tree.
    holder->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* map = holder->AddComponent<GameLevelsManager>();
    GameObject* window = Node("Window", holder, {0, 0}, {W, H});
    auto* group = window->AddComponent<engine::CanvasGroup>();
    map->window = window;
    map->canvasGroup = group;
    engine::Image* dim = Picture("Dim", window, {0, 0}, {W, H}, "window_dim", true);
    dim->color = engine::Color::FromHex("#0A0818").WithAlpha(0.62f);
    GameObject* panel = Node("Panel", window, {0, GameLevelsManager::kRestY}, {1000, 1560});
    map->rectTransform = panel->transform();
    Picture("Frame", panel, {0, 0}, {1000, 1560}, M::MapPanel);
    engine::Image* bg = Picture("Background", panel, {0, -30}, {940, 1180}, M::MapBg(0));
    map->background = bg;
    // Backgrounds are swapped as sprites on one picture, while each season has a title node of its
    // own. All the titles start hidden, and both lists are indexed by season.
    for (int s = 0; s < M::kSeasons; ++s) {
        map->seassonBG.push_back(engine::Sprite::Create(M::MapBg(s), 940, 1180));
        GameObject* title = Node("Title" + std::to_string(s), panel, {0, 680}, {520, 120});
        Picture("Plaque", title, {0, 0}, {520, 120}, M::MapTitle);
        Label("Text", title, {0, 4}, {480, 100}, 58, "#FFF6E2")
            ->SetText(std::string(texts::first_menu::kSeasonPrefix) + kSeasonNames[s]);
        title->SetActive(false);
        map->SeassonTitle.push_back(title);
    }
    GameObject* view = Node("Pages", panel, {0, -20}, {FirstMenu::kMapPageWidth, 1100});
    // The neighbouring pages slide in and out under the frame, never over it.
    view->AddComponent<engine::RectMask>();
    HitArea("DragArea", view, {0, 0}, {FirstMenu::kMapPageWidth, 1100});
    auto* scroller = view->AddComponent<engine::PageScroller>();
    scroller->pageWidth = FirstMenu::kMapPageWidth;
    // Level 1 stands top right, so the pages turn right to left too.
    scroller->rightToLeft = true;
    scroller->content = Node("Content", view, {0, 0}, {FirstMenu::kMapPageWidth, 1100})->transform();
    map->HSS = scroller;
    // Pages wait under this inactive node, which keeps them out of sight whatever their own active
    // flag says.
    GameObject* pool = Node("PagesPool", holder, {0, 0}, {0, 0});
    pool->SetActive(false);
    map->PagesPool = pool;
    for (int p = 0; p < 3; ++p) MakePage(p, pool);
    // Makes a further page when the three spare ones are not enough. The offset of 100 only keeps
    // its name apart from Page0 to Page2: with three pages in the pool the new one is Page103.
    map->makePage = [pool] { return MakePage(pool->childCount() + 100, pool); };

    GameObject* dots = Node("Dots", panel, {0, -620}, {600, 50});
    map->IdlePageIcon = engine::Sprite::Create(M::PageDot, 36, 36);
    map->ActivePageIcon = engine::Sprite::Create(M::PageDotOn, 36, 36);
    auto makeDot = [dots, map]() {
        // The number is the list's present size, so the name is right only if each dot is added to
        // PagesIcon before the next is made, as the loop below does.
        const int i = static_cast<int>(map->PagesIcon.size());
        engine::Image* dot = Picture("Dot" + std::to_string(i), dots, {0, 0}, {36, 36}, M::PageDot);
        dot->gameObject()->SetActive(false);
        return dot;
    };
    for (int i = 0; i < 3; ++i) map->PagesIcon.push_back(makeDot());
    map->makePageIcon = makeDot;
    // Because the pages run right to left, the previous page lies to the right: its button stands
    // at x = 400 with the right arrow, and the next button mirrors it.
    map->PreviousPageButton = PictureButton("PreviousPage", panel, {400, -620}, {110, 110}, M::ArrowRight);
    map->NextPageButton = PictureButton("NextPage", panel, {-400, -620}, {110, 110}, M::ArrowLeft);
    engine::Button* close = PictureButton("CloseButton", panel, {430, 700}, {110, 110}, "button_close_small");
    close->onClick.AddListener([map] { map->HideLevelWindow(); });
    map->LoadAnimation.Speed = 0.45f;
    map->LoadAnimation.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Added after the window and as large as the canvas, this area lies over the whole map and can
    // hold back touches while it is active.
    map->LuckingTouch = HitArea("LuckingTouch", holder, {0, 0}, {W, H})->gameObject();
    return map;
}

}  // namespace

void FirstMenu::Build(engine::Scene& scene) {
    PreLoader::EnsureSeasonCover();
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->rect().SetSizeDelta({W, H});
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<FirstMenuRoot>();
    auto* sound = canvas->AddComponent<SoundManager>();
    sound->sceneMusic = MyAudio::SoundName::MenuMusic;
    Picture("Background", canvas, {0, 0}, {W, H}, M::MenuBg);

    GameObject* menu = Node("Menu", canvas, {0, 0}, {W, H});
    // The clips sit on Menu because their tracks look for the children Space and Main, which are
    // added below under exactly those names.
    auto* clips = menu->AddComponent<engine::Animation>();
    clips->AddClip(Fade("SpaceNavigationComeIn", true, 0.45f));
    // Ends in the same state as the clip above, but in a hundredth of a second, for showing the
    // wheel without a visible transition.
    clips->AddClip(Fade("SpaceNavigationComeInOneShot", true, 0.01f));
    clips->AddClip(Fade("SpaceNavigationComeOut", false, 0.35f));

    // The main buttons.
    GameObject* main = Node("Main", menu, {0, 0}, {W, H});
    auto* mainGroup = main->AddComponent<engine::CanvasGroup>();
    Picture("Title", main, {0, 520}, {760, 260}, M::MenuTitle);
    // The season the player is in, between the name and the start button.
    engine::Image* seasonPicture = Picture("SeasonPicture", main, {0, 200}, {260, 260}, M::Season(0));
    auto* seasonConfig = seasonPicture->gameObject()->AddComponent<SeassonConfig>();
    seasonConfig->image = seasonPicture;
    for (int s = 0; s < M::kSeasons; ++s)
        seasonConfig->Sprites.push_back(engine::Sprite::Create(M::Season(s), 260, 260));
    engine::Button* play = PictureButton("PlayButton", main, {0, -120}, {460, 170}, M::ButtonPlay);
    engine::Button* settings = PictureButton("SettingsButton", main, {-440, 885}, {120, 120}, M::ButtonSettings);
    Label("Caption", play->gameObject(), {0, 6}, {400, 130}, 70, "#FFF6E2")->SetText(texts::first_menu::kPlay);

    // The wheel (out of sight until start).
    GameObject* space = Node("Space", menu, {0, 0}, {W, H});
    auto* spaceGroup = space->AddComponent<engine::CanvasGroup>();
    // Matches the first key of the come-in clip, so the panel does not flash before the clip
    // plays.
    spaceGroup->alpha = 0;
    auto* spaceManager = menu->AddComponent<SpaceAreaManager>();
    spaceManager->SpaceAreaAnimation = clips;
    spaceManager->SpaceGroup = spaceGroup;
    spaceManager->MainGroup = mainGroup;
    spaceManager->SpaceTransation.Speed = 0.3f;
    spaceManager->SpaceTransation.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Button* up = PictureButton("BackToUpButton", space, {-440, 700}, {110, 110}, "button_back");
    up->onClick.AddListener([spaceManager] { spaceManager->OnClickCloseGame(); });

    // The round buttons sit outside both panels: they shrink and grow on their own.
    engine::Button* store = PictureButton("StoreButton", canvas, {-300, -700}, {100, 100}, M::RoundStore);
    engine::Button* free = PictureButton("FreeCoinButton", canvas, {300, -700}, {100, 100}, M::RoundFree);
    // The node stays 100 units wide and the scale of 1.8 makes it look 180. The manager gets the
    // rects, so it can resize the buttons without touching their layout.
    store->rect()->SetLocalScale(1.8f);
    free->rect()->SetLocalScale(1.8f);
    spaceManager->StoreButton = store->rect();
    spaceManager->FreeCoinButton = free->rect();
    store->onClick.AddListener([spaceManager] { spaceManager->OnClickStore(); });
    free->onClick.AddListener([spaceManager] { spaceManager->OnClickFreeCoin(); });
    play->onClick.AddListener([spaceManager] { spaceManager->OnClickStartGame(true); });

    GameLevelsManager* map = BuildMap(canvas);
    // In challenge mode the wheel opens the season's challenge list instead of its map.
    ChallengeLevelManager* challenges = ChallengeLevelManager::Build(canvas);
    BuildWheel(space, spaceManager, map);
    // BuildWheel returns nothing, so the wheel is fetched by the node name it was given there. The
    // challenge callbacks are added afterwards, which keeps BuildWheel free of the challenge list.
    if (auto* wheel = space->Find("Wheel")->GetComponent<RadialMenuManager>()) {
        wheel->isChallengeMode = [] {
            // When no config is loaded, the old data is requested first and the pointer is then
            // checked again. If there is still none, the answer is false and the wheel is not in
            // challenge mode.
            if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
            return RemoteConfig::loadedData && RemoteConfig::loadedData->IsChallengeBased();
        };
        wheel->showChallengeWindow = [challenges](int id, bool vfx) { challenges->ShowLevelWindow(id, vfx); };
        // The earlier condition is copied before it is replaced. Calling wheel->acceptsKeys from
        // inside the new function would make it call itself without end.
        auto keys = wheel->acceptsKeys;
        wheel->acceptsKeys = [keys, challenges] { return (!keys || keys()) && !challenges->IsOpen(); };
        engine::ObjectRef<RadialMenuManager> wheelRef(wheel);
        // This callback is static and can outlive the scene's wheel, so it holds an ObjectRef
        // instead of a plain pointer. Once the wheel is gone the caller gets nullopt.
        ChallengeLevelManager::LastUnlockedSeasonIndex = [wheelRef]() -> std::optional<int> {
            if (!wheelRef) return std::nullopt;
            return wheelRef->LastUnlockedSeasonIndex;
        };
    }

    GameObject* seasons = Node("SeassonDataManager", canvas, {0, 0}, {0, 0});
    auto* data = seasons->AddComponent<SeassonDataManager>();
    Parts part{"1", {}};
    // Season ids in the data start at 1 while the arrays start at 0, so index 0 gets id 1 and
    // index 3 gets id 4.
    for (int i = 0; i < M::kSeasons; ++i) part.Seassons.push_back({kSeasonNames[i], i + 1});
    data->Parts = {part};

    // The map's spare pages and their buttons set themselves up once, under the logo,
    // before the player first opens the map.
    auto* warmUp = canvas->AddComponent<AwakeObjects>();
    // Parents are listed before their children: the pool, then a page, then that page's level
    // items. The list covers the pages present now, so pages made later through makePage are not
    // part of it.
    warmUp->objects.push_back(map->PagesPool);
    for (int p = 0; p < map->PagesPool->childCount(); ++p) {
        GameObject* page = map->PagesPool->GetChild(p);
        warmUp->objects.push_back(page);
        for (int i = 0; i < page->childCount(); ++i) warmUp->objects.push_back(page->GetChild(i));
    }
    CoinBar::Build(canvas, {300, 885});
    StoreWindows::Build(canvas);
    // The window is looked up at the moment of the click, so a missing instance makes the button
    // do nothing.
    spaceManager->openStore = [] {
        if (StoreWindows::instance) StoreWindows::instance->Show();
    };
    // The free-coin window (offers, gift and referral codes) and the lucky wheel it opens;
    // the account start-up opens the wheel here too.
    FreeCoinWindows::Build(canvas);
    LuckyWheelWindowsManager::Build(canvas);
    spaceManager->openFreeCoin = [] {
        if (FreeCoinWindows::instance) FreeCoinWindows::instance->Show();
    };
    SettingsManager* settingsWindow = MenuWindows::BuildSettings(canvas);
    settings->onClick.AddListener([settingsWindow] {
        SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
        settingsWindow->Show();
    });
}
