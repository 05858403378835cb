// The window-title popup: the titles of one desktop's windows.
#pragma once

#include <Forms.h>

#include <string>
#include <vector>

class TOlv2 : public TForm {
public:
    explicit TOlv2(TComponent* Owner);
};

extern TOlv2* Olv2;

// The titles the popup lists for desktop (Col, Row), absolute and 0-based:
// every visible window overlapping it, top of the z-order first, each cut
// to 29 characters, without the program's own captions and empty ones.
std::vector<std::string> ProgramsInScreen(int Col, int Row);
