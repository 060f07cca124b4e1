# Installing the game, in one of two layouts:
# - portable, the default (`cmake --install build/release`, prefix ~/.local): the executable and
#   both packs in one folder the player can write, lib/kosmar/, where the saves are kept too;
#   bin/kosmar starts it from anywhere.
# - system, after Debian's layout for games (`cmake --install BUILD --component system --prefix
#   /usr`, what the Debian package installs): the executable in games/, the packs in
#   share/games/kosmar/ (the game looks there when they are not beside it) and a manual page;
#   games/ cannot be written by the player, so the saves go to the player's data folder.
# Both carry the menu entry, the AppStream metadata and the icons.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "install prefix" FORCE)
endif()

# The menu entry, metadata and icons of one layout; the menu entry names the game's launcher by
# its full path, known only once the prefix is, so that a desktop whose PATH lacks ~/.local/bin
# or /usr/games still starts the game. Further arguments go to every install rule.
function(kosmar_install_desktop_files launcher)
  install(CODE "
    set(KOSMAR_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${launcher}\")
    configure_file(${CMAKE_SOURCE_DIR}/packaging/kosmar.desktop.in
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/kosmar.desktop\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/kosmar.desktop\")
  " ${ARGN})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/net.tarnwillow.kosmar.metainfo.xml
          DESTINATION share/metainfo ${ARGN})
  foreach(size 32 48 64 128 256)
    install(FILES ${KOSMAR_OUTPUT_DIR}/kosmar-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kosmar.png ${ARGN})
  endforeach()
endfunction()

# Portable.
set(KOSMAR_GAME_DIR lib/kosmar)
file(RELATIVE_PATH KOSMAR_REL_GAME_DIR /prefix/bin /prefix/${KOSMAR_GAME_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/kosmar.in ${CMAKE_BINARY_DIR}/generated/kosmar @ONLY)
install(TARGETS kosmar RUNTIME DESTINATION ${KOSMAR_GAME_DIR})
install(FILES ${KOSMAR_OUTPUT_DIR}/Graphics.paq ${KOSMAR_OUTPUT_DIR}/Sound.paq
        DESTINATION ${KOSMAR_GAME_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/generated/kosmar DESTINATION bin)
kosmar_install_desktop_files(bin/kosmar)

# System: only when asked for by its component.
install(TARGETS kosmar RUNTIME DESTINATION games COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${KOSMAR_OUTPUT_DIR}/Graphics.paq ${KOSMAR_OUTPUT_DIR}/Sound.paq
        DESTINATION share/games/kosmar COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kosmar.6 DESTINATION share/man/man6
        COMPONENT system EXCLUDE_FROM_ALL)
kosmar_install_desktop_files(games/kosmar COMPONENT system EXCLUDE_FROM_ALL)
