// msgpack: makes an in-app message bundle from a folder holding messages.json and
// the PNG pictures it names.
//
//   msgpack FOLDER OUT.zmb
//
// The bundle is checked by reading it back the way the game does; exit 0 on
// success, 1 with one line naming what is wrong, 2 for a bad command line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "online/MessageBundle.h"

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw MessageBundleError("cannot read " + p.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: msgpack FOLDER OUT.zmb\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1], out = argv[2];
    try {
        const std::string index = ReadAll(folder / MessageBundle::kIndexName);
        std::map<std::string, std::string> pictures;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file() && e.path().extension() == ".png")
                pictures[e.path().filename().string()] = ReadAll(e.path());
        const std::string bytes = MessageBundle::Write(index, pictures);
        const auto check = std::filesystem::temp_directory_path() / ("msgpack-check-" + std::to_string(::getpid()));
        const auto messages = MessageBundle::Read(bytes, check);
        std::filesystem::remove_all(check);
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f << bytes;
        if (!f) throw MessageBundleError("cannot write " + out.string());
        std::cout << out.string() << ": " << messages.size() << " message(s), " << pictures.size() << " picture(s)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "msgpack: " << e.what() << "\n";
        return 1;
    }
}
