# What a replay file names to say which game it was made with: the game's version, and the
# identity of its rules. The rules are what the golden replays pin down (tests/replay/expected:
# every change of the rules that a player could see moves a dump and is re-recorded on purpose),
# so the identity is a digest of those dumps and of the save key's letters (a replay carries a
# save). A replay whose identity differs is refused rather than played as a different game.
set(KOSMAR_GAME_VERSION "1.0" CACHE STRING "the game's version, named in replay files")

file(GLOB kosmar_golden_dumps ${CMAKE_SOURCE_DIR}/tests/replay/expected/*.txt)
list(SORT kosmar_golden_dumps)
set(kosmar_rules_text "${KOSMAR_SAVE_POSITIONS}")
foreach(dump IN LISTS kosmar_golden_dumps)
  file(SHA256 ${dump} dump_digest)
  get_filename_component(dump_name ${dump} NAME)
  string(APPEND kosmar_rules_text " ${dump_name}=${dump_digest}")
endforeach()
string(SHA256 kosmar_rules_digest "${kosmar_rules_text}")
string(SUBSTRING ${kosmar_rules_digest} 0 16 KOSMAR_RULES_IDENTITY)
# A re-recorded dump gives a new identity at the next build.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${kosmar_golden_dumps})

configure_file(${CMAKE_SOURCE_DIR}/cmake/kosmar_replay_identity.h.in
               ${CMAKE_BINARY_DIR}/generated/kosmar_replay_identity.h @ONLY)
