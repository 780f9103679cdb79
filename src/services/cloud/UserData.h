#pragma once

#include "services/cloud/Call.h"

namespace corvane::services {

/// The shelves of a player's data. Only cloud functions write the read-only ones.
enum class DataKind { User, ReadOnly, Publisher, PublisherReadOnly };

/// `{"DataVersion", "Data": {key: {"Value", "LastUpdated", "Permission"}}}`: every key unless some
/// are named, and of another player only the public ones.
Json ReadUserData(const Call& call, const std::string& player, DataKind kind,
                  const std::vector<std::string>& keys);
/// Writes an object of texts, where a null removes its key, and answers the new data version.
std::int64_t WriteUserData(Database& database, const std::string& player, DataKind kind,
                           const Json& values, bool isPublic);

}  // namespace corvane::services
