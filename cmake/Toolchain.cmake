# Compiler and linker settings, shared by every target.

option(ZIVODUV_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
# CI (which sets CI=true, as .ci/run does) lets no warning through. The sanitizers make g++ warn
# falsely, so their build only shows warnings.
if("$ENV{CI}" STREQUAL "true" AND NOT ZIVODUV_SANITIZE)
  option(ZIVODUV_WERROR "Make every warning an error" ON)
else()
  option(ZIVODUV_WERROR "Make every warning an error" OFF)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Two builds. `Release` (the release preset, and a plain `cmake` that names no build type) is what
# players get: all of it at -O2, with NDEBUG, which also keeps the developer tools shut. `Develop`
# (the default preset, which ./test and the journeys use) builds at -O1 for quicker compiles, but
# for a few engine modules at -O2, with a precompiled header of their own (see CMakeLists.txt): one
# header serves only one level. A build folder made before there were two, with no build type in
# its cache, stays a developers' build.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEVELOP "")
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(ZIVODUV_RELEASE ON)
elseif(CMAKE_BUILD_TYPE STREQUAL "" OR CMAKE_BUILD_TYPE STREQUAL "Develop")
  set(ZIVODUV_RELEASE OFF)
  add_compile_options(-O1)
else()
  message(FATAL_ERROR "CMAKE_BUILD_TYPE is Release or Develop, not ${CMAKE_BUILD_TYPE}")
endif()
add_compile_options(-g1 -pipe -Wall -Wextra -Wno-missing-field-initializers
                    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
# g++ 12 raises these falsely inside the standard library.
add_compile_options(-Wno-array-bounds -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow
                    -Wno-maybe-uninitialized)
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT)
if(ZIVODUV_WERROR)
  add_compile_options(-Werror)
endif()
if(ZIVODUV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # The sanitizers' records of every check would otherwise each need a relocation at start: a
  # position-independent program carries 130 MB of them.
  add_link_options(-fsanitize=address,undefined -no-pie)
endif()
# The line tables are kept compressed, in the objects and the programs: a build takes half the disk it
# would, and stack traces still name their lines.
add_compile_options(-gz)
add_link_options(-gz)

# Paths are hashed relative to the checkout, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)
