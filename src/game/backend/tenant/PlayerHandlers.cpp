// The payloads of the multi-tenant calls about the player.

#include "game/backend/tenant/MultiTenantIOHandler.h"
#include "game/persistence/records/PlayerProfile.h"
#include "platform/device/Device.h"

namespace corvane::backend {
namespace {

using platform::Cloud;

// The id is asked for at each call instead of being kept, so payloads follow a change of player.
Json AboutPlayer() { return Json::Object({{"playerMasterId", Cloud::PlayerId()}}); }

/// Removes a flag from the caller's data, where it may be a text.
bool TakeFlag(Json& data, const char* key) {
    // Copied out first, because the value is still needed after Remove has taken it from data.
    const Json flag = std::as_const(data)[key];
    data.Remove(key);
    // The comparison of texts is the fallback handed to AsBool: " True " is trimmed and matches,
    // while "yes" does not.
    return flag.AsBool(EqualsIgnoreCase(Trim(flag.AsString()), "true"));
}

}  // namespace

// The caller's data is merged last, so a "playerMasterId" in it takes the place of the current
// player's.
class GetPlayerInfo : public MultiTenantIOHandler {
    ASSET(GetPlayerInfo, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override { return Merged(AboutPlayer(), customData); }
};
REGISTER(GetPlayerInfo);

/// Sends the profile's name and picture, unless the caller names another picture or character.
class ManageAvatar : public MultiTenantIOHandler {
    ASSET(ManageAvatar, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        const auto& profile = *persistence::profileRecord;
        Json avatar = Json::Object({{"name", profile.playerName},
                                    {"avatarUrl", profile.profilePicture},
                                    {"characterId", 0}});
        Json fields = Merged(AboutPlayer(), customData);
        for (const char* key : {"avatarUrl", "characterId"}) {
            // Remove tells whether the caller gave the key, and the value is then read from
            // customData, which still has it. {"characterId": 7, "x": 1} puts 7 into avatar, keeps
            // the profile's picture and leaves "x" beside "avatarInfo".
            if (fields.Remove(key)) avatar[key] = customData[key];
        }
        // An "avatarInfo" of the caller's own would replace the one built here as a whole.
        return Merged(Json::Object({{"avatarInfo", avatar}}), fields);
    }
};
REGISTER(ManageAvatar);

class ReportPlayerScore : public MultiTenantIOHandler {
    ASSET(ReportPlayerScore, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        const Json defaults = Json::Object({{"playerTitleId", Cloud::EntityId()},
                                            {"score", 0},
                                            {"scoreId", ""},
                                            {"canPostNegativeScore", false},
                                            {"canStoreNegativeScore", false}});
        // Later layers win: a caller that sends "canPostNegativeScore" as true overrides the false
        // above, and the fields it leaves out keep their defaults.
        return Merged(Merged(AboutPlayer(), defaults), customData);
    }
};
REGISTER(ReportPlayerScore);

/// The caller's data is the information, apart from the flag "shouldReplace".
class UpdateCustomInfo : public MultiTenantIOHandler {
    ASSET(UpdateCustomInfo, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        Json info = customData;
        // Taken out before info is nested: {"shouldReplace": "true", "color": "red"} sends the
        // flag as a bool and {"color": "red"} as "customInfo".
        const bool shouldReplace = TakeFlag(info, "shouldReplace");
        return Merged(AboutPlayer(),
                      Json::Object({{"shouldReplace", shouldReplace}, {"customInfo", info}}));
    }

    void ValidateFields(const Json& data, PayloadCheck& check) const override {
        check.CheckObjectKey(data, "customInfo");
    }
};
REGISTER(UpdateCustomInfo);

/// Takes "removeAll", or else "keysToRemove".
class RemoveCustomInfo : public MultiTenantIOHandler {
    ASSET(RemoveCustomInfo, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        Json rest = customData;
        Json fields = AboutPlayer();
        const bool removeAll = TakeFlag(rest, "removeAll");
        fields["removeAll"] = removeAll;
        // With removeAll set, the caller's other fields, "keysToRemove" among them, are dropped;
        // otherwise they go along with removeAll as false.
        return removeAll ? fields : Merged(fields, rest);
    }

    void ValidateFields(const Json& data, PayloadCheck& check) const override {
        // The key may be absent, as it is when removeAll is set.
        if (data.Contains("keysToRemove")) check.CheckTextCollectionKey(data, "keysToRemove");
    }
};
REGISTER(RemoveCustomInfo);

class RetrieveModuleMapping : public MultiTenantIOHandler {
    ASSET(RetrieveModuleMapping, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        return Merged(Json::Object({{"participantId", ""}}), customData);
    }
};
REGISTER(RetrieveModuleMapping);

class ReportError : public MultiTenantIOHandler {
    ASSET(ReportError, MultiTenantIOHandler)

    Json Fields(const Json& customData) const override {
        return Merged(Json::Object({{"platform", platform::Device::kPlatform}}), customData);
    }
};
REGISTER(ReportError);

}  // namespace corvane::backend
