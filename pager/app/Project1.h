// Project1, the program's main block.
#pragma once

// The program's main block: the application's title and help file, the five
// forms in their order, and the message loop until the program ends.
void Project1();
