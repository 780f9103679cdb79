# Run by the build: includes point downward only, and heavy libraries stay out of the headers.
cmake_policy(VERSION 3.25)

function(forbid files pattern reason)
  execute_process(
    COMMAND grep -rnE --include=${files} "^#include [\"<](${pattern})" ${ARGN}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src OUTPUT_VARIABLE found ERROR_QUIET)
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
execute_process(
  COMMAND grep -rnE "^#include \"game/" drive
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../tools OUTPUT_VARIABLE found ERROR_QUIET)
string(REGEX REPLACE "[^\n]*#include \"game/(core|persistence)/[^\n]*\n" "" found "${found}")
if(found)
  message(SEND_ERROR "The driver includes only game/core/ and game/persistence/ of the game; a "
    "feature gives it commands from src/game/<feature>/drive/:\n${found}")
endif()
execute_process(
  COMMAND grep -rnE "^#include \"game/[^\"]*/drive/" game
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src OUTPUT_VARIABLE found ERROR_QUIET)
string(REGEX REPLACE "game/[^\n:]*/drive/[^\n]*\n" "" found "${found}")
if(found)
  message(SEND_ERROR "Only the driver links the drive/ folders, so nothing else includes them:\n"
    "${found}")
endif()

# Inside src/game. core/ and persistence/ lie below the features and include none of them. Every
# other folder is a feature, and its public/ folder is its face: another feature includes only that,
# and the face includes only the engine, core, persistence and other faces. The headers of the
# features do not include each other round in a circle.
set(base core persistence)
execute_process(
  COMMAND grep -rnE "^#include \"game/" game
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src OUTPUT_VARIABLE found ERROR_QUIET)
string(REPLACE ";" "," found "${found}")
string(REPLACE "\n" ";" found "${found}")
set(faults "")
set(features "")
foreach(line ${found})
  if(NOT line MATCHES "^(game/([^/]+)/[^:]*):([0-9]+):#include \"(game/([^/]+)/[^\"]*)\"")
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
