# Run by the build: includes point downward only, and heavy libraries stay out of the headers.
cmake_policy(VERSION 3.25)

# The lines of the files named `files` in these folders of `top` that include what `pattern` matches.
function(find_includes var top files pattern)
  execute_process(
    COMMAND grep -rnE --include=${files} "^#include [\"<](${pattern})" ${ARGN}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../${top} OUTPUT_VARIABLE found ERROR_QUIET)
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# Leaves out of `var`, a grep's output, the lines that match `regex`.
function(drop_lines var regex)
  string(REPLACE ";" "," lines "${${var}}")
  string(REPLACE "\n" ";" lines "${lines}")
  list(FILTER lines EXCLUDE REGEX "${regex}")
  list(JOIN lines "\n" kept)
  set(${var} "${kept}" PARENT_SCOPE)
endfunction()

function(forbid files pattern reason)
  find_includes(found src ${files} "${pattern}" ${ARGN})
  if(found)
    message(SEND_ERROR "${reason}\n${found}")
  endif()
endfunction()

forbid(* "platform/|game/|services/|app/" "The engine includes nothing above it:" engine)
forbid(* "game/|services/|app/" "The platform knows nothing of the game:" platform)
forbid(* "services/|app/" "The game reaches the services through the platform:" game)
forbid(* "game/|app/" "The services know nothing of the game:" services)
forbid(* "SDL" "Only the engine sees SDL:" platform game services app)
forbid(*.h "nlohmann/|pugixml|SDL|curl/|openssl/|sqlite3" "This library belongs in a .cpp file:"
       platform game)

# The driver reaches the game through the interface in game/core/drive/ and the records of
# persistence/; each feature teaches it more from its own drive/ folder, which only the driver links.
find_includes(found tools * "game/" drive)
drop_lines(found "#include \"game/(core|persistence)/")
if(found)
  message(SEND_ERROR "The driver includes only game/core/ and game/persistence/ of the game; a "
    "feature gives it commands from src/game/<feature>/drive/:\n${found}")
endif()
find_includes(found src * "game/[^\"]*/drive/" game)
drop_lines(found "^game/[^:]*/drive/")
if(found)
  message(SEND_ERROR "Only the driver links the drive/ folders, so nothing else includes them:\n"
    "${found}")
endif()

set(base core persistence)
# Inside src/game. core/ lies lowest and includes nothing else of the game; persistence/ stands on
# core and includes no feature. Every other folder is a feature, and its public/ folder is its face:
# another feature includes only that, and the face includes only the engine, core, persistence and
# other faces. The features stand in the order below, lowest first, and each file of a feature, a
# header or not, includes the faces of the features below it only; so no two features include each
# other, round a circle or directly. A feature missing from the order stands above all of them, so
# a new one includes whatever face it needs and nothing includes it.
set(order
  analytics backend content flow ui upgrades worldmap economy monetization level kitchen customers
  clans profile tutorials account events/battlepass
  debug support social room piggybank deals dailyrewards events/streak events/race events/merge
  events/cookathon calendar notifications achievements infiniteboosters)
