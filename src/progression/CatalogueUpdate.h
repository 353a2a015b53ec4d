#pragma once
// After the player finished the last level of an older catalogue (DBv2ComplateAllLevel
// with LaststLevelInfo "season:level" of that last record, both from 0), a newer
// catalogue may hold more: unlock exactly the level after the stored pair and forget
// both keys. When that level is not in the level profile (or there is none after the
// pair) it raises, naming the record, and keeps both keys for the next start.
#include <stdexcept>
#include <string>

class CatalogueUpdate {
public:
    enum class Outcome { NothingStored, Unchanged, Unlocked };
    // The level unlocked on Outcome::Unlocked.
    static Outcome Check(std::string* unlockedLevel = nullptr);
};
