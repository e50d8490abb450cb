#pragma once

#include <QLineEdit>

#include <optional>

// An edit box as the old platform has it: with auto-size on (the default)
// its height follows its font whenever the font changes, the top staying
// where it is: the font's cell height and four pixels of frame and margin
// above and below. A box made with auto-size off keeps the height it is
// given.
//
// A box that shows a word in a script font draws bytes that mean nothing as
// characters; it is given the word itself too (setWord), which is what
// assistive technology reads from it: read-only text, named by its
// accessible name. A box hidden behind a picture that shows its word still
// tells it. Until it is given a word it tells its text.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget *parent = nullptr);

    // The height a box of `font` takes.
    static int heightFor(const QFont &font);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The word as characters; assistive technology hears of a change.
    void setWord(const QString &word);
    QString word() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void adjustHeight();

    bool autoSize_ = true;
    std::optional<QString> word_;
};
