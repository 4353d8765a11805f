# The web branch of the build (emcmake): the same folders and targets as the desktop, compiled
# to WebAssembly against the library prefix that scripts/web-libs.sh builds (CC_WEB_PREFIX).
#
# Header-only libraries (GLM, nlohmann-json, CLI11, stb) are Debian's own headers; only their
# folders are exposed to the cross compiler, never the host's /usr/include as a whole.

set(CC_WEB_PREFIX "" CACHE PATH "The WebAssembly library prefix built by scripts/web-libs.sh")
if(NOT EXISTS "${CC_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CC_WEB_PREFIX (${CC_WEB_PREFIX}) holds no web libraries: build them with ./play --web")
endif()
set(CC_WINDOW ON CACHE BOOL "" FORCE)
set(CC_TESTS OFF CACHE BOOL "" FORCE)
set(CC_BENCH OFF CACHE BOOL "" FORCE)

set(CC_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CC_WEB_HEADERS})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the desktop packages first (scripts/deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${CC_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

# Config files that find_package(glm / nlohmann_json / CLI11) find in the cross build.
set(CC_WEB_PACKAGES ${CMAKE_BINARY_DIR}/web-packages)
foreach(pkg glm|glm::glm nlohmann_json|nlohmann_json::nlohmann_json CLI11|CLI11::CLI11)
  string(REPLACE "|" ";" parts ${pkg})
  list(GET parts 0 name)
  list(GET parts 1 target)
  file(WRITE ${CC_WEB_PACKAGES}/${name}/${name}Config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED GLOBAL)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CC_WEB_HEADERS})\n"
    "endif()\n")
  file(WRITE ${CC_WEB_PACKAGES}/${name}/${name}ConfigVersion.cmake
    "set(PACKAGE_VERSION 99)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(${name}_DIR ${CC_WEB_PACKAGES}/${name} CACHE PATH "" FORCE)
endforeach()

# emscripten's sysroot has an SDL2 package that would download its own SDL, and old SDL headers
# on its system include path: ours come first.
set(SDL2_DIR ${CC_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "" FORCE)
set(SDL2_mixer_DIR ${CC_WEB_PREFIX}/lib/cmake/SDL2_mixer CACHE PATH "" FORCE)
include_directories(BEFORE ${CC_WEB_PREFIX}/include/SDL2)
list(APPEND CMAKE_FIND_ROOT_PATH ${CC_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${CC_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${CC_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Exceptions are caught in the game (bad data files, a full disk), so they are compiled in.
add_compile_options(-fexceptions)
# This toolchain's clang warns that it takes the coroutine names from std::experimental, which
# is all its libc++ offers (platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Warnings only clang gives stay warnings here: the desktop build (GCC) never shows them, so a
# change that passes there must not stop the browser build.
add_compile_options(-Wno-error=unused-const-variable -Wno-error=unused-private-field)
add_link_options(-fexceptions)
