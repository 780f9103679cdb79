#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/support/Boundary.h"

namespace corvane::engine {

/// The enabled components of one kind, safe to walk while they come and go.
template <class T>
class Roster {
public:
    void Add(T* member) { members.emplace_back(member); }

    void Remove(T* member) {
        std::ranges::replace_if(
            members, [&](const Ref<T>& other) { return other.Get() == member; }, Ref<T>());
    }

    /// Each visit is an exception boundary. Those added on the way wait for the next walk.
    template <class Visit>
    void ForEach(std::string_view what, Visit visit) {
        for (std::size_t i = 0, count = members.size(); i < count; ++i) {
            if (T* member = members[i].Get()) Guard(what, [&] { visit(*member); });
        }
        std::erase_if(members, [](const Ref<T>& member) { return !member; });
    }

private:
    std::vector<Ref<T>> members;
};

}  // namespace corvane::engine
