// TPageControl and its pages, TTrackBar and THotKey over the common controls.
#include "ComCtrls.h"

#include <commctrl.h>

#include <algorithm>

TPageControl::TPageControl(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    // WS_EX_CONTROLPARENT lets keyboard navigation step into the pages, which are child windows of
    // this tab control.
    CreateControl(WC_TABCONTROLA, WS_EX_CONTROLPARENT, TCS_MULTILINE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP);
}

void TPageControl::AddPage(TTabSheet* Page, const std::string& Caption) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(Caption.c_str());
    // The new tab goes at the end, so tab index i and pages_[i] stay in step.
    SendMessageA(Handle(), TCM_INSERTITEMA, pages_.size(), reinterpret_cast<LPARAM>(&item));
    pages_.push_back(Page);
}

TTabSheet* TPageControl::ActivePage() const {
    int index = TabCtrl_GetCurSel(Handle());
    // No selection (-1), or a tab without a page, gives null.
    return index < 0 || index >= PageCount() ? nullptr : pages_[index];
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    auto found = std::find(pages_.begin(), pages_.end(), Page);
    // A page that does not belong to this control is ignored.
    if (found == pages_.end()) return;
    TabCtrl_SetCurSel(Handle(), static_cast<int>(found - pages_.begin()));
    // Setting the selection this way raises no TCN_SELCHANGE, so the pages are switched here
    // directly.
    ShowActivePage();
}

void TPageControl::ShowActivePage() {
    // Several rows of tabs change the display area, so it is asked for each time.
    RECT area;
    GetClientRect(Handle(), &area);
    // FALSE turns the client rect into the display area that the tabs leave free.
    TabCtrl_AdjustRect(Handle(), FALSE, &area);
    TTabSheet* active = ActivePage();
    for (TTabSheet* page : pages_) {
        if (page == active) {
            page->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
            page->Show();
        } else {
            page->Hide();
        }
    }
}

LRESULT TPageControl::Notify(NMHDR* Header) {
    // A tab chosen by the user switches the visible page.
    if (Header->code == TCN_SELCHANGE) ShowActivePage();
    return 0;
}

TTabSheet::TTabSheet(TComponent* Owner, TPageControl* PageControl, const std::string& Caption)
    : TWinControl(Owner, PageControl) {
    // The page's own window is a child of the tab control's window. It is then added as the last
    // tab.
    CreateOwnWindow("TTabSheet", WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPSIBLINGS, PageControl->Handle());
    PageControl->AddPage(this, Caption);
}

TTrackBar::TTrackBar(TComponent* Owner, TWinControl* Parent, int Min, int Max, int Frequency)
    : TWinControl(Owner, Parent) {
    CreateControl(TRACKBAR_CLASSA, 0, TBS_AUTOTICKS | TBS_HORZ | WS_TABSTOP);
    // The minimum is set without a redraw and the maximum with one, so the control redraws only
    // once.
    SendMessageA(Handle(), TBM_SETRANGEMIN, FALSE, Min);
    SendMessageA(Handle(), TBM_SETRANGEMAX, TRUE, Max);
    // Frequency is the spacing of the automatic ticks; a range of 0..100 with a frequency of 10
    // gives eleven ticks.
    SendMessageA(Handle(), TBM_SETTICFREQ, Frequency, 0);
}

int TTrackBar::Position() const { return static_cast<int>(SendMessageA(Handle(), TBM_GETPOS, 0, 0)); }

void TTrackBar::SetPosition(int Value) {
    // The control brings an out-of-range position to the nearer end itself.
    SendMessageA(Handle(), TBM_SETPOS, TRUE, Value);
}

void TTrackBar::SetThumbLength(int Value) {
    // The control takes a thumb length only with TBS_FIXEDLENGTH set, so that style is added
    // first.
    SetWindowLongA(Handle(), GWL_STYLE, GetWindowLongA(Handle(), GWL_STYLE) | TBS_FIXEDLENGTH);
    SendMessageA(Handle(), TBM_SETTHUMBLENGTH, Value, 0);
}

THotKey::THotKey(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    CreateControl(HOTKEY_CLASSA, WS_EX_CLIENTEDGE, WS_TABSTOP);
    // Shift, Ctrl or Alt, alone or in pairs, make no combination: the key stays bare.
    SendMessageA(Handle(), HKM_SETRULES, HKCOMB_S | HKCOMB_C | HKCOMB_A | HKCOMB_SC | HKCOMB_SA | HKCOMB_CA, 0);
}

WORD THotKey::HotKey() const {
    // The control returns the virtual key in the low byte and HOTKEYF_ flags in the high byte. For
    // example, Ctrl+A arrives as key 0x41 with HOTKEYF_CONTROL and is returned as 0x4041.
    auto raw = static_cast<WORD>(SendMessageA(Handle(), HKM_GETHOTKEY, 0, 0));
    BYTE modifiers = HIBYTE(raw);
    WORD value = LOBYTE(raw);
    if (modifiers & HOTKEYF_SHIFT) value |= 0x2000;
    if (modifiers & HOTKEYF_CONTROL) value |= 0x4000;
    if (modifiers & HOTKEYF_ALT) value |= 0x8000;
    return value;
}

void THotKey::SetHotKey(WORD Value) {
    BYTE modifiers = 0;
    if (Value & 0x2000) modifiers |= HOTKEYF_SHIFT;
    if (Value & 0x4000) modifiers |= HOTKEYF_CONTROL;
    if (Value & 0x8000) modifiers |= HOTKEYF_ALT;
    // This reverses HotKey's mapping; bits 8 to 12 of Value are dropped.
    SendMessageA(Handle(), HKM_SETHOTKEY, MAKEWORD(LOBYTE(Value), modifiers), 0);
}
