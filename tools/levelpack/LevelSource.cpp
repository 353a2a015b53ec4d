#include "levelpack/LevelSource.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "puzzle/catalogue/CatalogueErrors.h"

namespace levelpack {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Fault::ToString() const {
    std::string s = file;
    for (const std::string* part : {&record, &field})
        if (*part != "-" && !part->empty()) s += ": " + *part;
    return s + ": " + message;
}

std::string SourceRecord::RecordName(std::size_t index, const std::string& shown) {
    std::string name = "level " + std::to_string(index + 1);
    if (!shown.empty()) name += " \"" + shown + "\"";
    return name;
}

namespace {

const std::set<std::string> kRecordMembers = {
    "Type",         "FirstWord", "SecondWord",   "SecondWordSpaced",      "SeassonNumber", "LevelNumber",
    "CoinsPerStar", "Time",      "RotateCurves", "EmptyMiniDishPosition", "GiftPositions", "SettedMiniDishPosition"};

// Turns the names a person may write into the integers of the database form.
// Returns the field and message of the first problem, or an empty field.
std::pair<std::string, std::string> Normalize(json& rec) {
    if (auto it = rec.find("Type"); it != rec.end() && it->is_string()) {
        if (*it == "Motazad")
            *it = 0;
        else if (*it == "Motaradef")
            *it = 1;
        else
            return {"Type", "must be \"Motazad\" (antonym) or \"Motaradef\" (synonym)"};
    }
    if (auto it = rec.find("RotateCurves"); it != rec.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            json& seg = (*it)[i];
            if (!seg.is_object()) continue;
            if (auto d = seg.find("rotationDir"); d != seg.end() && d->is_string()) {
                if (*d == "Right")
                    *d = 0;
                else if (*d == "Left")
                    *d = 1;
                else
                    return {"RotateCurves[" + std::to_string(i) + "].rotationDir",
                            "must be \"Right\" (clockwise) or \"Left\" (counter-clockwise)"};
            }
        }
    }
    return {};
}

}  // namespace

namespace {

// "line L, column C" of a byte position (1-based, as the JSON reader counts).
std::string Position(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reader's explanation without its "[json.exception...] parse error at ...: " head.
std::string Reason(std::string s) {
    if (s.starts_with("[json.exception."))
        if (auto b = s.find("] "); b != std::string::npos) s = s.substr(b + 2);
    if (s.starts_with("parse error"))
        if (auto c = s.find(": "); c != std::string::npos) s = s.substr(c + 2);
    return s;
}

}  // namespace

void LoadSourceText(const std::string& fileName, const std::string& text, Content& out) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        out.files.push_back({fileName, 0, false});
        out.faults.push_back({fileName, Position(text, e.byte), "-", "not valid JSON: " + Reason(e.what())});
        return;
    } catch (const json::exception& e) {
        // A number too large for a double, for one.
        out.files.push_back({fileName, 0, false});
        out.faults.push_back({fileName, "-", "-", "not valid JSON: " + Reason(e.what())});
        return;
    }
    if (!doc.is_object()) {
        out.files.push_back({fileName, 0, false});
        out.faults.push_back({fileName, "-", "-", "must be an object with an \"Items\" array"});
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "Items")
            out.faults.push_back({fileName, "-", it.key(), "unknown member (only \"Items\" is read)"});
    }
    auto items = doc.find("Items");
    if (items == doc.end() || !items->is_array()) {
        out.files.push_back({fileName, 0, false});
        out.faults.push_back({fileName, "-", "Items", items == doc.end() ? "missing" : "must be an array"});
        return;
    }
    out.files.push_back({fileName, items->size()});
    for (std::size_t i = 0; i < items->size(); ++i) {
        SourceRecord r;
        r.file = fileName;
        r.index = i;
        json rec = (*items)[i];
        if (rec.is_object())
            if (auto f = rec.find("FirstWord"); f != rec.end() && f->is_string()) r.shown = f->get<std::string>();
        if (!rec.is_object()) {
            out.faults.push_back({fileName, r.RecordName(), "-", "must be an object"});
            continue;
        }
        bool bad = false;
        for (auto m = rec.begin(); m != rec.end(); ++m) {
            if (!kRecordMembers.count(m.key())) {
                out.faults.push_back({fileName, r.RecordName(), m.key(), "unknown member"});
                bad = true;
            }
        }
        auto [field, message] = Normalize(rec);
        if (!field.empty()) {
            out.faults.push_back({fileName, r.RecordName(), field, message});
            continue;
        }
        try {
            r.step = rec.get<Step>();
        } catch (const json::exception& e) {
            out.faults.push_back({fileName, r.RecordName(), "-", std::string("cannot be read: ") + Reason(e.what())});
            continue;
        } catch (const CatalogueFormatError& e) {
            std::string what = e.what();
            auto colon = what.find(": ");
            out.faults.push_back({fileName, r.RecordName(), what.substr(0, colon),
                                  colon == std::string::npos ? what : what.substr(colon + 2)});
            continue;
        }
        if (!bad) out.records.push_back(std::move(r));
    }
}

Content LoadContent(const fs::path& contentDir) {
    Content out;
    const fs::path levels = contentDir / "levels";
    std::error_code ec;
    if (!fs::is_directory(levels, ec)) {
        out.faults.push_back({"levels", "-", "-", "folder missing under " + contentDir.string()});
        return out;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(levels, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) out.faults.push_back({"levels", "-", "-", "no *.json level files"});
    for (const auto& f : files) {
        const std::string name = "levels/" + f.filename().string();
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            out.faults.push_back({name, "-", "-", "cannot be read"});
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        LoadSourceText(name, text.str(), out);
    }
    return out;
}

}  // namespace levelpack
