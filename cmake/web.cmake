# The game as a web page (emscripten): kosmar.js and kosmar.wasm, loaded by web/index.html;
# scripts/build-web.sh puts them beside the page and the packs in build/web.
set_target_properties(kosmar PROPERTIES SUFFIX ".js")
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
