/*
 * Builds the puzzle scene from code: the top bar, the inscription, the dish, the thermometer, the
 * letter grid, the tiles and the aid buttons, and then the GameManager that drives them. The views
 * come first because the manager is given pointers to them; the dish and the tiles get a pointer
 * back to it as their session. Button clicks go straight to the manager's methods. The result
 * windows, lessons and settings follow, since the lessons point at nodes made earlier.
 */
#include "scenes/MainScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "progression/ChallengeProgressbarManager.h"
#include "progression/ResultWindows.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameUIButtonAllert.h"
#include "puzzle/MDPositionPoolGenerator.h"
#include "puzzle/MainTextScript.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/TempratorManager.h"
#include "puzzle/catalogue/DishGeometry.h"
#include "scenes/MainSceneSprites.h"
#include "scenes/MainSceneTutorial.h"
#include "scenes/MenuSprites.h"
#include "scenes/MenuWindows.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

using engine::GameObject;
using engine::Vec2;
namespace S = MainSceneSprites;

namespace {

constexpr float kRim = DishGeometry::kRimRadius;
constexpr float kTile = DishGeometry::kTileDiameter;
// The word-help number on a tile: big enough to read at a glance.
constexpr float kBadge = kTile * 0.5f;
// One grid point per letter of the longest answer. The tile pool below is larger, because it also
// has to supply the empty tiles.
constexpr int kGridPoints = DishGeometry::kMaxAnswerLetters;
constexpr int kTilePool = DishGeometry::kMaxAnswerLetters + DishGeometry::kMaxEmptyTiles;
constexpr int kArcs = 2;

// A tile is the dish's size on the dish and the grid's size everywhere else (on
// its grid point and in flight); it settles from one to the other in a tenth of a
// second. Only the drawing and the tap area scale: collisions use the rim geometry.
class TileScaleByPlace : public engine::Component {
public:
    // The container of the tiles set on the dish. Being its direct child is what counts as being
    // on the dish.
    GameObject* dishPool = nullptr;
    float gridScale = 1.f;

    // The step is sized so that the whole way between the two scales takes 0.1 second at any frame
    // rate. With gridScale 1.5 and a frame of 1/60 second, the step is 0.5 / 0.1 / 60, about
    // 0.083, so the change takes six frames.
    void Update() override {
        const float target = gameObject()->parent() == dishPool ? 1.f : gridScale;
        float s = rect()->localScale().x;
        if (s == target) return;
        const float step = std::abs(gridScale - 1.f) / 0.1f * engine::Time::deltaTime();
        // Clamping to the target makes the scale land on it exactly, which is what lets the
        // equality test above stop the work on later frames.
        s = s < target ? std::min(target, s + step) : std::max(target, s - step);
        rect()->SetLocalScale(s);
    }
};

GameObject* Node(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetAnchoredPosition(position);
    go->rect().SetSizeDelta(size);
    return go;
}

// Pictures ignore touches unless raycast is set, so decoration laid over a button or a tile does
// not swallow its taps.
engine::Image* Picture(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& sprite,
                       bool raycast = false) {
    GameObject* go = Node(name, parent, position, size);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    image->raycastTarget = raycast;
    return image;
}

engine::Sprite SpriteOf(const std::string& name, float side) { return engine::Sprite::Create(name, side, side); }

// Makes a square button of 150 units at height 0 of its parent. A scale of 0 builds it collapsed
// to nothing, ready to be grown later.
engine::Button* AidButton(const std::string& name, GameObject* parent, float x, const char* sprite, float scale) {
    engine::Image* image = Picture(name, parent, {x, 0}, {150, 150}, sprite, true);
    image->rect()->SetLocalScale(scale);
    return image->gameObject()->AddComponent<engine::Button>();
}

// Attention clips of an aid button: 0 a pulse, 1 a faster pulse with a shake.
std::vector<engine::AnimationClip> AlertClips() {
    // Every track ends on the value it begins with, scale 1 or rotation 0, so both clips loop
    // without a jump. The order of the returned list matters, as the clips are picked by index.
    engine::AnimationClip pulse("AllertPulse", engine::AnimationClip::PlayMode::Loop);
    pulse.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.4f, 1.12f}, {0.8f, 1}}));
    engine::AnimationClip shake("AllertShake", engine::AnimationClip::PlayMode::Loop);
    shake.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.2f, 1.18f}, {0.4f, 1}}));
    shake.AddTrack("", engine::AnimatedProperty::Rotation,
                   engine::AnimationCurve({{0, 0}, {0.1f, 8}, {0.3f, -8}, {0.4f, 0}}));
    return {pulse, shake};
}

