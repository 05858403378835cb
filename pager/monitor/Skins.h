#pragma once

#include <string>

// Loads the skin file at Path into the monitor; false (after telling the user)
// when it cannot.
bool LoadSkin(const std::string& Path);
