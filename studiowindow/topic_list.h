#pragma once

#include <QIcon>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QListWidget;
class QPushButton;

// The project's topics, in the order of the main window's buttons, each with
// its symbol: chosen to edit its scene, added (at most twenty), renamed,
// removed, and reordered by dragging (or Alt+Up and Alt+Down).
class TopicList : public QWidget {
    Q_OBJECT
public:
    explicit TopicList(QWidget *parent = nullptr);

    void setTopics(const QStringList &names, const QVector<QIcon> &symbols, int current);
    int current() const;
    void setCurrent(int topic);
    QListWidget *list() const { return topicList; }

signals:
    void currentChanged(int topic);
    void addRequested(const QString &name);
    void renameRequested(int topic, const QString &name);
    void removeRequested(int topic);
    void moveRequested(int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askToAdd();
    void askToRename();
    void askToRemove();
    void enableButtons();

    QListWidget *topicList = nullptr;         // the topics, dragged to reorder
    QPushButton *addTopicButton = nullptr;    // asks a name and adds a topic
    QPushButton *renameTopicButton = nullptr; // asks the chosen topic's new name
    QPushButton *removeTopicButton = nullptr; // removes the chosen topic (Undo brings it back)
    bool filling_ = false;
};
