# Run by the build: a state's own code speaks only for its own state, whatever covers it. Only the
# flow itself (src/game/core/flow/ and src/game/flow/, where the back key and the flow's rules are)
# closes whatever is on top; everything else closes or raises for a state by its name.
#
#     cmake [-DSOURCES=folder] -P cmake/CheckFlow.cmake
#
# reads SOURCES/game (by default the checkout's src/game).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(own "^game/(core/)?flow/")
set(faults "")

# Closing the top state, outside the flow itself.
find_lines(found "flow::Pop[[:space:]]*\\(|Raise[[:space:]]*\\([[:space:]]*(flow::)?kPopEvent\\b")
foreach(line ${found})
  if(NOT line MATCHES "^([^:]+:[0-9]+):")
    continue()
  endif()
  set(where ${CMAKE_MATCH_1})
  if(NOT where MATCHES "${own}")
    string(APPEND faults "  src/${where}: closes whatever is on top\n"
      "    mend: CloseOwnState() in a state's manager, flow::CloseStateOf(*this) in a part of its "
      "screen (a tap on its own button too), flow::Close(\"State\") for a state by name\n")
  endif()
endforeach()

# Pop handed on, to be called later, when something else may be on top.
find_lines(found "\\bPop[[:space:]]*([,;)}]|$)")
foreach(line ${found})
  if(line MATCHES "^([^:]+):([0-9]+):")
    string(APPEND faults "  src/${CMAKE_MATCH_1}:${CMAKE_MATCH_2}: hands on flow::Pop, which closes "
      "whatever is on top when it is called\n"
      "    mend: hand on a call that closes the state by name (CloseOwnState, flow::Close)\n")
  endif()
endforeach()

# A close or a raise guarded by whether the state is on top: skipped while anything covers it. The
# statement is read from the test up to its first ";".
find_statements(found "IsStateActive[[:space:]]*\\(" 3)
foreach(statement ${found})
  string(REGEX MATCH "^[^ ]+" where "${statement}")
  string(REGEX REPLACE "^[^ ]+ " "" statement "${statement}")
  string(REGEX REPLACE "`.*" "" statement "${statement}")
  string(REGEX REPLACE "^.*IsStateActive" "" statement "${statement}")
  if(statement MATCHES "(Pop|Raise[A-Za-z]*|Close[A-Za-z]*)[ \t]*\\(")
    string(APPEND faults "  ${where}: closes or raises only while the state is on top, so "
      "nothing happens while another state covers it\n"
      "    mend: CloseOwnState(), flow::Close(\"State\"), or RaiseOwn(event) / "
      "flow::RaiseFor(*this, event), which waits until the cover closes\n")
  endif()
endforeach()

if(faults)
  message(SEND_ERROR "A state's own code speaks only for its own state (docs/flow.md):\n${faults}")
endif()
