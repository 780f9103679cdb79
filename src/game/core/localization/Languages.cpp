#include "game/core/localization/Languages.h"

#include <utility>

namespace corvane::core {
namespace {

constexpr std::pair<Languages, std::string_view> kCodes[] = {
    {Languages::English, "en"}, {Languages::Spanish, "es"},    {Languages::German, "de"},
    {Languages::Italian, "it"}, {Languages::French, "fr"},     {Languages::Japanese, "ja"},
    {Languages::Russian, "ru"}, {Languages::Portuguese, "pt"}, {Languages::Korean, "ko"},
};

}  // namespace

std::string_view CodeOf(Languages language) {
    for (const auto& [candidate, code] : kCodes) {
        if (candidate == language) return code;
    }
    return {};
}

std::optional<Languages> LanguageOfCode(std::string_view code) {
    for (const auto& [language, candidate] : kCodes) {
        if (candidate == code) return language;
    }
    return std::nullopt;
}

}  // namespace corvane::core
