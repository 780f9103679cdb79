#pragma once

#include "game/core/states/StateEvent.h"

#include <string>

#include "engine/scene/Callback.h"

// How the player's clan changes, and the steps of the clan's first opening.

namespace corvane::clans {

/// The player is in a clan that they were not in before (the automatic join, a switch, a create).
struct ClanJoinedSignal {
    std::string clanId;
};
/// The player has left this clan (for another one).
struct ClanLeftSignal {
    std::string clanId;
};
/// The player's clan has been read anew: its name, emblem or counts may have changed.
struct ClanUpdatedSignal {
    std::string clanId;
};

/// Asked when the player leaves a clan: how many quests they completed in it. The quests answer,
/// and start their count anew at the `ClanJoinedSignal` that follows.
struct ClanQuestsInCurrentClanQuery {
    int completed = 0;
};

/// The map's chain says that clans may show that they are open.
/// The clan icon celebrates that clans have opened, and then calls `onComplete`. Nobody heard it
/// while `handled` stays false.
struct ShowClanUnlockUISignal {
    engine::Action<> onComplete;
    bool handled = false;
};
/// The join reward or the welcome has closed.
struct ClanJoinPopupClosedSignal {};

/// The events of the clan's first opening: the map raises the invitation after the unlock, and
/// the tutorial leads into the clan screen.
inline const flow::Event kClanInvitationEvent{"OpenClanInvitation"};
inline const flow::Event kOpenClansEvent{"OpenClans"};
/// The clan screen.
inline const flow::State kClansState{"Clans"};

}  // namespace corvane::clans
