// The common-control wrappers: TPageControl with its TTabSheet pages, TTrackBar and THotKey.
#pragma once

#include "Forms.h"

#include <vector>

class TTabSheet;

// TPageControl: a tab control whose pages are child windows laid over its
// display area; choosing a tab shows that page and hides the others.
class TPageControl : public TWinControl {
public:
    TPageControl(TComponent* Owner, TWinControl* Parent);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int Index) const { return pages_[Index]; }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* Page);

protected:
    LRESULT Notify(NMHDR* Header) override;

private:
    friend class TTabSheet;
    void AddPage(TTabSheet* Page, const std::string& Caption);
    void ShowActivePage();
    std::vector<TTabSheet*> pages_;
};

// TTabSheet: one page of a page control; it hands its controls' notifications
// on like a form does.
class TTabSheet : public TWinControl {
public:
    TTabSheet(TComponent* Owner, TPageControl* PageControl, const std::string& Caption);
};

// TTrackBar: a slider; Position stays within Min..Max.
class TTrackBar : public TWinControl {
public:
    TTrackBar(TComponent* Owner, TWinControl* Parent, int Min, int Max, int Frequency);

    int Position() const;
    void SetPosition(int Value);
    // The thumb's length across the bar. The ticks lie beyond the thumb, so a
    // low bar shows them only with a thumb shorter than the system's.
    void SetThumbLength(int Value);
};

// THotKey: the system's hot-key field. Its value is a shortcut: the virtual
// key in the low 8 bits, plus 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for Alt.
class THotKey : public TWinControl {
public:
    THotKey(TComponent* Owner, TWinControl* Parent);

    WORD HotKey() const;
    void SetHotKey(WORD Value);
};
