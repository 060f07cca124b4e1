// The credit links and texts of the title and area-name screens.
#pragma once

// The three links on the bottom line: what they read and the page each opens.
constexpr const char* ENGINE_LINK_TEXT = "SDL2 libsdl.org";
constexpr const char* ENGINE_LINK_PAGE = "https://www.libsdl.org/";
constexpr const char* MUSIC_LINK_TEXT = "\"First Light\" by Tarnwillow";
constexpr const char* MUSIC_LINK_PAGE = "https://www.tarnwillow.net/music/first-light/";

// Shown under the title menu while "menu quit" is hovered: what the game is built with.
constexpr const char* CREDITS_TEXT =
    "Thank you for\n"
    "\n"
    "Graphics: SDL2 (libsdl.org), pictures drawn with Cairo, fonts with FreeType\n"
    "Sound: SDL_mixer, music and effects encoded with LAME\n"
    "Sound effects: synthesised by the Kosmar asset generator\n"
    "Theme, development and design: Tarnwillow\n"
    "Special thanks: libzip, the Play and DejaVu fonts\n"
    "\n"
    "Introductory music: \"First Light\" by Tarnwillow\n"
    "\n"
    "2026 Tarnwillow";

// The story shown above the area-name dialog.
constexpr const char* STORY_TEXT =
    "Our galaxy is under attack by hostiles from unknown part of the universe.\n"
    "Innumerable number of habitable solar systems are devastated and destroyed!\n"
    "Help stop the invasion force and restore order in the different galactic sectors.\n"
    "\n"
    "WANTED: volunteers to help save our native galaxy...";
