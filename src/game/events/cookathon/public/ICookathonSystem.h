#pragma once

namespace corvane::cookathon {

/// The cooking marathon; it is registered only while the game has one.
class ICookathonSystem {
public:
    virtual ~ICookathonSystem() = default;

    /// True while a marathon runs and the player takes part in it.
    virtual bool IsEventActiveAndEnabled() const = 0;
    /// The seconds that won levels have added to the running marathon.
    virtual int TotalStreamTime() const = 0;
};

}  // namespace corvane::cookathon
