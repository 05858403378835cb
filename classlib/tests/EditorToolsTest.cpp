// Modal forms and their buttons, the colour and font dialogs, tool bars and
// speed-button glyphs, on real windows.
#include <gtest/gtest.h>

#include <Buttons.h>
#include <Dialogs.h>
#include <ExtCtrls.h>
#include <Forms.h>
#include <StdCtrls.h>
#include <ToolWin.h>

#include <functional>
#include <string>

#include "HostForm.h"
#include "ModalLater.h"

namespace {

class TPromptForm : public TForm {
public:
    // The OK button gets mrOk and the window id IDOK, and Cancel gets mrCancel and IDCANCEL. The
    // first modal test expects Enter and Esc in the edit to end the loop with those same results.
    explicit TPromptForm(TComponent* Owner)
        : TForm(Owner, "TPromptForm", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT | WS_EX_TOPMOST) {
        SetBounds(100, 100, 240, 120);
        Ok = new TButton(this, this, true);
        Ok->SetBounds(10, 60, 75, 25);
        Ok->ModalResult = mrOk;
        SetWindowLongPtrA(Ok->Handle(), GWLP_ID, IDOK);
        Cancel = new TButton(this, this);
        Cancel->SetBounds(90, 60, 75, 25);
        Cancel->ModalResult = mrCancel;
        SetWindowLongPtrA(Cancel->Handle(), GWLP_ID, IDCANCEL);
        Edit = new TEdit(this, this);
        Edit->SetBounds(10, 10, 150, 21);
    }
    TButton* Ok;
    TButton* Cancel;
    TEdit* Edit;
};

// One form is reused for every case, so each ShowModal must leave it able to show modally again.
// Each action is handed to Later before ShowModal is entered, so it has to take effect from inside
// the modal loop. Closing the window with WM_CLOSE must count as mrCancel.
TEST(ModalForm, EndsWithTheResultOfHowItWasLeft) {
    Application->Initialize();
    TPromptForm form(nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        int result;
    } cases[] = {
        {"OK pressed", [&] { PostMessageA(form.Ok->Handle(), BM_CLICK, 0, 0); }, mrOk},
        {"Cancel pressed", [&] { PostMessageA(form.Cancel->Handle(), BM_CLICK, 0, 0); }, mrCancel},
        {"Enter in the edit", [&] { PostMessageA(form.Edit->Handle(), WM_KEYDOWN, VK_RETURN, 1); }, mrOk},
        {"Esc in the edit", [&] { PostMessageA(form.Edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 1); }, mrCancel},
        {"closed", [&] { PostMessageA(form.Handle(), WM_CLOSE, 0, 0); }, mrCancel},
    };
    for (const Case& c : cases) {
        Later(c.act);
        EXPECT_EQ(form.ShowModal(), c.result) << c.what;
        EXPECT_FALSE(form.Visible()) << c.what;
    }
}

// The enabled state of the other form is sampled inside the action, while the modal loop runs, and
// again after ShowModal returns. The form must be disabled during the loop and enabled again once
// the loop has ended.
TEST(ModalForm, DisablesTheThreadsOtherWindowsWhileItShows) {
    TPromptForm other(nullptr);
    other.Show();
    TPromptForm form(nullptr);
    bool otherEnabledMeanwhile = true;
    int clicks = 0;
    form.Ok->OnClick = [&](TObject*) { ++clicks; };
    Later([&] {
        otherEnabledMeanwhile = IsWindowEnabled(other.Handle());
        PostMessageA(form.Ok->Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(otherEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(other.Handle()));
    EXPECT_EQ(clicks, 1);  // OnClick runs before the modal result ends the loop
}

// Presses a button of the system dialog captioned Caption once it shows.
void AnswerSystemDialog(const char* Caption, int Button) {
    Later([=] {
        HWND box = FindWindowA("#32770", Caption);
        // Until a dialog of class #32770 with this caption exists, the call hands the same attempt
        // back to Later. It keeps retrying until the dialog shows, then posts the button's id as a
        // WM_COMMAND to end the dialog.
        if (!box) return AnswerSystemDialog(Caption, Button);
        PostMessageA(box, WM_COMMAND, Button, 0);
    });
}

// Pressing OK without changing anything must return true and keep the preset colour. Pressing
// Cancel must return false and also leave Color as it was.
TEST(CommonDialogs, ColorDialogOpensOnItsColourAndKeepsItWhenCancelled) {
    TColorDialog dialog(nullptr);
    dialog.Color = RGB(12, 34, 56);
    AnswerSystemDialog("Color", IDOK);
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, RGB(12, 34, 56));
    AnswerSystemDialog("Color", IDCANCEL);
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Color, RGB(12, 34, 56));
}

TEST(CommonDialogs, FontDialogOpensOnItsFontAndLeavesTheColour) {
    TFontDialog dialog(nullptr);
    dialog.Font.SetName("Tahoma");
    dialog.Font.SetSize(14);
    dialog.Font.SetColor(RGB(200, 0, 0));
    AnswerSystemDialog("Font", IDOK);
    // ASSERT stops the test here, because the font checks below would say nothing if the dialog
    // had been cancelled.
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Font.Size(), 14);
    EXPECT_EQ(dialog.Font.Color(), RGB(200, 0, 0));
    EXPECT_FALSE(dialog.Font.Name().empty());
    AnswerSystemDialog("Font", IDCANCEL);
    EXPECT_FALSE(dialog.Execute(nullptr));
}

// Answer is a static hook. When it is set, Execute is expected to return its result and keep
// whatever it changed on the dialog. Each hook is reset to nullptr so that later tests get the
// system dialogs again.
TEST(CommonDialogs, AnAnswerTakesTheUsersPlace) {
    TColorDialog colours(nullptr);
    TColorDialog::Answer = [](TColorDialog& d) {
        d.Color = RGB(1, 2, 3);
        return true;
    };
    EXPECT_TRUE(colours.Execute(nullptr));
    EXPECT_EQ(colours.Color, RGB(1, 2, 3));
    TColorDialog::Answer = [](TColorDialog&) { return false; };
    EXPECT_FALSE(colours.Execute(nullptr));
    TColorDialog::Answer = nullptr;

    TFontDialog fonts(nullptr);
    TFontDialog::Answer = [](TFontDialog& d) {
        d.Font.SetName("Courier New");
        return true;
    };
    EXPECT_TRUE(fonts.Execute(nullptr));
    EXPECT_EQ(fonts.Font.Name(), "Courier New");
    TFontDialog::Answer = nullptr;
}

TEST(ToolBar, StacksAtTheTopAndLinesItsControlsUpFromTheLeft) {
    // Each bar's first constructor number acts as its height, and the other two as its button
    // width and height. Bars stack from the top: the first is 29 high, so the second starts at 29.
    // Controls are centred vertically. A 25-high button in the first bar: (29-25)/2 = 2. A 17-high
    // check box: (29-17)/2 = 6. A 22-high button in the second bar: (26-22)/2 = 2.
    THostForm form(nullptr, 300);
    auto* first = new TToolBar(&form, form.Panel, 29, 25, 25);
    auto* second = new TToolBar(&form, form.Panel, 26, 23, 22);
    auto* a = first->Add(new TSpeedButton(&form, first));
    auto* b = first->Add(new TSpeedButton(&form, first), 124);
    // Given the bounds checked below, b ends at 149 and the check box starts at 157, so the
    // separator takes 8 pixels. The box's given width of 160 makes it end at 317, past the
    // 300-wide bar. Speed buttons show hints and the check box does not.
    first->AddSeparator();
    auto* box = new TCheckBox(&form, first);
    box->SetHeight(17);
    first->Add(box, 160);
    auto* c = second->Add(new TSpeedButton(&form, second));
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(second->Top(), 29);
    EXPECT_EQ(first->Width(), 300);
    struct Case {
        TControl* control;
        RECT bounds;
        bool hint;
    } cases[] = {
        {a, {0, 2, 25, 27}, true},
        {b, {25, 2, 149, 27}, true},
        {box, {157, 6, 317, 23}, false},
        {c, {0, 2, 23, 24}, true},
    };
    for (const Case& k : cases) {
        RECT r = k.control->BoundsRect();
        EXPECT_EQ(r.left, k.bounds.left);
        EXPECT_EQ(r.top, k.bounds.top);
        EXPECT_EQ(r.right, k.bounds.right);
        EXPECT_EQ(r.bottom, k.bounds.bottom);
        EXPECT_EQ(k.control->ShowHint(), k.hint);
    }
}

// Reads what is actually shown on the screen at a client point. The form must therefore be visible
// and uncovered when this is called.
COLORREF ScreenPixel(TWinControl* Control, int X, int Y) {
    POINT p = Control->ClientToScreen(POINT{X, Y});
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

TEST(SpeedButton, GlyphShowsItsEnabledOrDisabledPictureOverWhatLiesBelow) {
    THostForm form(nullptr, 300);
    auto* button = new TSpeedButton(&form, form.Panel);
    button->SetBounds(10, 10, 24, 24);
    button->SetCaption("never drawn");
    // Two 16 x 16 pictures on white: a red square, then a grey one.
    button->Glyph.SetSize(32, 16);
    TCanvas* canvas = button->Glyph.Canvas();
    canvas->Brush.Color = RGB(255, 0, 0);
    canvas->FillRect(RECT{4, 4, 12, 12});
    canvas->Brush.Color = RGB(128, 128, 128);
    canvas->FillRect(RECT{20, 4, 28, 12});
    button->NumGlyphs = 2;
    // Shows the form, repaints it and all its children at once, and calls Pump before any pixel is
    // read.
    auto paint = [&] {
        form.Show();
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    };
    paint();
    // With the 16 x 16 picture centred in the 24 x 24 button at 10,10, it covers panel pixels 14
    // to 29. Panel pixel 22,22 is picture pixel 8,8, inside the square at 4..12. Panel pixel 15,15
    // is picture pixel 1,1, on white, so the green of what lies below must show through.
    EXPECT_EQ(ScreenPixel(form.Panel, 22, 22), RGB(255, 0, 0));  // the glyph's middle
    EXPECT_EQ(ScreenPixel(form.Panel, 15, 15), RGB(0, 255, 0));  // its white corner is transparent
    button->SetEnabled(false);
    paint();
    // Disabled, the same spot is pixel 8,8 of the right-hand picture, which lies inside its grey
    // square at 20..28, 4..12.
    EXPECT_EQ(ScreenPixel(form.Panel, 22, 22), RGB(128, 128, 128));
}

}  // namespace
