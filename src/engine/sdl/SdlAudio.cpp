/*
 * Mixes one music voice and a limited number of effects into the mono float stream that SDL's
 * audio thread pulls through Callback and Mix. The constructor opens the device, then a worker
 * turns the bank's sounds into 16-bit clips that voices point at. SDL holds the device lock while
 * it runs the callback, so Mix takes no lock itself; the public play calls and the worker take it
 * explicitly. A request for an unbuilt music waits in music_ and musicWaiting_ until the worker
 * starts it. The worker must end before the device closes, because it locks that device.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {
// Checked only when an effect starts, and the music voice counts towards it.
constexpr std::size_t kMaxVoices = 24;

// The audio libraries under SDL write their own complaints to stderr (ALSA on a machine
// without a sound card, PulseAudio without a session). While the device opens they go
// to the log file instead, so a start without sound says so once, in our words.
class LibraryNoiseToLog {
public:
    // saved_ doubles as the state: it is non-negative only while stderr is redirected. If the
    // temporary file or dup fails it is already -1, and if dup2 fails Restore resets it, so the
    // destructor then has only the file to close.
    LibraryNoiseToLog() {
        std::fflush(stderr);
        capture_ = std::tmpfile();
        saved_ = capture_ ? dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || dup2(fileno(capture_), STDERR_FILENO) < 0) Restore();
    }
    ~LibraryNoiseToLog() {
        if (saved_ < 0) {
            if (capture_) std::fclose(capture_);
            return;
        }
        // Text still buffered has to reach the capture file before the descriptor is switched
        // back. Restoring before the logging below also keeps later stderr output out of the file
        // being read.
        std::fflush(stderr);
        Restore();
        std::rewind(capture_);
        // A message longer than 511 characters comes out as several log entries.
        char line[512];
        while (std::fgets(line, sizeof line, capture_)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (!text.empty()) engine::Log::Info("sound: audio library: " + text);
        }
        std::fclose(capture_);
    }
    LibraryNoiseToLog(const LibraryNoiseToLog&) = delete;
    LibraryNoiseToLog& operator=(const LibraryNoiseToLog&) = delete;

private:
    void Restore() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
        saved_ = -1;
    }
    std::FILE* capture_ = nullptr;
    int saved_ = -1;
};
}  // namespace

SdlAudio::Clip SdlAudio::ClipOf(const Sound& s) {
    Clip c;
    c.loop = s.loop;
    c.samples.reserve(s.samples.size());
    // 0.5 becomes 16384 and -1 becomes -32767, so Mix's 1/32767 maps back to -1..1. Without the
    // clamp a louder sample would not fit in 16 bits.
    for (float v : s.samples)
        c.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)));
    return c;
}

// device_ stays 0 and no worker starts, so Lock and Unlock do nothing and the caller drives Mix
// directly.
SdlAudio::SdlAudio(NoDevice, const SoundBank& bank) : bank_(bank) {
    for (const std::string& name : bank_.Names())
        if (auto s = bank_.Make(name)) sounds_.emplace(name, ClipOf(*s));
}

SdlAudio::SdlAudio(const SoundBank& bank) : bank_(bank) {
    std::string failure;
    {
        LibraryNoiseToLog noise;
        if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio (") + SDL_GetError() + ")";
        } else {
            SDL_AudioSpec want{}, have{};
            want.freq = kSampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = 1;
            want.samples = 1024;
            want.callback = &SdlAudio::Callback;
            want.userdata = this;
            // The final 0 allows no format changes: SDL converts for the hardware, and the
            // callback can rely on mono floats at kSampleRate without looking at `have`.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ == 0) failure = std::string("cannot open an audio device (") + SDL_GetError() + ")";
        }
    }
    if (!failure.empty()) {
        // A machine without sound is an ordinary start, not a fault.
        engine::Log::Info("sound: " + failure + "; playing silently");
        return;
    }
    // SDL opens devices paused. Until a voice exists the callback just mixes silence.
    SDL_PauseAudioDevice(device_, 0);
    worker_ = std::thread([this] { BuildAll(); });
}

SdlAudio::~SdlAudio() {
    // BuildAll tests this between sounds, so the join waits for at most the one being built.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    if (device_) SDL_CloseAudioDevice(device_);
}

// Making and converting a sound happens outside the lock, so a slow build never stalls the audio
// callback; only the lookup of the waiting music and the insertion are locked.
void SdlAudio::BuildAll() {
    std::vector<std::string> pending = bank_.Names();
    while (!pending.empty() && !stop_) {
        // A music someone is waiting for goes first; then the bank's order.
        auto next = pending.begin();
        Lock();
        if (musicWaiting_)
            if (auto it = std::find(pending.begin(), pending.end(), music_); it != pending.end()) next = it;
        Unlock();
        // The name is copied first because erasing the element invalidates `next`.
        const std::string name = *next;
        pending.erase(next);
        std::optional<Sound> s = bank_.Make(name);
        if (!s) continue;
        Clip clip = ClipOf(*s);
        s.reset();
        Lock();
        const Clip* built = &sounds_.emplace(name, std::move(clip)).first->second;
        // Checked again after the build, since another music may have been requested or stopped
        // meanwhile. musicVolume_ holds the latest volume asked for.
        if (musicWaiting_ && music_ == name) StartMusic(built, musicVolume_);
        Unlock();
    }
}

void SdlAudio::WaitUntilReady() {
    if (worker_.joinable()) worker_.join();
}

std::size_t SdlAudio::ActiveVoices() {
    Lock();
    const std::size_t n = voices_.size();
    Unlock();
    return n;
}

void SdlAudio::Lock() {
    if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudio::Unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

// The pointer stays usable after the lock is released, since clips are never removed while the
// player lives.
const SdlAudio::Clip* SdlAudio::Ready(std::string_view name) {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

void SdlAudio::PlayEffect(std::string_view name, float pitch, float volume) {
    if (!bank_.Has(name)) {
        engine::Log::Warning("sound: no effect named \"" + std::string(name) + "\"");
        return;
    }
    Lock();
    const Clip* s = Ready(name);
    if (!s || s->loop) {
        // Not built yet (the first moments of a run), or a music asked for as an effect.
        Unlock();
        if (s) engine::Log::Warning("sound: no effect named \"" + std::string(name) + "\"");
        return;
    }
    Voice v;
    v.sound = s;
    // The step is in clip samples per output frame: 2 plays twice as fast and an octave higher.
    v.step = std::clamp(pitch, 0.25f, 4.f);
    v.volume = std::clamp(volume, 0.f, 1.f);
    if (voices_.size() >= kMaxVoices) {
        // Drop the oldest effect, never the music.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.music; });
        // New voices are appended, so the first non-music voice found is the oldest effect.
        if (it != voices_.end()) voices_.erase(it);
    }
    voices_.push_back(v);
    Unlock();
}

void SdlAudio::StartMusic(const Clip* s, float volume) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.music; }),
                  voices_.end());
    Voice v;
    v.sound = s;
    v.volume = volume;
    v.music = true;
    voices_.push_back(v);
    musicWaiting_ = false;
}

void SdlAudio::PlayMusic(std::string_view name, float volume) {
    if (!bank_.Has(name)) {
        engine::Log::Warning("sound: no music named \"" + std::string(name) + "\"");
        return;
    }
    volume = std::clamp(volume, 0.f, 1.f);
    Lock();
    auto playing = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.music; });
    // Asking again for the music that is playing or waiting changes only its volume and does not
    // restart it.
    if (music_ == name && (playing != voices_.end() || musicWaiting_)) {
        if (playing != voices_.end()) playing->volume = volume;
        musicVolume_ = volume;
    } else {
        music_.assign(name);
        musicVolume_ = volume;
        if (const Clip* s = Ready(name)) {
            StartMusic(s, volume);
        } else {
            // The worker starts it once built; whatever played before stops now.
            voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.music; }),
                          voices_.end());
            musicWaiting_ = true;
        }
    }
    Unlock();
}

void SdlAudio::StopMusic() {
    Lock();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.music; }),
                  voices_.end());
    // Forgetting the name and the request keeps the worker from starting this music later, and
    // lets PlayMusic start the same name afresh.
    music_.clear();
    musicWaiting_ = false;
    Unlock();
}

void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    for (Voice& v : voices_) {
        const auto& s = v.sound->samples;
        // The interpolation below needs at least one sample.
        if (s.empty()) continue;
        const double n = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.pos >= n) {
                if (!v.sound->loop) break;
                // Subtracting keeps the fraction: with 1000 samples, 1000.5 becomes 0.5, so the
                // loop has no jump. Once is enough, as only music loops and it steps by 1.
                v.pos -= n;
            }
            const std::size_t k = static_cast<std::size_t>(v.pos);
            const float frac = static_cast<float>(v.pos - k);
            constexpr float kScale = 1.f / 32767.f;
            const float a = s[k] * kScale;
            // At position 2.25 the output is 0.75 of sample 2 plus 0.25 of sample 3. Past the last
            // sample a loop blends into its first, and an effect into silence.
            const float b = (k + 1 < s.size() ? s[k + 1] : (v.sound->loop ? s[0] : 0)) * kScale;
            out[i] += (a + (b - a) * frac) * v.volume;
            v.pos += v.step;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.sound->loop && v.pos >= v.sound->samples.size(); }),
                  voices_.end());
    // Soft limit so many taps at once never clip harshly.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

// SDL gives the length in bytes: 4096 bytes are 1024 mono frames.
void SdlAudio::Callback(void* self, unsigned char* stream, int len) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

}  // namespace engine::sdl
