// Painting of each mini window and of the current desktop's frame.
#include "monitor/OlvMonitor.h"
#include "monitor/Skins.h"
#include "options/OptionsDlg.h"

// The mini window's frame is filled only when CheckBox1 is checked, and its Tag holds the window
// it stands for.
void TOlvMonitor::PaintBox2Paint(TObject* Sender) {
    auto* box = static_cast<TPaintBox*>(Sender);
    TCanvas* canvas = box->Canvas();
    const bool fill = CheckBox1->Checked();
    canvas->Brush.Color = GridFillColor;
    canvas->Brush.Style = fill ? bsSolid : bsClear;
    canvas->Pen.Color = GridLineColor;
    canvas->Pen.Width = 1;
    canvas->Rectangle(0, 0, box->Width(), box->Height());

    auto wnd = reinterpret_cast<HWND>(box->Tag);
    // The extra character makes room for the null; resizing to GetWindowTextA's count drops it,
    // and a window that has gone gives an empty title.
    std::string title(static_cast<size_t>(GetWindowTextLengthA(wnd)) + 1, '\0');
    title.resize(static_cast<size_t>(GetWindowTextA(wnd, title.data(), static_cast<int>(title.size()))));
    box->SetHint(title);
    // The title is drawn inside only when one line fits the height, clipped one pixel in from the
    // frame.
    if (OptionsDlg->CheckBox6->Checked() && canvas->TextHeight(title) < box->Height())
        canvas->TextRect(RECT{1, 1, box->Width() - 1, box->Height() - 1}, 0, 0, title);
}

void TOlvMonitor::FocusRectPaint(TObject* Sender) {
    (void)Sender;
    TCanvas* canvas = FocusRect->Canvas();
    canvas->Pen.Color = GridHilightColor;
    canvas->Pen.Width = 2;
    canvas->Brush.Style = bsClear;
    canvas->Rectangle(1, 1, FocusRect->Width(), FocusRect->Height());
    canvas->Pen.Width = 1;
}
