#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/assets/Asset.h"

namespace corvane::engine {

/// A way from one state of an animator to another.
struct Transition {
    enum class Test { Trigger, Less, Greater, Equal, NotEqual };

    bool LeadsFrom(std::string_view state) const { return from.empty() || from == state; }
    bool Holds(float parameterValue) const;

    std::string from;  ///< empty for any state
    std::string to;
    std::string parameter;
    Test test = Test::Trigger;
    float value = 0;
};

/// The clips and transitions of a file `Name.clips.xml`.
class ClipSet : public Asset {
    ASSET(ClipSet, Asset)

public:
    static Ref<ClipSet> LoadByName(std::string_view name);
    /// From text instead of a file, for tests.
    static Ref<ClipSet> Parse(std::string_view xml);
    /// The clips that every animator has.
    static Ref<ClipSet> Common();

    const Clip* Find(std::string_view clipName) const;

    std::vector<Clip> clips;
    std::vector<Transition> transitions;
};

}  // namespace corvane::engine
