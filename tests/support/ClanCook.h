#pragma once

#include <string>
#include <vector>

#include "support/ServicesPhone.h"

namespace corvane::services {

/// A player of the clans, calling the functions as the game does.
struct Cook : Phone {
    explicit Cook(std::string name, Services* services = nullptr) : Phone{std::move(name)} {
        at = services;
        LogIn();
        Call("UpdateUserTitleDisplayName", R"({"DisplayName": $})", device);
    }

    /// The function's answer: its "data", or null with `failed` set.
    Json Run(const std::string& function, Json data = Json::Object()) {
        const Json result = Call(
            "ExecuteFunction", Json::Object({{"FunctionName", function},
                                             {"FunctionParameter", Json::Object({{"data", data}})}})
                                   .Dump())["FunctionResult"];
        failed = !result["error"].IsNull() || status != 200;
        return result["data"];
    }

    std::string Join(const Json& clan) {
        return Run("SwitchOrJoinClan", Json::Object({{"clanId", clan}}))["groupId"].AsString();
    }

    std::vector<std::string> MemberNames() {
        std::vector<std::string> names;
        const Json members = Run("GetClanMemeberDetials");
        for (const Json& member : members.Items())
            names.push_back(member["player"]["Name"].AsString());
        return names;
    }

    /// As the game reports its follower count.
    void SetFollowers(int count) {
        Run("ReportPlayerScore",
            Json::Object({{"score", count}, {"scoreId", "Subscribers"}, {"gameCode", "zivoduv"}}));
    }

    bool failed = false;
};

}  // namespace corvane::services
