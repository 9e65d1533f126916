# The Debian package that `cpack` makes from a build (README, "Installing"): what Debian's
# rules ask of a package beside the installed tree of the main CMakeLists.txt.
# - The program goes to /usr/games, as the games section asks; `cmake --install` keeps bin/
#   (its destination is read when installing: the package's install sets SHAMBLE_BIN_DIR).
#   The program finds its assets at ../share/shamble from either.
# - The man page and the changelog are installed compressed (gzip -n: no name or time, so the
#   same build gives the same bytes); the copyright file is machine-readable and carries the
#   fonts' licence text.
# - The libraries the program opens itself at run time (sound, pictures, text) are not seen by
#   the library scan, so they are listed with the oldest versions whose functions it calls.
set(SHAMBLE_PACKAGE_MAINTAINER "The Shamble developers <shamble@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

find_program(SHAMBLE_GZIP gzip REQUIRED)
set(doc_dir "${CMAKE_BINARY_DIR}/package-doc")
file(MAKE_DIRECTORY "${doc_dir}")
add_custom_command(OUTPUT "${doc_dir}/shamble.6.gz" "${doc_dir}/changelog.gz"
  COMMAND "${SHAMBLE_GZIP}" -9n -c "${CMAKE_SOURCE_DIR}/dist/shamble.6" > "${doc_dir}/shamble.6.gz"
  COMMAND "${SHAMBLE_GZIP}" -9n -c "${CMAKE_SOURCE_DIR}/dist/changelog" > "${doc_dir}/changelog.gz"
  DEPENDS "${CMAKE_SOURCE_DIR}/dist/shamble.6" "${CMAKE_SOURCE_DIR}/dist/changelog"
  COMMENT "Compressing the man page and the changelog" VERBATIM)
add_custom_target(package_docs ALL DEPENDS "${doc_dir}/shamble.6.gz" "${doc_dir}/changelog.gz")

# The copyright file: the fonts' notice and licence from assets/fonts/OFL.txt, whose first
# lines name the fonts and their copyright, laid out as Debian's format wants (one space
# before each line, " ." for an empty one).
file(STRINGS "${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt" ofl_lines)
list(GET ofl_lines 1 copyright_line)
string(REGEX REPLACE "^Copyright " "" SHAMBLE_FONT_COPYRIGHT "${copyright_line}")
set(SHAMBLE_FONT_LICENSE "")
set(in_licence FALSE)
foreach(line IN LISTS ofl_lines)
  if(line MATCHES "^SIL OPEN FONT LICENSE")
    set(in_licence TRUE)
  endif()
  if(NOT in_licence)
    continue()
  endif()
  if(line STREQUAL "")
    string(APPEND SHAMBLE_FONT_LICENSE " .\n")
  else()
    string(APPEND SHAMBLE_FONT_LICENSE " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" SHAMBLE_FONT_LICENSE "${SHAMBLE_FONT_LICENSE}")
configure_file("${CMAKE_SOURCE_DIR}/dist/copyright.in" "${doc_dir}/copyright" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt")

install(FILES "${doc_dir}/shamble.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${doc_dir}/changelog.gz" "${doc_dir}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shamble)
set(CPACK_PACKAGE_VENDOR "The Shamble developers")
set(CPACK_PACKAGE_CONTACT "${SHAMBLE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics puzzle game: guide hungry zombies to the brain")
set(CPACK_PACKAGE_DESCRIPTION "Zombies walk across platforms of blocks by themselves. Tap a cracked block to
crumble it, a red crate to blow it up and a zombie to turn it around, and get a
zombie to the brain without letting anything fall out of the level.
.
There are 35 levels, each scored with up to three stars, a level editor that
checks a level is fair before it is shared, and a skin shop for the coins the
zombies pick up. The game plays with a mouse, a touch screen, the keyboard
alone or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_CUSTOM_INSTALL_VARIABLES "SHAMBLE_BIN_DIR=games")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-image-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
