#pragma once

#include <optional>

#include "services/Services.h"

namespace corvane::services {

/// A custom id that is an enciphered account id proves nothing by itself, since the key is public:
/// it counts only from a device on which one of the account's codes was verified.
/// The account id that a custom id enciphers, if it is one.
std::optional<std::string> AccountIn(Services& services, const std::string& customId);
bool MayUseCustomId(Services& services, const std::string& customId, const std::string& deviceId);

}  // namespace corvane::services
