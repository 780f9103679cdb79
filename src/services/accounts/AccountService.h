#pragma once

#include "services/Services.h"

namespace corvane::services {

/// A custom id that is an enciphered account id proves nothing by itself, since the key is public:
/// it counts only from a device on which one of the account's codes was verified.
bool MayUseCustomId(Services& services, const std::string& customId, const std::string& deviceId);

}  // namespace corvane::services
