/*
 * Lets a player who had finished every level continue once the catalogue has grown. Check compares
 * the stored last level with the catalogue's current last one, finds the level that follows,
 * unlocks its counterpart in the level profile and then clears the stored marker. Seasons and
 * levels count from 0 in the catalogue, while profile groups and level numbers count from 1.
 */
#include "progression/CatalogueUpdate.h"

#include <charconv>

#include "ads_analytics/GameAnalytics.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/catalogue/StepClass.h"

namespace {

using SPPKey = Enums::SPPKey;

std::string Pair(int season, int level) { return std::to_string(season) + ":" + std::to_string(level); }

// The whole text must be a number: "", "3x" and "+3" all fail.
bool ParseNumber(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

CatalogueUpdate::Outcome CatalogueUpdate::Check(std::string* unlockedLevel) {
    if (!SecurePlayerPrefs::GetBool(SPPKey::DBv2ComplateAllLevel, false)) return Outcome::NothingStored;
    const std::string stored = SecurePlayerPrefs::GetString(SPPKey::LaststLevelInfo);
    const auto colon = stored.find(':');
    int season = 0, level = 0;
    if (colon == std::string::npos || !ParseNumber(std::string_view(stored).substr(0, colon), season) ||
        !ParseNumber(std::string_view(stored).substr(colon + 1), level))
        throw std::runtime_error("the stored last level \"" + stored + "\" is not season:level");
    const Step& last = StepClass::GetLastStep();
    // The marker stays in place here, so the same comparison can be made again at a later call.
    if (stored == Pair(last.SeassonNumber, last.LevelNumber)) return Outcome::Unchanged;

    const std::optional<Step> next = StepClass::GetNextStep(season, level);
    if (!next)
        throw std::runtime_error("the catalogue has no level after season " + std::to_string(season) + " level " +
                                 std::to_string(level));
    const std::string group = std::to_string(next->SeassonNumber + 1);
    // Records count their level within their season, the profile across all seasons:
    // the level after the stored one is the seasons before it plus its place, from 1
    // (for the first season that is the stored level + 2).
    int across = next->LevelNumber + 1;
    // With 10 levels in season 0, the first level of season 1 gives 1 + 10 = 11 in group "2".
    for (int t = 0; t < next->SeassonNumber; ++t) across += StepClass::GetLevelCount(t);
    const LevelProfileLevel* found = LevelProfileStore::FindLevel(group, std::to_string(across));
    if (!found)
        throw std::runtime_error("the level profile has no level for season " + std::to_string(next->SeassonNumber) +
                                 " level " + std::to_string(next->LevelNumber));
    // Copied before Unlock, so nothing afterwards depends on the pointer into the profile.
    const std::string name = found->name;
    LevelProfileStore::Unlock(name);
    // The stored season counts from 0, groups from 1.
    if (std::to_string(season + 1) != group) GameAnalytics::UnlockNewSeasson(group);
    // Cleared last: if any step above throws, both entries remain and a later call can try again.
    SecurePlayerPrefs::DeleteKey(SPPKey::DBv2ComplateAllLevel);
    SecurePlayerPrefs::DeleteKey(SPPKey::LaststLevelInfo);
    if (unlockedLevel) *unlockedLevel = name;
    return Outcome::Unlocked;
}
