#pragma once
#include <functional>

// The online services for a run of the game, installed before the first scene opens.
// With checkNow the account check starts at once (a level opened directly); otherwise
// the preloader asks for it through its connectivity question.
void StartOnlineServices(bool checkNow = true);
// The preloader's start-up hooks filled with the online layer's check.
void HandStartUpCheckToThePreloader();

// The same two once the first frame is shown and `ready` says the addresses are
// final (the local service has said where it listens, or the game plays offline):
// nothing online delays the first frame. A connectivity question the preloader asks
// before then is answered once the online layer is up. Without checkNow the
// preloader's hooks are handed over too.
void StartOnlineServicesAfterFirstFrame(bool checkNow, std::function<bool()> ready);
