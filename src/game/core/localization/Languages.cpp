/*
 * Maps languages to their file codes and back, and picks the plural form for a count. Counted
 * texts are looked up by the form's name, so the names returned for a count must also appear in
 * that language's list of forms.
 */
#include "game/core/localization/Languages.h"

#include <utility>

namespace corvane::core {
namespace {

constexpr std::pair<Languages, std::string_view> kCodes[] = {
    {Languages::English, "en"}, {Languages::Spanish, "es"},    {Languages::German, "de"},
    {Languages::Italian, "it"}, {Languages::French, "fr"},     {Languages::Japanese, "ja"},
    {Languages::Russian, "ru"}, {Languages::Portuguese, "pt"}, {Languages::Korean, "ko"},
};

// The lists have static storage, so the spans handed out stay valid.
constexpr std::string_view kOneOther[] = {"one", "other"};
constexpr std::string_view kOneManyOther[] = {"one", "many", "other"};
// No whole count in Russian gives "other", but counted lookups fall back to it.
constexpr std::string_view kSlavic[] = {"one", "few", "many", "other"};
constexpr std::string_view kOther[] = {"other"};

}  // namespace

std::string_view PluralFormOf(Languages language, long long count) {
    // Subtracting as unsigned gives the magnitude even of the lowest count, whose plain negation
    // would overflow.
    const unsigned long long n = count < 0 ? 0ULL - count : count;
    switch (language) {
        case Languages::Japanese:
        case Languages::Korean: return "other";
        case Languages::Russian:
            // 1 and 21 take "one"; 11 and 111 do not, and end up as "many".
            if (n % 10 == 1 && n % 100 != 11) return "one";
            // 2 and 24 are "few", while 12 to 14 and 112 to 114 are left to "many".
            if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return "few";
            return "many";
        case Languages::French:
        case Languages::Portuguese:
        case Languages::Spanish:
        case Languages::Italian: {
            // French and Portuguese count 0 with 1; a round million takes "de": "1 000 000 de".
            const bool zeroIsOne =
                language == Languages::French || language == Languages::Portuguese;
            if (n == 1 || (n == 0 && zeroIsOne)) return "one";
            // 2000000 is "many" and 1500000 "other"; a 0 that is not "one" is also "other".
            return n != 0 && n % 1000000 == 0 ? "many" : "other";
        }
        default: return n == 1 ? "one" : "other";
    }
}

std::span<const std::string_view> PluralFormsOf(Languages language) {
    switch (language) {
        case Languages::Japanese:
        case Languages::Korean: return kOther;
        case Languages::Russian: return kSlavic;
        case Languages::French:
        case Languages::Portuguese:
        case Languages::Spanish:
        case Languages::Italian: return kOneManyOther;
        default: return kOneOther;
    }
}

std::string_view CodeOf(Languages language) {
    for (const auto& [candidate, code] : kCodes) {
        if (candidate == language) return code;
    }
    // `None` ends here, and choosing the current language treats the empty code as no usable
    // choice.
    return {};
}

std::optional<Languages> LanguageOfCode(std::string_view code) {
    for (const auto& [language, candidate] : kCodes) {
        if (candidate == code) return language;
    }
    return std::nullopt;
}

}  // namespace corvane::core
