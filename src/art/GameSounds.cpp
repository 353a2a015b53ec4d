// The game's sounds, synthesised from a few partials and noise: short effects and two
// music loops in a scale close to the Shur mode. Nothing is read from disk, so nothing
// can be missing; each sound is built only when the mixer asks for it.
#include "art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

using engine::sdl::kSampleRate;
using engine::sdl::Sound;
using engine::sdl::SoundBank;

namespace {

constexpr double kTau = 6.283185307179586;

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.f);
}

// Deterministic noise so every start sounds the same.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// A struck tone: a few partials with their own decay, a short attack to avoid clicks.
void Strike(std::vector<float>& out, double at, double freq, double decay, float gain,
            const std::vector<std::pair<double, double>>& partials = {{1, 1}}) {
    const std::size_t start = static_cast<std::size_t>(at * kSampleRate);
    const std::size_t len = static_cast<std::size_t>(decay * 6 * kSampleRate);
    for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        int k = 0;
        for (auto [ratio, amp] : partials) {
            v += amp * std::sin(kTau * freq * ratio * t) * std::exp(-t / (decay / (1 + 0.6 * k)));
            ++k;
        }
        out[start + i] += static_cast<float>(gain * attack * v);
    }
}

void Sweep(std::vector<float>& out, double f0, double f1, float gain) {
    double phase = 0;
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        const double f = f0 * std::pow(f1 / f0, x);
        phase += kTau * f / kSampleRate;
        const double env = std::sin(3.14159265 * x);
        out[i] += static_cast<float>(gain * env * env * std::sin(phase));
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
    // Fade the last few milliseconds so a cut never clicks.
    const std::size_t fade = std::min<std::size_t>(s.size(), kSampleRate / 200);
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
}

const std::vector<std::pair<double, double>> kBell = {{1, 1}, {2.0, 0.4}, {2.76, 0.25}, {5.4, 0.08}};

// An effect: normalised to its peak, its end faded.
Sound Effect(std::vector<float> s, float peak) {
    Normalize(s, peak);
    return Sound{std::move(s), false};
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A gentle loop: a plucked melody over a drone, in a scale close to the Shur mode.
std::vector<float> MusicLoop(const std::vector<int>& melody, double beat, int droneRoot, float brightness) {
    const double seconds = melody.size() * beat;
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] == -100) continue;
        Strike(out, i * beat, Note(melody[i]), beat * 0.9, 0.5f,
               {{1, 1}, {2, 0.35 * brightness}, {3, 0.12 * brightness}});
    }
    // Drone: root and fifth, slowly breathing, ending where it began so the loop is seamless.
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double breath = 0.6 + 0.4 * std::sin(kTau * t / seconds);
        out[i] += static_cast<float>(
            0.12 * breath * (std::sin(kTau * Note(droneRoot) * t) + 0.5 * std::sin(kTau * Note(droneRoot + 7) * t)));
    }
    // Tails of the last notes wrap to the start.
    Normalize(out, 0.45f);
    return out;
}

}  // namespace

