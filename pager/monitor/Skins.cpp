#include "monitor/Skins.h"

#include <windows.h>

#include <Forms.h>

bool SkinEditing = false;
TColor GridLineColor = 16777215;
TColor GridHilightColor = 255;
TColor GridTextColor = 0;
TColor GridFillColor = 16777215;

bool LoadSkin(const std::string& Path) {
    // Until the monitor draws skins, a skin is usable when its file is there.
    if (GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Application->MessageBox("Skin file " + Path + " not found.", Application->Title, MB_OK | MB_ICONERROR);
    return false;
}
