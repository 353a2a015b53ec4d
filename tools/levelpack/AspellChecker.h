#pragma once
// Spelling check through GNU Aspell's Persian dictionary ("aspell -d fa list"), run
// as a child process with pipes (no shell, so a word can never become a command).
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelpack {

class SpellCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AspellChecker {
public:
    // The checker when aspell is on PATH and has the "fa" dictionary; otherwise
    // nullopt and `why` says what is missing.
    static std::optional<AspellChecker> Find(std::string* why = nullptr);

    explicit AspellChecker(std::string program) : program_(std::move(program)) {}

    // The words the dictionary does not know. SpellCheckError when aspell fails.
    std::set<std::string> Unknown(const std::set<std::string>& words) const;

    // Runs program with args, feeds `input` to its standard input and returns its
    // standard output. SpellCheckError when it cannot start or exits non-zero.
    static std::string Run(const std::string& program, const std::vector<std::string>& args, const std::string& input);

private:
    std::string program_;
};

}  // namespace levelpack
