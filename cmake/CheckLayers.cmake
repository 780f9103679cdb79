# Run by the build: includes point downward only, and heavy libraries stay out of the headers.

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
