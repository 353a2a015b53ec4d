/*
 * Runs one worker thread that reads or paints pictures and rasterises texts before a frame needs
 * them. Ask and AskText put jobs in queue_, Run moves each through busy_ into done_, doneText_ or
 * onDisk_, and Take and TakeText hand the result over once. One mutex guards the queues, maps and
 * counters, and is released while painting, rasterising or using the disk. Clear raises
 * generation_, so that a job begun before it drops its result. Cache writes and the removal of old
 * folders wait until no runnable job is left.
 */
#include "engine/sdl/PicturePainter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/Fonts.h"

namespace engine::sdl {

namespace {
// The deleter is passed on by hand: shared_ptr's default one would call delete on a surface SDL
// allocated.
std::shared_ptr<SDL_Surface> Shared(SurfacePtr s) {
    return std::shared_ptr<SDL_Surface>(s.release(), SurfaceDeleter{});
}
// Used both to add a text to aheadTextBytes_ and to take it off, so it must give the same number
// each time. A text without a surface counts as zero.
std::size_t TextBytes(const RenderedText& r) {
    return r.surface ? static_cast<std::size_t>(r.surface->pitch) * static_cast<std::size_t>(r.surface->h) : 0;
}
}  // namespace

PicturePainter::PicturePainter(const PainterRegistry& art, std::filesystem::path fontDir,
                               std::shared_ptr<const PictureCache> cache)
    : art_(art), cache_(std::move(cache)) {
    // Started in the constructor's body, when the other members are already built, because Run
    // uses them at once.
    thread_ = std::thread([this, dir = std::move(fontDir)] { Run(dir); });
}

PicturePainter::~PicturePainter() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // The thread finishes the job it is in, sees stop_ when it has the lock again and returns;
        // the join waits for that.
        stop_ = true;
        queue_.clear();
        // Pictures painted and not written yet are painted again next time.
        stores_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The cache is tried first. A null surface means the painter made none; what a painter throws goes
// through to the caller. The disk write is only queued here, so a frame does not wait for the
// compression.
std::shared_ptr<SDL_Surface> PicturePainter::Produce(const Job& job, TextRenderer* text, bool* painted) {
    if (cache_) {
        if (SurfacePtr kept = cache_->Load(job.key)) {
            ++readFromCache_;
            if (painted) *painted = false;
            return Shared(std::move(kept));
        }
    }
    std::shared_ptr<SDL_Surface> surface = Shared(art_.Paint(job.name, job.width, job.height, text));
    if (surface) ++painted_;
    if (painted) *painted = surface != nullptr;
    if (surface && cache_) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            // After stop_ no thread empties stores_, so an entry would only hold memory.
            if (!stop_) stores_.push_back({job.key, surface});
        }
        wake_.notify_one();
    }
    return surface;
}

bool PicturePainter::HasRunnable() const {
    return std::any_of(queue_.begin(), queue_.end(), [this](const Job& j) { return Runnable(j); });
}

