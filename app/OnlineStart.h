#pragma once
// The online services for a run of the game: installed before the first level opens,
// with the account check started (the preloader's place until there is one).
void StartOnlineServices();