void RegisterGameSounds(SoundBank& bank) {
    // A soft porcelain pin; the caller raises the pitch per tap.
    bank.Add("PinEffect", [] {
        auto s = Silence(0.35);
        Strike(s, 0, 1568, 0.07, 1.f, {{1, 1}, {2.76, 0.3}, {5.4, 0.1}});
        return Effect(std::move(s), 0.6f);
    });
    bank.Add("TapUIButton_1", [] {
        auto s = Silence(0.06);
        Strike(s, 0, 2400, 0.008, 1.f, {{1, 1}, {1.5, 0.5}});
        return Effect(std::move(s), 0.5f);
    });
    // A softer, lower tick for page turns.
    bank.Add("TapUIButton_2", [] {
        auto s = Silence(0.12);
        Strike(s, 0, 1100, 0.015, 1.f, {{1, 1}, {2.1, 0.4}});
        Noise noise;
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] += 0.3f * noise.Next() * std::exp(-static_cast<float>(i) / (0.02f * kSampleRate));
        return Effect(std::move(s), 0.45f);
    });
    // A window opening: a short rising pop.
    bank.Add("WindowOpen", [] {
        auto s = Silence(0.22);
        Sweep(s, 300, 900, 1.f);
        Strike(s, 0.12, 1320, 0.03, 0.5f);
        return Effect(std::move(s), 0.5f);
    });
    // The season wheel: a low rumble that swells and settles.
    bank.Add("RotateEarth", [] {
        auto s = Silence(0.9);
        Noise noise;
        float lp = 0;
        double phase = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double x = static_cast<double>(i) / s.size();
            lp += 0.02f * (noise.Next() - lp);
            phase += kTau * (70 + 40 * x) / kSampleRate;
            s[i] = static_cast<float>((lp * 4 + 0.3 * std::sin(phase)) * std::sin(3.14159265 * x));
        }
        return Effect(std::move(s), 0.45f);
    });
    bank.Add("Coin", [] {
        auto s = Silence(0.5);
        Strike(s, 0, Note(14), 0.06, 1.f, {{1, 1}, {2.4, 0.3}});
        Strike(s, 0.08, Note(19), 0.12, 1.f, {{1, 1}, {2.4, 0.3}});
        return Effect(std::move(s), 0.6f);
    });
    bank.Add("UndoEffect", [] {
        auto s = Silence(0.2);
        Sweep(s, 900, 380, 1.f);
        return Effect(std::move(s), 0.55f);
    });
    bank.Add("HelpEffect", [] {
        auto s = Silence(0.6);
        Strike(s, 0, Note(19), 0.1, 1.f, {{1, 1}, {3, 0.2}});
        Strike(s, 0.09, Note(26), 0.15, 1.f, {{1, 1}, {3, 0.2}});
        return Effect(std::move(s), 0.6f);
    });
    bank.Add("ResetTimerEffect", [] {
        auto s = Silence(0.55);
        Strike(s, 0, 1800, 0.01, 1.f);
        Strike(s, 0.12, 1350, 0.01, 1.f);
        std::vector<float> rise = Silence(0.3);
        Sweep(rise, 400, 1200, 0.7f);
        for (std::size_t i = 0; i < rise.size(); ++i) s[static_cast<std::size_t>(0.22 * kSampleRate) + i] += rise[i];
        return Effect(std::move(s), 0.55f);
    });
    // A swish: noise that swells and fades, smoothed into a low rush.
    bank.Add("RotationMiniDishsEffect", [] {
        auto s = Silence(0.45);
        Noise noise;
        float lp = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double x = static_cast<double>(i) / s.size();
            lp += 0.08f * (noise.Next() - lp);
            s[i] = static_cast<float>(lp * std::sin(3.14159265 * x));
        }
        return Effect(std::move(s), 0.4f);
    });
    // Crack: a sharp noise burst with a couple of aftershocks, high-passed.
    bank.Add("BrokeMiniDishEffect", [] {
        auto s = Silence(0.35);
        Noise noise;
        float prev = 0;
        for (double at : {0.0, 0.035, 0.09}) {
            const std::size_t start = static_cast<std::size_t>(at * kSampleRate);
            const float g = at == 0.0 ? 1.f : 0.55f;
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.12 * kSampleRate) && start + i < s.size(); ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                const float n = noise.Next();
                s[start + i] += static_cast<float>(g * (n - prev) * std::exp(-t / 0.018));
                prev = n;
            }
        }
        Strike(s, 0, 2900, 0.03, 0.25f, {{1, 1}, {1.7, 0.6}});
        return Effect(std::move(s), 0.7f);
    });
    bank.Add("GiftEffect", [] {
        auto s = Silence(1.2);
        int k = 0;
        for (int n : {12, 16, 19}) Strike(s, 0.08 * k++, Note(n), 0.25, 0.8f, kBell);
        return Effect(std::move(s), 0.6f);
    });
    bank.Add("WinEffect", [] {
        auto s = Silence(2.0);
        int k = 0;
        for (int n : {3, 7, 10, 15, 19, 22}) Strike(s, 0.1 * k++, Note(n), 0.35, 0.7f, kBell);
        Strike(s, 0.6, Note(27), 0.5, 0.6f, kBell);
        return Effect(std::move(s), 0.65f);
    });
    bank.Add("StarEffect", [] {
        auto s = Silence(0.5);
        Strike(s, 0, Note(22), 0.12, 1.f, kBell);
        return Effect(std::move(s), 0.55f);
    });
    // Locked: a dull double knock, low and short, so a refused press is heard but not scolded.
    bank.Add("LockedEffect", [] {
        auto s = Silence(0.22);
        Strike(s, 0, 190, 0.03, 1.f, {{1, 1}, {2.3, 0.35}});
        Strike(s, 0.085, 165, 0.035, 0.8f, {{1, 1}, {2.3, 0.35}});
        Noise noise;
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] += 0.15f * noise.Next() * std::exp(-static_cast<float>(i) / (0.01f * kSampleRate));
        return Effect(std::move(s), 0.5f);
    });
    // Loss: a low tone sliding down, soft edges.
    bank.Add("LossEffect", [] {
        auto s = Silence(1.1);
        double phase = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double x = static_cast<double>(i) / s.size();
            const double f = 220 * std::pow(0.62, x);
            phase += kTau * f / kSampleRate;
            const double env = std::min(1.0, x * 20) * std::pow(1 - x, 1.5);
            s[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)));
        }
        return Effect(std::move(s), 0.6f);
    });
    // Shur-like scale around D: D Eb F G A Bb C (semitones from A4).
    constexpr int D = -7, Eb = -6, F = -4, G = -2, A = 0, Bb = 1, C = 3, D5 = 5, R = -100;
    bank.Add("MenuMusic", [] {
        return Sound{MusicLoop({D, F, G,  A, R, G, F,  Eb, D, R, F,  A, C, Bb, A,  R,
                                G, A, Bb, A, G, F, Eb, F,  D, R, Eb, F, G, F,  Eb, D},
                               0.42, D - 24, 0.8f),
                     true};
    });
    bank.Add("GameMusic", [] {
        return Sound{MusicLoop({A,  R, G, A,  Bb, R, A, G, F, R, G, F, Eb, R, D, R,
                                D5, R, C, Bb, A,  R, G, A, F, R, G, F, Eb, D, R, R},
                               0.3, D - 24, 0.5f),
                     true};
    });
}

const SoundBank& GameSounds() {
    static const SoundBank bank = [] {
        SoundBank b;
        RegisterGameSounds(b);
        return b;
    }();
    return bank;
}

}  // namespace art
