#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/support/Json.h"

namespace corvane::platform {

/// Stands where an analytics service would: each event is one line of JSON in
/// `<data>/analytics/<service>.jsonl`. A full file becomes `<service>.old.jsonl`, so a service
/// never holds more than two.
class AnalyticsLog {
public:
    static constexpr std::size_t kMostBytes = 512 * 1024;

    constexpr explicit AnalyticsLog(const char* service) : service(service) {}

    /// The line is `{"time": ..., "event": name, "values": values}`.
    void Write(std::string_view name, engine::Json values = engine::Json::Object()) const;
    /// The lines still kept, oldest first.
    std::vector<engine::Json> Read() const;

    /// From `Hold` to its `Release`, lines wait in memory, and leave only if it keeps them: what
    /// is told while the game's records are saved as one leaves once they are on disk, and never
    /// for a step that failed. Holds nest; only the outermost release writes.
    static void Hold();
    static void Release(bool isKept);

    /// What services know this device by. The device's own identifier is a login credential, so
    /// this is a hash of it.
    static std::string DeviceHash();

private:
    std::string File(const char* age) const;
    void Append(const engine::Json& line) const;

    const char* service;
};

}  // namespace corvane::platform
