#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::engine {

/// Where the time of a frame went, by what was doing it: a component's class, a template being
/// built, a service's call. Off until switched on; a scope then costs two clock reads. Nested
/// scopes are counted in full for themselves and left out of their parent's own time.
class FrameCosts {
public:
    struct Cost {
        std::string what;
        double milliseconds = 0;     ///< with what it called
        double ownMilliseconds = 0;  ///< without the scopes within it
        int times = 0;
    };

    static void SwitchOn(bool isOn);
    static bool IsOn() { return isOn; }
    /// Forgets the frame so far.
    static void Clear();
    /// This frame's costs, largest own time first, at most `count`.
    static std::vector<Cost> Largest(std::size_t count);

private:
    friend class CostScope;
    static inline bool isOn = false;
};

/// Counts its lifetime against `what` while costs are counted.
class CostScope {
public:
    explicit CostScope(std::string_view what) {
        if (FrameCosts::IsOn()) Begin(what);
    }
    /// The name is made only while costs are counted.
    template <class MakeName>
    requires std::is_invocable_r_v<std::string, const MakeName&>
    explicit CostScope(const MakeName& makeName) {
        if (FrameCosts::IsOn()) Begin(makeName());
    }
    ~CostScope() {
        if (isCounting) End();
    }
    CostScope(const CostScope&) = delete;
    CostScope& operator=(const CostScope&) = delete;

private:
    void Begin(std::string_view what);
    void End();
    bool isCounting = false;
};

}  // namespace corvane::engine
