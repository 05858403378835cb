// The grid panel's own pixels: the skin picture under it and the grid lines.
#include "monitor/MiniWindows.h"
#include "monitor/OlvMonitor.h"
#include "monitor/Skins.h"
#include "options/OptionsDlg.h"

#include <SysUtils.h>

void CopyGridBackground() {
    TOlvMonitor* m = OlvMonitor;
    TBitmap* target = m->Image2->Picture();
    RECT source = m->Panel4->BoundsRect();
    RECT dest{0, 0, m->Panel4->Width(), m->Panel4->Height()};
    target->Canvas()->Brush.Color = clWhite;
    target->Canvas()->Brush.Style = bsSolid;
    target->Canvas()->BrushCopy(dest, *m->Image1->Picture(), source, clWhite);
    m->Image2->Invalidate();
}

void TOlvMonitor::PaintBox1Paint(TObject* Sender) {
    (void)Sender;
    TCanvas* canvas = PaintBox1->Canvas();
    canvas->Pen.Color = GridLineColor;
    if (OptionsDlg->SizeX->Text().empty()) return;
    int cols = StrToInt(OptionsDlg->SizeX->Text()), rows = StrToInt(OptionsDlg->SizeY->Text());
    // Only the inner lines are drawn: 3 columns of width 50 give lines at x = 50 and 100, and
    // column 0's width serves for every column.
    for (int i = 0; i <= cols - 2; ++i) {
        int x = (i + 1) * DrawGrid1->ColWidths(0);
        canvas->MoveTo(x, 0);
        canvas->LineTo(x, PaintBox1->Height());
    }
    for (int i = 0; i <= rows - 2; ++i) {
        int y = (i + 1) * DrawGrid1->RowHeights(0);
        canvas->MoveTo(0, y);
        canvas->LineTo(PaintBox1->Width(), y);
    }
}
