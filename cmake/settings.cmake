# Build settings shared by the game and the asset generator: values that would otherwise be
# secrets written into the code. Change them here (or with -D) and rebuild; packs and saves
# made with other values cannot be read.

# Positions (0..35) in "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" of the four characters of the
# resource-pack password. The generator encrypts the packs with the same password.
set(KOSMAR_PACK_POSITIONS "10,14,18,12" CACHE STRING "pack password letter positions")

# Positions of the four characters of the save-file key and tag. Saves written with other
# positions are unreadable.
set(KOSMAR_SAVE_POSITIONS "19,26,11,4" CACHE STRING "save key letter positions")

configure_file(${CMAKE_SOURCE_DIR}/cmake/kosmar_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/kosmar_settings.h @ONLY)
add_library(kosmar_settings INTERFACE)
target_include_directories(kosmar_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
