/*
 * Boots the game: the first instance sets the clock and registers the modules in `Awake`, then
 * resolves them in `Start`.
 */
#include "game/persistence/entry/GameEntryPoint.h"

#include "game/core/Core.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::persistence {

REGISTER(GameEntryPoint);

namespace {

Ref<GameEntryPoint> running;

}  // namespace

void GameEntryPoint::Awake() {
    if (running) return Destroy(this);
    running = this;
    DontDestroyOnLoad(this);
    ServerTime::SetServerTime(Clock::UtcNow());
    ServerTime::SetTimeOption(TimeOptions::ServerTime);
    GameModule::RegisterAll();
}

void GameEntryPoint::Start() {
    // Keeps a second instance from resolving the modules again.
    if (running == this) GameModule::ResolveAll();
}

}  // namespace corvane::persistence
