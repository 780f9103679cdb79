#pragma once

#include <string>
#include <vector>

namespace corvane::economy {

/// The ids of rewards that are claimed but not yet granted. Every change is on disk at once, and
/// in the same step as the other saves of a `persistence::Transaction` that is open.
class PendingRewards {
public:
    static std::vector<std::string> All();
    /// Appends new claims; an id may be owed more than once.
    static void Add(const std::vector<std::string>& ids);
    /// Appends only those that the list does not cover yet.
    static void Ensure(const std::vector<std::string>& ids);
    /// Those that would be left if each of these were removed once.
    static std::vector<std::string> Beyond(const std::vector<std::string>& ids);
    /// Removes the id once.
    static void Remove(const std::string& id);
};

}  // namespace corvane::economy
