#include "widgets/edit_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The box's frame and the text's margin, above and below the text's cell.
constexpr int kFrameAndMargin = 4;

// A box's word: its value and its text are the word as characters, which
// can be read and selected but not changed. Whether the keyboard reaches
// the box is its own focus policy.
class EditBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EditBoxAccessible(EditBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return word();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        // A box hidden behind the picture that shows its word still tells it.
        if (!word().isEmpty() && widget()->window()->isVisible())
            s.invisible = false;
        return s;
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString w = word();
        startOffset = std::clamp(startOffset, 0, int(w.size()));
        endOffset = std::clamp(endOffset < 0 ? int(w.size()) : endOffset, startOffset, int(w.size()));
        return w.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(word().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override
    {
        // The word as a whole: its characters are drawn in a face of the
        // installation, not laid out as these characters.
        return QRect(widget()->mapToGlobal(QPoint(0, 0)), widget()->size());
    }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }

private:
    QString word() const { return static_cast<const EditBox *>(widget())->word(); }
};

QAccessibleInterface *editBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("EditBox"))
        if (auto *box = qobject_cast<EditBox *>(object))
            return new EditBoxAccessible(box);
    return nullptr;
}

// Installed before the first box is made, so that no box is ever described
// as a plain edit box.
QWidget *withFactory(QWidget *parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(editBoxFactory);
        return true;
    }();
    (void)installed;
    return parent;
}

} // namespace

EditBox::EditBox(QWidget *parent) : QLineEdit(withFactory(parent)) {}

int EditBox::heightFor(const QFont &font)
{
    return QFontMetrics(font).height() + 2 * kFrameAndMargin;
}

void EditBox::setAutoSize(bool on)
{
    autoSize_ = on;
    adjustHeight();
}

void EditBox::setWord(const QString &word)
{
    const QString before = this->word();
    word_ = word;
    if (before == word || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent value(this, word);
    QAccessible::updateAccessibility(&value);
    QAccessibleTextUpdateEvent text(this, 0, before, word);
    QAccessible::updateAccessibility(&text);
}

QString EditBox::word() const
{
    return word_ ? *word_ : text();
}

void EditBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustHeight();
}

void EditBox::adjustHeight()
{
    if (autoSize_)
        resize(width(), heightFor(font()));
}
