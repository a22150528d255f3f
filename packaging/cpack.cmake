# CPack settings for the Debian package. `cmake --build <dir> --target package` writes
# quorby_<version>_<arch>.deb into the build folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorby)
set(CPACK_PACKAGE_VENDOR "The Quorby developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUORBY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game that trains the recognition of prime numbers")
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Seven numbers appear at scattered places on a black board, and exactly one\n"
       "of them is prime. Click the prime before the numbers move: every four\n"
       "seconds they are drawn again elsewhere, and the prize drops from seven\n"
       "points by one for each move. Twenty rounds make a game, and a recap after\n"
       "every game shows the scores of the session. The instructions and the\n"
       "results can be printed or saved as PDF, with a print preview.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORBY_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The screen and printed fonts ask for Arial, which fontconfig maps to Liberation Sans; Qt's Wayland
# plugin lets the game run as a native client on a Wayland desktop. alsa-lib is loaded when the first
# cue plays, so the program's links do not name it (1.0.16 brought snd_pcm_set_params).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland, libasound2 (>= 1.0.16)")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