# A folder of features, each of them a feature of its own.
set(group "events/[^/]+")
find_includes(found src * "game/" game)
string(REPLACE ";" "," found "${found}")
string(REPLACE "\n" ";" found "${found}")
# Headers that moved: the game's kit went down to core, and a manager that went private left a face
# in its place. An include of the old place names the new one.
set(moved
  game/ui/public/UI.h game/core/ui/UI.h
  game/ui/public/UIBase.h game/core/ui/UIBase.h
  game/ui/public/UIWidget.h game/core/ui/UIWidget.h
  game/ui/public/TooltipSetup.h game/core/ui/TooltipSetup.h
  game/ui/public/UIGenericPopup.h game/core/ui/UIGenericPopup.h
  game/ui/public/ScreenUIController.h game/core/ui/ScreenUIController.h
  game/ui/public/ScrollSnap.h game/core/ui/ScrollSnap.h
  game/ui/public/ScrollListSnap.h game/core/ui/ScrollListSnap.h
  game/ui/public/ParticleFader.h game/core/ui/ParticleFader.h
  game/ui/public/TrailAnimationHandler.h game/core/ui/TrailAnimationHandler.h
  game/ui/public/SoundChannel.h game/core/ui/SoundChannel.h
  game/ui/public/UserInputManager.h game/core/ui/UserInputManager.h
  game/ui/public/TooltipHandler.h game/core/ui/TooltipHandler.h
  game/ui/public/GameUIInteractionBlockManager.h game/core/ui/GameUIInteractionBlockManager.h
  game/flow/public/StateManager.h game/core/states/StateManager.h
  game/flow/public/StateEvent.h game/core/states/StateEvent.h
  game/flow/public/WorldMapStateManager.h game/core/states/WorldMapStateManager.h
  game/flow/public/AutoPopupStep.h game/core/states/AutoPopupStep.h
  game/flow/public/WorldMapStateSignals.h game/core/states/WorldMapStateSignals.h
  game/flow/public/BackButtonManager.h game/core/states/BackButtonManager.h
  game/flow/public/LoadSceneManager.h game/core/states/LoadSceneManager.h
  game/tutorials/public/NarrativeDataController.h game/persistence/tutorials/Story.h
  game/kitchen/public/GameplayInputManager.h game/core/kitchen/GameplayInput.h
  game/kitchen/public/InteractionReceiver.h game/core/kitchen/GameplayInput.h
  game/upgrades/public/UpgradeSystemManager.h game/core/upgrades/Upgrades.h
  game/economy/public/CurrencyManager.h game/persistence/economy/Wallet.h
  game/economy/public/RewardController.h game/persistence/economy/RewardCatalogue.h
  game/kitchen/public/FoodItem.h game/core/kitchen/Food.h
  game/kitchen/public/FoodItemConfigListInfo.h game/core/kitchen/Food.h
  game/kitchen/public/Plate.h game/core/kitchen/Food.h
  game/kitchen/public/PreparableEntity.h game/core/kitchen/Food.h
  game/kitchen/public/PreparationAppliance.h game/core/kitchen/Food.h
  game/kitchen/public/TaggedEntity.h game/core/kitchen/Food.h
  game/kitchen/public/ApplianceProvider.h game/core/kitchen/Food.h
  game/kitchen/public/AddToEntityLogic.h game/core/kitchen/Food.h
  game/kitchen/public/FoodItemPrefabLoader.h game/core/kitchen/Food.h
  game/kitchen/public/PrefabInfo.h game/core/kitchen/Food.h
  game/kitchen/public/PrefabLoader.h game/core/kitchen/Food.h
  game/customers/public/CustomerContainer.h game/core/customers/Customers.h
  game/customers/public/CustomerManager.h game/core/customers/Customers.h
  game/customers/public/CustomerSpawnData.h game/core/customers/Customers.h
  game/customers/public/CustomerTimer.h game/core/customers/Customers.h
  game/customers/public/CustomerVfxBaseUi.h game/core/customers/Customers.h
  game/customers/public/KitchenCharacterController.h game/core/customers/Customers.h
  game/level/public/LevelDataLoader.h game/core/level/Levels.h
  game/kitchen/public/ServeSignals.h game/core/kitchen/ServeSignals.h
  game/kitchen/public/Food.h game/core/kitchen/Food.h
  game/kitchen/public/FoodItemSO.h game/core/kitchen/FoodItemSO.h
  game/kitchen/public/GameplayInput.h game/core/kitchen/GameplayInput.h
  game/kitchen/public/GameDataFields.h game/core/kitchen/GameDataFields.h
  game/kitchen/public/RestaurantKitchenPrefabScriptableObject.h game/core/kitchen/RestaurantKitchenPrefabScriptableObject.h
  game/customers/public/Customers.h game/core/customers/Customers.h
  game/customers/public/CustomerDetails.h game/core/customers/CustomerDetails.h
  game/level/public/Levels.h game/core/level/Levels.h
  game/level/public/LevelData.h game/core/level/LevelData.h
  game/level/public/StreetData.h game/core/level/StreetData.h
  game/level/public/StreetItems.h game/core/level/StreetItems.h
  game/upgrades/public/UpgradeItem.h game/core/upgrades/UpgradeItem.h
  game/level/public/LevelMode.h game/core/level/LevelMode.h
  game/level/public/LevelScoreDataSO.h game/core/level/LevelScoreDataSO.h
  game/level/public/ScoreCategory.h game/core/level/ScoreCategory.h
  game/ui/public/UIManager.h game/core/ui/UIManager.h
  game/ui/public/SoundSignals.h game/core/ui/SoundSignals.h
  game/ui/public/SoundIds.h game/core/ui/SoundIds.h
  game/worldmap/public/RestaurantIconSelector.h game/persistence/worldmap/RestaurantIconSelector.h
  game/worldmap/public/WorldMapData.h game/persistence/worldmap/WorldMapData.h
  game/upgrades/public/Upgrades.h game/core/upgrades/Upgrades.h
  game/upgrades/public/IUpgradeItems.h game/core/upgrades/IUpgradeItems.h
  game/profile/public/NameRules.h game/persistence/profile/NameRules.h
  game/kitchen/public/KitchenSignals.h game/core/kitchen/KitchenSignals.h
  game/kitchen/public/GameplaySignals.h game/core/kitchen/GameplaySignals.h
  game/level/public/LevelSignals.h game/core/level/LevelSignals.h
  game/level/public/GoalResults.h game/core/level/GoalResults.h
  game/level/public/LevelTypes.h game/core/level/LevelTypes.h
  game/customers/public/CustomerSignals.h game/core/customers/CustomerSignals.h
  game/tutorials/public/TutorialStatus.h game/core/tutorials/TutorialStatus.h
  game/tutorials/public/DueTutorials.h game/core/tutorials/DueTutorials.h
  game/monetization/public/AdSignals.h game/core/monetization/AdSignals.h
  game/profile/public/ProfileSignals.h game/core/profile/ProfileSignals.h
  game/worldmap/public/WorldMapSignals.h game/core/worldmap/WorldMapSignals.h
  game/debug/public/DebugPanel.h game/core/debug/DebugPanel.h
  game/debug/public/DebugProgress.h game/core/debug/DebugProgress.h
  game/account/public/IAccountLogin.h game/ui/public/IAccountLogin.h
  game/notifications/public/NotificationSignals.h game/ui/public/SettingsSignals.h
  game/tutorials/public/GameplayResultHandler.h game/core/states/GameplayResult.h
  game/tutorials/public/FTUEEventSignal.h game/core/signals/TutorialSignals.h
  game/economy/rewards/RewardHandler.h game/economy/public/RewardHandler.h

  game/economy/public/WorldCurrencyIcons.h game/persistence/economy/WorldCurrencyIcons.h
  game/monetization/public/CurrencyConversionData.h game/persistence/monetization/CurrencyConversionData.h
  game/monetization/public/Purchases.h game/core/monetization/Purchases.h
  game/economy/public/CurrencySignals.h game/persistence/economy/CurrencySignals.h
  game/economy/public/LifeSystem.h game/persistence/economy/LifeSystem.h
  game/economy/public/RegeneratingStock.h game/persistence/economy/RegeneratingStock.h
  game/economy/public/Reward.h game/persistence/economy/Reward.h
  game/economy/public/RewardCatalogue.h game/persistence/economy/RewardCatalogue.h
  game/economy/public/RewardLooks.h game/persistence/economy/RewardLooks.h
  game/economy/public/RewardSignals.h game/persistence/economy/RewardSignals.h
  game/economy/public/Wallet.h game/persistence/economy/Wallet.h
  game/level/public/BoosterSignals.h game/persistence/level/BoosterSignals.h
  game/level/public/IInfiniteBoosterProgressController.h game/persistence/level/IInfiniteBoosterProgressController.h
  game/level/public/LevelScreens.h game/persistence/level/LevelScreens.h
  game/monetization/public/AdsCacheData.h game/persistence/monetization/AdsCacheData.h
  game/monetization/public/AdsDataHandler.h game/persistence/monetization/AdsDataHandler.h
  game/tutorials/public/Story.h game/persistence/tutorials/Story.h
  game/worldmap/public/MapProgress.h game/persistence/worldmap/MapProgress.h
  game/worldmap/public/MilestoneData.h game/persistence/worldmap/MilestoneData.h

  game/calendar/public/CalendarSignals.h game/core/calendar/CalendarSignals.h
  game/room/public/PlayerRoomAnalytics.h game/analytics/public/PlayerRoomAnalytics.h
  game/room/public/PlayerRoomSignals.h game/core/room/PlayerRoomSignals.h
  game/social/public/ShareSignals.h game/core/social/ShareSignals.h
  game/economy/public/EconomyEvents.h game/core/economy/EconomyEvents.h
  game/clans/public/ISuperfanSystem.h game/level/public/ISuperfanSystem.h
  game/clans/public/ISuperfanWallet.h game/level/public/ISuperfanWallet.h

  game/core/profile/NameRules.h game/persistence/profile/NameRules.h
  game/core/worldmap/RestaurantIconSelector.h game/persistence/worldmap/RestaurantIconSelector.h
  game/core/worldmap/WorldMapData.h game/persistence/worldmap/WorldMapData.h
  game/core/monetization/CurrencyConversionData.h game/persistence/monetization/CurrencyConversionData.h
  game/core/economy/WorldCurrencyIcons.h game/persistence/economy/WorldCurrencyIcons.h
  game/core/states/StateMachineView.h game/flow/public/StateMachineView.h
  game/core/room/PlayerRoomAnalytics.h game/analytics/public/PlayerRoomAnalytics.h
  game/ui/widgets/BackKeyButton.h game/core/ui/BackKeyButton.h
  game/ui/widgets/WidgetPointer.h game/core/ui/WidgetPointer.h
  game/ui/scroll/ScrollSnapEffects.h game/core/ui/ScrollSnapEffects.h
  game/flow/statemachine/OpeningOrder.h game/core/states/OpeningOrder.h
  game/flow/public/StepPlaces.h game/core/states/StepPlaces.h
  game/persistence/monetization/SubscribersAdsDataHandler.h game/economy/followers/ads/SubscribersAdsDataHandler.h
  game/flow/loading/LoadingSignals.h game/core/states/LoadingSignals.h
  game/flow/loading/LoadingScreenDataSO.h game/core/states/LoadingScreenDataSO.h
  game/flow/loading/LoadingScreenManager.h game/core/states/LoadingScreenManager.h
)
set(faults "")
foreach(line ${found})
  if(line MATCHES "^([^:]+:[0-9]+):#include \"([^\"]+)\"")
    set(file ${CMAKE_MATCH_1})
    set(target ${CMAKE_MATCH_2})
    list(FIND moved ${target} at)
    if(at GREATER -1 AND NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/../src/${target})
      math(EXPR at "${at} + 1")
      list(GET moved ${at} now)
      string(APPEND faults "src/${file}: includes ${target}, now ${now}\n")
    endif()
  endif()
