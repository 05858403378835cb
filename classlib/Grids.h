// TDrawGrid, a never-shown grid that keeps a cell layout.
#pragma once

#include "Classes.h"

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

// TDrawGrid: a layout grid of columns and rows with their sizes. Ours is never
// shown; it keeps the cell layout and runs OnSelectCell for a chosen cell.
class TDrawGrid : public TComponent {
public:
    explicit TDrawGrid(TComponent* Owner);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetColCount(int Value);
    void SetRowCount(int Value);

    int ColWidths(int Index) const { return colWidths_[Index]; }
    int RowHeights(int Index) const { return rowHeights_[Index]; }
    void SetColWidths(int Index, int Value) { colWidths_[Index] = Value; }
    void SetRowHeights(int Index, int Value) { rowHeights_[Index] = Value; }

    // The cell under a point of the grid, or (-1, -1) when no cell holds it.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // Asks OnSelectCell about the cell and answers whether it may be selected.
    bool SelectCell(int ACol, int ARow);

    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    // A new default size applies to every column (row).
    void SetDefaultColWidth(int Value);
    void SetDefaultRowHeight(int Value);
    // The grid's size in pixels; it is never shown.
    int Width = 0;
    int Height = 0;
    TSelectCellEvent OnSelectCell;

private:
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
};
