#pragma once

#include <optional>

#include "engine/support/Strings.h"
#include "platform/cloud/CloudErrorCode.h"
#include "support/LocalServices.h"

namespace corvane::services {

/// One device, speaking to the services directly: the test's own, unless it names others.
struct Phone {
    Json Post(const std::string& url, const Json& body) {
        Services& services = at ? *at : test::UseLocalServices();
        HttpRequest request{"POST",
                            url,
                            {{"X-Authorization", ticket}, {"DEVICE_ID", device}},
                            body.IsString() ? body.AsString() : body.Dump()};
        if (!requestId.empty()) request.headers.emplace_back(platform::kRequestIdHeader, requestId);
        if (requestAge)
            request.headers.emplace_back(platform::kRequestAgeHeader, std::to_string(*requestAge));
        if (answersHeld)
            request.headers.emplace_back(platform::kAnswersHeldHeader,
                                         std::to_string(*answersHeld));
        if (earlierHeld) request.headers.emplace_back(platform::kEarlierHeldHeader, *earlierHeld);
        const HttpResponse response = services.Handle(request);
        status = response.status;
        return Json::Parse(response.body);
    }

    /// The body is JSON text, in which "$" stands for `value`.
    Json Call(const std::string& name, const std::string& body = "{}",
              const std::string& value = {}) {
        const Json answer = Post("/Client/" + name, engine::Replace(body, "$", Json(value).Dump()));
        error = static_cast<platform::CloudErrorCode>(answer["errorCode"].AsInt());
        ticket = answer["data"]["SessionTicket"].AsString(ticket);
        return answer["data"];
    }

    Phone& LogIn() {
        player = Call("LoginWithAndroidDeviceID",
                      R"({"AndroidDeviceId": $, "CreateAccount": true})", device)["PlayFabId"]
                     .AsString();
        return *this;
    }

    std::string device;
    std::string ticket;
    std::string player;
    /// Sent with each call while it is set, as the game sends a request again.
    std::string requestId;
    /// How long ago, in seconds, the request under that id was first made.
    std::optional<std::int64_t> requestAge;
    /// Below which of its numbers the device tells that it holds every answer.
    std::optional<std::int64_t> answersHeld;
    /// The launch before's tag and the number below which it holds every answer.
    std::optional<std::string> earlierHeld;
    int status = 0;
    platform::CloudErrorCode error{};
    Services* at = nullptr;
};

}  // namespace corvane::services
