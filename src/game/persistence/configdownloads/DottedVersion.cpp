/*
 * Turns text such as 1.2.0 into numbers that compare in order.
 */
#include "game/persistence/configdownloads/DottedVersion.h"

#include "engine/support/Version.h"

namespace corvane::persistence {

std::optional<DottedVersion> DottedVersion::TryParse(std::string_view text) {
    // Refuses signs, spaces, letters and slashes before parsing, whatever the parser itself would
    // accept.
    if (text.find_first_not_of("0123456789.") != text.npos) return std::nullopt;
    const auto version = engine::Version::TryParse(text);
    if (!version || version->numbers.size() < 2 || version->numbers.size() > 4) return std::nullopt;
    return DottedVersion{version->numbers};
}

}  // namespace corvane::persistence
