#include "levelpack/Commands.h"

#include <filesystem>
#include <ostream>

#include "levelpack/AspellChecker.h"
#include "levelpack/ContentLint.h"
#include "levelpack/LevelPack.h"
#include "levelpack/LevelSource.h"
#include "puzzle/catalogue/StepClass.h"

#ifndef ZERAFIN_DEFAULT_SETTINGS
#define ZERAFIN_DEFAULT_SETTINGS "content/settings.json"
#endif

namespace levelpack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: levelpack build CONTENT_DIR ASSETS_DIR\n"
    "       levelpack lint CONTENT_DIR\n"
    "       levelpack dump FILE [--settings PATH]\n";

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

void PrintFaults(const std::vector<Fault>& faults, std::ostream& err) {
    for (const auto& f : faults) err << OneLine(f.ToString()) << "\n";
}

std::vector<Step> RecordsOf(const Content& content) {
    std::vector<Step> steps;
    steps.reserve(content.records.size());
    for (const auto& r : content.records) steps.push_back(r.step);
    return steps;
}

}  // namespace

std::string DefaultSettingsPath() { return ZERAFIN_DEFAULT_SETTINGS; }

int Build(const std::string& contentDir, const std::string& assetsDir, std::ostream& out, std::ostream& err) {
    Content content = LoadContent(contentDir);
    // Never pack content that breaks a rule; spelling is lint's business.
    std::vector<Fault> faults = Lint(content, {});
    if (!faults.empty()) {
        PrintFaults(faults, err);
        err << "levelpack: build stopped: " << faults.size() << " fault(s) in " << contentDir << "\n";
        return 1;
    }
    try {
        const std::string pass = ReadFilePassPhrase(fs::path(contentDir) / "settings.json");
        const std::vector<Step> steps = RecordsOf(content);
        Bytes db = BuildDatabase(steps, pass);
        // Read back what was written, so a packing fault fails here and not in the game.
        if (StepClass::Decode(db, pass) != steps) throw PackError("the written level database does not read back");
        std::vector<int> perSeason = LevelsPerSeason(steps);
        Bytes dfp = BuildDefaultProfile(perSeason, pass);
        WriteFileAtomically(fs::path(assetsDir) / kDatabaseName, db);
        WriteFileAtomically(fs::path(assetsDir) / kDefaultProfileName, dfp);
        out << "levelpack: packed " << steps.size() << " levels in " << perSeason.size() << " seasons into "
            << assetsDir << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "levelpack: build failed: " << OneLine(e.what()) << "\n";
        return 1;
    }
}

int LintCommand(const std::string& contentDir, std::ostream& out, std::ostream& err) {
    Content content = LoadContent(contentDir);
    LintOptions options;
    options.extraWords = ReadWordList(fs::path(contentDir) / "dictionary-extra.txt");
    std::string why;
    std::optional<AspellChecker> aspell = AspellChecker::Find(&why);
    if (aspell) {
        options.spell = [checker = *aspell](const std::set<std::string>& words) { return checker.Unknown(words); };
    } else {
        out << "levelpack: note: spelling check skipped: " << why << "\n";
    }
    std::vector<Fault> faults;
    try {
        faults = Lint(content, options);
    } catch (const SpellCheckError& e) {
        err << "levelpack: spelling check failed: " << OneLine(e.what()) << "\n";
        return 1;
    }
    if (!faults.empty()) {
        PrintFaults(faults, err);
        err << "levelpack: " << faults.size() << " fault(s) in " << contentDir << "\n";
        return 1;
    }
    out << "levelpack: " << content.records.size() << " levels in " << content.files.size() << " files, no faults"
        << (aspell ? " (spelling checked)" : "") << "\n";
    return 0;
}

int Dump(const std::string& file, const std::string& settingsPath, std::ostream& out, std::ostream& err) {
    try {
        const std::string pass = ReadFilePassPhrase(settingsPath.empty() ? DefaultSettingsPath() : settingsPath);
        out << DumpResource(ReadFile(file), pass);
        return 0;
    } catch (const std::exception& e) {
        err << "levelpack: " << file << ": " << OneLine(e.what()) << "\n";
        return 1;
    }
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], out, err);
    if (args.size() == 2 && args[0] == "lint") return LintCommand(args[1], out, err);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], "", out, err);
    if (args.size() == 4 && args[0] == "dump" && args[2] == "--settings") return Dump(args[1], args[3], out, err);
    err << kUsage;
    return 2;
}

}  // namespace levelpack