endforeach()
if(faults)
  message(SEND_ERROR "These headers moved, or went private and left a face in their place; "
    "include the new one:\n${faults}")
endif()
list(LENGTH order top)
set(faults "")
foreach(line ${found})
  if(NOT line MATCHES "^(game/(${group}|[^/]+)/[^:]*):([0-9]+):#include \"(game/(${group}|[^/]+)/[^\"]*)\"")
    continue()
  endif()
  set(file ${CMAKE_MATCH_1})
  set(from ${CMAKE_MATCH_2})
  set(target ${CMAKE_MATCH_4})
  set(to ${CMAKE_MATCH_5})
  set(where "src/${file}:${CMAKE_MATCH_3}: includes ${target}")
  if(from STREQUAL "core")
    if(NOT to STREQUAL "core")
      string(APPEND faults "${where}\n  rule: core/ includes nothing else of the game\n")
    endif()
    continue()
  endif()
  if(from STREQUAL "persistence")
    if(NOT to IN_LIST base)
      string(APPEND faults "${where}\n  rule: persistence/ includes only core/ of the game\n")
    endif()
    continue()
  endif()
  if(to IN_LIST base)
    continue()
  endif()
  if(NOT from STREQUAL to AND NOT target MATCHES "^game/${to}/public/")
    string(APPEND faults
      "${where}\n  rule: a feature includes only game/${to}/public/ of another feature\n")
  elseif(file MATCHES "^game/${from}/public/" AND NOT target MATCHES "^game/${to}/public/")
    string(APPEND faults "${where}\n  rule: a public header includes only the engine, core, "
      "persistence and public headers\n")
  endif()
  if(from STREQUAL to)
    continue()
  endif()
  list(FIND order ${from} above)
  list(FIND order ${to} below)
  if(above EQUAL -1)
    set(above ${top})
  endif()
  if(below EQUAL -1 OR below GREATER above)
    if(below EQUAL -1)
      set(why "${to} is not in the order of features, so it stands above every feature")
    else()
      set(why "${to} stands above ${from} in the order of features")
    endif()
    string(APPEND faults "${where}\n  rule: ${why}; a feature includes only the faces of the "
      "features below it (cmake/CheckLayers.cmake), and reaches one above it through a seam that "
      "the lower one offers\n")
  endif()
