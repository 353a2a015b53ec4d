/*
 * Reads a table of layers written in columns split by "|" and compares it with the includes found
 * in the source files. ReadLayerTable turns the text into packages and rows and throws at the
 * first line it cannot read. CheckLayers then tests the table by itself, maps each include to the
 * row or package that owns its target, and compares these uses with the declared ones in both
 * directions. Mismatches are collected as text, not thrown, so one run can report many. Paths are
 * compared as strings, so they first go through Generic and are relative to the root.
 */
#include "layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Also strips "\r", so a table with Windows line ends reads the same. Blank text returns early;
// past that point a last character surely exists and the length is valid.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> out;
    std::string col;
    std::istringstream in(line);
    while (std::getline(in, col, '|')) out.push_back(Trim(col));
    // getline yields nothing after a final "|", so "b | src/b |" would give two columns. The added
    // empty one makes it three, which is how a row says that it builds on nothing.
    if (!line.empty() && line.back() == '|') out.push_back("");
    return out;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp";
}

// Gives one spelling to each path, with forward slashes and without "..": "src/a/../b/B.h" becomes
// "src/b/B.h" and can be matched with the table's folders.
std::string Generic(const fs::path& p) { return p.lexically_normal().generic_string(); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The row of the deepest folder that holds `file` (relative, generic); "" for none.
std::string OwnerOf(const std::string& file, const LayerTable& table) {
    // With rows for src/a and src/a/sub, the file src/a/sub/S.h goes to the second, whichever
    // comes first in the table. The added "/" keeps src/ab/X.h out of src/a. When two rows name
    // the same folder, the earlier one keeps it, since only a longer folder replaces the best.
    std::string owner;
    size_t best = 0;
    for (const LayerRow& row : table.rows)
        for (const std::string& folder : row.folders)
            if (StartsWith(file, folder + "/") && folder.size() > best) {
                best = folder.size();
                owner = row.name;
            }
    return owner;
}

// An entry ending in "/" matches all headers below it, any other only the exact name. Headers of
// no package, such as <vector>, give "" and the caller passes over them. Entries come from Words
// and so are never empty, which back() needs.
std::string PackageOf(const std::string& header, const LayerTable& table) {
    for (const LayerPackage& p : table.packages)
        for (const std::string& h : p.headers)
            if (h.back() == '/' ? StartsWith(header, h) : header == h) return p.name;
    return "";
}

}  // namespace

LayerTable ReadLayerTable(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    LayerTable table;
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const std::vector<std::string> cols = Columns(t);
        const std::string where = file.filename().string() + ":" + std::to_string(n);
        if (cols.size() >= 1 && cols[0] == "package") {
            // Only the name and the header list in the last column are kept; the two columns
            // between them are merely counted.
            if (cols.size() != 5) throw std::runtime_error(where + ": a package line has 5 columns");
            table.packages.push_back({cols[1], Words(cols[4])});
        } else if (cols.size() >= 1 && cols[0] == "check") {
            if (cols.size() != 4 || cols[1].empty() || Words(cols[2]).empty())
                throw std::runtime_error(where + ": a check line is \"check | name | folders | builds on\"");
            table.rows.push_back({cols[1], Words(cols[2]), Words(cols[3]), n, true});
        } else {
            // The last column may be empty but has to be there, so a row that builds on nothing
            // still ends in "|".
            if (cols.size() != 3 || cols[0].empty() || Words(cols[1]).empty())
                throw std::runtime_error(where + ": a row is \"name | folders | builds on\"");
            table.rows.push_back({cols[0], Words(cols[1]), Words(cols[2]), n});
        }
    }
    return table;
}

