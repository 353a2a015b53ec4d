#pragma once
// What the free-coin offers and window (a layer below) need of the online services:
// the online gate and the wait for the account, the game service's checks of gift
// and referral codes, the network time of the lucky wheel, and the wheel the account
// start-up opens. Installed once at start-up; tests install them the same way.

// The gate (ICPManager), the account's first exchange and the client's timeout, for
// ServerWait. GameServiceClient installs these when it is created.
void InstallServerWait();
// Everything above plus the code checks, the network time and the wheel.
void InstallFreeCoinServices();
