// The program: start-up steps, then the main block.
#include <windows.h>

#include "app/Project1.h"
#include "app/Startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!testformInitialization()) return 0;
    Unit1Initialization();
    Project1();
    return 0;
}
