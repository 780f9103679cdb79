// The envelope of the league's functions: the game as "{id}_{environment}", the league backend's
// feature and database, and under "data" the function's own defaults and the caller's fields. The
// caller names its clan and itself there; the services go by the session and their own records.

#include "game/backend/api/CoreConfig.h"
#include "game/backend/api/IOHandler.h"
#include "game/backend/public/LeagueApi.h"
#include "game/core/Core.h"

namespace corvane::backend {

// Differences between the calls lie in the three fields and not in subclasses: GetData follows
// them when it fills the payload, and Validate when it checks one.
class LeagueLeaderboardIOHandler : public IOHandler {
    ASSET(LeagueLeaderboardIOHandler, IOHandler, defaults, requiredNumbers, wrapsProfile)

public:
    void HandleResponse(const std::string& apiName, bool status, const ApiAnswer& answer) override {
        if (!status) Log::Error(apiName, "status: Fail, Res: " + Describe(answer));
    }

protected:
    Json GetData(const Json& customData) const override {
        const auto config = Resources::Only<CoreConfig>();
        // core may be null, and both ids then go out as 0, which Validate refuses.
        const auto* core = DependencyResolver::Resolve<ILeaderboardApiCoreData>();
        Json data = defaults.IsObject() ? defaults : Json::Object();
        if (wrapsProfile) {
            Json profile = customData.IsObject() ? customData : Json::Object();
            for (const char* key : {"participantId", "reporterId", "reporterTitleId"}) {
                // Skipping an absent key leaves a default for it in place; a present one is moved,
                // so it does not travel twice.
                if (!profile.Contains(key)) continue;
                data[key] = profile[key];
                profile.Remove(key);
            }
            // With the identity fields gone, {"participantId": "p1", "name": "A"} gives
            // "participantId" in data and {"name": "A"} here. A profile with nothing left is sent
            // as an empty Json, not as an empty object.
            data["profileData"] = profile.Size() > 0 ? profile : Json();
        } else {
            for (const auto& [key, value] : customData.Members()) data[key] = value;
        }
        // Game 12 in the environment numbered 2 becomes "12_2".
        return Json::Object(
            {{"gameId", Format("{0}_{1}", config->gameId, int(config->environment))},
             {"featureId", core ? core->FeatureId() : 0},
             {"dbIndex", core ? core->DbIndex() : 0},
             {"data", data}});
    }

    void Validate(const Json& payload, PayloadCheck& check) const override {
        check.CheckString(payload, "gameId");
        check.Require(payload["featureId"].AsInt64() != 0, "featureId must not be 0.");
        check.Require(payload["dbIndex"].AsInt64() != 0, "dbIndex must not be 0.");
        const Json& data = payload["data"];
        // The checks below read members of data, so they run only once it is known to be an
        // object.
        if (!check.Require(data.IsObject(), "data must be an object.")) return;
        check.CheckString(data, "participantId");
        for (const std::string& key : requiredNumbers)
            check.Require(data[key].AsInt64() != 0, key + " must be a number other than 0.");
        if (wrapsProfile) check.CheckObjectKey(data, "profileData");
    }

private:
    Json defaults;
    // Keys looked up inside data, not at the top of the payload.
    std::vector<std::string> requiredNumbers;
    bool wrapsProfile = false;
};
REGISTER(LeagueLeaderboardIOHandler);

}  // namespace corvane::backend
