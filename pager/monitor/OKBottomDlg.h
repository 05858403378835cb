// TOKBottomDlg, the skin editor's new-skin name prompt.
#pragma once

#include <ExtCtrls.h>
#include <Forms.h>
#include <StdCtrls.h>

// The new-skin name prompt of the skin editor. While it shows, the monitor
// leaves the top-most band so that the prompt is not hidden under it.
class TOKBottomDlg : public TForm {
public:
    explicit TOKBottomDlg(TComponent* Owner);
    ~TOKBottomDlg() override;

    TBevel* Bevel1;
    TLabel* Label1;
    TButton* OKBtn;
    TButton* CancelBtn;
    TEdit* Edit1;  // keeps its text from one use to the next

    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);

private:
    HFONT font_;
};

extern TOKBottomDlg* OKBottomDlg;
