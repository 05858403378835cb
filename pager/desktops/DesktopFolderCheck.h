// The check that a desktop folder holds only the desktop's entries, before icon desktops move them.
#pragma once

#include <string>

// Why the entries of Folder are not the desktop's alone, so that moving them
// would move the user's other files, or empty text when they may be moved.
// Such a folder is the root of a drive, the profile folder or a folder above
// it, or a link or reparse point (every Wine prefix makes the Desktop a link
// to the Unix home folder).
std::string UnmovableDesktopReason(const std::string& Folder);
