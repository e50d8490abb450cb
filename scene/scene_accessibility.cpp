#include "scene/scene_accessibility.h"

#include "scene/marker_label.h"

#include <QAccessible>
#include <QAccessibleWidget>


namespace {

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

QAccessibleInterface *sceneFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("MarkerLabel"))
        if (auto *marker = qobject_cast<MarkerLabel *>(object))
            return new MarkerAccessible(marker);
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
