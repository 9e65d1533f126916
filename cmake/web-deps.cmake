# Libraries for the browser build, from the prefix scripts/setup-web fills (SHAMBLE_WEB_PREFIX).
# The header-only libraries are the system's own headers, copied into the prefix so that no host
# include folder reaches the WebAssembly compiler.
if(NOT SHAMBLE_WEB_PREFIX OR NOT EXISTS "${SHAMBLE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "web libraries not found in '${SHAMBLE_WEB_PREFIX}': run scripts/setup-web first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SHAMBLE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SHAMBLE_WEB_PREFIX}")

# SDL2_image is built with its own PNG and SVG readers, but its installed config still asks
# for a PNG library.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

# Static builds export only the "-static" names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

set(web_inc "${SHAMBLE_WEB_PREFIX}/include")
add_library(shamble_bullet INTERFACE)
target_include_directories(shamble_bullet SYSTEM INTERFACE "${web_inc}/bullet")
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(shamble_bullet INTERFACE "${SHAMBLE_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()
add_library(PkgConfig::BULLET ALIAS shamble_bullet)

foreach(name nlohmann_json glm CLI11)
  add_library(shamble_${name} INTERFACE)
  target_include_directories(shamble_${name} SYSTEM INTERFACE "${web_inc}/header-only")
endforeach()
add_library(nlohmann_json::nlohmann_json ALIAS shamble_nlohmann_json)
add_library(glm::glm ALIAS shamble_glm)
add_library(CLI11::CLI11 ALIAS shamble_CLI11)

# The compiler's C++ library has its coroutine support only under <experimental/coroutine>.
add_compile_options(-isystem "${CMAKE_SOURCE_DIR}/web/include")
# Engine code throws and catches (a refused scene, a failed renderer); WebAssembly's own
# exception handling keeps that cheap where nothing is thrown.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
