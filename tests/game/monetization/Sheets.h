#pragma once

#include "platform/simulation/Simulation.h"
#include "support/Scene.h"

namespace corvane::test {

/// Stands where the player would, before the simulated services' screens.
struct Sheets : Tracked {
    Sheets() {
        SignalManager::Subscribe<platform::SheetRequest>(
            this, [this](const platform::SheetRequest& request) { open = request; });
    }

    /// Taps a button that closes the sheet, and waits for what follows.
    void Tap(const std::string& button) {
        std::exchange(open, std::nullopt).value().onAnswer(button);
        RunFor(2);
    }

    std::optional<platform::SheetRequest> open;
};

}  // namespace corvane::test
