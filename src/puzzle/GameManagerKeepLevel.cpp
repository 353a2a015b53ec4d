// After three losses the loss window offers to pass the level by watching
// advertisements.
#include "puzzle/GameManager.h"

#include "ads_analytics/GameAnalytics.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "puzzle/GameManagerShared.h"
#include "shell/MessageBox.h"
#include "texts/GameTexts.h"

using LPK = Enums::LevelPropertyKey;
using namespace gamemanager_detail;

// Plays one rewarded video per call and counts ShowADCountForKeepLevel down; at zero the level is
// stored as passed and the session moves on. While videos remain, a message box shows how many,
// and its go-on button calls this method again.
void GameManager::ShowAdKeepLevel() {
    OfferRewardedVideo(
        PlayRVLocation::KeepLevel, [](GameManager& gm) { gm.ShowAdKeepLevel(); }, {}, {},
        [](GameManager& gm, ADPublisher network) {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::KeepLevel, network);
            gm.ShowADCountForKeepLevel -= 1;
            // Starting from 3, the first two videos leave 2 and 1 and lead to the message box
            // below; the third leaves 0 and passes the level.
            if (gm.ShowADCountForKeepLevel <= 0) {
                // Passing the level is one commit, like a win.
                PlayerDataCommit outcome;
                LevelProfileStore::SetInt(gm.currentLevelName, LPK::LossCount, 0);
                LevelProfileStore::SetCompleted(gm.currentLevelName, true);
                GameAnalytics::EndLevel(gm.currentGroupName, gm.currentLevelName, LevelEndType::KeepLevel);
                LevelProfileStore::SetInt(gm.currentLevelName, LPK::StarsCount, 1);
                gm.UnLockNextLevel();
                outcome.Commit();
                // Comes after the commit, so the pass is stored before the session leaves for
                // another level.
                gm.WinnerWindowNextLevelCallBack();
                return;
            }
            engine::ObjectRef<GameManager> self(&gm);
            MessageBox::Show(WithCount(texts::level::kKeepLevelAdsLeft, gm.ShowADCountForKeepLevel),
                             texts::level::kGoOn, texts::common::kCancel, MessageBox::Mode::SingleLine,
                             gm.Later(&GameManager::ShowAdKeepLevel), [self] {
                                 // Cancelling drops the progress: the next attempt needs three
                                 // videos again.
                                 if (self) self->ShowADCountForKeepLevel = 3;
                             });
        });
}
