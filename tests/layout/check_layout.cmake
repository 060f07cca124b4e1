# Fails when a source outside engine/ includes an SDL header, or when an engine header that the
# game includes names an SDL type: the game must reach the platform through the engine alone.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.cpp ${ROOT}/*.cc ${ROOT}/*.c)
set(failures "")
foreach(f IN LISTS sources)
  if(f MATCHES "^build" OR f MATCHES "^engine/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2?/|SDL[_.])")
  if(hits)
    list(APPEND failures "${f} includes SDL: ${hits}")
  endif()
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
