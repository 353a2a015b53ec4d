#include "engine/sdl/PicturePainter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/Fonts.h"

namespace engine::sdl {

namespace {
std::shared_ptr<SDL_Surface> Shared(SurfacePtr s) {
    return std::shared_ptr<SDL_Surface>(s.release(), SurfaceDeleter{});
}
}  // namespace

PicturePainter::PicturePainter(const PainterRegistry& art, std::filesystem::path fontDir) : art_(art) {
    thread_ = std::thread([this, dir = std::move(fontDir)] { Run(dir); });
}

PicturePainter::~PicturePainter() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PicturePainter::Run(std::filesystem::path fontDir) {
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextRenderer> text;
    try {
        fonts = std::make_unique<FontLibrary>(fontDir);
        text = std::make_unique<TextRenderer>(*fonts);
    } catch (const std::exception&) {
        // No fonts here: the caller paints everything (and reports the missing file).
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_.insert(job.key);
        const std::uint64_t generation = generation_;
        lock.unlock();
        std::shared_ptr<SDL_Surface> surface;
        try {
            surface = Shared(art_.Paint(job.name, job.width, job.height, text.get()));
        } catch (const std::exception&) {
            surface.reset();  // Take paints it again on the caller's thread, which reports the error
        }
        lock.lock();
        busy_.erase(job.key);
        if (generation == generation_ && surface) {
            done_[job.key] = std::move(surface);
            ++paintedByThread_;
        }
        finished_.notify_all();
    }
}

void PicturePainter::Ask(const std::string& key, std::string_view name, int width, int height, bool ahead) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (stop_ || done_.contains(key) || busy_.contains(key)) return;
        if (std::any_of(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; })) return;
        if (ahead) {
            const std::size_t bytes =
                static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4;
            if (aheadBytes_ + bytes > kAheadBytes) return;
            aheadBytes_ += bytes;
            charged_[key] = bytes;
        }
        queue_.push_back({key, std::string(name), width, height});
    }
    wake_.notify_one();
}

void PicturePainter::Discharge(const std::string& key) {
    if (auto it = charged_.find(key); it != charged_.end()) {
        aheadBytes_ -= it->second;
        charged_.erase(it);
    }
}

std::shared_ptr<SDL_Surface> PicturePainter::Take(const std::string& key, TextRenderer& text) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
    if (queued != queue_.end()) {
        // Not started: cheaper to paint it here than to wait behind the queue.
        Job job = std::move(*queued);
        queue_.erase(queued);
        Discharge(key);
        lock.unlock();
        return Shared(art_.Paint(job.name, job.width, job.height, &text));
    }
    // Being painted on the thread: meanwhile paint what the thread has not started
    // (the frame will want it too), then wait for the rest.
    while (busy_.contains(key) && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_.insert(job.key);
        const std::uint64_t generation = generation_;
        lock.unlock();
        std::shared_ptr<SDL_Surface> surface;
        try {
            surface = Shared(art_.Paint(job.name, job.width, job.height, &text));
        } catch (const std::exception&) {
            surface.reset();  // painted again when it is taken, which reports the error
        }
        lock.lock();
        busy_.erase(job.key);
        if (generation == generation_ && surface) done_[job.key] = std::move(surface);
        finished_.notify_all();
    }
    finished_.wait(lock, [this, &key] { return !busy_.contains(key); });
    Discharge(key);
    auto it = done_.find(key);
    if (it == done_.end()) return nullptr;
    std::shared_ptr<SDL_Surface> surface = std::move(it->second);
    done_.erase(it);
    return surface;
}

void PicturePainter::Clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    queue_.clear();
    done_.clear();
    charged_.clear();
    aheadBytes_ = 0;
    ++generation_;
}

}  // namespace engine::sdl
