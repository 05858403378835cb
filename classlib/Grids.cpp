// TDrawGrid's column and row sizes and cell selection.
#include "Grids.h"

// The default sizes are declared before the two vectors, so they are already set when five columns
// and five rows are made at those sizes.
TDrawGrid::TDrawGrid(TComponent* Owner) : TComponent(Owner), colWidths_(5, DefaultColWidth), rowHeights_(5, DefaultRowHeight) {}

// A count below 1 becomes 1. Growing adds columns at the current DefaultColWidth. Shrinking drops
// the last columns and keeps the widths of the rest.
void TDrawGrid::SetColCount(int Value) { colWidths_.resize(Value < 1 ? 1 : Value, DefaultColWidth); }

void TDrawGrid::SetRowCount(int Value) { rowHeights_.resize(Value < 1 ? 1 : Value, DefaultRowHeight); }

bool TDrawGrid::SelectCell(int ACol, int ARow) {
    // With no OnSelectCell handler every cell may be selected; a handler refuses a cell by setting
    // CanSelect to false.
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

void TDrawGrid::SetDefaultColWidth(int Value) {
    DefaultColWidth = Value;
    colWidths_.assign(colWidths_.size(), Value);
}

void TDrawGrid::SetDefaultRowHeight(int Value) {
    DefaultRowHeight = Value;
    rowHeights_.assign(rowHeights_.size(), Value);
}

namespace {

// The index of the band of Sizes holding Pos, or -1.
int BandAt(const std::vector<int>& Sizes, int Pos) {
    // Bands lie end to end from 0. With widths 64 and 64, Pos 100 falls in [64, 128) and gives 1.
    // Pos 128 is past both bands and gives -1. A band of size 0 never matches.
    for (int i = 0, start = 0, n = static_cast<int>(Sizes.size()); i < n; start += Sizes[i++])
        if (Pos >= start && Pos < start + Sizes[i]) return i;
    return -1;
}

}  // namespace

void TDrawGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    ACol = ARow = -1;
    // Cells end where the grid ends.
    if (X < 0 || Y < 0 || X >= Width || Y >= Height) return;
    int col = BandAt(colWidths_, X), row = BandAt(rowHeights_, Y);
    // A point inside the grid but past the last column or row still gives (-1, -1); ACol and ARow
    // are set only when both are found.
    if (col < 0 || row < 0) return;
    ACol = col;
    ARow = row;
}
