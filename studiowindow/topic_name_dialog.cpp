/*
 * Asks for a topic's name in each language: one labelled line per language, kept in fields_ by
 * language code, each label given a mnemonic letter no other control uses. Every keystroke checks
 * whether all lines hold text and enables OK only then. accept() makes the same check again, so
 * Return cannot accept a set with a gap. names() then reads the lines back, trimmed.
 */
#include "studiowindow/topic_name_dialog.h"

#include "authoring/edition_plan.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// `name` with a mnemonic on its first letter that no other label, nor OK
// and Cancel, has taken.
QString withMnemonic(const QString &name, QSet<QChar> &taken)
{
    // Letters are compared in lower case, and the first free one is marked. With o and c taken,
    // "Occitan" skips O, c and c and becomes "Occ&itan". A name whose letters are all taken keeps
    // no mnemonic.
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i].toLower();
        if (c.isLetter() && !taken.contains(c)) {
            taken.insert(c);
            return name.left(i) + QLatin1Char('&') + name.mid(i);
        }
    }
    return name;
}

} // namespace

TopicNameDialog::TopicNameDialog(const QString &title, const QStringList &languages,
                                 const QMap<QString, QString> &names, QWidget *parent)
    : QDialog(parent), languages_(languages)
{
    setObjectName(QStringLiteral("topicNameDialog"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("The topic's name in each language of the interface (as its button shows it):"), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *form = new QFormLayout;
    // The set is shared by every row, so each label marks a different letter; it starts with o and
    // c already taken.
    QSet<QChar> taken = {QLatin1Char('o'), QLatin1Char('c')};
    for (const QString &language : languages) {
        // A code that LanguageName does not know is shown as the code itself.
        const QString name = LanguageName(language).isEmpty() ? language : LanguageName(language);
        auto *line = new QLineEdit(names.value(language), this);
        line->setObjectName(QStringLiteral("topicName_") + language);
        line->setAccessibleName(tr("The topic's name in %1").arg(name));
        // Selecting the existing name lets typing replace it at once.
        line->selectAll();
        auto *label = new QLabel(withMnemonic(name, taken) + QLatin1Char(':'), this);
        label->setBuddy(line);
        form->addRow(label, line);
        // A language listed twice adds two rows, but the later line replaces the earlier one in
        // fields_, so names() and complete() read only the later one.
        fields_.insert(language, line);
        connect(line, &QLineEdit::textChanged, this, &TopicNameDialog::enableOk);
    }
    layout->addLayout(form);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TopicNameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TopicNameDialog::reject);

    // With no languages, no line takes the focus, and complete() keeps OK disabled.
    if (!languages.isEmpty())
        fields_.value(languages.first())->setFocus();
    enableOk();
}

QMap<QString, QString> TopicNameDialog::names() const
{
    QMap<QString, QString> typed;
    for (const QString &language : languages_)
        typed.insert(language, fields_.value(language)->text().trimmed());
    return typed;
}

QLineEdit *TopicNameDialog::field(const QString &language) const
{
    return fields_.value(language);
}

bool TopicNameDialog::complete() const
{
    for (const QLineEdit *line : fields_)
        if (line->text().trimmed().isEmpty())
            return false;
    // Having no lines at all counts as incomplete, so a dialog without languages can never be
    // accepted.
    return !fields_.isEmpty();
}

void TopicNameDialog::enableOk()
{
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(complete());
    ok->setToolTip(complete() ? QString() : tr("Give the topic a name in every language"));
}

void TopicNameDialog::accept()
{
    // However it is reached, the dialog takes a whole set of names or none.
    if (complete())
        QDialog::accept();
}
