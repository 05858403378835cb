#pragma once

#include "Classes.h"

// TIcon: an icon picture that owns its handle; an empty icon has handle 0.
class TIcon : public TObject {
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return handle_; }
    // Takes ownership of Value, freeing the picture held so far.
    void SetHandle(HICON Value);
    // Holds a copy of Source's picture (empty when Source is empty).
    void Assign(const TIcon& Source);

private:
    HICON handle_ = nullptr;
};
