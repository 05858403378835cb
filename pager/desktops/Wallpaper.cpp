#include "desktops/Wallpaper.h"

void SetDesktopWallpaper(int Col, int Row) {
    (void)Col;
    (void)Row;
}
