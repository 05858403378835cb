// The window-title popup: the titles of one desktop's windows.
#pragma once

#include <Forms.h>
#include <StdCtrls.h>

#include <string>
#include <vector>

class TOlv2 : public TForm {
public:
    explicit TOlv2(TComponent* Owner);

    TListBox* ListBox1;

    // Any press or release in the list closes the popup.
    void ListBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The monitor leaves the top-most band while the popup shows.
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
};

extern TOlv2* Olv2;

// The titles the popup lists for desktop (Col, Row), absolute and 0-based:
// every visible window overlapping it, top of the z-order first, each cut
// to 29 characters, without the program's own captions and empty ones.
std::vector<std::string> ProgramsInScreen(int Col, int Row);
// Fills the popup's list for desktop (Col, Row) and fits its height to it.
void FillProgramsInScreen(int Col, int Row);
