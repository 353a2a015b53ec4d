#pragma once
// The ad broker for a run of the game: what it needs of the online services
// (connectivity, the remote switches, the back key), and the house advertisements of
// the game service behind both network adapters (the desktop has no network libraries).
void StartAds();
