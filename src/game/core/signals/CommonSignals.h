#pragma once

#include <string>

#include "engine/reflect/Enum.h"
#include "engine/scene/Ref.h"

// Bus signals that several features share.

namespace corvane::core {

/// Login and the launch conflict check are done.
struct ReadyToStartGame {};

/// One of the steps that start-up waits for reports how far it is.
struct InitializedOnGameStartup {
    engine::Ref<engine::Tracked> caller;
    float progress = 1;
};

/// Every start-up step is done.
struct ContinueWithTheGameSignal {};

/// Asks the backend to log in; `process` names the step that asks.
struct CheckLoginSignal {
    std::string process;
};

/// Asks the cloud save to upload what is pending now.
struct SyncTheDataWithServerSingal {};

/// Asks the cloud save to erase the player's data.
struct ClearServerDataSignal {};

/// Asks for the choice of login providers.
struct OpenLoginInWithPopup {};

/// The quota of superfan help was used up or reset.
struct SuperfanQuotaSignal {
    bool canSendHelp = false;
};

/// Asks the player's clan for lives.
struct RequestLifeOnClanSignal {
    std::string requesterPlayerId;
    unsigned maxLivesCanAccept = 5;
};

ENUM(InboxTabs, Rewards = 0, Gifts = 1, Lives = 2, Request = 4, System = 5);

struct OpenInboxSignal {
    InboxTabs inboxTypeToOpen = InboxTabs::Rewards;
};

}  // namespace corvane::core
