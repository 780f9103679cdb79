# Run by the build: a grant's report (what it shows and tells) runs at the first frame that finds
# the grant on disk, after the call that made it has returned, so a report that holds its caller's
# locals by reference would read them gone, and one that holds its object by `this` may find it
# destroyed. It captures by value what it needs, and its object by `Ref`.
#
#     cmake [-DSOURCES=folder] -P cmake/CheckGrants.cmake
#
# reads SOURCES/game (by default the checkout's src/game).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(faults "")
find_statements(found "\\.Report[[:space:]]*=" 2)
foreach(statement ${found})
  string(REGEX MATCH "^[^ ]+" where "${statement}")
  string(REGEX REPLACE "^[^ ]+ .*\\.Report[ \t]*=[ \t]*" "" report "${statement}")
  if(report MATCHES "^\\[([^]]*)\\]" AND CMAKE_MATCH_1 MATCHES "&")
    string(APPEND faults "  ${where}: the report captures by reference, and may run after the "
      "call that made the grant has returned\n"
      "    mend: capture by value what it needs ([id, count], [self = Ref(this)] in a component), "
      "or share what Execute finds with a std::make_shared value that both capture\n")
  endif()
  if(report MATCHES "^\\[([^]]*)\\]" AND CMAKE_MATCH_1 MATCHES "(^|[ ,])this([ ,]|$)")
    string(APPEND faults "  ${where}: the report captures `this`, whose object may be gone by "
      "the frame that finds the grant on disk\n"
      "    mend: capture [self = Ref(this)] and do nothing once it is empty\n")
  endif()
endforeach()

if(faults)
  message(SEND_ERROR "A grant's report runs once the outermost grant is on disk (docs/economy.md):\n"
    "${faults}")
endif()