// Builds one hidden tile with all the pictures it may need, so play can switch them on and off
// without creating nodes. Children added later lie over earlier ones: saucer, broken picture,
// chocolate, letter, badge.
MiniDishScript* MakeTile(int index, GameObject* parent, GameObject* dishPool) {
    GameObject* go = Node("Tile" + std::to_string(index), parent, {0, MainScene::kTilesStartY}, {kTile, kTile});
    auto* scale = go->AddComponent<TileScaleByPlace>();
    scale->dishPool = dishPool;
    // The tile is laid out at its dish size, and this ratio enlarges or shrinks it to the grid
    // size.
    scale->gridScale = MainScene::kGridTile / kTile;
    auto* md = go->AddComponent<MiniDishScript>();
    // The saucer is the tile's only picture that takes touches. The letter's raycast is switched
    // off below, so a tap on the letter still reaches it.
    md->MiniDishImage = Picture("Saucer", go, {0, 0}, {kTile, kTile}, S::Tile, true);
    md->BrokenMiniDishImage = Picture("Broken", go, {0, 0}, {kTile, kTile}, S::BrokenTile(0, 0));
    md->BrokenMiniDishImage->gameObject()->SetActive(false);
    md->ChocklateImage = Picture("Chocolate", go, {0, 0}, {kTile * 0.8f, kTile * 0.8f}, S::Chocolate(0));
    md->ChocklateImage->gameObject()->SetActive(false);
    GameObject* letter = Node("Letter", go, {0, 0}, {kTile, kTile});
    auto* text = letter->AddComponent<engine::RtlText>();
    text->SetFontSize(72);  // on the grid 105 units: about half the tile's height
    text->SetBold(true);
    text->color = engine::Color::FromHex("#4A2C17");
    text->raycastTarget = false;
    md->Text = text;
    md->TextTransform = letter->transform();
    // The badge is centred 0.36 of a tile up and to the right and is half a tile wide, so it
    // reaches 0.61 of a tile from the centre, a little past the tile's edge at 0.5.
    md->HellpImage = Picture("Badge", go, {kTile * 0.36f, kTile * 0.36f}, {kBadge, kBadge}, S::Badge(0));
    md->HellpImage->gameObject()->SetActive(false);
    go->SetActive(false);
    return md;
}

// Builds one hidden gift whose looks are run by an animator. The order of the children is fixed:
// Shadow, Glow, Picture makes the picture index 2, and a node put before it would change what the
// win window shows.
GameObject* MakeGift(int index, GameObject* parent) {
    const float side = kTile * 0.8f;
    GameObject* go = Node("Gift" + std::to_string(index), parent, {0, 0}, {side, side});
    // The win window shows the picture of a gift's third child.
    Picture("Shadow", go, {0, -side * 0.08f}, {side, side * 0.3f}, S::Gift(index) + "_shadow");
    Picture("Glow", go, {0, 0}, {side * 1.2f, side * 1.2f}, S::Gift(index) + "_glow");
    Picture("Picture", go, {0, 0}, {side, side}, S::Gift(index));
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimationClip idle("GiftIdle", engine::AnimationClip::PlayMode::Loop);
    // One whole turn in four seconds, so the end of the loop meets its beginning.
    idle.AddTrack("Glow", engine::AnimatedProperty::Rotation, engine::AnimationCurve::Linear(0, 0, 4, -360));
    engine::AnimationClip pop("GiftStart");
    // The gift springs from a fifth of its size to 1.15 and settles at 1 after 0.4 second.
    pop.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 1}}));
    engine::AnimationClip caught("GiftCatch");
    caught.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.2f, 1.3f}, {0.5f, 0}}));
    animator->AddState("Hidden");
    animator->AddState("Start", pop);
    animator->AddState("Idle", idle);
    animator->AddState("Getted");
    animator->AddState("Catch", caught);
    // The trigger names are mixed in case, with start and catch in small letters but Getted with a
    // capital, and whoever fires them has to use the same spelling.
    animator->AddTransition("", "start", "Start");
    animator->AddTransition("Start", "", "Idle");
    animator->AddTransition("", "Getted", "Getted");
    animator->AddTransition("", "catch", "Catch");
    go->SetActive(false);
    return go;
}

}  // namespace

