/*
 * Swaps the current scene for the first menu, accepting one request at a time.
 */
#include "shell/SceneManagment.h"

#include "ads_analytics/AdvertiseManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

SceneManagment::Cover SceneManagment::cover;
bool SceneManagment::loading_ = false;

bool SceneManagment::IsLoading() { return loading_; }
void SceneManagment::OnFirstMenuLoaded() { loading_ = false; }

void SceneManagment::LoadFirstMenu() { load(false); }
void SceneManagment::LoadFirstMenuAsync() { load(true); }

void SceneManagment::load(bool async) {
    if (loading_) return;
    if (!engine::SceneManager::IsRegistered(kFirstMenu)) {
        engine::Log::Info("SceneManagment: no first menu in this build");
        return;
    }
    // Set before the cover runs, so a press during the covering is refused. The return for an
    // unregistered scene comes earlier, or the flag would stay set with no menu to clear it.
    loading_ = true;
    AdvertiseManager::HideBannerAD();
    auto go = [async] {
        if (async)
            (void)engine::SceneManager::LoadSceneAsync(kFirstMenu);
        else
            engine::SceneManager::LoadScene(kFirstMenu);
    };
    if (cover)
        cover(go);
    else
        go();
}
