#pragma once

// The names of the clans that the automatic join founds: a first and a last half from the
// settings, given out in turn to all players together. The halves already given out are kept in
// the title data, and a half comes round again only when all of its list have been used.

#include <string>
#include <vector>

#include "engine/scene/Callback.h"

namespace corvane::clans {

inline constexpr char kAutoJoinFirstNamesKey[] = "AutoJoinFirstNamesUsed";
inline constexpr char kAutoJoinLastNamesKey[] = "AutoJoinLastNamesUsed";

/// One list's turn: the names still free, and those given out, as stored.
struct NameRotation {
    std::vector<std::string> configured;
    std::vector<std::string> used;

    /// Reads the stored text of used names; an empty one keeps what is known.
    void ReadUsed(const std::string& stored);
    /// Gives out the name at `index` of those still free (counted after `Free`), and notes it.
    std::string Take(std::size_t index);
    std::vector<std::string> Free() const;
    std::string UsedText() const;
};

class AutoJoinClanNameResolver {
public:
    /// Reads what has been given out, picks a name and stores it as used; `done` comes later,
    /// also when the title data cannot be read.
    void GetName(engine::Action<const std::string&> done);

private:
    NameRotation first;
    NameRotation last;
};

}  // namespace corvane::clans
