#pragma once

namespace corvane::engine {

/// The sound device. Until it is opened, and where there is none, sources keep time in silence.
class Audio {
public:
    /// False, with a line in the log, if there is no device.
    static bool Open();
    static void Close();
};

}  // namespace corvane::engine
