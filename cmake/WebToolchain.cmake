# The web build (the `web` preset): Debian's emscripten toolchain, and the libraries that
# scripts/web-deps built for it from Debian's source packages. Their folder comes from the
# PAWLO_WEB_DEPS environment variable (scripts/web sets it) or the cache variable of that name.
# The environment wins, as a new version of the libraries comes in a folder of its own.
if(NOT "$ENV{PAWLO_WEB_DEPS}" STREQUAL "")
  set(PAWLO_WEB_DEPS "$ENV{PAWLO_WEB_DEPS}" CACHE PATH "The libraries built for the web (scripts/web-deps)" FORCE)
endif()
if(NOT PAWLO_WEB_DEPS OR NOT EXISTS "${PAWLO_WEB_DEPS}/complete")
  message(FATAL_ERROR "No web libraries at '${PAWLO_WEB_DEPS}': build with scripts/web --build")
endif()

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PAWLO_WEB_DEPS)

find_program(PAWLO_EMCC emcc REQUIRED)
get_filename_component(_pawlo_emscripten "${PAWLO_EMCC}" REALPATH)
get_filename_component(_pawlo_emscripten "${_pawlo_emscripten}" DIRECTORY)
include("${_pawlo_emscripten}/cmake/Modules/Platform/Emscripten.cmake")

# find_package looks below the sysroot only; the web libraries come first (emscripten names its
# own SDL2 there, a port that would download).
list(PREPEND CMAKE_FIND_ROOT_PATH "${PAWLO_WEB_DEPS}")
# pkg-config (the Ogg Vorbis decoder) reads the web libraries' own descriptions only.
set(ENV{PKG_CONFIG_LIBDIR} "${PAWLO_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game reports errors with exceptions; emscripten leaves them out unless asked.
# <coroutine> comes from cmake/web-include (see there).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/web-include")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# Every library is linked whole (types register themselves); wasm-ld knows the flags, CMake's
# emscripten platform does not name the feature.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
