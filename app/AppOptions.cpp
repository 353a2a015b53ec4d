#include "AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "autoplay/Autoplay.h"

namespace {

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
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v) || v < 0)
        throw UsageError("option " + std::string(flag) + " needs a number of seconds, not '" + std::string(text) +
                         "'");
    return v;
}

struct Flag {
    const char* name;
    const char* valueName;  // nullptr: takes no value
    const char* help;
    std::function<void(AppOptions&, std::string_view flag, std::string_view value)> apply;
};

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit", [](AppOptions& o, auto, auto) { o.help = true; }},
        {"--version", nullptr, "print the version and exit", [](AppOptions& o, auto, auto) { o.version = true; }},
        {"--headless", nullptr, "run without a window on a simulated clock",
         [](AppOptions& o, auto, auto) { o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, auto f, auto v) { o.frames = ParseCount(f, v); }},
        {"--seconds", "T", "stop after T seconds of game time",
         [](AppOptions& o, auto f, auto v) { o.seconds = ParseSeconds(f, v); }},
        {"--seed", "N", "seed the random number generator",
         [](AppOptions& o, auto f, auto v) {
             const std::uint64_t n = ParseCount(f, v);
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
         [](AppOptions& o, auto f, auto v) {
             const std::uint64_t n = ParseCount(f, v);
             if (n > 0x7fffffffu) throw UsageError("option " + std::string(f) + " takes a level number");
             o.level = static_cast<int>(n);
         }},
        {"--screenshot", "FILE", "render offscreen (no display needed) and write the last frame as a PNG",
         [](AppOptions& o, auto, auto v) { o.screenshot = std::string(v); }},
        {"--autoplay", "PLAN",
         "play the --level with the bot, a comma-separated list of steps: win, idle, collide, help, undo, "
         "reset, shuffle, chance-pay, chance-ad, chance-decline, retry, next (with --headless)",
         [](AppOptions& o, auto f, auto v) {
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
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (name == f.name) flag = &f;
        if (!flag) {
            if (arg.rfind("-", 0) == 0) throw UsageError("unknown option '" + std::string(name) + "'");
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        }
        std::string_view value;
        if (flag->valueName) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError("option " + std::string(name) + " needs a value (" + flag->valueName + ")");
            }
            if (value.empty()) throw UsageError("option " + std::string(name) + " needs a value (" + flag->valueName + ")");
        } else if (inlineValue) {
            throw UsageError("option " + std::string(name) + " takes no value");
        }
        flag->apply(options, name, value);
    }
    return options;
}

std::string AppUsage() {
    std::string text = "Usage: zerafin [options]\n\nOptions:\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.valueName ? std::string(" ") + f.valueName : "");
        if (left.size() < 20) left.resize(20, ' ');
        text += left + " " + f.help + "\n";
    }
    text += "\nWith neither --frames nor --seconds the game runs until it is closed.\n";
    text += "\nThe save inspector (with --data-dir and --settings as above):\n"
            "  zerafin prefs list | get KEY | set KEY int|bool|string|float VALUE | delete KEY\n";
    return text;
}
