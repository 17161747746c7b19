#include "app/desktop/game.hpp"
#include "app/desktop/options.hpp"

int main(int argc, char** argv) {
    desktop::Options options;
    if (const auto exitCode = desktop::ParseOptions(argc, argv, options)) return *exitCode;
    return desktop::RunGame(options, argv[0]);
}
