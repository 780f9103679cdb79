/*
 * Converts campaign points to and from dotted text.
 */
#include "game/persistence/records/UnlockCondition.h"

#include "engine/support/Format.h"
#include "game/persistence/configdownloads/DottedVersion.h"

namespace corvane::persistence {

std::optional<UnlockCondition> UnlockCondition::TryParse(std::string_view text) {
    const auto version = DottedVersion::TryParse(text);
    if (!version) return std::nullopt;
    auto numbers = version->numbers;
    numbers.resize(4);
    return UnlockCondition{numbers[0], numbers[1], numbers[2],
                           numbers[3] > 0 ? Conditions::Complete : Conditions::Reach};
}

std::string UnlockCondition::ToString() const {
    // The condition is written as its number, which TryParse can read back.
    return engine::Format("{0}.{1}.{2}.{3}", world, restaurant, level, static_cast<int>(condition));
}

}  // namespace corvane::persistence
