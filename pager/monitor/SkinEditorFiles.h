// The skin editor's file rules: the names a new skin may take, its file name and the picture list.
#pragma once

#include <string>

#include <StdCtrls.h>

// Why the new-skin prompt's text Typed cannot name a skin file in SkinDir
// (the folder as the system finds it), or empty when it can: a name that
// would lead elsewhere, name a device, or make too long a path.
std::string SkinNameFault(const std::string& Typed, const std::string& SkinDir);

// The skin file name that the new-skin prompt's text Typed gives while Edited
// is the edited one: Typed + ".olv", or empty when nothing changes (no text,
// or the edited name itself).
std::string NewSkinFileName(const std::string& Edited, const std::string& Typed);

// Refills the picture list with the skin directory's ".bmp" files, then its
// ".jpg" files, and selects again the entry that was selected (none when it
// has gone).
void FillPictureList(TComboBox* List, const std::string& SkinDir);
