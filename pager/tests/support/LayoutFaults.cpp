// LayoutFaults: controls outside their parent, covering a sibling, or too small for their text.
#include "LayoutFaults.h"

#include <Buttons.h>
#include <ComCtrls.h>
#include <ExtCtrls.h>
#include <StdCtrls.h>

#include <commctrl.h>

#include <algorithm>
#include <sstream>

namespace {

// Formats a rectangle as "(left,top)-(right,bottom)" for the fault lines, so RECT{8,8,128,98}
// reads "(8,8)-(128,98)".
std::string Text(const RECT& R) {
    std::ostringstream out;
    out << "(" << R.left << "," << R.top << ")-(" << R.right << "," << R.bottom << ")";
    return out.str();
}

// Names a control the way a user would recognise it: its caption in quotes first, then its hint,
// and otherwise the window class with "a " in front; with neither a control nor a window it falls
// back to "a graphic control".
std::string NameOf(TControl* Control, HWND Wnd) {
    if (Control) {
        if (!Control->Caption().empty()) return "\"" + Control->Caption() + "\"";
        if (!Control->Hint().empty()) return "hint \"" + Control->Hint() + "\"";
    }
    // Zeroed so that the class name reads empty if GetClassNameA fails.
    char cls[64] = {};
    if (Wnd) GetClassNameA(Wnd, cls, sizeof cls);
    return Wnd ? std::string("a ") + cls : "a graphic control";
}

// The extent of Text in Font: on one line, or wrapped at WrapWidth.
SIZE Extent(HFONT Font, const std::string& Text, int WrapWidth = 0) {
    // A screen device context is enough to measure text, and it needs no window of the control.
    HDC dc = GetDC(nullptr);
    // WM_GETFONT answers null for controls that use the system font, so a null font is measured
    // with the stock system font.
    HGDIOBJ old = SelectObject(dc, Font ? Font : GetStockObject(SYSTEM_FONT));
    // With DT_CALCRECT, DrawTextA only measures and moves the rectangle's bottom. Giving the wrap
    // width as the right edge lets DT_WORDBREAK break lines at that width.
    RECT r{0, 0, WrapWidth, 0};
    DrawTextA(dc, Text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | (WrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    // The old font goes back into the context before it is released.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// "Xg" has both a capital and a descender, so its height is one full line in that font.
int LineHeight(HFONT Font) { return Extent(Font, "Xg").cy; }

HFONT FontOf(HWND Wnd) { return reinterpret_cast<HFONT>(SendMessageA(Wnd, WM_GETFONT, 0, 0)); }

// Answers an empty string when the text fits both ways. With W = 50, H = 13 and a need of 60 x 13,
// it answers "... needs 60 x 13 for its text but has 50 x 13".
std::string TooSmall(const std::string& Name, int W, int H, int NeedW, int NeedH) {
    if (NeedW <= W && NeedH <= H) return "";
    std::ostringstream out;
    out << Name << " needs " << NeedW << " x " << NeedH << " for its text but has " << W << " x " << H;
    return out.str();
}

// The system draws a check box's square, then half a digit's width of room, then the text.
int CheckBoxRoom(HFONT Font) { return GetSystemMetrics(SM_CXMENUCHECK) + Extent(Font, "0").cx / 2 + 1; }

// Whether the control's text fits the room its kind of control leaves for it.
std::string TextFault(TControl* Control) {
    // Graphic controls have no window, so the text is read from the control rather than from a
    // window.
    const std::string text = Control->Caption();
    const int w = Control->Width(), h = Control->Height();
    const std::string name = NameOf(Control, nullptr);
    // A label wraps at its own width, so the need mostly grows in height. A label is graphic, so
    // it is measured with its Font object.
    if (auto* label = dynamic_cast<TLabel*>(Control)) {
        SIZE need = Extent(label->Font()->Handle(), text, w);
        return TooSmall(name, w, h, need.cx, need.cy);
    }
    if (auto* button = dynamic_cast<TSpeedButton*>(Control)) {
        // A speed button that shows a glyph, or that has no text, is not judged.
        if (text.empty() || !button->Glyph.Empty()) return "";
        SIZE need = Extent(button->Font()->Handle(), text);
        return TooSmall(name, w, h, need.cx + 4, need.cy);
    }
    auto* windowed = dynamic_cast<TWinControl*>(Control);
    // Graphic controls other than labels and speed buttons have nothing to measure here.
    if (!windowed) return "";
    HWND wnd = windowed->Handle();
    HFONT font = FontOf(wnd);
    const bool hasText = !text.empty();
    // Panels are left out because they are measured below with their Font object rather than
    // WM_GETFONT.
    if (hasText && !font && !dynamic_cast<TPanel*>(Control)) return name + " draws with the system font";
    if (dynamic_cast<TCheckBox*>(Control) && hasText) {
        // For example, with a 13-pixel check square and a 7-pixel digit, the text starts 13 + 3 +
        // 1 = 17 pixels in.
        const int room = CheckBoxRoom(font);
        // With BS_MULTILINE the text wraps in the width left beside the square. Otherwise it must
        // fit on one line.
        const bool lines = (GetWindowLongA(wnd, GWL_STYLE) & BS_MULTILINE) != 0;
        SIZE need = Extent(font, text, lines ? w - room : 0);
        return TooSmall(name, w, h, room + need.cx, need.cy);
    }
    if (dynamic_cast<TButton*>(Control) && hasText) {
        SIZE need = Extent(font, text);
        // The button's frame takes 8 pixels across and 4 down on top of the text.
        return TooSmall(name, w, h, need.cx + 8, need.cy + 4);
    }
    if (dynamic_cast<TGroupBox*>(Control) && hasText) {
        SIZE need = Extent(font, text);
        // The caption sits in the frame's top edge, so only its width (plus 16) and one line's
        // height are asked of the box.
        return TooSmall(name, w, h, need.cx + 16, need.cy);
    }
    // A static control with SS_ICON shows an icon, not its text.
    if (dynamic_cast<TStaticText*>(Control) && hasText && !(GetWindowLongA(wnd, GWL_STYLE) & SS_ICON)) {
        SIZE need = Extent(font, text, w);
        return TooSmall(name, w, h, need.cx, need.cy);
    }
    if (auto* panel = dynamic_cast<TPanel*>(Control); panel && hasText) {
        SIZE need = Extent(panel->Font()->Handle(), text);
        // A panel's caption is drawn inside its borders, so the client size is what it must fit.
        return TooSmall(name, panel->ClientWidth(), panel->ClientHeight(), need.cx, need.cy);
    }
    if (dynamic_cast<TEdit*>(Control)) {
        // The formatting rectangle: the room inside the frame and margins.
        RECT room{};
        SendMessageA(wnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        const int roomW = room.right - room.left, roomH = room.bottom - room.top;
        if (GetWindowLongA(wnd, GWL_STYLE) & ES_MULTILINE) {
            SIZE need = Extent(font, text, roomW);
            return TooSmall(name, roomW, roomH, need.cx, need.cy);
        }
        // A single-line edit scrolls its text sideways, so only the height of one line is asked of
        // it.
        return TooSmall(name, roomW, roomH, 0, LineHeight(font));
    }
    if (dynamic_cast<TComboBox*>(Control)) {
        // CB_GETITEMHEIGHT with -1 answers the height of the selection field rather than of a list
        // item.
        int field = static_cast<int>(SendMessageA(wnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        return TooSmall(name, w, field, 0, LineHeight(font));
    }
    return "";
}

// A group box or bevel that wholly contains a sibling is framing it, not covering it.
bool IsFrame(TControl* Control) { return dynamic_cast<TGroupBox*>(Control) || dynamic_cast<TBevel*>(Control); }

// An up-down control lies over the edge of the edit it belongs to, by design.
bool IsBuddy(HWND UpDown, HWND Edit) {
    char cls[32] = {};
    GetClassNameA(UpDown, cls, sizeof cls);
    // The class is compared case-insensitively, and a null Edit never counts as a buddy.
    return Edit && lstrcmpiA(cls, UPDOWN_CLASSA) == 0 && reinterpret_cast<HWND>(SendMessageA(UpDown, UDM_GETBUDDY, 0, 0)) == Edit;
}

bool Contains(const RECT& Outer, const RECT& Inner) {
    // The edges are inclusive, so a control that exactly fills the client area counts as inside.
    return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right && Inner.bottom <= Outer.bottom;
}

// One shown child, with rect in the parent's client coordinates.
struct Item {
    TControl* control;  // nullptr: a child window that is no control of ours
    HWND wnd;
    RECT rect;
    std::string name;
};

class Checker {
public:
    // Walks the control tree depth first from Check, adding each fault to faults_ as it finds it.
    explicit Checker(const std::vector<TControl*>& Skip) : skip_(Skip) {}

    void Check(TWinControl* Parent) {
        std::vector<Item> items = ShownChildren(Parent);
        // The client area starts at (0, 0), in the same coordinates that BoundsRect and the mapped
        // child rectangles use.
        const RECT client{0, 0, Parent->ClientWidth(), Parent->ClientHeight()};
        const std::string where = " in " + NameOf(Parent, Parent->Handle());
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& a = items[i];
            if (!Contains(client, a.rect))
                faults_.push_back(a.name + " at " + Text(a.rect) + " lies outside the client area " + Text(client) + where);
            // Each pair is compared once, since j starts past i.
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Item& b = items[j];
                RECT overlap;
                // Right and bottom edges are exclusive, so controls that only touch, as a.right ==
                // b.left, have an empty intersection and are not an overlap.
                if (!IntersectRect(&overlap, &a.rect, &b.rect)) continue;
                if ((a.control && IsFrame(a.control) && Contains(a.rect, b.rect)) ||
                    (b.control && IsFrame(b.control) && Contains(b.rect, a.rect)) || IsBuddy(a.wnd, b.wnd) || IsBuddy(b.wnd, a.wnd))
                    continue;
                faults_.push_back(a.name + " at " + Text(a.rect) + " and " + b.name + " at " + Text(b.rect) + " overlap" + where);
            }
            // Foreign child windows are judged for bounds and overlap only. They have no text of
            // ours and are not descended into.
            if (!a.control) continue;
            if (std::string fault = TextFault(a.control); !fault.empty()) faults_.push_back(fault + where);
            // Skipped controls never reach items, so nothing under them is judged either.
            if (auto* windowed = dynamic_cast<TWinControl*>(a.control)) Check(windowed);
        }
    }

    // Read by LayoutFaults once the walk is done.
    std::vector<std::string> faults_;

private:
    bool Skipped(TControl* Control) const { return std::find(skip_.begin(), skip_.end(), Control) != skip_.end(); }

    std::vector<Item> ShownChildren(TWinControl* Parent) const {
        std::vector<Item> items;
        std::vector<HWND> ours;
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            TControl* control = Parent->Controls(i);
            auto* windowed = dynamic_cast<TWinControl*>(control);
            // The handles of all windowed controls are kept, hidden or skipped ones included, so
            // the window pass below does not list them again as foreign windows.
            if (windowed) ours.push_back(windowed->Handle());
            if (!control->Visible() || Skipped(control)) continue;
            items.push_back(Item{control, windowed ? windowed->Handle() : nullptr, control->BoundsRect(), NameOf(control, windowed ? windowed->Handle() : nullptr)});
        }
        // This pass finds the visible child windows that are not controls, such as a spin edit's
        // arrows.
        for (HWND child = GetWindow(Parent->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (std::find(ours.begin(), ours.end(), child) != ours.end() || !(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
            RECT r;
            GetWindowRect(child, &r);
            // The window rectangle is in screen coordinates. Mapping its two corner points makes
            // it comparable with the controls' bounds.
            MapWindowPoints(nullptr, Parent->Handle(), reinterpret_cast<POINT*>(&r), 2);
            items.push_back(Item{nullptr, child, r, NameOf(nullptr, child)});
        }
        return items;
    }

    // Only a reference: the Skip vector must outlive the Checker, which LayoutFaults keeps to one
    // call.
    const std::vector<TControl*>& skip_;
};

}  // namespace

std::vector<std::string> LayoutFaults(TWinControl* Root, const std::vector<TControl*>& Skip) {
    Checker checker(Skip);
    checker.Check(Root);
    return checker.faults_;
}
