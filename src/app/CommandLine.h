#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Launch.h"
#include "engine/support/ProgramVersion.h"
#include "platform/device/IncomingLinks.h"

namespace corvane::app {

/// Adds the options that the game and its driver share.
inline void AddLaunchOptions(CLI::App& program, LaunchOptions& options) {
    program.set_version_flag("--version",
                             std::string(program.get_name()) + " " + std::string(engine::kVersion));
    const auto setSize = [&options](const std::string& size) {
        char rest = 0;
        if (std::sscanf(size.c_str(), "%5dx%5d%c", &options.width, &options.height, &rest) != 2 ||
            std::min(options.width, options.height) < kSmallestWindow ||
            std::max(options.width, options.height) > kLargestWindow) {
            throw CLI::ValidationError("--window", "write a size such as 1280x720");
        }
        options.isSizeChosen = true;
    };
    program.add_option("--data", options.dataFolder, "Where progress is kept")->type_name("DIR");
    program
        .add_option("--services", options.servicesUrl, "Use the zivoduv-services at this address")
        ->type_name("URL");
    program.add_option_function<std::string>("--window", setSize, "The size of the screen")
        ->type_name("WxH");
    // A desktop passes an empty link when the game is started from its menu.
    program
        .add_option_function<std::string>(
            "--link",
            [&options](const std::string& url) {
                options.link = url;
                if (!url.empty()) platform::IncomingLinks::Receive(url);
            },
            "Open the game by a link, as a phone does")
        ->type_name("URL")
        ->expected(0, 1);
#ifndef NDEBUG
    // Players get none of the authors' tools: a release build has no way to open any screen alone.
    program.add_option("--show", options.onlyTemplate, "For authors: one template, not the game")
        ->type_name("TEMPLATE");
#endif
}

}  // namespace corvane::app
