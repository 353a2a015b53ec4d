// zerafin-service: the game service, its content host and time pages.
#include <iostream>
#include <string>
#include <vector>

#include "service/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "admin")
        return zsvc::RunAdmin({args.begin() + 1, args.end()}, std::cout, std::cerr);
    return zsvc::RunService(args);
}
