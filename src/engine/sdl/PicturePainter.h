#pragma once
// Paints a registry's pictures on a thread of its own, so that a frame seldom waits
// for a painter: pictures the scene will show soon are asked for ahead of time, and
// the pictures a frame needs at once are shared between this thread and the caller
// (Take paints on the caller's thread whatever the painter has not started).
//
// With a picture cache, a picture is read from it instead of painted when it is
// there, and every picture painted is written to it (on this thread, when it has
// nothing more urgent). Pictures asked for ahead then only go to the cache: they
// cost disk, not memory, until they are shown.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"

struct SDL_Surface;

namespace engine::sdl {

class PicturePainter {
public:
    // The thread opens its own fonts from fontDir (fonts are not shared between threads).
    PicturePainter(const PainterRegistry& art, std::filesystem::path fontDir,
                   std::shared_ptr<const PictureCache> cache = nullptr);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Queues a picture; nothing happens when it is already queued, being painted or done.
    // A picture asked for `ahead` (not needed by the frame being drawn) is refused once
    // the pictures painted ahead and not yet taken would pass kAheadBytes: every
    // hidden window of a large scene would otherwise sit in memory. With a cache it
    // is painted into the cache only and never refused.
    void Ask(const std::string& key, std::string_view name, int width, int height, bool ahead = false);
    static constexpr std::size_t kAheadBytes = 16u << 20;
    // The picture asked for under `key`: taken when done, read from the cache or
    // painted here with `text` when not started yet, waited for while being painted.
    // Null when never asked (or its painter failed on the thread: the caller paints it
    // and sees the error).
    std::shared_ptr<SDL_Surface> Take(const std::string& key, TextRenderer& text);
    // A text the scene holds but does not show yet (a faded guide's message, a hidden
    // window's caption): laid out and rasterised on the thread, so that its first show
    // costs an upload. Done before the pictures asked ahead, after those a frame needs.
    // At most kAheadTextBytes of texts done and not taken: the oldest go first (a text
    // that changed before it showed is never taken), one larger alone is dropped.
    void AskText(const std::string& key, std::string text, const TextStyle& style);
    static constexpr std::size_t kAheadTextBytes = 4u << 20;
    // The text asked for under `key` once done (waited for while being rasterised);
    // null surface when never asked, or not started yet (the caller renders it, which
    // is cheaper than waiting behind the queue).
    std::optional<RenderedText> TakeText(const std::string& key);
    // While held, pictures asked for ahead wait in the queue: nothing the first frame
    // does not show is painted before it is up.
    void HoldAhead(bool hold);
    // Forgets every picture asked for (the output size changed).
    void Clear();
    // Waits until the thread has nothing left to do (tests, benchmarks).
    void Drain();
    // Pictures painted so far by the thread, and read from the cache by anyone.
    std::size_t paintedByThread() const { return paintedByThread_; }
    std::size_t readFromCache() const { return readFromCache_; }
    std::size_t painted() const { return painted_; }
    bool cached() const { return cache_ != nullptr; }

private:
    struct Job {
        std::string key, name;  // for a text: its content
        int width = 0, height = 0;
        bool ahead = false;
        std::optional<TextStyle> text;  // a text job
    };
    struct PendingStore {
        std::string key;
        std::shared_ptr<SDL_Surface> surface;
    };
    void Run(std::filesystem::path fontDir);
    // The picture of `job`: from the cache, or painted (then queued for the cache).
    // Called without the lock.
    std::shared_ptr<SDL_Surface> Produce(const Job& job, TextRenderer* text, bool* painted = nullptr);

    const PainterRegistry& art_;
    std::shared_ptr<const PictureCache> cache_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::deque<PendingStore> stores_;
    bool tidied_ = false;  // other versions' cache folders removed
    bool holdAhead_ = false;
    bool Runnable(const Job& j) const { return !j.ahead || !holdAhead_; }
    bool HasRunnable() const;  // with the lock held
    bool working_ = false;
    std::unordered_set<std::string> busy_;
    std::unordered_map<std::string, std::shared_ptr<SDL_Surface>> done_;
    std::unordered_map<std::string, RenderedText> doneText_;
    std::deque<std::string> textOrder_;  // the keys of doneText_, oldest first
    std::size_t aheadTextBytes_ = 0;
    std::unordered_map<std::string, Job> onDisk_;           // asked ahead and in the cache
    std::unordered_map<std::string, std::size_t> charged_;  // pictures asked ahead, by size
    std::size_t aheadBytes_ = 0;
    void Discharge(const std::string& key);  // with the lock held
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    std::atomic<std::size_t> paintedByThread_{0}, readFromCache_{0}, painted_{0};
    std::thread thread_;
};

}  // namespace engine::sdl
