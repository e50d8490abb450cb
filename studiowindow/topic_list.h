#pragma once

#include <QIcon>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <optional>

class QAction;
class QListWidget;
class QPushButton;

// The project's topics, in the order of the main window's buttons, each with
// its symbol and under its English name: chosen to edit its scene, added (at
// most twenty) and renamed with their names in every interface language,
// removed, reordered by dragging (or Alt+Up and Alt+Down), and given a
// picture of the person's choosing as their symbol or the one made from
// their photo again (the Symbol button's menu, or the list's context menu:
// the Menu key or Shift+F10).
class TopicList : public QWidget {
    Q_OBJECT
public:
    explicit TopicList(QWidget *parent = nullptr);

    // The languages a topic is named in, English first. With English alone
    // a topic's name is asked in one line; with more, in one line each.
    void setLanguages(const QStringList &languages);
    // `names`: each topic's names by language. `chosenSymbols`: which topics
    // have a picture of their own as their symbol rather than one made from
    // the photo.
    void setTopics(const QVector<QMap<QString, QString>> &names, const QVector<QIcon> &symbols, int current,
                   const QVector<bool> &chosenSymbols = {});
    int current() const;
    void setCurrent(int topic);
    QListWidget *list() const { return topicList; }

signals:
    void currentChanged(int topic);
    // The names asked, by language: one for each of the languages set.
    void addRequested(const QMap<QString, QString> &names);
    void renameRequested(int topic, const QMap<QString, QString> &names);
    void removeRequested(int topic);
    void moveRequested(int from, int to);
    // A picture file chosen as the topic's symbol (not yet checked).
    void symbolChosen(int topic, const QString &file);
    // The topic's symbol to be made from its photo again.
    void photoSymbolRequested(int topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The names typed, or none when the asking was cancelled.
    std::optional<QMap<QString, QString>> askNames(const QString &title, const QMap<QString, QString> &names);
    void askToAdd();
    void askToRename();
    void askToRemove();
    void askForSymbol();
    void enableButtons();

    QListWidget *topicList = nullptr;         // the topics, dragged to reorder
    QPushButton *addTopicButton = nullptr;    // asks a name and adds a topic
    QPushButton *renameTopicButton = nullptr; // asks the chosen topic's new name
    QPushButton *removeTopicButton = nullptr; // removes the chosen topic (Undo brings it back)
    QPushButton *symbolButton = nullptr;      // opens the menu of the chosen topic's symbol
    QAction *chooseSymbolAction = nullptr;    // asks for a picture as the topic's symbol
    QAction *photoSymbolAction = nullptr;     // makes the topic's symbol from its photo again
    QStringList languages_ = {QStringLiteral("en")};
    QVector<QMap<QString, QString>> names_;
    QVector<bool> chosenSymbols_;
    bool filling_ = false;
};
