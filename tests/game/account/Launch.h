/*
 * Gives account tests a hub that talks to local services through a handler where a test can make
 * requests fail. SetUp installs the handler, subscribes the counters and then spawns the hub, in
 * that order, so that requests and signals from its start are caught too. Tests then fire signals,
 * settle, and read the counters.
 */
#pragma once

#include "game/account/PlayFabHandler.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"

#include <map>
#include "support/LocalServices.h"

namespace corvane::account {

/// A device with the hub and services of its own, whose requests a test can watch and break.
class Launch : public testing::Test, public Tracked {
protected:
    void SetUp() override {
        auto& services = test::UseLocalServices();
        platform::Http::UseLocalServices([this, &services](const platform::HttpRequest& request) {
            // The call is what follows the last slash, so a path ending in /GetUserData gives
            // GetUserData.
            const std::string call = request.url.substr(request.url.rfind('/') + 1);
            const Json body = Json::TryParse(request.body).value_or(Json());
            // A 503 stands for services that are out of reach, whereas the 400 below is an answer
            // with an error number of its own.
            if (isRefused && isRefused(call, body)) return platform::HttpResponse::WithStatus(503);
            if (const int code = refusals.contains(call) ? refusals.at(call) : 0) {
                const Json refusal = Json::Object({{"code", 400},
                                                   {"status", "BadRequest"},
                                                   {"errorCode", code},
                                                   {"errorMessage", "refused"}});
                return platform::HttpResponse::WithStatus(400, refusal.Dump());
            }
            return services.Handle(request);
        });
        SignalManager::Subscribe<ReadyToStartGame>(this, [this] { ++starts; });
        SignalManager::Subscribe<backend::ShowConflictPopupSignal>(this, [this] { ++questions; });
        SignalManager::Subscribe<backend::APIFailSignal>(
            this,
            [this](const backend::APIFailSignal& failure) { failures.push_back(failure.code); });
        hub = test::Spawn<PlayFabHandler>();
        Settle();
    }

    // Thirty frames, in which a chain of requests and answers can finish.
    static void Settle() { test::Step(30); }

    static void RunLaunchCheck() {
        Fire<backend::ExecuteConflictCheckOnGameLaunchSignal>();
        Settle();
    }

    Ref<PlayFabHandler> hub;
    // Asked at each request, so a change in the middle of a test applies from the next one; when
    // empty, nothing is refused this way.
    std::function<bool(const std::string& call, const Json& body)> isRefused;
    /// Calls that the backend refuses, with its error number.
    std::map<std::string, int> refusals;
    int starts = 0;
    int questions = 0;
    std::vector<int> failures;
};

}  // namespace corvane::account
