#pragma once

#include <cstdint>
#include <source_location>
#include <vector>

#include "game/core/Core.h"

namespace corvane::ui {

/// One owner's hold on taps and the back key. Whatever stops taps for a while (a state, a screen,
/// a routine that plays a moment) keeps one of its own and lifts only that: a hold made by one
/// feature can't be lifted by another. It goes with its owner, and a copy holds nothing.
class TapBlock {
public:
    TapBlock() = default;
    TapBlock(const TapBlock&) {}
    TapBlock& operator=(const TapBlock&) { return *this; }
    ~TapBlock() { Lift(); }

    /// Holds taps over the state on top now; held already, it moves to that state. The hold is
    /// known by the place in the code that made it.
    void Hold(std::source_location where = std::source_location::current());
    void Lift();
    void Set(bool hold, std::source_location where = std::source_location::current()) {
        hold ? Hold(where) : Lift();
    }
    bool IsHeld() const;

private:
    std::uint64_t key = 0;  ///< nonzero while this holds a block, until the blocker forgets it
};

/// A sheet over the whole screen that swallows taps and the back key while any hold stands. A
/// hold belongs to the state on top as it is made: while another state covers that one, the
/// hold waits and the cover takes taps and the key, and it stands again once that state is back
/// on top.
class GameUIInteractionBlockManager : public SceneSingleton<GameUIInteractionBlockManager> {
    COMPONENT(GameUIInteractionBlockManager, SceneSingleton<GameUIInteractionBlockManager>,
              interactionBlocker)

public:
    static bool IsUiBlockerOn();
    /// The state that the newest hold standing now was made over; empty with no hold, or one made
    /// before the flow ran.
    static std::string Owner();
    /// A hold standing now: where in the code it was made ("RaceScreens.cpp:191"), the state it
    /// was made over, and whether another state covers that one.
    struct Standing {
        std::string holder;
        std::string state;
        bool isCovered = false;
    };
    static std::vector<Standing> Holds();

private:
    friend class TapBlock;
    struct Held {
        std::uint64_t key = 0;
        std::string state;  ///< the state on top when the hold was made, if any
        std::string holder;
    };

    void LateUpdate() override { interactionBlocker->SetActive(IsUiBlockerOn()); }
    bool IsCovered(const Held& held) const;
    void Show() { interactionBlocker->SetActive(IsUiBlockerOn()); }

    Ref<GameObject> interactionBlocker;
    std::vector<Held> holds;
};

}  // namespace corvane::ui
