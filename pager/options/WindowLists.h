#pragma once

// Rebuilds the options dialog's three window lists from the windows that
// exist now, keeping the checked entries. The window lists are not built yet:
// the dialog calls this each time it shows so they plug in here.
void RefreshWindowLists();
