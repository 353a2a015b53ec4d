/*
 * Converts level records between JSON and the structs, and derives two small values from rotation
 * segments. Reading goes top down: the Step decoder calls ReadList, which decodes each element
 * through the from_json of its type, down to single keyframes. Each level adds its own part to an
 * error's path on the way out. Writing mirrors this with ordered_json, which keeps members in the
 * order they are inserted, and sends the floats through Decimal.
 */
#include "puzzle/catalogue/Step.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "puzzle/catalogue/JsonFields.h"

using nlohmann::json;
using nlohmann::ordered_json;
using namespace catalogue_json;

namespace {

// A float written as the shortest decimal that reads back as the same float, so the
// database says 0.35 rather than 0.3499999940395355.
double Decimal(float f) {
    // The shortest form of a float, sign and exponent included, fits well within 32 characters, so
    // the result's error code is not consulted.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the text is cut at r.ptr before strtod reads it.
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

}  // namespace

// Each key counts the same however far apart the keys lie in time: values 0.5, 1 and 3 give 1.5.
// The empty case is answered first to avoid dividing by zero.
float RotateCurve::AvgOfKeysValues() const {
    if (animationCurve.keys.empty()) return 0.0f;
    double sum = 0.0;
    for (const auto& k : animationCurve.keys) sum += k.value;
    return static_cast<float>(sum / static_cast<double>(animationCurve.keys.size()));
}

// Sets the sign and the direction from the same argument so that they agree, and leaves
// AnimationCurve empty for the caller to fill.
EulerRotateCurve::EulerRotateCurve(::RotationDir dir) : RotateDirBySign(SignOf(dir)), RotationDir(dir) {}

void from_json(const json& j, CurveKeyframe& k) {
    RequireObject(j, "keyframe");
    // Starts from the defaults, so an optional member left out of the JSON gets its default (1/3
    // for a weight) and not whatever k held before.
    k = CurveKeyframe{};
    k.time = AsFloat(Member(j, "time"), "time");
    k.value = AsFloat(Member(j, "value"), "value");
    // Tangents and weights are optional: the game reads only time and value.
    if (auto* v = OptionalMember(j, "inTangent")) k.inTangent = AsFloat(*v, "inTangent");
    if (auto* v = OptionalMember(j, "outTangent")) k.outTangent = AsFloat(*v, "outTangent");
    if (auto* v = OptionalMember(j, "weightedMode")) k.weightedMode = AsInt32(*v, "weightedMode");
    if (auto* v = OptionalMember(j, "inWeight")) k.inWeight = AsFloat(*v, "inWeight");
    if (auto* v = OptionalMember(j, "outWeight")) k.outWeight = AsFloat(*v, "outWeight");
}

// Writes the optional members too, so a keyframe read without weights comes out with inWeight and
// outWeight spelled out.
void to_json(ordered_json& j, const CurveKeyframe& k) {
    j = ordered_json{{"time", Decimal(k.time)},           {"value", Decimal(k.value)},
                     {"inTangent", Decimal(k.inTangent)}, {"outTangent", Decimal(k.outTangent)},
                     {"weightedMode", k.weightedMode},    {"inWeight", Decimal(k.inWeight)},
                     {"outWeight", Decimal(k.outWeight)}};
}

void from_json(const json& j, KeyframeCurve& c) {
    RequireObject(j, "animationCurve");
    const json& keys = AsArray(Member(j, "keys"), "keys");
    c.keys.clear();
    c.keys.reserve(keys.size());
    // A bad value in the second key surfaces as "keys[1].value: ...", to which the enclosing curve
    // decoder adds "animationCurve.".
    for (std::size_t i = 0; i < keys.size(); ++i)
        c.keys.push_back(Within(Indexed("keys", i), [&] { return keys[i].get<CurveKeyframe>(); }));
}

void to_json(ordered_json& j, const KeyframeCurve& c) { j = ordered_json{{"keys", c.keys}}; }

void from_json(const json& j, RotateCurve& c) {
    RequireObject(j, "rotate curve");
    c.animationCurve = Within("animationCurve", [&] { return Member(j, "animationCurve").get<KeyframeCurve>(); });
    int dir = AsInt32(Member(j, "rotationDir"), "rotationDir");
    // Checked before the cast, because an enum with a fixed underlying type would accept 7 without
    // complaint and no named direction would match it.
    if (dir != 0 && dir != 1) Fail("rotationDir", "must be 0 (Right) or 1 (Left)");
    c.rotationDir = static_cast<RotationDir>(dir);
}

void to_json(ordered_json& j, const RotateCurve& c) {
    j = ordered_json{{"animationCurve", c.animationCurve}, {"rotationDir", static_cast<int>(c.rotationDir)}};
}

void from_json(const json& j, PreSettedMD& p) {
    RequireObject(j, "entry");
    p.angle = AsInt32(Member(j, "angle"), "angle");
    p.index = AsInt32(Member(j, "index"), "index");
}

void to_json(ordered_json& j, const PreSettedMD& p) { j = ordered_json{{"angle", p.angle}, {"index", p.index}}; }

namespace {

// Reads a required array; an empty one is valid and gives an empty vector, while an absent one
// throws. The element index goes into the path, as in "GiftPositions[2].angle: missing".
template <typename T>
std::vector<T> ReadList(const json& obj, const char* name) {
    const json& arr = AsArray(Member(obj, name), name);
    std::vector<T> out;
    out.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
        out.push_back(Within(Indexed(name, i), [&]() -> T {
            // Plain integers go through AsInt32 because the library's own get would quietly turn
            // 90.7 into 90.
            if constexpr (std::is_same_v<T, std::int32_t>)
                return AsInt32(arr[i], "value");
            else
                return arr[i].get<T>();
        }));
    }
    return out;
}

}  // namespace

