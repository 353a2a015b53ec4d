#pragma once
// The save inspector behind "zerafin prefs ...", for support and maintainers.
//
//   prefs list                                   every SPPKey entry present, the
//                                                level profile and its companion
//                                                entries, deciphered, with their kind
//   prefs get KEY                                one entry's value
//   prefs set KEY int|bool|string|float VALUE    write one entry (and save)
//   prefs delete KEY                             remove one entry (and save)
//
// KEY is an SPPKey member name, any other key name, or "@level-profile" for this
// device's level profile entry. list prints one line per entry:
// NAME <tab> KIND <tab> VALUE, strings in JSON quotes; an entry that does not
// decipher or parse is listed with "damaged: <reason>" as its value.
//
// The caller opens engine::PlayerPrefs in the data folder and loads the settings
// first; everything goes through SecurePlayerPrefs. `args` are the words after
// "prefs" (a leading "prefs" is accepted too). Returns the exit status: 0 done,
// 1 failed (absent or damaged entry, store error), 2 usage error.
#include <ostream>
#include <string>
#include <vector>

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr const char* kLevelProfileAlias = "@level-profile";
