#pragma once

class QWidget;

// The screen the program runs on.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // Bits per pixel of the screen.
    virtual int colourDepth() = 0;
};

class QtScreenInfo : public ScreenInfo {
public:
    int colourDepth() override;
};

// Places a window in the middle of the screen's available area.
void centreOnScreen(QWidget &window);

// Shows a window, raises it over the others and gives it the keyboard.
void bringToFront(QWidget &window);
