#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace corvane::engine {

/// The fonts, and the pictures that a text can name by number.
class TextSettings : public Asset {
    ASSET(TextSettings, Asset, fonts, fallbacks, emoji, sprites)

public:
    static const TextSettings& Get();

    void Check(ContentReport& report) override;

    /// Each name's files, in the order they are asked for a letter.
    std::map<std::string, std::vector<std::string>> fonts;
    /// Asked after those of any font.
    std::vector<std::string> fallbacks;
    std::string emoji;
    std::vector<std::string> sprites;
};

}  // namespace corvane::engine
