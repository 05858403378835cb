#pragma once

#include <string>

// Loads the skin file at Path into the monitor; false (after telling the user)
// when it cannot.
bool LoadSkin(const std::string& Path);

// Set while the skin editor is open.
extern bool SkinEditing;
