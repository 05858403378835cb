// Loading and saving skins, and the grid colours a skin sets.
#pragma once

#include <string>

#include <Controls.h>

// The skin's grid colours: lines, the current desktop's frame, window names
// and the fill of the mini windows.
extern TColor GridLineColor;
extern TColor GridHilightColor;
extern TColor GridTextColor;
extern TColor GridFillColor;

// Set while the skin editor is open.
extern bool SkinEditing;

// Applies the skin file at Path to the monitor. False, after an error box and
// with nothing changed, when the file or its picture is missing; the picture
// loader's errors pass through.
bool LoadSkin(const std::string& Path);
// Writes the monitor's skin to the file at Path, keeping what else it holds.
void SaveSkin(const std::string& Path);
