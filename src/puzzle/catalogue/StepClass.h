#pragma once
// The level catalogue: every Step record of the shipped level database, decoded once
// per process from the resource "bSwhDKoaLPqr" (encrypted resource file -> gzip ->
// UTF-8 JSON {"Items": [...]}) and read-only afterwards.
//
// Loading happens on the first use of any operation; a failure (missing resource,
// wrong pass phrase, damaged gzip, malformed JSON) reaches that caller and leaves the
// catalogue unloaded, so a later call tries again.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "puzzle/catalogue/Step.h"

class StepClass {
public:
    static constexpr const char* kResourceName = "bSwhDKoaLPqr";
    static constexpr const char* kOutOfRangeMessage = "Level Index Out of Range form Steps.";

    // The raw resource bytes.
    static const std::vector<std::uint8_t>& DB();
    // All records in order of play.
    static const std::vector<Step>& DBDataset();

    // Records whose SeassonNumber is seassonID (season from 0).
    static int GetLevelCount(int seassonID);
    // seasson from 1, level from 1 counted across all seasons. std::out_of_range
    // ("Level Index Out of Range form Steps.") when there is no such record.
    static const Step& GetStep(int seasson, int level);
    // The same look-up without the error: nullptr when there is no such record.
    // A catalogue that cannot be loaded still raises.
    static const Step* FindStep(int seasson, int level);
    // The record after (SeassonNumber, LevelNumber) in catalogue order; none after
    // the last record. A pair that is in no record yields the first record.
    static std::optional<Step> GetNextStep(int seasson, int level);
    // The last record; std::out_of_range on an empty catalogue.
    static const Step& GetLastStep();

    // Decodes level database bytes without touching the catalogue. A record the level
    // scene cannot lay out (StepRules::Layout) is refused with CatalogueFormatError
    // naming it. The one-argument form uses the file pass phrase from the settings.
    static std::vector<Step> Decode(std::span<const std::uint8_t> db);
    static std::vector<Step> Decode(std::span<const std::uint8_t> db, std::string_view passPhrase);
    // The gzip + JSON half of Decode, for payloads already deciphered.
    static std::vector<Step> DecodePayload(std::span<const std::uint8_t> gzipPayload);

    // Replaces the catalogue with these database bytes (tools and tests). The bytes
    // are decoded first: on failure the catalogue in place is kept.
    static void LoadFrom(std::vector<std::uint8_t> db);
    // Forgets the catalogue; the next use loads the resource again.
    static void Reset();
    static bool IsLoaded();

private:
    static void EnsureLoaded();
};
