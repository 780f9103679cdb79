#pragma once

#include "services/Services.h"

namespace corvane::services {

/// The user of the simulated social network who was given this access token; empty if nobody was.
std::string SocialUserOf(Database& database, const std::string& accessToken);

}  // namespace corvane::services
