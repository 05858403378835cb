// Icon desktops: swapping the desktop folder's entries between six sets.
#pragma once

#include <string>

#include <Classes.h>

class TMenuItem;
class TSpeedButton;

// Icon desktops: six sets of desktop entries, one in the desktop folder and
// the others in storage folders inside it.

// Raised, before anything moves, where the desktop folder holds more than the
// desktop's own entries.
class EUnsafeDesktop : public Exception {
public:
    using Exception::Exception;
};

// Moves every entry of the folder Source into the folder Target. "Desk" names
// the desktop folder itself, any other name a folder of that name under
// "Icon Desktops" in it. Nothing happens when the shell names no desktop folder.
void MoveDesktopItems(const std::string& Source, const std::string& Target);
// Swaps the desktop's entries for those of set N (1 to 6) and makes N current.
// A refused swap changes nothing, and the button of the current set is pressed again.
void SwapIconDesktop(int N);
// The monitor's button and the tray menu's item of set N (1 to 6).
TSpeedButton* IconDesktopButton(int N);
TMenuItem* IconDesktopItem(int N);
