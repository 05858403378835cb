// Changing the wallpaper with the desktop, and reporting a failed change after the switch.
#pragma once

// Sets the system's wallpaper to the options' entry for desktop (Col, Row),
// the cell's index in row-major order over the grid's columns; a desktop
// beyond the list keeps the wallpaper it has. A failure to write the tile
// setting is shown once the switch that asked has finished.
void SetDesktopWallpaper(int Col, int Row);
// Called as a switch ends: a failure met by its wallpaper change is shown by
// the next message loop that runs outside a switch.
void ReportWallpaperFailure();
