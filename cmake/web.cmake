# The game as a web page (emscripten): kosmar.js and kosmar.wasm, loaded by web/index.html;
# scripts/build-web.sh puts them beside the page and the packs in build/web.
set_target_properties(kosmar PROPERTIES SUFFIX ".js")
# rand() draws the desktop's numbers in the page too (web/libc_random.c says why).
target_sources(kosmar_core PRIVATE ${CMAKE_SOURCE_DIR}/web/libc_random.c)
target_link_options(kosmar PRIVATE
  # The frame loop stays as on the desktop: its sleeps give the browser its turn.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The decoded sounds and pictures grow the heap past any fixed size worth reserving.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The player's folder lives in the browser's storage (IndexedDB), mounted by web/pre.js.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  # SDL's audio calls helpers of emscripten's from its own JavaScript (their names begin with a
  # dollar sign, which no build tool passes through unharmed: they are listed in a file).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
set_property(TARGET kosmar APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
# libzip's pkg-config file names only itself; built statically it needs zlib after it.
find_package(ZLIB REQUIRED)
target_link_libraries(kosmar PRIVATE ZLIB::ZLIB)

# Programs the browser test runs in a page of their own, built only when asked for
# (scripts/test-web.sh): the golden replays' player, whose dumps must equal the native ones, and
# the heaviest battle's pacing in the page's own frame loop.
file(GLOB kosmar_web_replay_sources ${CMAKE_SOURCE_DIR}/tests/replay/*.cpp)
list(FILTER kosmar_web_replay_sources EXCLUDE REGEX "_test\\.cpp$")
add_executable(kosmar_replay ${kosmar_web_replay_sources}
               ${CMAKE_SOURCE_DIR}/tests/support/pilot.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/dialog_buttons.cpp)
add_executable(kosmar_pacing ${CMAKE_SOURCE_DIR}/bench/app/pacing_main.cpp
               ${CMAKE_SOURCE_DIR}/bench/support/heavy_sector.cpp)
# How every program the check page runs is linked: the page learns the exit code once main
# returns, and its files come from the same set-up as the game's.
set(KOSMAR_WEB_CHECK_LINK
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web -sEXIT_RUNTIME=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
foreach(check kosmar_replay kosmar_pacing)
  set_target_properties(${check} PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
  target_link_libraries(${check} PRIVATE kosmar_app ZLIB::ZLIB)
  set_property(TARGET ${check} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  target_link_options(${check} PRIVATE ${KOSMAR_WEB_CHECK_LINK})
endforeach()
# The pacing program runs the engine's windowed loop, which yields through Asyncify.
target_link_options(kosmar_pacing PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)

# What Asyncify costs the game: the heaviest battle's 800 frames, headless, built without it and
# with it (the check page times both; their dumps must equal the native one).
foreach(variant kosmar_heavy_sector_dump kosmar_heavy_sector_dump_asyncify)
  add_executable(${variant} ${CMAKE_SOURCE_DIR}/bench/app/heavy_sector_dump.cpp
                 ${CMAKE_SOURCE_DIR}/bench/support/heavy_sector.cpp)
  set_target_properties(${variant} PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
  target_link_libraries(${variant} PRIVATE kosmar_app ZLIB::ZLIB)
  target_link_options(${variant} PRIVATE ${KOSMAR_WEB_CHECK_LINK})
endforeach()
target_link_options(kosmar_heavy_sector_dump_asyncify PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
