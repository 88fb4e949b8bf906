// velquist-drive: the real game without a window, sound device or wall clock, driven by one
// command a line on standard input, answering one JSON object a line.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

#include "support/driver.h"
#include "support/headless_game.h"

int main(int argc, char** argv) {
    CLI::App cli{"Runs Velquist Bakery headless, one command a line in, one JSON reply a line out.", "velquist-drive"};
    support::HeadlessGame::Options options;
    std::string frame = "1136x640";
    cli.add_option("--save-dir", options.saveDir, "Save folder (default: a fresh temporary one)");
    cli.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    cli.add_option("--frame", frame, "Frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--now", options.nowMs, "Wall clock at launch, milliseconds since 1970");
    cli.add_flag("--returning", options.returning, "Start as a player who has pressed Play once");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    std::smatch wh;
    if (!std::regex_match(frame, wh, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
        std::cerr << "--frame takes WIDTHxHEIGHT, for example 1136x640\n";
        return 2;
    }
    options.frame = {std::stof(wh[1]), std::stof(wh[2])};
    // The kitchens can be cooked while some of their pictures are still being drawn.
    options.standIns = true;
    // Standard output carries the replies alone: what the game logs goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_st("velquist-drive"));
    spdlog::set_level(spdlog::level::err);

    support::HeadlessGame game(options);
    if (!game.started()) {
        std::cerr << game.error() << "\n";
        return 1;
    }
    support::Driver driver(game);
    std::string line;
    while (game.running() && std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << driver.execute(line).dump() << std::endl;
    }
    return 0;
}
