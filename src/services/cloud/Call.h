#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudErrorCode.h"
#include "services/Services.h"

namespace corvane::services {

using Code = platform::CloudErrorCode;

/// Ends a cloud call with an error, and undoes what it has changed.
[[noreturn]] void Refuse(Code code, const std::string& message);

/// One call to the cloud backend. Asking for an input that is missing or unfit refuses the call.
struct Call {
    static constexpr std::size_t kLongestText = 512;
    static constexpr std::size_t kLongestList = 200;

    /// Not blank.
    std::string Text(const char* name) const;
    /// Empty if it is missing.
    std::string OptionalText(const char* name) const;
    std::vector<std::string> Texts(const char* name) const;
    /// A whole number of 32 bits, at least `min`.
    int Number(const char* name, int min = 0, std::optional<int> fallback = {}) const;
    /// The player that an optional input names; by default the caller.
    std::string Subject(const char* name = "PlayFabId") const;
    /// The same caller with other inputs.
    Call With(Json inputs) const {
        return {services, database, std::move(inputs), player, deviceId, address};
    }

    Services& services;
    Database& database;
    const Json body;
    std::string player;  ///< the caller, as the session ticket proves
    std::string deviceId;
    std::string address;  ///< where the call came from; empty within the game
};

/// As a static, serves `POST /Client/<name>`; what it answers becomes the envelope's "data".
struct ClientCall {
    using Handler = std::function<Json(const Call&)>;
    /// A title's own call, for its servers and not for players, is refused to every client.
    enum class Access { LoggedIn, Anyone, TitleOnly };

    /// What a call sent again needs of its answer's data, when that is less than all of it: the
    /// outcome and what the device learns from it, not state that a read gives.
    using Kept = Json (*)(const Json& data);
    /// What that is when the call, given this body, succeeds plainly: a resend of such a success
    /// is answered from it, and one that differs only in its numbers from them alone
    /// (`KeptForm::shape`).
    using Shape = Json (*)(const Json& body);

    ClientCall(const std::string& name, Handler handler, Access access = Access::LoggedIn,
               Kept kept = nullptr, Shape shape = nullptr);
};

/// The names of every call served under `/Client/`.
std::vector<std::string> ClientCallNames();

/// Makes a session ticket for a player.
std::string OpenSession(Database& database, const std::string& player);
/// Epoch seconds in ISO form; null stays null.
Json IsoTime(const Json& seconds);
Json ArrayOf(const auto& items) {
    Json array = Json::Array();
    for (const auto& item : items) array.Push(item);
    return array;
}

}  // namespace corvane::services
