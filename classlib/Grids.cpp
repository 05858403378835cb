#include "Grids.h"

TDrawGrid::TDrawGrid(TComponent* Owner) : TComponent(Owner), colWidths_(5, DefaultColWidth), rowHeights_(5, DefaultRowHeight) {}

void TDrawGrid::SetColCount(int Value) { colWidths_.resize(Value < 1 ? 1 : Value, DefaultColWidth); }

void TDrawGrid::SetRowCount(int Value) { rowHeights_.resize(Value < 1 ? 1 : Value, DefaultRowHeight); }

bool TDrawGrid::SelectCell(int ACol, int ARow) {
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