endforeach()
if(faults)
  message(SEND_ERROR "The layers of src/game are broken:\n${faults}")
endif()

# The parts of the features' faces that went down to core or persistence, in their own namespaces,
# because a feature below them hears or asks them.
set(shared_faces "calendar|customers|debug|economy|kitchen|level|monetization|profile|room|social|"
  "tutorials|upgrades|worldmap")
string(JOIN "" shared_faces ${shared_faces})
# A face is small: signals, records, interfaces and small values. A public header that declares a
# component (a screen, a state, anything made with COMPONENT) or a manager (a Singleton) fails; the
# feature keeps those in its own folders and gives the others a signal or an interface in its face.
execute_process(
  COMMAND grep -rnE --include=*.h
    "^[[:space:]]*COMPONENT\\(|^(class|struct) [A-Za-z_]+( final)? : public ([a-z]+::)?(Scene)?Singleton<"
    game
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src OUTPUT_VARIABLE found ERROR_QUIET)
string(REPLACE ";" "," found "${found}")
string(REPLACE "\n" ";" found "${found}")
set(faults "")
foreach(line ${found})
  if(line MATCHES "^game/((${group}|[^/]+)/public/([^:]+)\\.h):([0-9]+):[ ]*(.*)")
  elseif(line MATCHES "^game/((core|persistence)/(${shared_faces})/([^:]+)\\.h):([0-9]+):[ ]*(.*)")
    # the same groups as a face's: the path, the line and the text
    set(CMAKE_MATCH_4 ${CMAKE_MATCH_5})
    set(CMAKE_MATCH_5 ${CMAKE_MATCH_6})
  else()
    continue()
  endif()
  string(APPEND faults "src/game/${CMAKE_MATCH_1}:${CMAKE_MATCH_4}: ${CMAKE_MATCH_5}\n")
