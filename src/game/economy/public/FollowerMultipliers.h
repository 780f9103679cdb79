#pragma once

#include <cstdint>
#include <typeinfo>

#include "game/core/Core.h"

namespace corvane::economy {

/// Something that makes customers bring more followers.
class ISubscriberMultiplier {
public:
    virtual ~ISubscriberMultiplier() = default;
    virtual float Multiplier() const = 0;
    /// Additive ones come on top of the largest of the others.
    virtual bool IsAdditive() const { return false; }
};

/// Runs it until `timerEndTime`, in place of any other of its class.
void AddFollowerMultiplier(Shared<ISubscriberMultiplier> multiplier, std::int64_t timerEndTime);
/// Ends the multiplier of this class, if one runs.
void RemoveFollowerMultiplier(const std::type_info& type);
/// Moves the stored end of the multipliers' shared countdown.
void AddFollowerMultiplierTime(int minutes);

}  // namespace corvane::economy
