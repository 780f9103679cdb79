#pragma once

#include "game/core/Core.h"
#include "game/economy/public/FollowerMultipliers.h"

namespace corvane::economy {

/// The running follower multipliers, at most one of each class, and the countdown that they share.
class SubscriberMultipliers : public Singleton<SubscriberMultipliers> {
public:
    /// Brings back what was running when the game was closed; again after a cloud restore.
    void Restore();

    /// As of the last `CalculateMultipliers`, so that it holds for a whole level. 1 for none.
    float TotalMultiplier() const { return totalMultiplier; }
    float CalculateMultipliers();

    /// Runs it until `timerEndTime`, in place of any other of its class.
    void AddMultiplier(Shared<ISubscriberMultiplier> multiplier, std::int64_t timerEndTime);
    template <class T>
    void RemoveMultiplier() {
        Remove(typeid(T));
    }
    void Remove(const std::type_info& type);
    /// The reward: doubles followers for so many minutes more.
    void AddDoubleFollowers(int minutes);
    /// Moves the stored end of the shared countdown.
    void AddTime(int minutes);
    static std::int64_t SecondsLeft();

private:
    struct SubscriberMultiplierData {
        Shared<ISubscriberMultiplier> subscriberMultiplier;
        std::int64_t timerEndTime = 0;

        bool Is(const std::type_info& type) const {
            return typeid(*subscriberMultiplier.Get()) == type;
        }
    };

    void Announce();
    void StartTimer();

    std::vector<SubscriberMultiplierData> multipliers;
    float totalMultiplier = 1;
    int timerId = 0;
};

}  // namespace corvane::economy
