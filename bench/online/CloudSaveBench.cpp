// Cloud-save export (document + cipher) and import (decipher, parse, check, apply in
// one store transaction) of a full save: every exported key and a level profile of
// 600 levels with stars and properties.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "online/CloudSave.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

using K = Enums::SPPKey;

// Measures CloudSave::EncryptedExport, and Parse followed by Apply, against a player store on
// disk. Each benchmark holds a Store, whose constructor opens the database, sets the keys and
// calls FillFullSave to write a value for every export row plus a finished level profile. Its
// destructor closes the database and deletes the folder, so no saved data passes from one
// benchmark to the next.
void FillFullSave() {
    for (const auto& [key, type] : CloudSave::ExportRows()) {
        switch (type) {
            case prefsType::Int: SecurePlayerPrefs::SetInt(key, 123456); break;
            case prefsType::Bool: SecurePlayerPrefs::SetBool(key, true); break;
            case prefsType::String: SecurePlayerPrefs::SetString(key, "K7P2M9QX-R4T8R4T8R4T8"); break;
        }
    }
    // Twelve seasons of 50 levels make the 600 levels of the full save.
    LevelProfile profile = LevelProfile::MakeDefault(std::vector<int>(12, 50));
    for (auto& level : profile.levels) {
        level.locked = false;
        level.completed = true;
        level.SetInt(Enums::LevelPropertyKey::StarsCount, 3);
        level.SetBool(Enums::LevelPropertyKey::isFirstLoading, false);
    }
    // The profile is saved as JSON text under a string key that begins with the device identifier,
    // apart from the enum keys written in the loop above.
    SecurePlayerPrefs::SetString(Enums::DeviceUniqueIdentifier() + "__obinpq", profile.ToJson());
    SecurePlayerPrefs::Save();
}

struct Store {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zerafin-cloudsave-bench";
    Store() {
        engine::Log::SetQuiet(true);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        // Keys are set before FillFullSave writes through SecurePlayerPrefs, so writing and later
        // reading use the same ones. Fixed values also spare this benchmark from loading the
        // settings file.
        Cryptography::Configure(std::string(125, 't'), std::string(126, 'f'), "0123456789abcdef");
        SecurePlayerPrefs::Configure(std::string(63, 's'));
        FillFullSave();
    }
    ~Store() {
        // The database is closed first, so its file is not deleted while still open.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
};

void BM_CloudSaveExport(benchmark::State& state) {
    Store store;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = CloudSave::EncryptedExport();
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["uploaded_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CloudSaveExport)->Unit(benchmark::kMillisecond);

void BM_CloudSaveImport(benchmark::State& state) {
    Store store;
    // Exported once, off the clock, from this same store, so every iteration imports the save the
    // store started with.
    const std::string uploaded = *CloudSave::EncryptedExport();
    for (auto _ : state) {
        CloudSave::Apply(CloudSave::Parse(uploaded));  // ends with the store's disk commit
    }
}
BENCHMARK(BM_CloudSaveImport)->Unit(benchmark::kMillisecond);

}  // namespace
