#pragma once

#include "game/core/time/Ticker.h"

namespace corvane::core {

struct SchedularParameter {
    float seconds = 0;
    /// Takes the fraction that is left, from 1 down to 0.
    engine::Action<float> tickEvent{};
    engine::Action<> completeEvent{};
    std::string tag{};
    /// True follows the game's time scale; false goes on while the game is paused.
    bool isRealTime = true;
    bool isLooping = false;
};

struct SchedularState {
    float timeGone = 0;
    bool isPaused = false;
};

/// Countdowns that advance with the frames, once or over and over. Changing an item's progress
/// reports it at once.
class Schedular : public Ticker<Schedular, SchedularParameter, SchedularState> {
public:
    Schedular() : Ticker(engine::NextFrame()) {}

    int Schedule(SchedularParameter option) { return Add(std::move(option)); }
    void Pause(int id);
    void Resume(int id);
    /// Sets the seconds that are used up.
    void Set(int id, float timeGone);
    /// Changes the length of a run. False if there is no such item.
    bool UpdateDelaySeconds(int id, float seconds);

private:
    void Tick(Item& item) override;
    void Boost(Item& item, double seconds) override;
    static void Advance(Item& item);
    static void MoveTo(Item& item, float timeGone);
};

}  // namespace corvane::core
