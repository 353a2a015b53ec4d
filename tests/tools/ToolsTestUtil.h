#pragma once
// A scratch content folder for levelpack tests, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

class ScratchDir {
public:
    ScratchDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("zerafin-levelpack-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_ / "levels");
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((path_ / rel).parent_path());
        std::ofstream(path_ / rel, std::ios::binary) << text;
    }
    // settings.json with a file pass phrase of our own.
    void WriteSettings(const std::string& filePass) const {
        nlohmann::json s{{"cipher", {{"file", filePass}}}};
        Write("settings.json", s.dump());
    }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

// A valid level record in source form: one empty tile, one gift, letter 0 preset, so
// answers of four letters or more (three are left for the grid).
inline nlohmann::json SourceLevel(int season, int level, const std::string& first, const std::string& answer) {
    return {
        {"Type", "Motaradef"},
        {"FirstWord", first},
        {"SecondWord", answer},
        {"SecondWordSpaced", answer},
        {"SeassonNumber", season},
        {"LevelNumber", level},
        {"CoinsPerStar", 5},
        {"Time", 6},
        {"RotateCurves",
         {{{"rotationDir", "Left"},
           {"animationCurve", {{"keys", {{{"time", 0}, {"value", 0.4}}, {{"time", 1}, {"value", 0.6}}}}}}}}},
        {"EmptyMiniDishPosition", {180}},
        {"GiftPositions", {{{"angle", 90}, {"index", 0}}}},
        {"SettedMiniDishPosition", {{{"angle", 0}, {"index", 0}}}},
    };
}

inline std::string SeasonFile(std::initializer_list<nlohmann::json> levels) {
    return nlohmann::json{{"Items", nlohmann::json(levels)}}.dump(2);
}
