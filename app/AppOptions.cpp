/*
 * Turns the command line into an AppOptions value and prints the help text, both from one table.
 * ParseAppOptions matches each argument to a row, settles whether a value is needed and where it
 * comes from, then calls the row's apply function, which converts the text and stores it. Bad
 * input leaves as a UsageError. Rules that involve two options run after the last argument, so the
 * order of options does not matter. AppUsage walks the same rows, so a new row appears in the help
 * by itself.
 */
#include "AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>

#include "autoplay/Autoplay.h"

namespace {

// Accepts the text only if from_chars uses up all of it: "12" gives 12, while "12x" stops at the x
// and is refused. A sign, a leading space, empty text and a number beyond 64 bits are refused too.
std::uint64_t ParseCount(std::string_view flag, std::string_view text) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError("option " + std::string(flag) + " needs a whole number, not '" + std::string(text) + "'");
    return v;
}

double ParseSeconds(std::string_view flag, std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan", which would make a useless time limit, so only finite
    // values pass. The v < 0 test alone would let nan through, because comparisons with nan are
    // false.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v) || v < 0)
        throw UsageError("option " + std::string(flag) + " needs a number of seconds, not '" + std::string(text) + "'");
    return v;
}

// Checks only the upper bound, 2147483647, so that the cast to int keeps the value. Zero passes
// here: --levels refuses it in its own row, and a level opened by number meets CheckLevelNumber.
int ParseLevel(std::string_view flag, std::string_view text) {
    const std::uint64_t n = ParseCount(flag, text);
    if (n > 0x7fffffffu) throw UsageError("option " + std::string(flag) + " takes a level number");
    return static_cast<int>(n);
}

// Takes the step names from Autoplay itself, so the help follows the bot's list. The separator
// starts as a space and becomes a comma after the first name.
std::string AutoplayHelp() {
    std::string text =
        "play the --level (or --levels) with the bot, without a window; PLAN is a comma-separated list of steps:";
    const char* separator = " ";
    for (const std::string& step : Autoplay::StepNames()) {
        text += separator + step;
        separator = ", ";
    }
    return text;
}

// One command-line option. The parser passes apply the option's name for use in error messages,
// and an empty value when valueName is null.
struct Flag {
    const char* name;
    const char* valueName;  // nullptr: takes no value
    std::string help;
    std::function<void(AppOptions&, std::string_view flag, std::string_view value)> apply;
};

