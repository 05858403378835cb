#pragma once

#include <Forms.h>

// The new-skin name prompt.
class TOKBottomDlg : public TForm {
public:
    explicit TOKBottomDlg(TComponent* Owner);
};

extern TOKBottomDlg* OKBottomDlg;