std::vector<std::string> CheckLayers(const fs::path& root, const LayerTable& table) {
    std::vector<std::string> problems;
    // Filled while the table is walked, so at each row it holds just the rows above it. The
    // pointers go into the caller's table, which does not change during the call.
    std::map<std::string, const LayerRow*> rows;
    std::set<std::string> packages;
    for (const LayerPackage& p : table.packages) packages.insert(p.name);

    // A row builds only on rows above it (so the graph cannot close a circle) and on
    // known packages; engine rows only on the engine.
    for (const LayerRow& row : table.rows) {
        for (const std::string& dep : row.buildsOn) {
            // Packages have no place in the order and are open to engine rows as well, so they
            // skip the checks below.
            if (packages.count(dep)) continue;
            if (!rows.count(dep)) {
                // Searches the whole table only to choose the wording: a name found there belongs
                // to a lower row or to this row itself.
                const bool below =
                    std::any_of(table.rows.begin(), table.rows.end(), [&](const LayerRow& r) { return r.name == dep; });
                problems.push_back(row.name + " builds on " + dep +
                                   (below ? ", which is not above it" : ", which is no row and no package"));
            } else if (StartsWith(row.name, "engine") && !StartsWith(dep, "engine")) {
                problems.push_back(row.name + " builds on " + dep + ": the engine knows nothing of the game");
            }
        }
        for (const std::string& folder : row.folders)
            if (!fs::is_directory(root / folder))
                problems.push_back(row.name + " names " + folder + ", which is no folder");
        // Entered after its own checks, so a row that names itself is reported as well.
        rows[row.name] = &row;
    }

    // What each row's includes use, with one example of each.
    std::map<std::string, std::map<std::string, std::string>> used;
    // Group 1 tells quoted includes from angled ones and group 2 is the header. The "#" must come
    // first on the line apart from blanks, so an include behind "//" does not count. Conditions
    // such as #if are not evaluated; an include counts in whichever branch it stands.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    // The first part of each folder: src/a and src/b both give src, which is then walked once.
    // Walking from the top also finds files that lie in no row's folder, so they can be reported.
    std::set<std::string> roots;
    for (const LayerRow& row : table.rows)
        for (const std::string& folder : row.folders) roots.insert(Generic(fs::path(folder).begin()->string()));
    std::vector<fs::path> files;
    for (const std::string& top : roots) {
        // The iterator would throw on a missing folder, and the table check above has already
        // reported it.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
    std::vector<std::string> known;
    for (const fs::path& f : files) known.push_back(Generic(fs::relative(f, root)));
    // A quoted include names a file from src/, from beside the including file, or from
    // another include folder (server/, tools/): then the one known file ending in it.
    auto resolve = [&](const fs::path& from, const std::string& header) -> std::string {
        if (fs::is_regular_file(root / "src" / header)) return Generic(fs::path("src") / header);
        if (fs::is_regular_file(from.parent_path() / header))
            return Generic(fs::relative(from.parent_path() / header, root));
        std::string found;
        // The match has to start right after a "/": "tool/T.h" finds tools/tool/T.h, but "T.h"
        // does not find BigT.h. The size test comes first so that the index before the match stays
        // in range.
        for (const std::string& k : known)
            if (k.size() > header.size() && k.compare(k.size() - header.size(), header.size(), header) == 0 &&
                k[k.size() - header.size() - 1] == '/') {
                if (!found.empty()) return "";  // more than one: not ours to guess
                found = k;
            }
        return found;
    };
    {
        for (const fs::path& path : files) {
            const std::string rel = Generic(fs::relative(path, root));
            const std::string owner = OwnerOf(rel, table);
            if (owner.empty()) {
                problems.push_back(rel + " belongs to no row");
                continue;
            }
            std::ifstream in(path);
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                std::smatch m;
                if (!std::regex_search(text, m, include)) continue;
                const std::string header = m[2];
                std::string target;
                if (m[1] == "\"") {
                    const std::string file = resolve(path, header);
                    // A quoted header that cannot be traced to one file is skipped, not reported.
                    if (file.empty()) continue;
                    target = OwnerOf(file, table);
                    if (target.empty()) {
                        problems.push_back(rel + ":" + std::to_string(n) + " includes " + file +
                                           ", which belongs to no row");
                        continue;
                    }
                } else {
                    target = PackageOf(header, table);
                }
                // Neither a header of no package nor an include within the same row is a
                // dependency.
                if (target.empty() || target == owner) continue;
                // emplace keeps the first place found for each pair, so a message shows one
                // example however many includes there are. Directory order is unspecified, so
                // which file is shown can differ between machines.
                used[owner].emplace(target, rel + ":" + std::to_string(n));
            }
        }
    }

    for (const LayerRow& row : table.rows) {
        // The lookup creates an empty entry for a row without outside includes, so both
        // comparisons also work for it and each of its declared dependencies is reported as
        // unused.
        const auto& uses = used[row.name];
        for (const auto& [dep, where] : uses)
            if (std::find(row.buildsOn.begin(), row.buildsOn.end(), dep) == row.buildsOn.end())
                problems.push_back(row.name + " uses " + dep + " (" + where + ") but does not build on it");
        for (const std::string& dep : row.buildsOn)
            if (!uses.count(dep)) problems.push_back(row.name + " builds on " + dep + ", which no include of it uses");
    }
    return problems;
}
