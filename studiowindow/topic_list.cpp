/*
 * Shows the project's topics in a list with Add, Rename, Remove and Symbol controls, but changes
 * no topic itself: each edit the person asks for goes out as a request signal, and the list's rows
 * come only from setTopics (apart from the row a drag moves on screen). While setTopics rebuilds
 * the list, filling_ holds back currentChanged and moveRequested so that refilling is not taken
 * for a choice or a move. Names are asked with a one-line input for a single language, or with
 * TopicNameDialog for several. enableButtons recomputes every control's state from the current
 * row, the row count and chosenSymbols_.
 */
#include "studiowindow/topic_list.h"

#include "authoring/project.h"
#include "studiowindow/topic_name_dialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TopicList::TopicList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topics"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("&Topics"), this);
    layout->addWidget(title);

    topicList = new QListWidget(this);
    topicList->setObjectName(QStringLiteral("topicList"));
    topicList->setAccessibleName(tr("Topics"));
    // Dragging moves the row inside the widget; the model's rowsMoved, connected below, turns the
    // move into moveRequested.
    topicList->setDragDropMode(QAbstractItemView::InternalMove);
    topicList->setDefaultDropAction(Qt::MoveAction);
    topicList->setIconSize(QSize(32, 32));
    // Key presses on the list pass first through eventFilter below, which takes Alt+Up, Alt+Down,
    // F2 and Shift+F10 before the list sees them.
    topicList->installEventFilter(this);
    title->setBuddy(topicList);
    layout->addWidget(topicList, 1);

    auto *buttons = new QHBoxLayout;
    addTopicButton = new QPushButton(tr("&Add…"), this);
    addTopicButton->setObjectName(QStringLiteral("addTopicButton"));
    addTopicButton->setAccessibleName(tr("Add topic"));
    renameTopicButton = new QPushButton(tr("Re&name…"), this);
    renameTopicButton->setObjectName(QStringLiteral("renameTopicButton"));
    renameTopicButton->setAccessibleName(tr("Rename topic"));
    removeTopicButton = new QPushButton(tr("Remove"), this);
    removeTopicButton->setObjectName(QStringLiteral("removeTopicButton"));
    removeTopicButton->setAccessibleName(tr("Remove topic"));
    buttons->addWidget(addTopicButton);
    buttons->addWidget(renameTopicButton);
    buttons->addWidget(removeTopicButton);
    layout->addLayout(buttons);

    // The symbol: from the button's menu, or the list's own context menu.
    chooseSymbolAction = new QAction(tr("&Choose Symbol…"), this);
    chooseSymbolAction->setObjectName(QStringLiteral("chooseSymbolAction"));
    chooseSymbolAction->setToolTip(tr("Choose a picture as the topic's symbol beside its button"));
    photoSymbolAction = new QAction(tr("Use the &Photo"), this);
    photoSymbolAction->setObjectName(QStringLiteral("photoSymbolAction"));
    photoSymbolAction->setToolTip(tr("Make the topic's symbol from its photo again"));
    symbolButton = new QPushButton(tr("S&ymbol…"), this);
    symbolButton->setObjectName(QStringLiteral("symbolButton"));
    symbolButton->setAccessibleName(tr("Topic symbol"));
    symbolButton->setAccessibleDescription(tr("Choose a picture as the topic's symbol, or use its photo"));
    auto *symbolMenu = new QMenu(symbolButton);
    symbolMenu->setObjectName(QStringLiteral("symbolMenu"));
    symbolMenu->addAction(chooseSymbolAction);
    symbolMenu->addAction(photoSymbolAction);
    symbolButton->setMenu(symbolMenu);
    layout->addWidget(symbolButton);
    // The list's context menu is built from its actions, the same two that the Symbol button's
    // menu holds, so enableButtons sets both menus' states at once.
    topicList->setContextMenuPolicy(Qt::ActionsContextMenu);
    topicList->addAction(chooseSymbolAction);
    topicList->addAction(photoSymbolAction);

    connect(addTopicButton, &QPushButton::clicked, this, &TopicList::askToAdd);
    connect(renameTopicButton, &QPushButton::clicked, this, &TopicList::askToRename);
    connect(removeTopicButton, &QPushButton::clicked, this, &TopicList::askToRemove);
    connect(chooseSymbolAction, &QAction::triggered, this, &TopicList::askForSymbol);
    // The row is read again when the action fires; with no topic chosen, nothing is emitted.
    connect(photoSymbolAction, &QAction::triggered, this, [this] {
        if (current() >= 0)
            emit photoSymbolRequested(current());
    });
    // The buttons follow every row change, but the signal is held back while setTopics refills the
    // list.
    connect(topicList, &QListWidget::currentRowChanged, this, [this](int row) {
        enableButtons();
        if (!filling_)
            emit currentChanged(row);
    });
    // rowsMoved gives the destination as an insertion point in the old numbering, which lies one
    // past the final index when a row moves down. Dragging row 1 below row 3 gives start 1 and row
    // 4, so the request is 1 to 3; dragging row 3 to the top gives row 0, so the request is 3 to
    // 0.
    connect(topicList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                if (!filling_)
                    emit moveRequested(start, row > start ? row - 1 : row);
            });
    enableButtons();
}

void TopicList::setLanguages(const QStringList &languages)
{
    // An empty list falls back to English alone, so askNames always has a first language to read.
    languages_ = languages.isEmpty() ? QStringList{QStringLiteral("en")} : languages;
}

