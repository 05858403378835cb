// TSpinEdit: a read-only edit with an up-down control as its buddy.
#include "Spin.h"

#include <commctrl.h>

#include <cstdlib>

TSpinEdit::TSpinEdit(TComponent* Owner, TWinControl* Parent, int Min, int Max)
    : TEdit(Owner, Parent, ES_AUTOHSCROLL | ES_READONLY) {
    upDown_ = CreateWindowExA(0, UPDOWN_CLASSA, "",
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, Parent->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!upDown_) throw Exception("Cannot create control of class " UPDOWN_CLASSA);
    SendMessageA(upDown_, UDM_SETRANGE32, Min, Max);
    SendMessageA(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
}

int TSpinEdit::Value() const {
    std::string text = Text();
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    return text.empty() || *end ? 0 : static_cast<int>(value);
}

void TSpinEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The buttons take their place at the edit's right edge again.
    SendMessageA(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
}
