#include "persistence/PlayerDataCommit.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

int depth = 0;
unsigned long long saves = 0;

void SaveNow() {
    LevelProfileStore::WritePending();
    SecurePlayerPrefs::Save();
    ++saves;
}

}  // namespace

PlayerDataCommit::PlayerDataCommit() { ++depth; }

PlayerDataCommit::~PlayerDataCommit() {
    if (done_) return;
    try {
        Commit();
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("PlayerDataCommit: the player's data could not be saved: ") + ex.what());
    }
}

void PlayerDataCommit::Commit() {
    if (done_) return;
    done_ = true;
    if (--depth > 0) return;
    SaveNow();
}

bool PlayerDataCommit::IsOpen() { return depth > 0; }

void PlayerDataCommit::SaveOrDefer() {
    if (depth == 0) SaveNow();
}

unsigned long long PlayerDataCommit::Saves() { return saves; }
