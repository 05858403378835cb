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
// The skin list's entry that a chosen skin which fails gives way to: the
// skin last loaded from the list, or the stored one until one has.
extern std::string KeptSkinChoice;

// The skin directory's file Name, as the skin directory's text gives it.
std::string SkinFilePath(const std::string& Name);
// The picture file name that the monitor shows.
const std::string& PictureInForce();

// Applies the skin file at Path to the monitor. False, after an error box and
// with nothing changed, when the file or its picture is missing (a device
// name or anything else that is no file on a disk counts as missing). The
// picture loader's errors pass through, with nothing changed either.
bool LoadSkin(const std::string& Path);
// Writes the monitor's skin to the file at Path, keeping what else it holds.
void SaveSkin(const std::string& Path);