void PicturePainter::HoldAhead(bool hold) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holdAhead_ = hold;
    }
    wake_.notify_all();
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
        finished_.notify_all();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Wakes for the end, for a job that may run now, or, unless ahead work is held, for a
        // waiting write or the one tidy. HoldAhead thus delays disk work too.
        wake_.wait(lock, [this] {
            return stop_ || HasRunnable() || (!holdAhead_ && (!stores_.empty() || (cache_ && !tidied_)));
        });
        if (stop_) return;
        if (!HasRunnable()) {
            // Nothing a frame waits for: write what was painted, then tidy the cache.
            working_ = true;
            if (!stores_.empty()) {
                PendingStore store = std::move(stores_.front());
                stores_.pop_front();
                lock.unlock();
                cache_->Store(store.key, *store.surface);
                store.surface.reset();
                lock.lock();
            } else {
                // Set before the folders are gone; working_ stays true meanwhile, so Drain still
                // waits for the removal.
                tidied_ = true;
                lock.unlock();
                cache_->RemoveOtherVersions();
                lock.lock();
            }
            working_ = false;
            finished_.notify_all();
            continue;
        }
        auto next = std::find_if(queue_.begin(), queue_.end(), [this](const Job& j) { return Runnable(j); });
        Job job = std::move(*next);
        queue_.erase(next);
        // Marked before the lock goes: Ask then does not queue the key again, and Take knows to
        // wait for it.
        busy_.insert(job.key);
        // Compared again after the work: a Clear in between has raised the member, and the result
        // is dropped.
        const std::uint64_t generation = generation_;
        lock.unlock();
        if (job.text) {
            std::optional<RenderedText> rendered;
            try {
                rendered = text->Render(job.name, *job.text);
            } catch (const std::exception&) {
                rendered.reset();  // rendered again when shown, which reports the error
            }
            lock.lock();
            busy_.erase(job.key);
            if (rendered && generation == generation_) {
                const std::size_t bytes = TextBytes(*rendered);
                // With 4194304 bytes allowed, 4000000 held and 300000 new, the oldest texts go
                // until at most 3894304 are left.
                if (bytes <= kAheadTextBytes) {
                    // Texts that changed before they showed are never taken: the oldest go.
                    while (aheadTextBytes_ + bytes > kAheadTextBytes && !textOrder_.empty()) {
                        auto old = doneText_.find(textOrder_.front());
                        textOrder_.pop_front();
                        aheadTextBytes_ -= TextBytes(old->second);
                        doneText_.erase(old);
                    }
                    aheadTextBytes_ += bytes;
                    doneText_[job.key] = std::move(*rendered);
                    textOrder_.push_back(job.key);
                }
            }
            finished_.notify_all();
            continue;
        }
        std::shared_ptr<SDL_Surface> surface;
        bool painted = false, kept = false;
        try {
            if (job.ahead && cache_) {
                // Ahead with a cache: on disk is enough, read back when shown.
                kept = cache_->Has(job.key);
                if (!kept) {
                    if (SurfacePtr s = art_.Paint(job.name, job.width, job.height, text.get())) {
                        cache_->Store(job.key, *s);
                        painted = true;
                        ++painted_;
                        // Store returns nothing, so looking for the file is how a failed write is
                        // noticed.
                        kept = cache_->Has(job.key);
                        if (!kept) surface = Shared(std::move(s));  // the disk refused it: memory, within the budget
                    }
                }
            } else {
                surface = Produce(job, text.get(), &painted);
            }
        } catch (const std::exception&) {
            surface.reset();  // Take paints it again on the caller's thread, which reports the error
        }
        lock.lock();
        busy_.erase(job.key);
        if (painted) ++paintedByThread_;
        if (generation == generation_) {
            // Only the case of a cache that refused the picture is charged here. Without a cache,
            // Ask has already charged it by its asked size.
            if (surface && job.ahead && cache_) {
                const std::size_t bytes =
                    static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
                if (aheadBytes_ + bytes <= kAheadBytes) {
                    aheadBytes_ += bytes;
                    charged_[job.key] = bytes;
                } else {
                    surface.reset();
                }
            }
            if (surface) done_[job.key] = std::move(surface);
            // The job is kept with the key, so that Take can read the file or paint the picture
            // again without being told name and size.
            if (kept) onDisk_.emplace(job.key, job);
        }
        finished_.notify_all();
    }
}

void PicturePainter::Ask(const std::string& key, std::string_view name, int width, int height, bool ahead) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (stop_ || done_.contains(key) || busy_.contains(key)) return;
        auto queued = std::find_if(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
        if (queued != queue_.end()) {
            // Needed now after all: read or painted into memory, and sooner.
            if (!ahead && queued->ahead) {
                Job job = std::move(*queued);
                queue_.erase(queued);
                job.ahead = false;
                queue_.push_front(std::move(job));
            }
            return;
        }
        // Already on disk: another ahead request has nothing to add, while a frame's request
        // queues it to be read into memory.
        if (onDisk_.contains(key)) {
            if (ahead) return;
            onDisk_.erase(key);
        } else if (ahead && !cache_) {
            // Charged before painting, at 4 bytes a pixel. Of pictures of 1920 by 1080 (8294400
            // bytes) two fit into the 16777216 allowed, and a third is refused.
            const std::size_t bytes =
                static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4;
            if (aheadBytes_ + bytes > kAheadBytes) return;
            aheadBytes_ += bytes;
            charged_[key] = bytes;
        }
        queue_.push_back({key, std::string(name), width, height, ahead, std::nullopt});
    }
    wake_.notify_one();
}

