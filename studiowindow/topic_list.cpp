#include "studiowindow/topic_list.h"

#include "authoring/project.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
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
    topicList->setDragDropMode(QAbstractItemView::InternalMove);
    topicList->setDefaultDropAction(Qt::MoveAction);
    topicList->setIconSize(QSize(32, 32));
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

    connect(addTopicButton, &QPushButton::clicked, this, &TopicList::askToAdd);
    connect(renameTopicButton, &QPushButton::clicked, this, &TopicList::askToRename);
    connect(removeTopicButton, &QPushButton::clicked, this, &TopicList::askToRemove);
    connect(topicList, &QListWidget::currentRowChanged, this, [this](int row) {
        enableButtons();
        if (!filling_)
            emit currentChanged(row);
    });
    connect(topicList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                if (!filling_)
                    emit moveRequested(start, row > start ? row - 1 : row);
            });
    enableButtons();
}

void TopicList::setTopics(const QStringList &names, const QVector<QIcon> &symbols, int current)
{
    filling_ = true;
    topicList->clear();
    for (int t = 0; t < names.size(); ++t) {
        auto *item = new QListWidgetItem(t < symbols.size() ? symbols[t] : QIcon(), names[t], topicList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    topicList->setCurrentRow(current);
    filling_ = false;
    enableButtons();
}

int TopicList::current() const
{
    return topicList->currentRow();
}

void TopicList::setCurrent(int topic)
{
    if (topic != topicList->currentRow())
        topicList->setCurrentRow(topic);
}

void TopicList::enableButtons()
{
    const bool chosen = topicList->currentRow() >= 0;
    const bool full = topicList->count() >= Project::kMaxTopics;
    addTopicButton->setEnabled(!full);
    addTopicButton->setToolTip(full ? tr("The main window shows at most %1 topics").arg(Project::kMaxTopics) : QString());
    renameTopicButton->setEnabled(chosen);
    removeTopicButton->setEnabled(chosen);
}

void TopicList::askToAdd()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Add Topic"), tr("The topic's name (as its button shows it):"),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok && !name.trimmed().isEmpty())
        emit addRequested(name.trimmed());
}

void TopicList::askToRename()
{
    const int topic = current();
    if (topic < 0)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Rename Topic"), tr("The topic's name (as its button shows it):"),
                                               QLineEdit::Normal, topicList->item(topic)->text(), &ok);
    if (ok && !name.trimmed().isEmpty())
        emit renameRequested(topic, name.trimmed());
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
    }
    return QWidget::eventFilter(watched, event);
}
