#pragma once

#include <Controls.h>

#include <string>

// Loads the skin file at Path into the monitor; false (after telling the user)
// when it cannot.
bool LoadSkin(const std::string& Path);

// Set while the skin editor is open.
extern bool SkinEditing;

// The skin's grid colours: lines and mini-window frames, the current
// desktop's frame, window names, mini-window fill.
extern TColor GridLineColor;
extern TColor GridHilightColor;
extern TColor GridTextColor;
extern TColor GridFillColor;