// Built once, on the first call, and shared by the parser and the help. The order of the rows is
// the order of the help.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit", [](AppOptions& o, auto, auto) { o.help = true; }},
        {"--version", nullptr, "print the version and exit", [](AppOptions& o, auto, auto) { o.version = true; }},
        {"--headless", nullptr, "run without a window on a simulated clock",
         [](AppOptions& o, auto, auto) { o.headless = true; }},
        {"--verbose", nullptr, "also print the log's information lines on standard error",
         [](AppOptions& o, auto, auto) { o.verbose = true; }},
        {"--frames", "N", "stop after N frames", [](AppOptions& o, auto f, auto v) { o.frames = ParseCount(f, v); }},
        {"--seconds", "T", "stop after T seconds of game time",
         [](AppOptions& o, auto f, auto v) { o.seconds = ParseSeconds(f, v); }},
        {"--seed", "N", "seed the random number generator",
         [](AppOptions& o, auto f, auto v) {
             const std::uint64_t n = ParseCount(f, v);
             // Random takes a 32-bit seed. Without this check the cast would silently wrap, and
             // 4294967296 would become seed 0.
             if (n > 0xffffffffu) throw UsageError("option " + std::string(f) + " takes a seed from 0 to 4294967295");
             o.seed = static_cast<std::uint32_t>(n);
         }},
        {"--data-dir", "DIR", "keep player data in DIR instead of ~/.local/share/zerafin",
         [](AppOptions& o, auto, auto v) { o.dataDir = std::string(v); }},
        {"--settings", "FILE", "merge FILE over the shipped settings (also $ZERAFIN_SETTINGS)",
         [](AppOptions& o, auto, auto v) { o.settingsFile = std::string(v); }},
        {"--assets", "DIR", "load run-time files from DIR",
         [](AppOptions& o, auto, auto v) { o.assetsDir = std::string(v); }},
        {"--level", "N", "open level N (from 1, across seasons) instead of the current one",
         [](AppOptions& o, auto f, auto v) { o.level = ParseLevel(f, v); }},
        {"--levels", "A-B", "with --autoplay: play levels A to B in one process, one JSON line each",
         [](AppOptions& o, auto f, auto v) {
             // Splits at the first dash: "3-7" gives 3 and 7. In "3-7-9" the second part is "7-9",
             // which ParseLevel refuses, as it does the empty part in "-7" or "3-".
             const auto dash = v.find('-');
             if (dash == std::string_view::npos)
                 throw UsageError("option " + std::string(f) + " needs a range FIRST-LAST, not '" + std::string(v) +
                                  "'");
             const int first = ParseLevel(f, v.substr(0, dash));
             const int last = ParseLevel(f, v.substr(dash + 1));
             if (first < 1 || last < first)
                 throw UsageError("option " + std::string(f) + " needs 1 <= FIRST <= LAST, not '" + std::string(v) +
                                  "'");
             o.levels = std::make_pair(first, last);
         }},
        {"--from-start", nullptr,
         "with --autoplay: start at the preloader and reach --level through the wheel and the map",
         [](AppOptions& o, auto, auto) { o.fromStart = true; }},
        {"--screenshot", "FILE", "render offscreen (no display needed) and write the last frame as a PNG",
         [](AppOptions& o, auto, auto v) { o.screenshot = std::string(v); }},
        {"--autoplay", "PLAN", AutoplayHelp(),
         [](AppOptions& o, auto f, auto v) {
             // The plan is parsed here only for its errors, so a misspelt step stops the program
             // at the command line. The result is dropped and the text itself is stored.
             try {
                 Autoplay::ParsePlan(std::string(v));
             } catch (const std::invalid_argument& e) {
                 throw UsageError("option " + std::string(f) + ": " + e.what());
             }
             o.autoplay = std::string(v);
         }},
    };
    return flags;
}

}  // namespace

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" has the value "a=b". The views
        // point into args, which outlives them; the rows copy what they keep.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (name == f.name) flag = &f;
        if (!flag) {
            // A leading dash, even a single one as in "-x", is reported as an unknown option;
            // other words count as stray arguments.
            if (arg.rfind("-", 0) == 0) throw UsageError("unknown option '" + std::string(name) + "'");
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        }
        std::string_view value;
        if (flag->valueName) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing i consumes the next argument as the value, whatever it looks like: a
                // leading dash does not make it an option again.
                value = args[++i];
            } else {
                throw UsageError("option " + std::string(name) + " needs a value (" + flag->valueName + ")");
            }
            // Catches both "--frames=" and an empty argument after the option. For the path
            // options an empty value would otherwise read as the option not being given.
            if (value.empty())
                throw UsageError("option " + std::string(name) + " needs a value (" + flag->valueName + ")");
        } else if (inlineValue) {
            throw UsageError("option " + std::string(name) + " takes no value");
        }
        // A repeated option runs its row again, so the last value wins.
        flag->apply(options, name, value);
    }
    // An empty autoplay text means no bot, which is why it serves as the test here and for
    // --from-start.
    if (options.levels && options.autoplay.empty())
        throw UsageError("option --levels plays with the bot: add --autoplay PLAN");
    if (options.fromStart && options.autoplay.empty())
        throw UsageError("option --from-start drives the bot: add --autoplay PLAN");
    if (options.levels && !options.screenshot.empty())
        throw UsageError("option --screenshot draws one level: use --level N, not --levels");
    if (options.levels && options.level) throw UsageError("options --level and --levels do not go together");
    return options;
}

std::string AppUsage() {
    std::string text = "Usage: zerafin [options]\n\nOptions:\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.valueName ? std::string(" ") + f.valueName : "");
        // Pads short names so that the help column lines up; a longer name is not cut, since
        // resize runs only below 20.
        if (left.size() < 20) left.resize(20, ' ');
        // Long help wraps at 100 columns under its own column.
        std::string line = left;
        std::istringstream words(f.help);
        for (std::string w; words >> w;) {
            // Counts the joining space: on a line of 95 characters a four-letter word fits
            // exactly, and a five-letter one makes 101 and wraps. The second test keeps a word too
            // long for any line from leaving a blank continuation line before it.
            if (line.size() + 1 + w.size() > 100 && line.size() > 21) {
                text += line + "\n";
                line = std::string(20, ' ');
            }
            line += " " + w;
        }
        text += line + "\n";
    }
    text += "\nWith neither --frames nor --seconds the game runs until it is closed.\n";
    text +=
        "\nThe save inspector (with --data-dir and --settings as above):\n"
        "  zerafin prefs list | get KEY | set KEY int|bool|string|float VALUE | delete KEY\n";
    return text;
}
