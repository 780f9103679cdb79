#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::persistence {

/// The configuration files that can be replaced without an update. A name is also a folder.
ENUM(Modules, NONE = 0, WorldData = 1, Achievements = 2, NarrativeData = 5, IAP = 10, Rewards = 30,
     Avatar = 100, Subscribers = 200, Clans = 300, LocalPushNotification = 500, AdsData = 501,
     KVR = 600, Localization = 650, PlayerRoom = 651, RaceEventBotData = 652, MergeEvent = 653);

}  // namespace corvane::persistence
