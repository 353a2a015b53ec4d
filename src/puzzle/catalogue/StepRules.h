#pragma once
// What a level record must satisfy. Two sets:
//  - Layout: what the level scene needs to lay the record out and play it (answer
//    length, motion profile, rim objects, presets, grid count, room on the rim). The
//    catalogue reader refuses a record that breaks one, whoever built the database.
//  - Content: the layout rules plus what the content tool holds our own levels to
//    (Persian letters, display forms that agree with the tiles, pairs that are not a
//    prefix away from each other, positive numbers).
// Each problem names the field, e.g. "SettedMiniDishPosition[1].index".
#include <string>
#include <vector>

#include "puzzle/catalogue/Step.h"

class StepRules {
public:
    struct Problem {
        std::string field;
        std::string message;
        bool operator==(const Problem&) const = default;
    };

    static std::vector<Problem> Layout(const Step& s);
    static std::vector<Problem> Content(const Step& s);

    // Whether `letters` answer tiles fit around the rim, in the order of the answer
    // read either way round, with at least `separation` degrees between any two of
    // them and from the empty and preset tiles.
    static bool FitsOnRim(int letters, const std::vector<int>& emptyAngles, const std::vector<PreSettedMD>& presets,
                          double separation);

    // The answer's tiles from its display form: the display form without blanks,
    // zero-width non-joiners and tanwin.
    static std::string TileForm(const std::string& display);

    // Why the answer is too close to the shown word to make the player think (the
    // one contains the other, the two differ by a prefix such as "نا" or "بی", or by
    // one letter as spelling variants do), or "" when it is not.
    static std::string WeakPair(const std::string& shownWord, const std::string& answer);

    // Words of a display form, split at blanks, without tanwin; a word written with a
    // half-space keeps its zero-width non-joiners ("بی\u200cارزش").
    static std::vector<std::string> Words(const std::string& display);

    // A record's name for error messages: level number within its season (from 1)
    // and the shown word, e.g. `season 2 level 31 "کوتاه"`.
    static std::string Label(const Step& s);
};
