/*
 * Passes the arguments after argv[0] to RunCommand, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "levelpack/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return levelpack::RunCommand(args, std::cout, std::cerr);
}
