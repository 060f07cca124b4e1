// Loading every font, particle definition, graphics record and sound from the packs.
#pragma once

// Fonts, then particle definitions, then the graphics catalogue into the two scenes. True on the
// first failure (what was loaded before stays loaded).
bool LoadGraphics();
// Every sound in load order. True on the first failure.
bool LoadSounds();
