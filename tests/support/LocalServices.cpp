#include "support/LocalServices.h"

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"

namespace corvane::test {

services::Services& UseLocalServices() {
    static services::Services services(Paths::Data() + "/services");
    platform::Http::UseLocalServices([](const auto& request) { return services.Handle(request); });
    return services;
}

void PutServiceFile(const std::string& name, std::string_view text) {
    WriteFile(UseLocalServices().folder + "/" + name, text);
}

void PublishRemoteValues(std::string_view json) {
    PutServiceFile("remote-config.json", json);
    bool isDone = false;
    persistence::RemoteConfigWrapper::FetchData(true, [&] { isDone = true; });
    EXPECT_TRUE(RunUntil([&] { return isDone; }));
}

std::string LogInAs(const std::string& customId) {
    UseLocalServices();
    bool isDone = false;
    const Json request = Json::Object({{"CustomId", customId}, {"CreateAccount", true}});
    platform::Cloud::Call("LoginWithCustomID", request, [&] { isDone = true; });
    EXPECT_TRUE(RunUntil([&] { return isDone; }));
    return backend::LoggedInPlayer().CurrentPlayerId = platform::Cloud::PlayerId();
}

}  // namespace corvane::test
