#pragma once
// The level record and the types it is made of. A catalogue record is read-only
// once decoded; the dish converts the curves into its own engine curves.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

enum class StepType : std::int32_t {
    Motazad = 0,    // the answer is the antonym of the shown word
    Motaradef = 1,  // the answer is the synonym of the shown word
};

enum class RotationDir : std::int32_t {
    Right = 0,  // clockwise: the dish angle decreases
    Left = 1,   // counter-clockwise: the angle increases
};

struct PreSettedMD {
    std::int32_t angle = 0;  // rim angle, whole degrees, counter-clockwise from +x
    std::int32_t index = 0;  // position in the answer (0 = first character)

    bool operator==(const PreSettedMD&) const = default;
};

// One keyframe of a speed curve. Only time and value drive the dish; the tangents
// and weights are carried so a record survives a round trip unchanged.
struct CurveKeyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    std::int32_t weightedMode = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;

    bool operator==(const CurveKeyframe&) const = default;
};

// A plain keyframe list, kept free of the engine so the catalogue and the content
// tool need no scene code.
struct KeyframeCurve {
    std::vector<CurveKeyframe> keys;

    bool operator==(const KeyframeCurve&) const = default;
};

// One segment of the dish's motion: time is the rotation travelled since the segment
// began, in whole turns; value is the speed in units of 200 degrees per second.
class RotateCurve {
public:
    KeyframeCurve animationCurve;
    ::RotationDir rotationDir = ::RotationDir::Right;

    const KeyframeCurve& AnimationCurve() const { return animationCurve; }
    ::RotationDir RotationDir() const { return rotationDir; }
    // Arithmetic mean of the keyframe values; 0 for an empty curve.
    float AvgOfKeysValues() const;

    bool operator==(const RotateCurve&) const = default;
};

// The dish's own form of a segment (angles in degrees, signed by direction).
class EulerRotateCurve {
public:
    EulerRotateCurve() = default;  // an empty curve
    explicit EulerRotateCurve(::RotationDir dir);

    KeyframeCurve AnimationCurve;
    float RotateDirBySign = -1.0f;  // +1 for Left, -1 for Right
    ::RotationDir RotationDir = ::RotationDir::Right;

    static float SignOf(::RotationDir dir) { return dir == ::RotationDir::Left ? 1.0f : -1.0f; }
};

struct Step {
    StepType Type = StepType::Motazad;
    std::string FirstWord;
    std::string SecondWord;          // UTF-8; each character is one letter tile
    std::string SecondWordSpaced;    // as printed in the win window
    std::int32_t SeassonNumber = 0;  // from 0
    std::int32_t LevelNumber = 0;    // from 0, within the season
    std::int32_t CoinsPerStar = 0;
    float Time = 0.0f;  // budget in dish turns; not positive means 3
    std::vector<RotateCurve> RotateCurves;
    std::vector<std::int32_t> EmptyMiniDishPosition;
    std::vector<PreSettedMD> GiftPositions;
    std::vector<PreSettedMD> SettedMiniDishPosition;

    bool operator==(const Step&) const = default;
};

// JSON form of the level database records (written in field order, hence
// ordered_json). Decoding is strict: a missing member or
// a value of the wrong kind raises CatalogueFormatError naming the member.
void from_json(const nlohmann::json& j, CurveKeyframe& k);
void to_json(nlohmann::ordered_json& j, const CurveKeyframe& k);
void from_json(const nlohmann::json& j, KeyframeCurve& c);
void to_json(nlohmann::ordered_json& j, const KeyframeCurve& c);
void from_json(const nlohmann::json& j, RotateCurve& c);
void to_json(nlohmann::ordered_json& j, const RotateCurve& c);
void from_json(const nlohmann::json& j, PreSettedMD& p);
void to_json(nlohmann::ordered_json& j, const PreSettedMD& p);
void from_json(const nlohmann::json& j, Step& s);
void to_json(nlohmann::ordered_json& j, const Step& s);
