// The ambient track: a seeded 128-step pattern of samples heard while the ship lies destroyed.
#pragma once

// Composes the sector's track from the ambient sequence (once per sector start).
void ComposeAmbientTrack();
// Plays the next step every 140 frames (every frame while the ship is destroyed).
void StepAmbientTrack();
