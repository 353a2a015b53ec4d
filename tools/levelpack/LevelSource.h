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
    std::string record;  // "Items[3]" or "-" for a fault of the whole file
    std::string field;   // "SecondWord", "RotateCurves[1].animationCurve.keys[0].value", or "-"
    std::string message;

    std::string ToString() const;
};

struct SourceRecord {
    std::string file;
    std::size_t index = 0;
    Step step;

    std::string RecordName() const { return "Items[" + std::to_string(index) + "]"; }
};

struct SourceFile {
    std::string file;
    std::size_t recordCount = 0;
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
