#include "monitor/Skins.h"

#include <windows.h>

#include <Forms.h>

bool SkinEditing = false;

bool LoadSkin(const std::string& Path) {
    // Until the monitor draws skins, a skin is usable when its file is there.
    if (GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Application->MessageBox("Skin file " + Path + " not found.", Application->Title, MB_OK | MB_ICONERROR);
    return false;
}
