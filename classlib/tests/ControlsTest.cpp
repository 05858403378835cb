// Windowed and graphic controls on real windows: painting order, mouse
// routing and capture, speed-button groups, labels, hints, alignment, bitmaps.
#include <gtest/gtest.h>

#include <Buttons.h>
#include <ExtCtrls.h>
#include <Forms.h>
#include <StdCtrls.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "HostForm.h"
#include "ModalLater.h"

namespace {

// The parent owns the shape and so frees it. Pen and brush share the colour, so the whole
// rectangle reads as that one colour.
TShape* AddShape(TWinControl* Parent, int X, int Y, int W, int H, TColor Color) {
    auto* shape = new TShape(Parent, Parent);
    shape->SetBounds(X, Y, W, H);
    shape->Pen.Color = Color;
    shape->SetBrushColor(Color);
    return shape;
}

// Reads the screen itself, so the control must be shown, uncovered and painted when this is
// called.
COLORREF ScreenPixel(TWinControl* Control, int X, int Y) {
    POINT p = Control->ClientToScreen(POINT{X, Y});
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// RedrawWindow with RDW_UPDATENOW and RDW_ALLCHILDREN repaints the form and every child at once;
// Pump then clears anything still queued.
void ShowAndPaint(TForm& Form) {
    Form.Show();
    UpdateWindow(Form.Handle());
    RedrawWindow(Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
}

// x goes in the low word, y in the high word, as mouse messages carry them.
LPARAM At(int X, int Y) { return MAKELPARAM(X, Y); }

// Logs each event as "name kind [button] x,y". Coordinates are relative to the control that got
// the event, and buttons print as numbers: 0 left, 1 right, 2 middle, as the expected logs show.
struct MouseLog {
    std::vector<std::string> Events;
    void Watch(TControl* Control, const std::string& Name) {
        Control->OnMouseDown = [this, Name](TObject*, TMouseButton b, TShiftState, int x, int y) {
            Events.push_back(Name + " down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        Control->OnMouseMove = [this, Name](TObject*, TShiftState, int x, int y) {
            Events.push_back(Name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        Control->OnMouseUp = [this, Name](TObject*, TMouseButton b, TShiftState, int x, int y) {
            Events.push_back(Name + " up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
        };
    }
};

// Red covers 10..70 x 10..50 and blue 40..100 x 20..60, so (5,5) hits neither, (20,15) red only
// and (50,30) both.
TEST(Controls, ParentPaintsGraphicControlsLaterOnesOnTop) {
    Application->Initialize();
    THostForm form(nullptr);
    AddShape(form.Panel, 10, 10, 60, 40, RGB(255, 0, 0));
    TShape* blue = AddShape(form.Panel, 40, 20, 60, 40, RGB(0, 0, 255));
    ShowAndPaint(form);
    EXPECT_EQ(ScreenPixel(form.Panel, 5, 5), RGB(0, 255, 0));     // the panel's colour
    EXPECT_EQ(ScreenPixel(form.Panel, 20, 15), RGB(255, 0, 0));   // red alone
    EXPECT_EQ(ScreenPixel(form.Panel, 50, 30), RGB(0, 0, 255));   // blue over red
    blue->Hide();
    ShowAndPaint(form);
    EXPECT_EQ(ScreenPixel(form.Panel, 50, 30), RGB(255, 0, 0));
    blue->Show();
    // Controls(0) is red, the first added; moving it to the end of the paint order draws it over
    // blue.
    form.Panel->Controls(0)->BringToFront();
    ShowAndPaint(form);
    EXPECT_EQ(ScreenPixel(form.Panel, 50, 30), RGB(255, 0, 0));  // red brought over blue
}

TEST(Controls, LeftPressCapturesToThePressedControlOthersCaptureNothing) {
    THostForm form(nullptr);
    TShape* red = AddShape(form.Panel, 10, 10, 60, 40, RGB(255, 0, 0));
    TShape* blue = AddShape(form.Panel, 40, 20, 60, 40, RGB(0, 0, 255));
    MouseLog log;
    log.Watch(red, "red");
    log.Watch(blue, "blue");
    log.Watch(form.Panel, "panel");
    HWND panel = form.Panel->Handle();
    ShowAndPaint(form);

    // Graphic controls have no window, so the panel takes the capture on blue's behalf; blue sees
    // 10,10, that is 50-40 and 30-20.
    SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 30));  // where both lie: the later one
    EXPECT_EQ(GetCapture(), panel);
    // Held capture keeps events on blue even over red, with coordinates going negative: 15-40 and
    // 15-20 give -25,-5.
    SendMessageA(panel, WM_MOUSEMOVE, MK_LBUTTON, At(15, 15));    // over red, still blue's
    SendMessageA(panel, WM_LBUTTONUP, 0, At(15, 15));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageA(panel, WM_MOUSEMOVE, 0, At(15, 15));             // free again: red's

    // Right and middle presses go to the control under the point but capture nothing. The later
    // move at 150,100 therefore reaches the panel itself.
    SendMessageA(panel, WM_RBUTTONDOWN, MK_RBUTTON, At(50, 30));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageA(panel, WM_MOUSEMOVE, MK_RBUTTON, At(150, 100));  // over the panel itself
    SendMessageA(panel, WM_MBUTTONDOWN, MK_MBUTTON, At(15, 15));
    EXPECT_EQ(GetCapture(), nullptr);

    EXPECT_EQ(log.Events, (std::vector<std::string>{"blue down 0 10,10", "blue move -25,-5", "blue up 0 -25,-5",
                                                    "red move 5,5", "blue down 1 10,10", "panel move 150,100",
                                                    "red down 2 5,5"}));
}

TEST(Controls, HiddenAndDisabledGraphicControlsLetTheMouseThrough) {
    THostForm form(nullptr);
    TShape* red = AddShape(form.Panel, 10, 10, 60, 40, RGB(255, 0, 0));
    TShape* blue = AddShape(form.Panel, 10, 10, 60, 40, RGB(0, 0, 255));
    // Both shapes cover the point; the later one wins until it is hidden, and a disabled one is
    // passed over too.
    EXPECT_EQ(form.Panel->ControlAtPos(POINT{20, 20}), blue);
    blue->Hide();
    EXPECT_EQ(form.Panel->ControlAtPos(POINT{20, 20}), red);
    red->SetEnabled(false);
    EXPECT_EQ(form.Panel->ControlAtPos(POINT{20, 20}), nullptr);
    EXPECT_EQ(form.Panel->ControlAtPos(POINT{70, 20}), nullptr);  // right edge excluded
}

TEST(Controls, SpeedButtonGroupsKeepOneDown) {
    THostForm form(nullptr);
    struct Case {
        int group;
        bool allowAllUp;
    };
    // Buttons are 20 wide at x 0, 20, 40 and 60, so x = 25 hits b, 45 plain and 65 toggle.
    auto make = [&](int x, int group, bool allowAllUp) {
        auto* b = new TSpeedButton(form.Panel, form.Panel);
        b->SetBounds(x, 0, 20, 20);
        b->GroupIndex = group;
        b->AllowAllUp = allowAllUp;
        return b;
    };
    TSpeedButton* a = make(0, 5, false);
    TSpeedButton* b = make(20, 5, false);
    TSpeedButton* plain = make(40, 0, false);
    TSpeedButton* toggle = make(60, 10, true);
    int clicks = 0;
    for (TSpeedButton* button : {a, b, plain, toggle}) button->OnClick = [&](TObject*) { ++clicks; };
    HWND panel = form.Panel->Handle();
    auto click = [&](int x, int releaseX) {
        SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, At(x, 5));
        SendMessageA(panel, WM_LBUTTONUP, 0, At(releaseX, 5));
    };
    // SetDown raises no OnClick; clicks stays at 0 until the first press.
    a->SetDown(true);
    // b going down in group 5 releases a.
    click(25, 25);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    click(25, 25);  // pressing the pressed one keeps it down without AllowAllUp
    EXPECT_TRUE(b->Down());
    click(45, 45);
    EXPECT_FALSE(plain->Down());  // no group: never stays down
    click(65, 65);
    EXPECT_TRUE(toggle->Down());
    click(65, 65);
    EXPECT_FALSE(toggle->Down());
    EXPECT_TRUE(b->Down());  // other groups untouched
    EXPECT_EQ(clicks, 5);
    // Pressed on a and released at x = 150: no click, and a does not go down, so b remains down.
    click(5, 150);  // released away from the button: no click
    EXPECT_EQ(clicks, 5);
    EXPECT_TRUE(b->Down());
}

TEST(Controls, TransparentLabelShowsWhatLiesBelow) {
    THostForm form(nullptr);
    AddShape(form.Panel, 0, 0, 200, 120, RGB(255, 0, 0));
    auto* label = new TLabel(form.Panel, form.Panel);
    // The label spans 10..110 x 10..40 over a red shape that fills the panel.
    label->SetBounds(10, 10, 100, 30);
    label->SetCaption("(0,0)");
    label->Font()->SetColor(RGB(255, 255, 255));
    // A negative height asks for a character height of 20 pixels.
    label->Font()->SetHeight(-20);
    ShowAndPaint(form);
    EXPECT_EQ(ScreenPixel(form.Panel, 105, 35), RGB(255, 0, 0));  // inside the label, no text
    int white = 0;
    for (int x = 10; x < 60; ++x)
        for (int y = 10; y < 30; ++y) white += ScreenPixel(form.Panel, x, y) == RGB(255, 255, 255);
    // Some white glyph pixels must appear in the text area over the red shape.
    EXPECT_GT(white, 10);
}

struct TipSearch {
    std::vector<HWND> tips;
};

// Collects every tooltip window of the thread; answering TRUE keeps the enumeration going.
BOOL CALLBACK FindTips(HWND Wnd, LPARAM Param) {
    auto* search = reinterpret_cast<TipSearch*>(Param);
    char name[64] = {};
    GetClassNameA(Wnd, name, sizeof name);
    if (std::string(name) == TOOLTIPS_CLASSA) search->tips.push_back(Wnd);
    return TRUE;
}

// The hints on a window's controls, as this thread's tooltip windows hold them.
std::vector<std::string> HintsOf(HWND Wnd) {
    std::vector<std::string> hints;
    TipSearch search;
    EnumThreadWindows(GetCurrentThreadId(), FindTips, reinterpret_cast<LPARAM>(&search));
    for (HWND tips : search.tips) {
        int count = static_cast<int>(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            TOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            // TTM_ENUMTOOLSA copies the tool's text into this buffer.
            tool.lpszText = text;
            SendMessageA(tips, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool));
            // Graphic controls register on their parent's window, so tools are picked by that
            // window and reported as "text@left,top".
            if (tool.hwnd == Wnd)
                hints.push_back(std::string(text) + "@" + std::to_string(tool.rect.left) + "," + std::to_string(tool.rect.top));
        }
    }
    return hints;
}

TEST(Controls, HintsFollowTheControls) {
    THostForm form(nullptr);
    auto* button = new TSpeedButton(form.Panel, form.Panel);
    button->SetBounds(10, 10, 16, 16);
    button->SetHint("Help");
    // A hint is registered only once ShowHint is set.
    EXPECT_TRUE(HintsOf(form.Panel->Handle()).empty());  // not shown until asked
    button->SetShowHint(true);
    EXPECT_EQ(HintsOf(form.Panel->Handle()), (std::vector<std::string>{"Help@10,10"}));
    button->SetBounds(30, 40, 16, 16);
    button->SetHint("About");
    EXPECT_EQ(HintsOf(form.Panel->Handle()), (std::vector<std::string>{"About@30,40"}));
    button->Hide();
    EXPECT_TRUE(HintsOf(form.Panel->Handle()).empty());
    // Shown again before deletion, so the final check proves that deleting a visible button
    // removes its tool.
    button->Show();
    delete button;
    EXPECT_TRUE(HintsOf(form.Panel->Handle()).empty());
}

// Matches a visible tooltip whose window text is the hint.
bool HintShown(const std::string& Text) {
    TipSearch search;
    EnumThreadWindows(GetCurrentThreadId(), FindTips, reinterpret_cast<LPARAM>(&search));
    for (HWND tips : search.tips) {
        char text[64] = {};
        GetWindowTextA(tips, text, sizeof text);
        if (IsWindowVisible(tips) && Text == text) return true;
    }
    return false;
}

// Whether Shown() comes to hold within TimeoutMs while the messages run.
bool Within(DWORD TimeoutMs, const std::function<bool()>& Shown) {
    // Pumps and polls every 10 ms; with <= the condition is checked at least once even for a short
    // timeout.
    for (DWORD start = GetTickCount(); GetTickCount() - start <= TimeoutMs; Sleep(10)) {
        Pump();
        if (Shown()) return true;
    }
    return false;
}

// The cursor brought to a point of Control as a hand brings it.
void RestOn(TControl* Control, int X, int Y) {
    POINT p = Control->ClientToScreen(POINT{X, Y});
    // Starts one pixel to the left, so the second call is a real movement even when the cursor
    // already sat on the point.
    SetCursorPos(p.x - 1, p.y);
    Within(100, [] { return false; });
    SetCursorPos(p.x, p.y);
}

TEST(Controls, AClickTakesTheHintAwayUntilTheMouseLeavesItsControl) {
    THostForm form(nullptr);
    auto* graphic = new TSpeedButton(form.Panel, form.Panel);
    graphic->SetBounds(10, 10, 40, 30);
    auto* windowed = new TButton(form.Panel, form.Panel);
    windowed->SetBounds(100, 10, 60, 30);
    for (TControl* control : std::initializer_list<TControl*>{graphic, windowed}) {
        control->SetHint(control == graphic ? "Graphic" : "Windowed");
        control->SetShowHint(true);
    }
    form.Show();
    for (TControl* control : std::initializer_list<TControl*>{graphic, windowed}) {
        const std::string hint = control->Hint();
        // Parks the cursor on empty panel and waits for any earlier tip to close before hovering.
        RestOn(form.Panel, 180, 100);
        ASSERT_TRUE(Within(2000, [&] { return !HintShown(hint); })) << hint;
        RestOn(control, 20, 15);
        ASSERT_TRUE(Within(3000, [&] { return HintShown(hint); })) << hint;
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // Real input at the cursor's position, so the control's click goes through the system as a
        // user's would.
        SendInput(2, click, sizeof(INPUT));
        // A 2-pixel move inside the control must not bring the hint back.
        RestOn(control, 22, 15);
        EXPECT_FALSE(Within(1500, [&] { return HintShown(hint); })) << hint;
        // Away and back: the hint is there again.
        RestOn(form.Panel, 180, 100);
        RestOn(control, 20, 15);
        EXPECT_TRUE(Within(3000, [&] { return HintShown(hint); })) << hint;
    }
    // Moves the cursor off the form so it does not rest on controls of later tests.
    SetCursorPos(0, 700);
}

TEST(Controls, AlignedPanelsShareTheClientArea) {
    // A WS_POPUP form has no frame, so its 300 x 200 bounds are all client area.
    TForm form(nullptr, "TAlignForm", WS_POPUP);
    form.SetBounds(0, 0, 300, 200);
    auto* top = new TPanel(&form, &form);
    top->SetBounds(0, 0, 10, 17);
    top->SetAlign(alTop);
    auto* bottom = new TPanel(&form, &form);
    bottom->SetBounds(0, 0, 10, 86);
    bottom->SetAlign(alBottom);
    auto* rest = new TPanel(&form, &form);
    rest->SetAlign(alClient);
    // Top takes 17 and bottom 86 (top at 200 - 86 = 114), leaving rest 17..114, height 97. Aligned
    // panels take the form's full width whatever width they were given.
    EXPECT_EQ((std::vector<int>{rest->Left(), rest->Top(), rest->Width(), rest->Height()}), (std::vector<int>{0, 17, 300, 97}));
    EXPECT_EQ(bottom->Top(), 114);
    top->Hide();
    bottom->Hide();
    EXPECT_EQ((std::vector<int>{rest->Top(), rest->Height()}), (std::vector<int>{0, 200}));
    // A new client size realigns rest to fill it.
    form.SetClientSize(120, 90);
    EXPECT_EQ((std::vector<int>{rest->Width(), rest->Height()}), (std::vector<int>{120, 90}));
}

TEST(Controls, BitmapCopiesAreTheirOwnAndBrushCopyReplacesOneColour) {
    TBitmap source;
    source.SetSize(4, 2);
    source.Canvas()->SetPixel(0, 0, RGB(255, 255, 255));
    source.Canvas()->SetPixel(1, 0, RGB(10, 20, 30));
    TBitmap copy;
    // Assign copies the pixels: painting the copy afterwards leaves the source unchanged.
    copy.Assign(source);
    copy.Canvas()->SetPixel(1, 0, RGB(1, 2, 3));
    EXPECT_EQ(source.Canvas()->Pixels(1, 0), RGB(10, 20, 30));
    EXPECT_EQ((std::vector<int>{copy.Width(), copy.Height()}), (std::vector<int>{4, 2}));

    TBitmap target;
    target.SetSize(4, 2);
    target.Canvas()->Brush.Color = RGB(200, 0, 0);
    // Pixels of the source equal to white take the target's brush colour; all others are copied as
    // they are.
    target.Canvas()->BrushCopy(RECT{0, 0, 4, 2}, source, RECT{0, 0, 4, 2}, RGB(255, 255, 255));
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), RGB(200, 0, 0));    // white replaced by the brush
    EXPECT_EQ(target.Canvas()->Pixels(1, 0), RGB(10, 20, 30));   // the rest copied
    // Zero width is enough for Empty, whatever the height.
    target.SetSize(0, 5);
    EXPECT_TRUE(target.Empty());
}

TEST(Controls, FontSizeAndHeightAgree) {
    TFont font;
    font.SetSize(8);
    // 8 pt at 96 dpi is 8 x 96 / 72 = 10.67, rounded to 11; negative to give character height.
    EXPECT_EQ(font.Height(), -11);  // 96 pixels per inch
    EXPECT_EQ(font.Size(), 8);
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    // The second SetName repeats the value and raises nothing, so the name and the colour count
    // one change each.
    font.SetName("Stars1");
    font.SetName("Stars1");
    font.SetColor(RGB(0, 128, 64));
    EXPECT_EQ(changes, 2);
    // A handle is still produced after the changes for the face name as set.
    EXPECT_NE(font.Handle(), nullptr);
}

}  // namespace