void PicturePainter::AskText(const std::string& key, std::string text, const TextStyle& style) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (stop_ || doneText_.contains(key) || busy_.contains(key)) return;
        if (std::any_of(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; })) return;
        // Before the pictures asked ahead (hidden windows): a faded text shows soonest.
        auto firstAhead = std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return j.ahead && !j.text; });
        // Text jobs carry `ahead` as true, so HoldAhead holds them back as well, and Take's search
        // for urgent jobs passes over them.
        queue_.insert(firstAhead, {key, std::move(text), 0, 0, true, style});
    }
    wake_.notify_one();
}

std::optional<RenderedText> PicturePainter::TakeText(const std::string& key) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
    if (queued != queue_.end()) {
        // Removed from the queue, since the caller renders it now and the thread would do it a
        // second time.
        queue_.erase(queued);
        return std::nullopt;
    }
    finished_.wait(lock, [this, &key] { return !busy_.contains(key); });
    auto it = doneText_.find(key);
    if (it == doneText_.end()) return std::nullopt;
    std::optional<RenderedText> r = std::move(it->second);
    doneText_.erase(it);
    aheadTextBytes_ -= TextBytes(*r);
    // textOrder_ must lose the key with doneText_: Run looks up its front there without checking
    // that it is found.
    textOrder_.erase(std::find(textOrder_.begin(), textOrder_.end(), key));
    return r;
}

// Gives back what the key was charged; a key with no charge is left alone, so calling it twice
// does no harm.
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
        // Not started: cheaper to do it here than to wait behind the queue.
        Job job = std::move(*queued);
        queue_.erase(queued);
        Discharge(key);
        lock.unlock();
        return Produce(job, &text);
    }
    // Being painted on the thread: meanwhile do what the thread has not started and a
    // frame needs (the frame will want it too), then wait for the rest.
    while (busy_.contains(key)) {
        auto next = std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return !j.ahead; });
        if (next == queue_.end()) break;
        Job job = std::move(*next);
        queue_.erase(next);
        busy_.insert(job.key);
        const std::uint64_t generation = generation_;
        lock.unlock();
        std::shared_ptr<SDL_Surface> surface;
        try {
            surface = Produce(job, &text);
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
    if (auto it = done_.find(key); it != done_.end()) {
        std::shared_ptr<SDL_Surface> surface = std::move(it->second);
        done_.erase(it);
        return surface;
    }
    if (auto it = onDisk_.find(key); it != onDisk_.end()) {
        Job job = std::move(it->second);
        onDisk_.erase(it);
        lock.unlock();
        // Read back; a file whose pixels went bad (its header looked right) is painted
        // here and written anew, so the next start reads it.
        return Produce(job, &text);
    }
    return nullptr;
}

void PicturePainter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A stopped thread counts as drained. While ahead work is held, waiting writes and the tidy
    // are not waited for, since the thread will not start them.
    finished_.wait(lock, [this] {
        if (stop_) return true;
        if (HasRunnable() || !busy_.empty() || working_) return false;
        return holdAhead_ || (stores_.empty() && (!cache_ || tidied_));
    });
}

// busy_ stays, because those jobs are still running and remove their own keys. stores_ stays too:
// finished pictures are still written to the cache.
void PicturePainter::Clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    queue_.clear();
    done_.clear();
    doneText_.clear();
    textOrder_.clear();
    aheadTextBytes_ = 0;
    onDisk_.clear();
    charged_.clear();
    aheadBytes_ = 0;
    ++generation_;
}

}  // namespace engine::sdl
