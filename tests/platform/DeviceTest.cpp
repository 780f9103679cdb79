#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "engine/support/Regex.h"

namespace corvane::platform {
namespace {

// The language is two letters that begin the locale and no third; the country, the first two
// capitals after an underscore. Read by hand, they agree with those rules written as expressions.
TEST(Device, ReadsTheLanguageAndTheCountryOfALocale) {
    for (const char* locale : {"de_AT.UTF-8", "en_US", "pt_BR.utf8@euro", "ja",         "C",
                               "C.UTF-8",     "POSIX", "eng_GB",          "e",          "",
                               "fr_",         "fr_c",  "fr_CA",           "zh_Hant_TW", "_US",
                               "x_y_DE",      "ko-KR", "ru_RUS",          "it_iT_IT",   "es__ES"}) {
        SCOPED_TRACE(locale);
        const auto language = engine::Regex::Match(locale, "^([a-z]{2})(?![a-z])");
        const auto country = engine::Regex::Match(locale, "_([A-Z]{2})");
        EXPECT_EQ(Device::LanguageIn(locale),
                  language ? std::optional(language->at(1)) : std::nullopt);
        EXPECT_EQ(Device::CountryIn(locale),
                  country ? std::optional(country->at(1)) : std::nullopt);
    }
    EXPECT_EQ(Device::LanguageIn("de_AT.UTF-8"), "de");
    EXPECT_EQ(Device::CountryIn("zh_Hant_TW"), "TW");
}

}  // namespace
}  // namespace corvane::platform
