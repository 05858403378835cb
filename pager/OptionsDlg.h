#pragma once

#include <CheckLst.h>
#include <Forms.h>
#include <StdCtrls.h>

// The options dialog; its controls are the program's live configuration.
class TOptionsDlg : public TForm {
public:
    explicit TOptionsDlg(TComponent* Owner);

    TCheckListBox* StickyWList;   // captions of sticky windows
    TCheckListBox* StickyWCList;  // classes of sticky windows
    TCheckListBox* HiddenWCList;  // classes hidden instead of parked
    TCheckBox* HideAllWC;         // compatibility mode for every window
    TCheckBox* EnableWallpapers;

    void HiddenWCListClickCheck(TObject* Sender);
    void HideAllWCClick(TObject* Sender);
};

extern TOptionsDlg* OptionsDlg;