void TopicList::setTopics(const QVector<QMap<QString, QString>> &names, const QVector<QIcon> &symbols, int current,
                          const QVector<bool> &chosenSymbols)
{
    // Clearing the list and setting its row both change the current row; while filling_ is set,
    // those changes do not reach currentChanged.
    filling_ = true;
    names_ = names;
    chosenSymbols_ = chosenSymbols;
    topicList->clear();
    for (int t = 0; t < names.size(); ++t) {
        // A topic without a symbol gets an empty icon. Its text is always the English name,
        // whatever languages are set, and it is empty when the topic has no English name.
        auto *item = new QListWidgetItem(t < symbols.size() ? symbols[t] : QIcon(),
                                         names[t].value(QStringLiteral("en")), topicList);
        // Without ItemIsDropEnabled, a drag can only land between rows, not on a topic. Without
        // ItemIsEditable, names change only through the rename dialog.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    // Passing -1 leaves no topic chosen, which disables the buttons that need one.
    topicList->setCurrentRow(current);
    filling_ = false;
    // Called here even when the row did not change, because chosenSymbols_ and the row count may
    // have.
    enableButtons();
}

int TopicList::current() const
{
    return topicList->currentRow();
}

void TopicList::setCurrent(int topic)
{
    // Unlike setTopics, a change made here does emit currentChanged, because filling_ is off.
    if (topic != topicList->currentRow())
        topicList->setCurrentRow(topic);
}

void TopicList::enableButtons()
{
    const bool chosen = topicList->currentRow() >= 0;
    // Once the list holds Project::kMaxTopics rows, Add is disabled and its tooltip gives the
    // limit.
    const bool full = topicList->count() >= Project::kMaxTopics;
    addTopicButton->setEnabled(!full);
    addTopicButton->setToolTip(full ? tr("The main window shows at most %1 topics").arg(Project::kMaxTopics) : QString());
    renameTopicButton->setEnabled(chosen);
    removeTopicButton->setEnabled(chosen);
    symbolButton->setEnabled(chosen);
    chooseSymbolAction->setEnabled(chosen);
    // chosenSymbols_.value() gives false for row -1 or for a row past the vector's end, so a short
    // or empty vector reads as every symbol having been made from the photo.
    photoSymbolAction->setEnabled(chosen && chosenSymbols_.value(topicList->currentRow()));
}

std::optional<QMap<QString, QString>> TopicList::askNames(const QString &title, const QMap<QString, QString> &names)
{
    // With one language the answer is trimmed, and a blank answer counts as a cancel: typing "
    // Kitchen " gives {language: "Kitchen"}.
    if (languages_.size() == 1) {
        const QString language = languages_.first();
        bool ok = false;
        const QString name = QInputDialog::getText(this, title, tr("The topic's name (as its button shows it):"),
                                                   QLineEdit::Normal, names.value(language), &ok);
        if (!ok || name.trimmed().isEmpty())
            return std::nullopt;
        return QMap<QString, QString>{{language, name.trimmed()}};
    }
    // TopicNameDialog accepts only once every language's line is filled, and it returns trimmed
    // names.
    TopicNameDialog ask(title, languages_, names, this);
    if (ask.exec() != QDialog::Accepted)
        return std::nullopt;
    return ask.names();
}

void TopicList::askToAdd()
{
    if (const auto names = askNames(tr("Add Topic"), {}))
        emit addRequested(*names);
}

void TopicList::askToRename()
{
    const int topic = current();
    if (topic < 0)
        return;
    // A topic row with no stored names gets an empty map, so every line starts blank.
    if (const auto names = askNames(tr("Rename Topic"), names_.value(topic)))
        emit renameRequested(topic, *names);
}

void TopicList::askForSymbol()
{
    const int topic = current();
    if (topic < 0)
        return;
    // Every kind of picture Qt reads; anything else is refused with a word
    // once chosen.
    QStringList patterns;
    // Each format Qt can read becomes a pattern; "png" becomes "*.png".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // "All files" is also offered, so any file may be chosen; whoever receives symbolChosen has to
    // check it.
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Choose the Symbol of “%1”").arg(topicList->item(topic)->text()), QString(),
        tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))) + QStringLiteral(";;") + tr("All files (*)"));
    if (!file.isEmpty())
        emit symbolChosen(topic, file);
}

void TopicList::askToRemove()
{
    if (current() >= 0)
        emit removeRequested(current());
}

bool TopicList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == topicList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int from = current();
        // Only Alt alone counts as the modifier. The key is consumed even at the list's ends,
        // where no move is asked: Alt+Up on row 0 would give -1, so it emits nothing and the
        // selection does not move either.
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && from >= 0) {
            const int to = from + (key->key() == Qt::Key_Up ? -1 : 1);
            if (to >= 0 && to < topicList->count())
                emit moveRequested(from, to);
            return true;
        }
        if (key->key() == Qt::Key_F2 && from >= 0) {
            askToRename();
            return true;
        }
        // The context menu's other key, for keyboards without a Menu key.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            // The menu opens at the centre of the chosen topic's row, or at the viewport's corner
            // when no topic is chosen. Sending a keyboard context-menu event lets the
            // ActionsContextMenu policy show the same menu as the Menu key does.
            const QRect item = from >= 0 ? topicList->visualItemRect(topicList->item(from)) : QRect();
            const QPoint at = item.isValid() ? item.center() : QPoint(0, 0);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, topicList->viewport()->mapToGlobal(at));
            QApplication::sendEvent(topicList, &menu);
            return true;
        }
    }
    // Every other event, and every key not handled above, goes on as usual.
    return QWidget::eventFilter(watched, event);
}
