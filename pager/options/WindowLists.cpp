#include "options/WindowLists.h"

void RefreshWindowLists() {}
