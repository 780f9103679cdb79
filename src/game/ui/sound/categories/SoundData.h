/*
 * Gives each sound category its own ids, and holds the clips in maps keyed by them. `SoundHandler`
 * takes an id as a plain int beside its `SoundCategory`, which decides the map to search, so a
 * number means nothing without its category.
 */
#pragma once

#include <map>

#include "engine/audio/AudioClip.h"
#include "game/core/Core.h"

namespace corvane::ui {

ENUM(SoundCategory, None, BackgroundScore, UI, SFX, Kitchen);
// `BGMenuMap` and `BGKitchen` are the same value, 1, so `bgClips` has one entry for both.
ENUM(BackgroundSoundClips, None = 0, BGMenuMap = 1, BGKitchen = 1);
ENUM(UISoundClips, None, ButtonClick, ClaimReward);
ENUM(SFXSoundClips, None, CoinCollected, ItemDelivered, LevelCompleteParticle, BoosterFly,
     BoostersUpdatingOnCustomer, BoosterReady, Dustbin, Topings, CoinDroppedOnWindow);
ENUM(KitchenSound, None, TapToCook, BeverageSound, SandwichCookStart, SandwichBurning,
     SandwichBurned);

/// The clips that `SoundHandler` plays everywhere.
class GlobalSoundDataStructure : public Asset {
    ASSET(GlobalSoundDataStructure, Asset, bgClips, uiClips, sfxClips)

public:
    std::map<BackgroundSoundClips, Ref<AudioClip>> bgClips;
    std::map<UISoundClips, Ref<AudioClip>> uiClips;
    std::map<SFXSoundClips, Ref<AudioClip>> sfxClips;
};

/// The clips that it plays in one restaurant's kitchen.
class RestaurantSoundDataStructure : public Asset {
    ASSET(RestaurantSoundDataStructure, Asset, restaurantSounds)

public:
    std::map<KitchenSound, Ref<AudioClip>> restaurantSounds;
};

}  // namespace corvane::ui
