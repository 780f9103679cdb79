/*
 * Names the game's sounds in separate enums for interface, music, effects and appliances, so that
 * the type of an id alone picks the `PlaySound` overload and with it the channel. The details of
 * the play signals start out at `None`.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::ui {

ENUM(UISoundID, None, ButtonTap, ButtonClose, UiOpen, UiClose, RestaurantUnlock, KvrOpen);

/// A world's own music is found by name: "World_<number>_<screen>".
ENUM(BGSoundID, None, World_1_LandingScreen, World_1_KitchenScreen, LevelCompleteBg, LevelFailBg,
     RestaurantUnlockBg, ClansBg, StalkerStreakBg, CookAThon, PlayerRoom, World_2_LandingScreen,
     World_2_KitchenScreen, World_3_LandingScreen, World_3_KitchenScreen, RaceEvent, RaceDrumRoll);

ENUM(SFXSoundID, None, CloseAnimation, LevelWinGraffeti, TrashFood, CustomerServed, BoosterSelect,
     BoosterDeselect, StripEntry, StripExit, FlyUp, IAPSuccess, LevelCompleteSnapshot,
     SubscriberIncrease, Chocoberry, Boombox, Drone, BoxDrop, Fire, CrowdCheer, Fireworks, RaceWin,
     DrumCrash);

// Appliance sounds have pause and mute channels of their own, apart from those of the other
// effects.
ENUM(ApplianceSoundID, None, BeverageFilling, Frying, Boiling, Burning, Burned, CookDing,
     PattyAddedToPlate, BurgerIngredientAdded, TrashSound);

}  // namespace corvane::ui
