/*
 * Turns a list of level names into a row of the challenge list and into a played run. The row side
 * keeps no results: each query looks the levels up in the level profile again, so a row is right
 * only as of its last UpdateChallengItemInfo. A run goes from OpenThisChallenge, which resets the
 * star counters and publishes the item as the current run, to LoadLevel(0). LoadLevel records its
 * index in LastOpendLevelIndex, and LoadNextLevel continues from there.
 */
#include "progression/ChallengeItem.h"

#include <stdexcept>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "progression/ChallengeRules.h"
#include "progression/ChallengeRun.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelNavigation.h"
#include "puzzle/catalogue/StepClass.h"

using LPK = Enums::LevelPropertyKey;

// Shares ownership of the run, so the item survives when the list clears its own table of
// challenges.
std::shared_ptr<ChallengeItem> ChallengeItem::CurrentActiveChallenge;

// With no levels, or a first level absent from the profile, the challenge counts as locked, which
// also disables its button.
bool ChallengeItem::IsLocked() const {
    if (levels.empty()) return true;
    const LevelProfileLevel* first = LevelProfileStore::FindLevel(levels.front());
    return !first || first->locked;
}

bool ChallengeItem::IsCompleted() const {
    // Without this an empty challenge would fall through the loop and count as completed.
    if (levels.empty()) return false;
    for (const std::string& name : levels) {
        const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
        if (!level || !level->completed) return false;
    }
    return true;
}

int ChallengeItem::BestStarsSum() const {
    int sum = 0;
    for (const std::string& name : levels)
        if (const LevelProfileLevel* level = LevelProfileStore::FindLevel(name))
            sum += level->GetInt(LPK::StarsCount, 0);
    return sum;
}

void ChallengeItem::UpdateChallengItemInfo() {
    const bool locked = IsLocked();
    // Locked wins over completed, so exactly one of the lock, the tick and the avatar is shown.
    const bool completed = !locked && IsCompleted();
    auto show = [](const engine::ObjectRef<engine::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    show(LockIcon, locked);
    show(GreenTickIcon, completed);
    show(AvatarIcon, !locked && !completed);
    show(AvatarGlow, !locked && !completed);
    if (button) button->interactable = !locked;

    // Both lists get one entry per level, in play order. A level absent from the profile still
    // adds 0 stars and a default gift entry, so the scoring sees the full level count.
    std::vector<int> best;
    std::vector<ChallengeRules::GiftLevel> gifts;
    for (const std::string& name : levels) {
        const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
        best.push_back(level ? level->GetInt(LPK::StarsCount, 0) : 0);
        ChallengeRules::GiftLevel gift;
        if (level) {
            gift.firstLoading = level->GetBool(LPK::isFirstLoading, true);
            const auto number = LevelNavigation::ParseNumber(level->argument);
            // FindStep is given the season from 1 while SeasonIndex counts from 0. An argument
            // that does not parse leaves the gift count at its default.
            if (const Step* step = number ? StepClass::FindStep(SeasonIndex + 1, *number) : nullptr)
                gift.gifts = static_cast<int>(step->GiftPositions.size());
        }
        gifts.push_back(gift);
    }
    const ChallengeRules::RowScore score = ChallengeRules::Score(best, completed);
    if (LevelStatusFillBar) LevelStatusFillBar->fillAmount = score.fill;
    if (LevelStatusText) LevelStatusText->SetText(score.text);
    // With litStars 2, stars 0 and 1 get alpha 1 and star 2 gets StarOffValue.
    for (int i = 0; i < 3; ++i)
        if (const auto& star = Stars[static_cast<std::size_t>(i)])
            star->alpha = i < score.litStars ? 1.f : StarOffValue;

    const int giftCount = ChallengeRules::GiftCount(gifts);
    show(GiftIcon, giftCount > 0);
    if (GiftCountInChallenge) GiftCountInChallenge->SetText(giftCount > 0 ? std::to_string(giftCount) : "");
    if (ChallengeInfo) ChallengeInfo->SetText(ChallengeRules::InfoText(ChallengeID, ChallengeCount));
    if (ChallengeDescription) {
        ChallengeDescription->SetText(Description);
        ChallengeDescription->gameObject()->SetActive(!Description.empty());
    }
}

void ChallengeItem::OpenThisChallenge() {
    if (levels.empty())
        throw std::logic_error("ChallengeItem: challenge " + std::to_string(ChallengeID) + " has no levels");
    InstallRun();
    StarCatchedInGame = 0;
    // Taken before the first level loads, so it holds the best total from before this run.
    StarCountInOpening = BestStarsSum();
    // Needs the item to be owned by a shared_ptr already; shared_from_this throws otherwise.
    CurrentActiveChallenge = shared_from_this();
    LoadLevel(0);
}

void ChallengeItem::LoadLevel(int index) {
    if (index < 0 || index >= LevelCount())
        throw std::out_of_range("ChallengeItem: challenge " + std::to_string(ChallengeID) + " has no level " +
                                std::to_string(index));
    const std::string name = levels[static_cast<std::size_t>(index)];
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("ChallengeItem: the level profile has no \"" + name + "\"");
    // The fields are copied out here, so nothing below reads through the pointer once the profile
    // is being written.
    const bool first = level->GetBool(LPK::isFirstLoading, true);
    const bool completed = level->completed;
    const std::string levelGroup = level->group;
    GameManager::CurentLevelIsFirst = first;
    LastOpendLevelIndex = index;
    // The first-visit flag and the level last selected are saved together.
    PlayerDataCommit outcome;
    // Completed is tested first: a completed level whose first-visit flag is still set is reported
    // as an old level and keeps the flag.
    if (completed) {
        GameAnalytics::StartLevel(levelGroup, name, LevelStartType::OpenOldLevel);
    } else if (first) {
        GameAnalytics::StartLevel(levelGroup, name, LevelStartType::OpenNewLevel);
        LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
    } else {
        GameAnalytics::StartLevel(levelGroup, name, LevelStartType::OpenNewLevelInOtherTime);
    }
    LevelProfileStore::LoadLevel(name);
    outcome.Commit();
}

void ChallengeItem::InstallRun() { ChallengeRun::Install(); }
