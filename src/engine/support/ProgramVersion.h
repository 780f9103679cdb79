#pragma once

#include <cstdio>
#include <string_view>

namespace corvane::engine {

/// The version of the game: every program answers it to --version, and the installed metainfo names
/// it.
inline constexpr std::string_view kVersion = "1.0.0";

/// For a program that reads its own arguments: prints "PROGRAM VERSION" and returns true if it was
/// started with --version alone.
inline bool AnswerVersion(int argc, char** argv, const char* program) {
    if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
    std::printf("%s %s\n", program, kVersion.data());
    return true;
}

}  // namespace corvane::engine
