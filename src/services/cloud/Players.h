#pragma once

#include "services/cloud/Call.h"

namespace corvane::services {

/// Makes a player with no way to log in yet, and answers the id.
std::string CreatePlayer(Database& database);
/// Only the player sees their own linked accounts.
Json ProfileOf(const Call& call, const std::string& player);
/// The profile, account and title data that a login returns.
Json CombinedInfoOf(const Call& call, const std::string& player);
/// The player that the first given input names: `<prefix>PlayFabId`, `<prefix>Username`,
/// `<prefix>Email` or `<prefix>TitleDisplayName`.
std::string FindPlayer(const Call& call, const std::string& prefix = {});

/// A title-data text that the services keep over the operator's `title-data.json`.
void SetTitleData(Database& database, const std::string& key, const std::string& value);

}  // namespace corvane::services
