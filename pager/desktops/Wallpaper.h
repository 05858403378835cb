#pragma once

// Sets the wallpaper that belongs to desktop (Col, Row). Wallpapers are not
// built yet: the switch calls this so they plug in here.
void SetDesktopWallpaper(int Col, int Row);