// Only stores the builder under the scene's name. Nothing is created until the scene manager runs
// it with a scene to fill.
void MainScene::Register() {
    engine::SceneManager::Register(std::string(kName), [](engine::Scene& s) { Build(s); });
}

void MainScene::Build(engine::Scene& scene) {
    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<SoundManager>()->sceneMusic = MyAudio::SoundName::GameMusic;
    Picture("Background", canvasGo, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, S::Background);

    GameObject* game = Node("Game", canvasGo, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
    // This group fades everything under Game together. The manager, the windows and the lessons
    // are attached to the canvas instead, so the fade does not touch them.
    auto* fade = game->AddComponent<engine::CanvasGroup>();

    // ---- top bar with the gift slots and the back button ----
    GameObject* top = Node("TopBar", game, {0, 885}, {engine::kCanvasWidth, 150});
    Picture("Strip", top, {0, 0}, {engine::kCanvasWidth, 150}, S::TopBar);
    std::vector<engine::RectTransform*> giftSlots;
    for (int i = 0; i < DishGeometry::kMaxGifts; ++i) {
        // Slots are 120 apart starting at -120, so indexes 0, 1 and 2 land at -120, 0 and 120. The
        // list keeps the same order, and GameManager receives it as the places for caught gifts.
        engine::Image* slot =
            Picture("GiftSlot" + std::to_string(i), top, {-120.f + 120.f * i, 0}, {96, 96}, S::GiftSlot);
        slot->gameObject()->SetActive(false);
        giftSlots.push_back(slot->rect());
    }
    engine::Button* back = AidButton("BackButton", top, -470, S::ButtonBack, 1.f);
    // AidButton makes a square of 150 units, so the back button is cut down to 110 here to suit
    // the bar.
    back->rect()->SetSizeDelta({110, 110});
    engine::Image* gear = Picture("SettingsButton", top, {-350, 0}, {100, 100}, MenuSprites::ButtonSettings, true);
    engine::Button* settingsButton = gear->gameObject()->AddComponent<engine::Button>();

    // ---- the inscription ----
    GameObject* katibeArea = Node("KatibeArea", game, {0, 690}, {760, 220});
    GameObject* katibe = Node("Katibe", katibeArea, {0, 0}, {760, 220});
    Picture("Plaque", katibe, {0, 0}, {760, 220}, S::Katibe);
    GameObject* mainTextGo = Node("MainText", katibe, {0, -10}, {640, 140});
    auto* mainText = mainTextGo->AddComponent<engine::RtlText>();
    mainText->SetFontSize(72);
    mainText->SetBold(true);
    mainText->raycastTarget = false;
    engine::Image* badge = Picture("Badge", katibe, {0, 110}, {180, 70}, S::BadgeMotaradef);
    auto* katibeAnimation = katibe->AddComponent<engine::Animation>();
    {
        engine::AnimationClip loading("MainTextLoading_MainScene");
        loading.AddTrack("", engine::AnimatedProperty::Scale,
                         engine::AnimationCurve({{0, 1}, {0.2f, 1.08f}, {0.4f, 1}}));
        engine::AnimationClip unloading("MainTextUnloading_MainScene");
        unloading.AddTrack("", engine::AnimatedProperty::Scale,
                           engine::AnimationCurve({{0, 1}, {0.15f, 1.1f}, {0.4f, 0.95f}, {0.5f, 1}}));
        katibeAnimation->AddClip(loading);
        katibeAnimation->AddClip(unloading);
    }
    auto* mts = katibe->AddComponent<MainTextScript>();
    mts->MainText = mainText;
    mts->MotaradefSprite = engine::Sprite::Create(S::BadgeMotaradef, 180, 70);
    mts->MotazadSprite = engine::Sprite::Create(S::BadgeMotazad, 180, 70);
    mts->MotaradefAndMotazadImage = badge;
    mts->KatibeRectTransform = katibe->transform();
    // The curve runs from 0 to 1 in both time and value, so it gives only the shape of the move,
    // and Speed sets the timing.
    mts->KatibeGoToGameAnimation.Speed = 0.6f;
    mts->KatibeGoToGameAnimation.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    mts->GoToOutGameAnimation.Speed = 0.4f;
    mts->GoToOutGameAnimation.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    mts->animation = katibeAnimation;

    // ---- the dish ----
    const float dishSide = 2 * (kRim + kTile / 2);
    GameObject* dishArea = Node("DishArea", game, {0, kDishCentreY}, {dishSide, dishSide});
    GameObject* dishGo = Node("Dish", dishArea, {0, 0}, {dishSide, dishSide});
    auto* dish = dishGo->AddComponent<DishScript>();
    dish->rectTransform = dishGo->transform();
    dish->DishPlate = Picture("Plate", dishGo, {0, 0}, {dishSide, dishSide}, S::Dish)->gameObject();
    engine::Image* wrong = Picture("WrongLine", dishGo, {0, 0}, {2 * kRim + kTile, 2 * kRim + kTile}, S::ArcRingWrong);
    wrong->type = engine::Image::Type::Filled;
    wrong->fillMethod = engine::Image::FillMethod::Radial360;
    wrong->fillOrigin = engine::Image::Radial360Top;
    // At fill 0 the ring is active but draws nothing; it appears as the amount grows round from
    // the top.
    wrong->fillAmount = 0;
    dish->wrongLine = wrong;
    // The landing point sits on the rim straight below the centre, nearest the grid.
    engine::Image* landing = Picture("Landing", dishGo, {0, -kRim}, {kTile, kTile}, S::DishLanding);
    dish->MiniDishTargetTransform = landing->rect();
    // Drawn over the landing mark: the turning container with everything on the rim.
    GameObject* pool = Node("Pool", dishGo, {0, 0}, {0, 0});
    dish->MiniDishsSettedPool = pool;
    // The arcs join the container before any tile or gift does, so they lie beneath whatever is
    // placed on the rim later.
    for (int i = 0; i < kArcs; ++i) {
        engine::Image* arc =
            Picture("Arc" + std::to_string(i), pool, {0, 0}, {2 * kRim + kTile, 2 * kRim + kTile}, S::ArcRing);
        arc->type = engine::Image::Type::Filled;
        arc->fillMethod = engine::Image::FillMethod::Radial360;
        arc->fillOrigin = engine::Image::Radial360Top;
        arc->fillAmount = 0;
        arc->gameObject()->SetActive(false);
        dish->circularFrames.push_back(arc);
    }
    // Gifts wait here, outside the turning container, until they are set on the dish.
    GameObject* gifts = Node("GiftReserve", dishGo, {0, 0}, {0, 0});
    for (int i = 0; i < DishGeometry::kMaxGifts; ++i) dish->UnSettedGifts.push_back(MakeGift(i, gifts));
    // The curve passes 1, peaks at 1.05 at time 0.8 and comes back to 1, so the dish overshoots by
    // a twentieth before it settles.
    dish->LoadDish = engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.8f, 1.05f, 0, 0}, {1, 1, 0, 0}});
    dish->GetOutDish = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // ---- the thermometer ----
    GameObject* thermo = Node("Thermometer", game, {450, kDishCentreY - 40}, {120, 520});
    Picture("Body", thermo, {0, 0}, {120, 520}, S::ThermometerBody);
    engine::Image* fill = Picture("Fill", thermo, {0, -30}, {60, 420}, S::ThermometerFill);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = engine::Image::Bottom;
    auto* tm = thermo->AddComponent<TempratorManager>();
    tm->temprator = fill;
    // A share of the fill picture, not units: 0.12 of its height of 420 is about 50 units.
    tm->minAmount = 0.12f;
    // All the icons share one place and start hidden, so one at a time is meant to be shown,
    // picked by the picture set's index.
    for (int s = 0; s < S::kSeasonPictureSets; ++s) {
        engine::Image* icon = Picture("Icon" + std::to_string(s), thermo, {0, -220}, {90, 90}, S::ThermometerIcon(s));
        icon->gameObject()->SetActive(false);
        tm->Icons.push_back(icon->gameObject());
    }
    GameObject* steamGo = Node("Steam", thermo, {0, 270}, {40, 40});
    auto* steam = steamGo->AddComponent<engine::ParticleSystem>();
    // At 15 particles a second, each living 1.2 seconds, about 18 are alive at once. Each rises
    // about 72 units (60 * 1.2), within 15 degrees of straight up.
    steam->emissionRate = 15;
    steam->startSpeed = 60;
    steam->startLifetime = 1.2f;
    steam->angleMin = 75;
    steam->angleMax = 105;
    steam->sprite = engine::Sprite::Create(S::Steam, 32, 32);
    tm->BokharPrtckStm = steam;

    // ---- the grid and the tiles ----
    GameObject* sizeRef = Node("MDInitializedSize", game, {0, kGridTopY}, {kTile, kTile});
    GameObject* topMarker = Node("Top", sizeRef, {0, kTile / 2}, {0, 0});
    GameObject* bottomMarker = Node("Bottom", sizeRef, {0, -kTile / 2}, {0, 0});
    GameObject* gridGo = Node("Grid", game, {0, kGridTopY}, {engine::kCanvasWidth, 640});
    GameObject* gridSizeRef = Node("GridTileSize", game, {0, kGridTopY}, {kGridTile, kGridTile});
    // The generator's children are the grid points and nothing else.
    GameObject* bottomPos = Node("MDBottomPosition", game, {0, kGridTopY}, {kGridTile, kGridTile});
    std::vector<engine::RectTransform*> gridPoints;
    // The points are made before the generator is added, so it finds its full set of children.
    // They all start on the grid's origin.
    for (int i = 0; i < kGridPoints; ++i)
        gridPoints.push_back(Node("Point" + std::to_string(i), gridGo, {0, 0}, {kGridTile, kGridTile})->transform());
    auto* generator = gridGo->AddComponent<MDPositionPoolGenerator>();
    generator->MiniDishInitializedSize = gridSizeRef->transform();
    generator->padding = kGridPadding;
    generator->MiniDishBottomPositionIDish = bottomPos->transform();

    GameObject* tilesGo = Node("Tiles", game, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
    // The start mark shares its parent with the tiles and is added first, so tile i is child i + 1
    // of the pool given to GameManager. Going through the children means allowing for this one,
    // which has no MiniDishScript.
    GameObject* start = Node("Start", tilesGo, {0, kTilesStartY}, {0, 0});
    std::vector<MiniDishScript*> tiles;
    for (int i = 0; i < kTilePool; ++i) tiles.push_back(MakeTile(i, tilesGo, pool));

    // ---- aid buttons ----
    GameObject* bar = Node("BottomBar", game, {0, kBottomBarY}, {engine::kCanvasWidth, 180});
    // The timer reset and undo buttons start at scale 0, out of sight, while the other two start
    // at full size. All four keep their places, 220 apart, so the bar does not shift when one
    // appears.
    engine::Button* resetTimer = AidButton("ResetTimerButton", bar, -330, S::ButtonResetTimer, 0.f);
    engine::Button* undo = AidButton("UndoButton", bar, -110, S::ButtonUndo, 0.f);
    engine::Button* helpWord = AidButton("HelpWordButton", bar, 110, S::ButtonHelpWord, 1.f);
    engine::Button* reshuffle = AidButton("ReshuffleButton", bar, 330, S::ButtonReshuffle, 1.f);
    // Gives a button its attention clips. They go both to the animation, which plays them, and to
    // the alert's own list, in the same order, so the two must be kept in step.
    auto alertOn = [](engine::Button* button) {
        auto* animation = button->gameObject()->AddComponent<engine::Animation>();
        auto* alert = button->gameObject()->AddComponent<GameUIButtonAllert>();
        for (auto& clip : AlertClips()) {
            animation->AddClip(clip);
            alert->clips.push_back(clip);
        }
        alert->animation = animation;
        alert->image = button->GetComponent<engine::Image>();
        alert->rectTransform = button->rect();
        return alert;
    };
    GameUIButtonAllert* resetAlert = alertOn(resetTimer);
    GameUIButtonAllert* undoAlert = alertOn(undo);

    // ---- the session ----
    GameObject* managerGo = Node("GameManager", canvasGo, {0, 0}, {0, 0});
    auto* gm = managerGo->AddComponent<GameManager>();
    gm->dishScript = dish;
    gm->mainTextScript = mts;
    gm->tempratorManager = tm;
    gm->ResetTimerButton = resetTimer->rect();
    gm->UndoButton = undo->rect();
    gm->HelpWordButton = helpWord->rect();
    gm->ResetTimerAllert = resetAlert;
    gm->UndoAllert = undoAlert;
    gm->GridPoints = gridPoints;
    gm->MDObjectPool = tilesGo;
    gm->MiniDishTopMarker = topMarker->transform();
    gm->MiniDishBottomMarker = bottomMarker->transform();
    gm->Bottom = start->transform();
    gm->MDInitializedSize = sizeRef->transform();
    // Speed takes a duration in seconds here, so a larger value makes the flight slower.
    gm->MiniDishLoading.Speed = kTileFlightSeconds;
    gm->MiniDishLoading.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    gm->LoadTransparent = {fade};
    gm->GettedGiftPosition = giftSlots;
    // The board takes the whole pool, spare tiles included, and the loop below gives each of those
    // tiles its way back to the manager.
    gm->board.Fill(tiles);
    dish->session = gm;
    for (MiniDishScript* md : tiles) md->session = gm;
    for (int i = 0; i < S::kBadges; ++i) gm->HellpImages.push_back(SpriteOf(S::Badge(i), kBadge));
    // The sprites are stored as sets: the first index is the season picture set and the second the
    // variant of the broken tile.
    for (int s = 0; s < S::kSeasonPictureSets; ++s) {
        std::vector<engine::Sprite> set;
        for (int i = 0; i < S::kBrokenTilesPerSeason; ++i) set.push_back(SpriteOf(S::BrokenTile(s, i), kTile));
        gm->BrokenMiniDishesSprites.push_back(set);
    }
    // Whole and broken chocolates are added in pairs, so the same index in both lists is the same
    // chocolate before and after it breaks.
    for (int i = 0; i < S::kChocolates; ++i) {
        gm->ChoclatesSprites.push_back(SpriteOf(S::Chocolate(i), kTile * 0.8f));
        gm->BrokenChoclatesSprites.push_back(SpriteOf(S::BrokenChocolate(i), kTile * 0.8f));
    }
    back->onClick.AddListener([gm] { gm->OnClickBackToMenu(); });
    resetTimer->onClick.AddListener([gm] { gm->OnClickResetGameTimer(); });
    undo->onClick.AddListener([gm] { gm->OnClickUndo(); });
    helpWord->onClick.AddListener([gm] { gm->OnClickHelpWord(); });
    reshuffle->onClick.AddListener([gm] { gm->ClickReplaceLocationMiniDishes(); });

    // The coin bar, the price badges, the result windows and the store window.
    BuildResultWindows(canvasGo);

    // The lessons of the first levels, over everything but the windows.
    TutorialTargets lessons;
    lessons.katibe = katibe->transform();
    lessons.dish = dishGo->transform();
    lessons.thermometer = thermo->transform();
    // With no gift slots the lesson target is null, since front() on an empty vector is undefined.
    lessons.giftSlot = giftSlots.empty() ? nullptr : giftSlots.front();
    lessons.helpWord = helpWord;
    lessons.reshuffle = reshuffle;
    lessons.resetTimer = resetTimer;
    lessons.backButton = back->gameObject();
    lessons.settingsButton = settingsButton->gameObject();
    lessons.coinBar = canvasGo->Find("CoinBar");
    // An empty node that marks where the challenge bar goes, so a lesson can point at it before
    // the bar itself is built. The bar's position is given from the canvas centre, but this node
    // is a child of the top bar at y = 885, so that offset is taken off: a bar at y = 800 would be
    // at -85 here. Moving the top bar means changing this number too.
    lessons.challengeBar =
        Node(ChallengeProgressbarManager::kLessonPlace, top,
             ChallengeProgressbarManager::kBarPosition - engine::Vec2{0, 885}, ChallengeProgressbarManager::kBarSize)
            ->transform();
    BuildTutorial(canvasGo, lessons);
    MenuWindows::BuildRateWindow(canvasGo);
    SettingsManager* settingsWindow = MenuWindows::BuildSettings(canvasGo);
    // The manager is looked up when the settings window opens or closes, so without one the call
    // simply does nothing.
    settingsWindow->PauseGame = [] {
        if (GameManager::instance) GameManager::instance->PauseGame();
    };
    settingsWindow->ResumeGame = [] {
        if (GameManager::instance) GameManager::instance->ResumeGame();
    };
    settingsButton->onClick.AddListener([settingsWindow] {
        SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
        settingsWindow->Show();
    });
    // The marks are attached to the dish's fixed area rather than to the dish node, so they stay
    // in place while the dish itself moves.
    MenuWindows::AddJudgementMarks(dishArea, dish);
    // A challenge run's progress bar (it removes itself outside challenge mode, and
    // when the run's bar from an earlier level is still there).
    ChallengeProgressbarManager::Build(scene);
}
