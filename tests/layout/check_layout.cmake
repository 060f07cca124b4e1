# Fails when a source includes a folder its layer may not, when a source outside engine/ includes
# an SDL header, or when an engine header that the game includes names an SDL type. Each layer
# may include only the layers below it (and itself); the table is the one in HACKING.md.
# The file module sits below every layer: each may include it, and it includes none.
set(allowed_files files)
set(allowed_engine engine files)
set(allowed_core core files)
set(allowed_data data core files)
set(allowed_scene scene engine core data files)
set(allowed_gui gui engine core files)
# The player's screens draw through the engine's interface alone.
set(allowed_screens screens engine files)
set(allowed_world world engine core data scene gui files)
# The achievements sit below the rules: the rules tell them of events and never the other way.
set(allowed_achievements achievements world engine core data scene gui files)
# The rules: combat and the ship call each other, so they are one layer.
set(allowed_combat combat ship achievements world engine core data scene gui files)
set(allowed_ship ${allowed_combat})
set(allowed_persist persist core data world achievements combat ship files)
set(allowed_app app persist combat ship achievements world engine core data scene gui screens files)
set(allowed_tools tools data core files)
set(project_folders files engine core data scene gui screens world achievements combat ship persist app tools tests bench fuzz)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.cpp ${ROOT}/*.cc ${ROOT}/*.c)
set(failures "")
foreach(f IN LISTS sources)
  if(f MATCHES "^build" OR f MATCHES "^\\.")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" layer "${f}")
  if(NOT f MATCHES "^engine/")
    file(STRINGS ${ROOT}/${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2?/|SDL[_.])")
    if(hits)
      list(APPEND failures "${f} includes SDL: ${hits}")
    endif()
  endif()
  if(NOT DEFINED allowed_${layer})
    continue()  # tests, benchmarks and fuzzers may include anything
  endif()
  file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
    list(FIND project_folders "${target}" known)
    list(FIND allowed_${layer} "${target}" ok)
    if(known GREATER -1 AND ok EQUAL -1)
      list(APPEND failures "${f} (${layer}/) may not include ${target}/: ${line}")
    endif()
  endforeach()
endforeach()

# The engine's public headers are the ones directly in engine/; the backend lives below it.
file(GLOB public_headers ${ROOT}/engine/*.h)
foreach(h IN LISTS public_headers)
  file(STRINGS ${h} hits REGEX "SDL_|#[ \t]*include[ \t]*[<\"]SDL")
  if(hits)
    list(APPEND failures "${h} exposes SDL: ${hits}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Layering broken:\n${text}")
endif()
message(STATUS "layering ok")
