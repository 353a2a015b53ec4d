#pragma once
// Holds the layer table (cmake/layers.txt) against the code of a source tree: which
// library owns each file, and whether each library builds on exactly what its includes
// use, only on rows above it, and (for the engine) only on the engine.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct LayerPackage {
    std::string name;
    std::vector<std::string> headers;  // include prefixes ("openssl/") or whole names ("zlib.h")
};

struct LayerRow {
    std::string name;
    std::vector<std::string> folders;  // relative to the tree's root
    std::vector<std::string> buildsOn;
    int line = 0;
    bool ownBuild = false;  // a "check" line: built by its own CMakeLists, held to the table all the same
};

struct LayerTable {
    std::vector<LayerPackage> packages;
    std::vector<LayerRow> rows;
};

// Throws std::runtime_error naming the line of a row it cannot read.
LayerTable ReadLayerTable(const std::filesystem::path& file);

// One line per problem found, empty when the table tells the truth.
std::vector<std::string> CheckLayers(const std::filesystem::path& root, const LayerTable& table);
