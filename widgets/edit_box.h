#pragma once

#include <QLineEdit>

// An edit box as the old platform has it: with auto-size on (the default)
// its height follows its font whenever the font changes, the top staying
// where it is: the font's cell height and four pixels of frame and margin
// above and below. A box made with auto-size off keeps the height it is
// given.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget *parent = nullptr);

    // The height a box of `font` takes.
    static int heightFor(const QFont &font);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    void changeEvent(QEvent *event) override;

private:
    void adjustHeight();

    bool autoSize_ = true;
};
