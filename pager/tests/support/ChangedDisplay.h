// ChangedDisplay: this test program sees another screen size, as after a change of the display.
#pragma once

// While it lives, GetSystemMetrics in this program reports Width x Height as
// the screen's size; Announce sends the new size to every top-level window of
// this thread, as the system does after a display change. Its end reports and
// announces the real size again.
class ChangedDisplay {
public:
    ChangedDisplay(int Width, int Height);
    ~ChangedDisplay();
    ChangedDisplay(const ChangedDisplay&) = delete;
    ChangedDisplay& operator=(const ChangedDisplay&) = delete;

    void Announce() const;

private:
    int width_, height_;
};
