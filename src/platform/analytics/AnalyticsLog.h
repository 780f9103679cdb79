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

    /// From `Hold` to its `Release`, lines wait in memory, and are kept only if it keeps them: what
    /// is told while the game's records are saved as one leaves once they are on disk, and never
    /// for a step that failed. Holds nest; the outermost release hands back what was kept, each
    /// line as `{"log": service, "line": ...}`, to be kept with the records and then `Send`.
    static void Hold();
    static engine::Json Release(bool isKept);
    /// Ends the innermost hold and hands back its lines, whatever holds are around it.
    static engine::Json Take();
    /// Adds lines that `Release` or `Take` handed back to the innermost hold, or sends them with
    /// no hold open.
    static void Tell(const engine::Json& lines);
    /// Writes lines that a release handed back, each marked with `batch`. With `mayBeThere`, a
    /// log's lines of the batch that it holds already are not written again: a kill may have
    /// come after some of them.
    static void Send(const engine::Json& lines, std::string_view batch, bool mayBeThere = false);

    /// What services know this device by. The device's own identifier is a login credential, so
    /// this is a hash of it.
    static std::string DeviceHash();

private:
    static std::string File(std::string_view service, const char* age);
    static void Append(std::string_view service, const engine::Json& line);
    static std::vector<engine::Json> Read(std::string_view service);

    const char* service;
};

}  // namespace corvane::platform