// Fills s member by member, so a throw part way leaves it half updated and the caller should drop
// it. Apart from Type, only the kind and numeric range of a value are checked here; whether the
// record can be laid out is judged later, in StepClass::DecodePayload.
void from_json(const json& j, Step& s) {
    RequireObject(j, "record");
    int type = AsInt32(Member(j, "Type"), "Type");
    if (type != 0 && type != 1) Fail("Type", "must be 0 (Motazad) or 1 (Motaradef)");
    s.Type = static_cast<StepType>(type);
    s.FirstWord = AsString(Member(j, "FirstWord"), "FirstWord");
    s.SecondWord = AsString(Member(j, "SecondWord"), "SecondWord");
    s.SecondWordSpaced = AsString(Member(j, "SecondWordSpaced"), "SecondWordSpaced");
    s.SeassonNumber = AsInt32(Member(j, "SeassonNumber"), "SeassonNumber");
    s.LevelNumber = AsInt32(Member(j, "LevelNumber"), "LevelNumber");
    s.CoinsPerStar = AsInt32(Member(j, "CoinsPerStar"), "CoinsPerStar");
    s.Time = AsFloat(Member(j, "Time"), "Time");
    s.RotateCurves = ReadList<RotateCurve>(j, "RotateCurves");
    s.EmptyMiniDishPosition = ReadList<std::int32_t>(j, "EmptyMiniDishPosition");
    s.GiftPositions = ReadList<PreSettedMD>(j, "GiftPositions");
    s.SettedMiniDishPosition = ReadList<PreSettedMD>(j, "SettedMiniDishPosition");
}

void to_json(ordered_json& j, const Step& s) {
    // Members in the record's field order.
    j = ordered_json::object();
    j["Type"] = static_cast<int>(s.Type);
    j["FirstWord"] = s.FirstWord;
    j["SecondWord"] = s.SecondWord;
    j["SecondWordSpaced"] = s.SecondWordSpaced;
    j["SeassonNumber"] = s.SeassonNumber;
    j["LevelNumber"] = s.LevelNumber;
    j["CoinsPerStar"] = s.CoinsPerStar;
    j["Time"] = Decimal(s.Time);
    // Empty lists are written as [], which ReadList requires; it would refuse an absent member.
    j["RotateCurves"] = s.RotateCurves;
    j["EmptyMiniDishPosition"] = s.EmptyMiniDishPosition;
    j["GiftPositions"] = s.GiftPositions;
    j["SettedMiniDishPosition"] = s.SettedMiniDishPosition;
}
