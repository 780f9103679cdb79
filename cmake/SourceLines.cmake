# What the build's checks of the code share. They read SOURCES/game, by default the checkout's.
if(NOT DEFINED SOURCES)
  set(SOURCES ${CMAKE_CURRENT_LIST_DIR}/../src)
endif()

# The lines of SOURCES/game that match `pattern`, as grep gives them (with ARGN as more of its
# options), in a list; a ";" of the code reads "`".
function(find_lines var pattern)
  execute_process(
    COMMAND grep -rnE --include=*.cpp --include=*.h ${ARGN} "${pattern}" game
    WORKING_DIRECTORY ${SOURCES} OUTPUT_VARIABLE found ERROR_QUIET)
  string(REPLACE ";" "`" found "${found}")
  string(REPLACE "\n" ";" found "${found}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# The statements of SOURCES/game that begin on a line matching `pattern`, each read from the match
# to `after` lines on, in a list of "src/FILE:LINE TEXT" ("`" for ";" as above).
function(find_statements var pattern after)
  find_lines(found "${pattern}" -A${after})
  set(statements "")
  set(statement "")
  foreach(line ${found})
    if(line MATCHES "^([^:]+:[0-9]+):(.*)")
      if(statement)
        list(APPEND statements "${statement}")
      endif()
      set(statement "src/${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    elseif(statement AND line MATCHES "^[^-]+-[0-9]+-(.*)")
      string(APPEND statement " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(statement)
    list(APPEND statements "${statement}")
  endif()
  set(${var} "${statements}" PARENT_SCOPE)
endfunction()
