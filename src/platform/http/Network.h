#pragma once

namespace corvane::platform {

/// The device's reachability flag, and the one switch that takes everything offline.
class Network {
public:
    static bool IsReachable() { return isOnline; }
    /// Off: requests fail as connection errors, those under way too.
    static void SetOnline(bool online) { isOnline = online; }
    /// The kind of network, for logs.
    static const char* Type() { return isOnline ? "WIFI" : "NONE"; }

    /// Where the services answer a reachability check.
    static constexpr const char* kProbePath = "/services/index.php";

private:
    static inline bool isOnline = true;
};

}  // namespace corvane::platform
