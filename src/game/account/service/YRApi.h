#pragma once

#include "game/backend/public/RestApiExecutor.h"

namespace corvane::account {

/// One request to the account service. Secret fields are given already enciphered.
struct YRApi {
    using Text = const std::string&;
    /// Gets the service's reply, or its error; null if there was neither.
    using Callback = engine::Action<bool /*isSuccess*/, const engine::Json& /*reply*/>;

    /// Those with `optionalData` throw if it repeats a field of theirs.
    static YRApi Register(Text email, Text password, const engine::Json& optionalData);
    static YRApi SendOTP(Text email);
    static YRApi VerifyOTP(Text otp, Text referenceId);
    static YRApi Login(Text email, const engine::Json& optionalData);
    static YRApi SendLoginOTP(Text email);
    static YRApi VerifyLoginOTP(Text otp, Text referenceId);

    /// What to tell the player about an error; empty if the service said nothing.
    static std::string MessageOf(const engine::Json& error);

    /// An empty host stands for the game's own services. The request carries the id kept for
    /// what it asks, until an answer comes: sent again, it is answered as the first time.
    void Call(std::string host, platform::HttpHeaders commonHeaders, Callback callback) const;

    std::string path;
    engine::Json Data;
    platform::HttpHeaders Header{};  ///< besides the common ones
    /// What it asks in the clear, when its fields are enciphered anew each time; else its data.
    std::string asks{};
};

}  // namespace corvane::account
