/*
 * Caches the records of four list calls, with one handler class per call. A record struct serves
 * both to decode the answer and as the cached value, and ReferenceDataHandler, given that struct,
 * files the records under their id. Each handler owns its map, so location 5 and message 5 do not
 * collide. A struct used this way needs an id that converts to a 64-bit integer.
 */
#pragma once

#include <map>

#include "game/backend/tenant/MultiTenantIOHandler.h"

// Lists that the server publishes and the game keeps for a run:
// `Resources::Only<RetrieveLocation>()`.

namespace corvane::backend {

ENUM(DataLocations, None, PlayerData, PlayerDataInternal, TitleData, TitleDataInternal);

struct DataKeyMappingLimitedInfo {
    std::int64_t id = 0;
    std::string feature;
    DataLocations dataLocation = DataLocations::PlayerData;
    std::string dataKey;
    std::string dataKeyListElement;
    FIELDS(id, feature, dataLocation, dataKey, dataKeyListElement)
};

struct LocationLimitedInfo {
    int id = 0;
    std::string name;
    std::string localizationKey;
    FIELDS(id, name, localizationKey)
};

struct MessageLimitedInfo {
    std::string body;
    std::string localizationKey;
    std::int64_t id = 0;
    std::vector<std::string> bodyKeys;
    FIELDS(body, localizationKey, id, bodyKeys)
};

struct MessageTypeLimitedInfo {
    std::int64_t id = 0;
    std::string name;
    FIELDS(id, name)
};

/// Keeps every record that its API has ever answered, by id.
template <class Info>
class ReferenceDataHandler : public MultiTenantIOHandler {
public:
    // The status is not looked at: an answer that yields no list counts as an empty one, so the
    // cache stays as it was. This override also replaces the base's logging.
    void HandleResponse(const std::string&, bool, const ApiAnswer& answer) override {
        for (const Info& info : DataOf<std::vector<Info>>(answer).value_or(std::vector<Info>())) {
            cachedData[info.id] = info;
        }
    }

private:
    std::map<std::int64_t, Info> cachedData;
};

class RetrieveDataKeyMappings : public ReferenceDataHandler<DataKeyMappingLimitedInfo> {
    ASSET(RetrieveDataKeyMappings, MultiTenantIOHandler)
};

class RetrieveLocation : public ReferenceDataHandler<LocationLimitedInfo> {
    ASSET(RetrieveLocation, MultiTenantIOHandler)
};

class RetrieveMessages : public ReferenceDataHandler<MessageLimitedInfo> {
    ASSET(RetrieveMessages, MultiTenantIOHandler)
};

class RetrieveMessageTypes : public ReferenceDataHandler<MessageTypeLimitedInfo> {
    ASSET(RetrieveMessageTypes, MultiTenantIOHandler)
};

}  // namespace corvane::backend
