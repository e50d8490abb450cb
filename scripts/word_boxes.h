#pragma once

class QLineEdit;

// The scene window's three output boxes that the box-style renderers fill.
struct WordBoxes {
    QLineEdit *english = nullptr;
    QLineEdit *middle = nullptr;
    QLineEdit *foreign = nullptr;
};
