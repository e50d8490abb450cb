#pragma once

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLineEdit;

// Asks a topic's name in every language of the interface at once: one line
// per language, labelled with the language's English name, the first one
// focused. OK (or Return) takes the names only once every line holds one,
// since the main window shows the topic's button in each of them.
class TopicNameDialog : public QDialog {
    Q_OBJECT
public:
    // `languages`: the interface languages, English first; `names`: the
    // names the topic has, by language (a line stays empty where one is
    // missing).
    TopicNameDialog(const QString &title, const QStringList &languages, const QMap<QString, QString> &names,
                    QWidget *parent = nullptr);

    // The names typed, without the spaces around them, by language.
    QMap<QString, QString> names() const;
    // The line of `language`, or null.
    QLineEdit *field(const QString &language) const;

    void accept() override;

private:
    bool complete() const;
    void enableOk();

    QStringList languages_;
    QMap<QString, QLineEdit *> fields_;  // the topic's name in each interface language
    QDialogButtonBox *buttons = nullptr; // OK (once every name is there) and Cancel
};
