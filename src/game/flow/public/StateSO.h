#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/states/StateEvent.h"

namespace corvane::flow {

class StateManager;
class StateSO;

/// One transition. With neither flag, the target becomes the only state of its machine.
struct EventStateData {
    StateEvent stateMachineEvent;
    StateSO* goToState = nullptr;
    bool transition = false;  ///< the target replaces the current state
    bool stackState = false;  ///< the current state stays paused beneath the target
    bool popOnBackButton = false;
};

/// The transitions that lead out of one place.
class TransitionTable {
public:
    /// False if the event is listed already.
    bool Add(EventStateData transition);
    const EventStateData* Find(const StateEvent& event) const;
    const std::vector<EventStateData>& Entries() const { return eventStateDataList; }

private:
    std::vector<EventStateData> eventStateDataList;
};

/// A screen or phase of the game. It forwards everything to its manager.
class StateSO {
public:
    explicit StateSO(std::string name) : name(std::move(name)) {}
    virtual ~StateSO() = default;

    const std::string& Name() const { return name; }
    bool IsActive() const { return isActive; }

    virtual void Enter(const StateEvent& event);
    virtual void Pause();
    virtual void Resume();
    virtual void Exit();

    TransitionTable transitions;

private:
    void TellManager(const char* step, bool active, const engine::Action<StateManager&>& tell);

    std::string name;
    bool isActive = false;
};

/// An entered state in a machine's queue.
struct QueuedStateData {
    StateSO* state;
    bool popOnBackButton;
    std::uint64_t openedAt;  ///< its place in the order in which screens were opened
};

/// A state that holds a queue of states, bottom first. Managers raise events from inside their
/// own `Enter` and `Exit`, so the queue may change under every call that this makes.
class StateMachineStateSO : public StateSO {
public:
    using StateSO::StateSO;

    void Enter(const StateEvent& event) override;
    void Pause() override;
    void Resume() override;
    void Exit() override;

    /// Offers an event, deepest machine first. True if it changed something.
    bool TryChangeStateOnEvent(const StateEvent& event);
    /// The state whose own raise is being offered, or none for a raise that speaks for no state
    /// (a link, a popup due from outside).
    static const StateSO*& RaisingState();
    /// Exits this state wherever it stands in this machine or one inside it, leaving the states
    /// stacked over it as they are. False if it is not entered, or is the base of its machine.
    bool TryClose(const StateSO& state);

    const std::vector<QueuedStateData>& Queue() const { return queuedStateDataList; }
    /// The top state, or null.
    StateSO* GetLatestState() const;

    StateSO* defaultGoToState = nullptr;
    TransitionTable entryTransitions;
    /// These apply whatever the current state is.
    TransitionTable commonTransitions;

private:
    void Follow(const EventStateData& transition, const StateEvent& event);
    void Push(StateSO& state, bool popOnBackButton, const StateEvent& event);
    bool TryPop(const StateEvent& event);
    /// Exits the entries from the top down to `fromIndex`.
    void ExitStates(std::size_t fromIndex);
    /// Exits the entry, if it is still queued.
    void ExitEntry(const QueuedStateData& entry);
    int GetIndexOfState(const StateSO* state) const;

    std::vector<QueuedStateData> queuedStateDataList;
    int changesUnderWay = 0;
};

}  // namespace corvane::flow
