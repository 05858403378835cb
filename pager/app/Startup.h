// The program's start-up steps, run before any form exists.
#pragma once

// The program's start-up steps, run before any form exists.

// Symbol fonts, the current desktop, the skins directory and the mandatory
// skin. False when the mandatory skin is missing: the user was told and the
// program must end at once.
bool testformInitialization();
// The mover list, empty.
void Unit1Initialization();

// The application window stands for the program on the task bar; it is kept hidden.
void HideTaskBarButton();
