#pragma once
// The online services for a run of the game, installed before the first scene opens.
// With checkNow the account check starts at once (a level opened directly); otherwise
// the preloader asks for it through its connectivity question.
void StartOnlineServices(bool checkNow = true);
// The preloader's start-up hooks filled with the online layer's check.
void HandStartUpCheckToThePreloader();
