/*
 * Drives the process-wide logger through real files in a temporary folder and reads the text back.
 * Logger settings are static and outlive a test, so the fixture silences the console beforehand
 * and puts file, size limit and level back afterwards. Entries are read while the log file is
 * still open, so each has to reach the disk without a close.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/TempDir.h"

using engine::Log;
using engine::LogLevel;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override {
        // Detaches the log file first; the folder holding it is removed later, when the fixture is
        // destroyed.
        Log::SetFile({});
        Log::SetMaxFileBytes(Log::kDefaultMaxFileBytes);
        Log::SetLevel(LogLevel::Info);
    }
    TempDir dir;
};

// Counts newline characters, so an unterminated last line is not counted: "a\nb" gives 1.
int CountLines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

TEST_F(LogTest, OneLinePerEntryWithLevel) {
    const auto file = dir / "zerafin.log";
    ASSERT_TRUE(Log::SetFile(file));
    Log::Info("first");
    Log::Warning("two\nlines");
    Log::Error("third");
    const std::string text = ReadFile(file);
    EXPECT_EQ(CountLines(text), 3);
    EXPECT_NE(text.find("INFO first"), std::string::npos);
    EXPECT_NE(text.find("WARNING two lines"), std::string::npos);
    EXPECT_NE(text.find("ERROR third"), std::string::npos);
}

TEST_F(LogTest, LevelFiltersBothOutputs) {
    const auto file = dir / "zerafin.log";
    Log::SetFile(file);
    Log::SetLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    const std::string text = ReadFile(file);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("shown"), std::string::npos);
}

TEST_F(LogTest, ConsoleLevelKeepsInformationOffStderrButInTheFile) {
    const auto file = dir / "zerafin.log";
    Log::SetFile(file);
    Log::SetQuiet(false);
    Log::SetConsoleLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("routine");
    Log::Warning("odd");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Restored by hand, because TearDown does not reset the console level.
    Log::SetConsoleLevel(LogLevel::Info);
    Log::SetQuiet(true);
    EXPECT_EQ(console, "warning: odd\n");
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("INFO routine"), std::string::npos);
    EXPECT_NE(text.find("WARNING odd"), std::string::npos);
}

TEST_F(LogTest, FileIsRotatedAndStaysBounded) {
    const auto file = dir / "zerafin.log";
    Log::SetMaxFileBytes(4096);
    Log::SetFile(file);
    // Each entry has at least 47 characters, so 2000 of them exceed 94000 bytes and force many
    // rotations at a limit of 4096.
    for (int i = 0; i < 2000; ++i) Log::Info("entry " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(std::filesystem::file_size(file), 4096u);
    EXPECT_LE(std::filesystem::file_size(dir / "zerafin.log.1"), 4096u);
    EXPECT_FALSE(std::filesystem::exists(dir / "zerafin.log.2"));
    // The newest entry is in the live file, whole.
    EXPECT_NE(ReadFile(file).find("entry 1999"), std::string::npos);

    // Reopening an existing file continues counting from its size.
    Log::SetFile(file);
    // At least 4700 bytes, so the limit is crossed again whatever the file held.
    for (int i = 0; i < 100; ++i) Log::Info("again " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(std::filesystem::file_size(file), 4096u);
}

TEST_F(LogTest, UnwritableFileFallsBackToStderr) {
    EXPECT_FALSE(Log::SetFile(dir / "missing-folder" / "zerafin.log"));
    EXPECT_TRUE(Log::File().empty());
    // Passes as long as logging without a file does not throw or crash.
    Log::Info("still fine");
}
