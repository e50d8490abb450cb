/*
 * Gives widgets an accessible text whose characters are a word stored in a dynamic property, not
 * what the widget draws. makeWordReadable marks a widget and installs the factory once. When the
 * accessibility framework asks, the factory builds a WordAccessible for marked widgets only.
 * setReadableWord stores the word and, while accessibility is active, sends value and text events.
 * Every query reads the property through readableWord, so the reader always gets the last word
 * set.
 */
#include "widgets/readable_word.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The marker is checked by the factory; the word is read again on every query.
const char *const kReadableProperty = "vocaramaReadable";
const char *const kWordProperty = "vocaramaReadableWord";

// A widget that shows a word: its value and its text are the word as
// characters, which can be read and selected but not changed.
class WordAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit WordAccessible(QWidget *widget)
        : QAccessibleWidget(widget,
                            qobject_cast<QLineEdit *>(widget) ? QAccessible::EditableText : QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Without this, readers could not ask for characters, count or ranges.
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
        // For the word "kat", text(1, -1) gives offsets 1..3, which is "at". text(5, 2) clamps to
        // 3..3, which is empty.
        startOffset = std::clamp(startOffset, 0, int(w.size()));
        endOffset = std::clamp(endOffset < 0 ? int(w.size()) : endOffset, startOffset, int(w.size()));
        return w.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(word().size()); }
    // There is no caret or selection; the setters below accept and ignore requests.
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
    QString word() const { return readableWord(widget()); }
};

QAccessibleInterface *readableFactory(const QString &, QObject *object)
{
    // Returning nullptr leaves other objects to the remaining factories.
    if (!object->isWidgetType() || !object->property(kReadableProperty).toBool())
        return nullptr;
    return new WordAccessible(static_cast<QWidget *>(object));
}

} // namespace

void makeWordReadable(QWidget *widget, const QString &name)
{
    // A function-local static, so the factory is installed only on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(readableFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kReadableProperty, true);
    widget->setAccessibleName(name);
}

void setReadableWord(QWidget *widget, const QString &word)
{
    const QString before = readableWord(widget);
    // An unchanged word sends no events.
    if (before == word)
        return;
    widget->setProperty(kWordProperty, word);
    // The word is stored even when no reader is active, so one that starts later still reads it.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent value(widget, word);
    QAccessible::updateAccessibility(&value);
    // The whole old word, from offset 0, is replaced by the new one.
    QAccessibleTextUpdateEvent text(widget, 0, before, word);
    QAccessible::updateAccessibility(&text);
}

QString readableWord(const QWidget *widget)
{
    // A widget without the property gives an empty string.
    return widget->property(kWordProperty).toString();
}
