// The skin editor's file rules: plain names, the new skin's file name and the picture list.
#pragma once

#include <string>

#include <StdCtrls.h>

// False for a name that could lead out of the skin directory when joined to
// it: empty, or holding "\", "/", ":" or "..".
bool IsPlainFileName(const std::string& Name);

// The skin file name that the new-skin prompt's text Typed gives while Edited
// is the edited one: Typed + ".olv", or empty when nothing changes (no text,
// the edited name itself, or a name that is not plain).
std::string NewSkinFileName(const std::string& Edited, const std::string& Typed);

// Refills the picture list with the skin directory's ".bmp" files, then its
// ".jpg" files, and selects again the entry that was selected (none when it
// has gone).
void FillPictureList(TComboBox* List, const std::string& SkinDir);
