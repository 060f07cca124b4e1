// The render function: scenes, effects, dialogs and the texts of the current screen.
#pragma once

#include <string>

// Called by the engine once per frame after the frame function; always false.
bool RenderFunc();

// The panel's texts are written as formats in which "%%" stands for "%"; this is the text they
// print, so that they can be drawn without being used as a format.
std::string PercentUnescaped(const std::string& text);
