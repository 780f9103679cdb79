/*
 * Ties a view's two callbacks to the events of the shared `LifeSystem` and to language changes,
 * for as long as the view is enabled.
 */
#include "game/economy/lives/WatchLives.h"

#include "game/core/localization/Localize.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::economy {

void WatchLives(Component& view, Action<> onChange, Action<> onTick) {
    // Copies both callbacks, since the handlers outlive this call. A change runs `onChange` first,
    // then `onTick`.
    const auto refresh = [onChange, onTick] {
        onChange();
        onTick();
    };
    LifeSystem& lives = LifeSystem::Me();
    lives.CountChangedEvent.Add(&view, refresh);
    lives.InfiniteChangedEvent.Add(&view, refresh);
    lives.RegenerateTimerTickEvent.Add(&view, onTick);
    lives.InfiniteTimerTickEvent.Add(&view, onTick);
    view.Subscribe<core::OnLanguageChanged>(refresh);
    // `LifeSystem` outlives the view's enabled period, so without the removal a view enabled again
    // would be called twice per event.
    view.UntilDisabled({&lives, [&lives, owner = &view] {
                            lives.CountChangedEvent.RemoveAll(owner);
                            lives.InfiniteChangedEvent.RemoveAll(owner);
                            lives.RegenerateTimerTickEvent.RemoveAll(owner);
                            lives.InfiniteTimerTickEvent.RemoveAll(owner);
                        }});
    refresh();
}

}  // namespace corvane::economy
