// The folder the program started in, against which its relative paths resolve.
#pragma once

#include <string>

// Remembers the current folder as the start folder.
void RememberStartFolder();
// Path as the start folder gives it: a relative path goes below it, anything
// else (an absolute path, an empty text) stays as it is.
std::string FromStartFolder(const std::string& Path);
