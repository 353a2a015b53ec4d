#pragma once
// Painted pictures kept on disk between runs, so that a start after the first reads
// what it shows instead of painting it. One file per picture and size, compressed,
// under a folder named after the painters' version: a new build of the painters
// writes a new folder and the old ones are removed.
//
// A file is trusted only whole: its header must name this version, this picture and
// a sane size, and the compressed pixels must come out at that size with their
// checksum right. Anything else is ignored (the picture is painted and written
// again). Files are written to a temporary name and renamed, so a kill mid-write
// leaves the old file or none.
#include <atomic>
#include <filesystem>
#include <string>

#include "engine/sdl/TextRenderer.h"

struct SDL_Surface;

namespace engine::sdl {

class PictureCache {
public:
    // `root` holds one folder per painters' version; `version` is any text that
    // changes whenever a painter may paint differently.
    PictureCache(std::filesystem::path root, std::string version);

    // The picture stored under `key` (ARGB8888), or null when there is none or its
    // file is damaged, stale or for another picture.
    SurfacePtr Load(const std::string& key) const;
    // Whether a file for `key` is there with a header that fits (its pixels unread).
    bool Has(const std::string& key) const;
    // Writes the picture (ARGB8888) under `key`. A failure (disk full, no rights) is
    // logged once and otherwise ignored: the picture is painted again next time.
    void Store(const std::string& key, const SDL_Surface& picture) const;
    // Removes the folders of other versions under the root.
    void RemoveOtherVersions() const;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path FileOf(const std::string& key) const;

private:
    std::filesystem::path root_, dir_;
    std::string version_;
    mutable std::atomic<bool> warned_{false};
};

}  // namespace engine::sdl
