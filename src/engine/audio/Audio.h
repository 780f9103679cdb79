#pragma once

#include <cstdint>

namespace corvane::engine {

/// The sound device. Until it is opened, and where there is none, sources keep time in silence.
class Audio {
public:
    /// False, with a line in the log, if there is no device.
    static bool Open();
    static void Close();
    /// How many sounds any source has begun, heard or muted, since the start.
    static std::uint64_t SoundsBegun();
};

}  // namespace corvane::engine