endforeach()
if(faults)
  message(SEND_ERROR "A feature's public/ holds only signals, records, interfaces and small values, "
    "never a component, screen, state or manager; keep it in the feature's own folders and give "
    "the others a signal or an interface in public/:\n${faults}")
endif()

# A source lives in the room of its own header, the one of its name: what core or persistence
# declares, core or persistence defines. Where a lower floor asks something of a feature, it holds
# an interface that the feature serves.
execute_process(
  COMMAND grep -rnE --include=*.cpp "^#include \"game/[^\"]+\\.h\"" game
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src OUTPUT_VARIABLE found ERROR_QUIET)
string(REPLACE ";" "," found "${found}")
string(REPLACE "\n" ";" found "${found}")
set(faults "")
foreach(line ${found})
  if(NOT line MATCHES "^(game/[^:]+)\\.cpp:([0-9]+):#include \"(game/[^\"]+)\\.h\"")
    continue()
  endif()
  set(source ${CMAKE_MATCH_1})
  set(at ${CMAKE_MATCH_2})
  set(header ${CMAKE_MATCH_3})
  cmake_path(GET source FILENAME name)
  cmake_path(GET header FILENAME own)
  if(NOT name STREQUAL own)
    continue()
  endif()
  string(REGEX MATCH "^game/(${group}|[^/]+)/" room ${source})
  string(REGEX MATCH "^game/(${group}|[^/]+)/" header_room ${header})
  if(NOT room STREQUAL header_room)
    string(APPEND faults "src/${source}.cpp:${at}: its own header is src/${header}.h\n")
  endif()
endforeach()
if(faults)
  message(SEND_ERROR "A source and its own header live in one room (core, persistence or one "
    "feature); move the source down whole where it needs nothing above, or let the lower floor "
    "hold an interface that the feature serves:\n${faults}")
endif()
