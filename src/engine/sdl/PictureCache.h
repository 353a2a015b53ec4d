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
//
// A second, read-only folder of the same layout may come with the game (painted by
// the build at the usual window size): a picture missing from the cache is looked
// for there, under the same checks, so even a first start reads instead of painting.
// Nothing is ever written or removed there.
#include <atomic>
#include <filesystem>
#include <string>

#include "engine/sdl/TextRenderer.h"

struct SDL_Surface;

namespace engine::sdl {

class PictureCache {
public:
    // `root` holds one folder per painters' version; `version` is any text that
    // changes whenever a painter may paint differently. `seedRoot` (may be empty) is
    // the shipped folder laid out like `root`.
    PictureCache(std::filesystem::path root, std::string version, std::filesystem::path seedRoot = {});

    // The picture stored under `key` (ARGB8888), or null when there is none or its
    // file is damaged, stale or for another picture. The cache's own file first, then
    // the seed's.
    SurfacePtr Load(const std::string& key) const;
    // Whether a file for `key` is there (in the cache or the seed) with a header that
    // fits (its pixels unread).
    bool Has(const std::string& key) const;
    // Writes the picture (ARGB8888) under `key`. A failure (disk full, no rights) is
    // logged once and otherwise ignored: the picture is painted again next time.
    void Store(const std::string& key, const SDL_Surface& picture) const;
    // Removes the folders of other versions under the root.
    void RemoveOtherVersions() const;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path FileOf(const std::string& key) const;
    // The seed's file for `key` (empty without a seed).
    std::filesystem::path SeedFileOf(const std::string& key) const;

private:
    SurfacePtr LoadFile(const std::filesystem::path& file, const std::string& key) const;
    bool HasFile(const std::filesystem::path& file, const std::string& key) const;
    std::filesystem::path root_, dir_, seedDir_;
    std::string version_;
    mutable std::atomic<bool> warned_{false};
};

}  // namespace engine::sdl
