#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

/// One game to a data folder, as a phone runs one copy of an app. The first launch holds the folder
/// while it runs; a later launch on the same folder hands its link to it and leaves, rather than
/// playing on the same files. The hold ends with the process, however it ends.
class InstanceLock {
public:
    /// Tries to take the folder, which must exist.
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool IsHeld() const;
    /// For a launch that could not take it: gives the game that holds it the link, or none to
    /// just come to the front. False if no game answered within a few seconds.
    bool HandOver(std::string_view link) const;
    /// For the holder, once a frame: what later launches handed over since, in order. An empty
    /// link asks only that the game come to the front.
    std::vector<std::string> TakeHandedOver();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace corvane::platform
