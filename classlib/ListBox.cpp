// TListBox: the system list box with its colours, font and mouse events.
#include "StdCtrls.h"

TListBox::TListBox(TComponent* Owner, TWinControl* Parent, bool Sorted) : TWinControl(Owner, Parent) {
    // LBS_NOINTEGRALHEIGHT keeps the height the control is given instead of shrinking it to whole
    // items. Sorting is fixed when the window is made.
    CreateControl("LISTBOX", 0, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | (Sorted ? LBS_SORT : 0));
    // ListProc now gets every message first and passes each one on to the saved systemProc_.
    systemProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
    // Starts as a system-colour value built from COLOR_WINDOW rather than a fixed RGB colour.
    SetColor(static_cast<TColor>(0x80000000u | COLOR_WINDOW));
    // Each font change sends the remade font and redraws. The first send passes FALSE because
    // nothing has been drawn yet.
    Font()->OnChange = [this](TObject*) { SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE); };
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
}

TListBox::~TListBox() {
    // The window outlives this object by the base destructor: it goes back to the system's procedure.
    if (Handle()) SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
    // This object owns the brush, which CtlColor makes.
    if (brush_) DeleteObject(brush_);
}

int TListBox::Count() const { return static_cast<int>(SendMessageA(Handle(), LB_GETCOUNT, 0, 0)); }

std::string TListBox::Items(int Index) const {
    auto length = SendMessageA(Handle(), LB_GETTEXTLEN, Index, 0);
    // A bad index makes LB_GETTEXTLEN return a negative error value, which gives "".
    if (length < 0) return "";
    // The extra character holds the terminating null that LB_GETTEXT writes; resizing to the
    // returned length drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(SendMessageA(Handle(), LB_GETTEXT, Index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

int TListBox::Add(const std::string& Text) {
    // Returns the index the item landed at, which in a sorted list need not be the last one, or a
    // negative error value.
    return static_cast<int>(SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text.c_str())));
}

void TListBox::Clear() { SendMessageA(Handle(), LB_RESETCONTENT, 0, 0); }

int TListBox::ItemHeight() const { return static_cast<int>(SendMessageA(Handle(), LB_GETITEMHEIGHT, 0, 0)); }

void TListBox::SetItemHeight(int Value) { SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, MAKELPARAM(Value, 0)); }

HBRUSH TListBox::CtlColor(HDC DC) {
    COLORREF color = ColorToRGB(Color());
    // The brush is remade only when the colour differs from the one it was made with, so repeated
    // paints reuse one brush. The old brush is deleted first.
    if (!brush_ || brushColor_ != color) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(color);
        brushColor_ = color;
    }
    SetTextColor(DC, ColorToRGB(Font()->Color()));
    SetBkColor(DC, color);
    return brush_;
}

LRESULT CALLBACK TListBox::ListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* self = static_cast<TListBox*>(FromHandle(Wnd));
    // The list box acts on the press first (selection, capture), then the event runs.
    LRESULT result = CallWindowProcA(self->systemProc_, Wnd, Msg, WParam, LParam);
    bool down = Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN;
    bool up = Msg == WM_LBUTTONUP || Msg == WM_RBUTTONUP || Msg == WM_MBUTTONUP;
    // Only presses and releases raise events; double clicks and all other messages return the
    // system's result unchanged.
    if (!down && !up) return result;
    TMouseButton button = (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP)   ? mbLeft
                          : (Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONUP) ? mbRight
                                                                           : mbMiddle;
    // Coordinates are signed 16-bit values, and the cast keeps them negative left of or above the
    // client area while the mouse is captured.
    int x = static_cast<short>(LOWORD(LParam)), y = static_cast<short>(HIWORD(LParam));
    // Exceptions from the handlers are shown here and stop here, so none unwinds through the
    // system's window procedure.
    try {
        if (down)
            self->MouseDown(button, ShiftOf(WParam), x, y);
        else
            self->MouseUp(button, ShiftOf(WParam), x, y);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return result;
}
