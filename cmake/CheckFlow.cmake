# Run by the build: a state's own code speaks only for its own state, whatever covers it. Only the
# flow itself (src/game/core/states/ and src/game/flow/, where the back key and the flow's rules are)
# acts on whatever is on top; everything else raises and closes for a state.
#
#     cmake [-DSOURCES=folder] -P cmake/CheckFlow.cmake
#
# reads SOURCES/game (by default the checkout's src/game).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

# The driver's commands (drive/, linked only into the driver and the tests) and the developer's key
# to the debug panel, which opens over whatever shows as the back key does, stand with the flow.
set(own "^src/game/(core/states/|flow/|([^/]+/)+drive/|debug/panel/DebugOpener\\.cpp)")
set(faults "")

# Each line of SOURCES/game outside the flow's own folders that matches `pattern` is a fault: `what`
# it does, and how to mend it.
function(refuse_outside_flow pattern what mend)
  find_lines(found "${pattern}")
  foreach(line ${found})
    if(line MATCHES "^([^:]+:[0-9]+):")
      set(where "src/${CMAKE_MATCH_1}")
      if(NOT where MATCHES "${own}")
        string(APPEND faults "  ${where}: ${what}\n    mend: ${mend}\n")
      endif()
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The forms that act on the top (a bare raise, a close of the top, the machine's channel) are
# declared only in headers of the flow's own, so no other code can name them, however it spells,
# aliases or wraps them: the compiler finds no such name. Nor may it declare them again by hand.
set(own_state "Raise(event) and Close() in a state's manager, flow::Raise(*this, event) and "
  "flow::Close(*this) in a part of its screen, flow::Raise(kState, event) and flow::Close(kState) "
  "for a declared flow::State")
string(JOIN "" own_state ${own_state})
refuse_outside_flow(
  "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]game/core/states/(OnTop|RunningFlow)\\.h"
  "includes what acts on whatever is on top" "${own_state}")
refuse_outside_flow(
  "^[[:space:]]*namespace[[:space:]]+(corvane::)?flow\\b|namespace[[:space:]]+corvane[[:space:]]*\\{[[:space:]]*namespace[[:space:]]+flow\\b"
  "declares in the flow's namespace"
  "a feature declares in its own namespace, and speaks for its state: ${own_state}")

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
      "    mend: Close() or Raise(event) for the state, which waits until the cover closes\n")
  endif()
endforeach()

if(faults)
  message(SEND_ERROR "A state's own code speaks only for its own state (docs/flow.md):\n${faults}")
endif()
