#pragma once
// Level sources: content/levels/*.json, one season per file, read in file-name order.
// Each file is {"Items": [record, ...]} with the level database's record members;
// "Type" and "rotationDir" may be written by name ("Motaradef", "Left") and keyframes
// may leave out their tangents and weights. See content/README.md.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/catalogue/Step.h"

namespace levelpack {

// One fault in the content, named by file, record and field.
struct Fault {
    std::string file;    // relative to the content folder, e.g. "levels/season-01.json"
    std::string record;  // `level 4 "سریع"`, "line 3, column 9" in a file that is not JSON, or "-"
    std::string field;   // "SecondWord", "RotateCurves[1].animationCurve.keys[0].value", or "-"
    std::string message;

    // "file: record: field: message", leaving out the parts that are "-".
    std::string ToString() const;
};

struct SourceRecord {
    std::string file;
    std::size_t index = 0;  // place in the file's "Items"
    std::string shown;      // its FirstWord as written, when it is a string
    Step step;

    // The level's number in its season (from 1, as on the level map) and its shown word.
    std::string RecordName() const { return RecordName(index, shown); }
    static std::string RecordName(std::size_t index, const std::string& shown);
};

struct SourceFile {
    std::string file;
    std::size_t recordCount = 0;
    // False when the file is not JSON or has no "Items" array: its season is unknown.
    bool decoded = true;
};

struct Content {
    std::vector<SourceFile> files;
    std::vector<SourceRecord> records;  // every record that decoded, in file order
    std::vector<Fault> faults;          // files or records that did not decode
};

// Reads every levels/*.json under the content folder. Decoding faults are collected
// (not thrown); a missing levels folder is a fault too.
Content LoadContent(const std::filesystem::path& contentDir);

// Decodes one source document (the text of one file) into `out`.
void LoadSourceText(const std::string& fileName, const std::string& text, Content& out);

}  // namespace levelpack
