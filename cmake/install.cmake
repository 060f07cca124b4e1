# Installing the game like a Linux game: `cmake --install build/release` (default prefix
# ~/.local). The executable and both packs go to one writable per-user folder, lib/kosmar/, since
# the game keeps its saves beside its executable; bin/kosmar starts it from anywhere.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "install prefix" FORCE)
endif()

set(KOSMAR_GAME_DIR lib/kosmar)
file(RELATIVE_PATH KOSMAR_REL_GAME_DIR /prefix/bin /prefix/${KOSMAR_GAME_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/kosmar.in ${CMAKE_BINARY_DIR}/generated/kosmar @ONLY)

install(TARGETS kosmar RUNTIME DESTINATION ${KOSMAR_GAME_DIR})
install(FILES ${KOSMAR_OUTPUT_DIR}/Graphics.paq ${KOSMAR_OUTPUT_DIR}/Sound.paq
        DESTINATION ${KOSMAR_GAME_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/generated/kosmar DESTINATION bin)
# The menu entry names the launcher by its full path, which is known only once the prefix is:
# a desktop whose PATH lacks ~/.local/bin still starts the game.
install(CODE "
  set(KOSMAR_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/kosmar\")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/kosmar.desktop.in
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/kosmar.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/kosmar.desktop\")
")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/net.tarnwillow.kosmar.metainfo.xml
        DESTINATION share/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${KOSMAR_OUTPUT_DIR}/kosmar-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kosmar.png)
endforeach()
