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

# Inside src/game. core/ and persistence/ lie below the features and include none of them. Every
# other folder is a feature, and its public/ folder is its face: another feature includes only that,
# and the face includes only the engine, core, persistence and other faces. The headers of the
# features do not include each other round in a circle.
set(base core persistence)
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
  game/flow/public/StateManager.h game/core/flow/StateManager.h
  game/flow/public/StateEvent.h game/core/flow/StateEvent.h
  game/flow/public/WorldMapStateManager.h game/core/flow/WorldMapStateManager.h
  game/flow/public/AutoPopupStep.h game/core/flow/AutoPopupStep.h
  game/flow/public/WorldMapStateSignals.h game/core/flow/WorldMapStateSignals.h
  game/flow/public/BackButtonManager.h game/core/flow/BackButtonManager.h
  game/flow/public/LoadSceneManager.h game/core/flow/LoadSceneManager.h
  game/tutorials/public/NarrativeDataController.h game/tutorials/public/Story.h
  game/kitchen/public/GameplayInputManager.h game/kitchen/public/GameplayInput.h
  game/kitchen/public/InteractionReceiver.h game/kitchen/public/GameplayInput.h
  game/upgrades/public/UpgradeSystemManager.h game/upgrades/public/Upgrades.h
  game/economy/public/CurrencyManager.h game/economy/public/Wallet.h
  game/economy/public/RewardController.h game/economy/public/RewardCatalogue.h
  game/kitchen/public/FoodItem.h game/kitchen/public/Food.h
  game/kitchen/public/FoodItemConfigListInfo.h game/kitchen/public/Food.h
  game/kitchen/public/Plate.h game/kitchen/public/Food.h
  game/kitchen/public/PreparableEntity.h game/kitchen/public/Food.h
  game/kitchen/public/PreparationAppliance.h game/kitchen/public/Food.h
  game/kitchen/public/TaggedEntity.h game/kitchen/public/Food.h
  game/kitchen/public/ApplianceProvider.h game/kitchen/public/Food.h
  game/kitchen/public/AddToEntityLogic.h game/kitchen/public/Food.h
  game/kitchen/public/FoodItemPrefabLoader.h game/kitchen/public/Food.h
  game/kitchen/public/PrefabInfo.h game/kitchen/public/Food.h
  game/kitchen/public/PrefabLoader.h game/kitchen/public/Food.h
  game/customers/public/CustomerContainer.h game/customers/public/Customers.h
  game/customers/public/CustomerManager.h game/customers/public/Customers.h
  game/customers/public/CustomerSpawnData.h game/customers/public/Customers.h
  game/customers/public/CustomerTimer.h game/customers/public/Customers.h
  game/customers/public/CustomerVfxBaseUi.h game/customers/public/Customers.h
  game/customers/public/KitchenCharacterController.h game/customers/public/Customers.h
  game/level/public/LevelDataLoader.h game/level/public/Levels.h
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
set(faults "")
set(features "")
foreach(line ${found})
  if(NOT line MATCHES "^(game/(${group}|[^/]+)/[^:]*):([0-9]+):#include \"(game/(${group}|[^/]+)/[^\"]*)\"")
    continue()
  endif()
  set(file ${CMAKE_MATCH_1})
  set(from ${CMAKE_MATCH_2})
  set(target ${CMAKE_MATCH_4})
  set(to ${CMAKE_MATCH_5})
  set(where "src/${file}:${CMAKE_MATCH_3}: includes ${target}")
  if(from IN_LIST base)
    if(NOT to IN_LIST base)
      string(APPEND faults "${where}\n  rule: ${from}/ includes no feature\n")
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
  if(file MATCHES "\\.h$" AND NOT from STREQUAL to)
    list(APPEND features ${from} ${to})
    if(NOT DEFINED edge_${from}_${to})
      set(edge_${from}_${to} "${where}")
      list(APPEND out_${from} ${to})
    endif()
  endif()
endforeach()
if(faults)
  message(SEND_ERROR "The layers of src/game are broken:\n${faults}")
endif()

# Peel off the features whose headers include no feature that is left; whatever remains is on or
# leads into a circle. Follow it until a feature comes round again and name that circle.
list(REMOVE_DUPLICATES features)
set(left ${features})
set(peeled TRUE)
while(peeled)
  set(peeled FALSE)
  foreach(feature ${left})
    set(blocked FALSE)
    foreach(to ${out_${feature}})
      if(to IN_LIST left)
        set(blocked TRUE)
        break()
      endif()
    endforeach()
    if(NOT blocked)
      list(REMOVE_ITEM left ${feature})
      set(peeled TRUE)
    endif()
  endforeach()
endwhile()
if(left)
  list(GET left 0 feature)
  set(path "")
  while(NOT feature IN_LIST path)
    list(APPEND path ${feature})
    foreach(to ${out_${feature}})
      if(to IN_LIST left)
        set(next ${to})
        break()
      endif()
    endforeach()
    set(feature ${next})
  endwhile()
  list(FIND path ${feature} start)
  list(SUBLIST path ${start} -1 circle)
  list(APPEND circle ${feature})
  list(JOIN circle " -> " names)
  set(lines "")
  list(LENGTH circle count)
  math(EXPR last "${count} - 2")
  foreach(i RANGE ${last})
    math(EXPR j "${i} + 1")
    list(GET circle ${i} a)
    list(GET circle ${j} b)
    string(APPEND lines "${edge_${a}_${b}}\n")
  endforeach()
  message(SEND_ERROR "The headers of these features include each other in a circle: ${names}\n"
    "${lines}  rule: the headers of src/game's features form no circle; move what both need down "
    "to core or into the lower feature's public/\n")
endif()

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
  if(NOT line MATCHES "^game/((${group}|[^/]+)/public/([^:]+)\\.h):([0-9]+):[ ]*(.*)")
    continue()
  endif()
  string(APPEND faults "src/game/${CMAKE_MATCH_1}:${CMAKE_MATCH_4}: ${CMAKE_MATCH_5}\n")
endforeach()
if(faults)
  message(SEND_ERROR "A feature's public/ holds only signals, records, interfaces and small values, "
    "never a component, screen, state or manager; keep it in the feature's own folders and give "
    "the others a signal or an interface in public/:\n${faults}")
endif()
