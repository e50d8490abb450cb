#include "scene/scene_accessibility.h"

#include "scene/marker_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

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
        if (name == pressAction())
            static_cast<MarkerLabel *>(widget())->press();
    }
};

// A read-only word box: its value is the word as characters.
class WordBoxAccessible : public QAccessibleWidget {
public:
    explicit WordBoxAccessible(QLineEdit *box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Value:
            return widget()->property(kWordProperty).toString();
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
        if (!widget()->property(kWordProperty).toString().isEmpty())
            s.invisible = false;
        return s;
    }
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
    if (box->property(kWordProperty).toString() == word)
        return;
    box->setProperty(kWordProperty, word);
    QAccessibleValueChangeEvent event(box, word);
    QAccessible::updateAccessibility(&event);
}
