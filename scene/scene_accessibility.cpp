#include "scene/scene_accessibility.h"

#include "scene/marker_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

const char *const kWordProperty = "vocaramaWord";

// A marker: a button that presses as a mouse press does.
class MarkerAccessible : public QAccessibleWidget {
public:
    explicit MarkerAccessible(MarkerLabel *marker) : QAccessibleWidget(marker, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // The press plays a word, and a play may wait for the word's end: it
        // is made once the screen reader has its answer.
        if (name == pressAction())
            QMetaObject::invokeMethod(static_cast<MarkerLabel *>(widget()), &MarkerLabel::press, Qt::QueuedConnection);
    }
};

// A read-only word box: its value and its text are the word as characters
// (a screen reader reads the text, and copies from it).
class WordBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit WordBoxAccessible(QLineEdit *box) : QAccessibleWidget(box, QAccessible::StaticText) {}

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
        s.focusable = false;
        // Korean and Japanese words are drawn on the panel behind the hidden
        // boxes; the box that holds the word still tells it.
        if (!word().isEmpty())
            s.invisible = false;
        return s;
    }

    // The text: the word, which can be read and selected but not changed.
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
    QString word() const { return widget()->property(kWordProperty).toString(); }
};

QAccessibleInterface *sceneFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("MarkerLabel"))
        if (auto *marker = qobject_cast<MarkerLabel *>(object))
            return new MarkerAccessible(marker);
    if (className == QLatin1String("WordBoxEdit"))
        if (auto *box = qobject_cast<QLineEdit *>(object))
            return new WordBoxAccessible(box);
    return nullptr;
}

} // namespace

void installSceneAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(sceneFactory);
        return true;
    }();
    (void)installed;
}

void setWordBoxName(QLineEdit *box, const QString &name)
{
    box->setProperty(kWordProperty, box->property(kWordProperty).toString());
    box->setAccessibleName(name);
}

void setWordBoxWord(QLineEdit *box, const QString &word)
{
    const QString before = box->property(kWordProperty).toString();
    if (before == word)
        return;
    box->setProperty(kWordProperty, word);
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent value(box, word);
    QAccessible::updateAccessibility(&value);
    QAccessibleTextUpdateEvent text(box, 0, before, word);
    QAccessible::updateAccessibility(&text);
}
