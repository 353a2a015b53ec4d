#pragma once
// The challenge branch of the level session: what a level of a run does
// differently (the progress bar, the fade-in of the run's first level, the rating
// rule, the second chance of the last fifth, going on to the next level, reopening
// after a loss). One object for the process, installed in GameWindows::ChallengeRun
// by Install(); it acts on ChallengeItem::CurrentActiveChallenge.
#include "puzzle/GameWindows.h"

class ChallengeRun : public IChallengeRun {
public:
    // Installs the run in the session and clears the current challenge whenever
    // "FirstMenu" loads (again is fine).
    static void Install();

    bool HasRun() const override;
    void OnLevelCreated() override;
    void RatingRule() override;
    void ShowProgressBar(bool show) override;
    bool QualifiesForSecondChance() const override;
    bool OnLevelWon(int stars) override;
    void ReopenCurrentChallenge() override;
    void OpenThisChallenge() override;
    void NextChallenge() override;
    int StarRating() const override;
};
