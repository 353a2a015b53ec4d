#pragma once
// One player-visible outcome, one write of the player's data.
//
// The settings store holds changes in memory until Save(). While a PlayerDataCommit
// is open, the level profile and the wallet only write into that pending state;
// when the outermost one closes, the profile text is written once and the store is
// saved in one transaction. A kill therefore finds either the whole outcome on disk
// or none of it.
//
//   {
//       PlayerDataCommit outcome;
//       LevelProfileStore::SetCompleted(...);   // pending
//       LevelProfileStore::Unlock(...);          // pending
//       wallet->Deposit(coins);                  // pending
//       outcome.Commit();                        // one transaction
//   }
//
// Commits nest: an inner one joins the outer one. Commit() raises the store's error
// (the changes stay pending for the next save); a commit left to the destructor
// logs that error instead.
class PlayerDataCommit {
public:
    PlayerDataCommit();
    ~PlayerDataCommit();
    PlayerDataCommit(const PlayerDataCommit&) = delete;
    PlayerDataCommit& operator=(const PlayerDataCommit&) = delete;

    // Ends this commit now (the outermost one writes the store).
    void Commit();

    static bool IsOpen();
    // Saves now when no commit is open; otherwise the open one saves at its end.
    static void SaveOrDefer();
    // Outermost commits and saves made since the process started (tools, benchmarks).
    static unsigned long long Saves();

private:
    bool done_ = false;
};
