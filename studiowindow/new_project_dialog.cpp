/*
 * Collects a language pair, a title and a folder for a new project in a modal form. The combo box
 * is filled from LanguagePairs in order, so its current index picks the same entry back in
 * edition(). Both line edits drive enableOk, which keeps Create disabled until each holds more
 * than spaces. The caller reads edition() and folder() after exec() returns Accepted.
 */
#include "studiowindow/new_project_dialog.h"

#include "studiodocument/edition_choices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

NewProjectDialog::NewProjectDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("newProjectDialog"));
    setWindowTitle(tr("New Project"));
    auto *form = new QFormLayout(this);

    languageBox = new QComboBox(this);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    languageBox->setAccessibleName(tr("Languages"));
    // Added in the list's order, so row i of the box is entry i of LanguagePairs() when edition()
    // reads it back.
    for (const LanguagePair &pair : LanguagePairs())
        languageBox->addItem(pair.label);
    form->addRow(tr("&Languages:"), languageBox);

    titleEdit = new QLineEdit(this);
    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    titleEdit->setAccessibleName(tr("Title"));
    form->addRow(tr("&Title:"), titleEdit);

    auto *folderRow = new QHBoxLayout;
    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setAccessibleName(tr("Folder"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests a subfolder of the Documents folder, or of the home folder when the platform
    // reports no Documents folder.
    folderEdit->setText(QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(tr("Vocarama project")));
    browseButton = new QPushButton(tr("&Browse…"), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setAccessibleName(tr("Browse for the folder"));
    folderRow->addWidget(folderEdit, 1);
    folderRow->addWidget(browseButton);
    auto *folderLabel = new QLabel(tr("&Folder:"), this);
    folderLabel->setBuddy(folderEdit);
    form->addRow(folderLabel, folderRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(tr("Create"));
    okButton->setObjectName(QStringLiteral("createButton"));
    form->addRow(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(titleEdit, &QLineEdit::textChanged, this, &NewProjectDialog::enableOk);
    connect(folderEdit, &QLineEdit::textChanged, this, &NewProjectDialog::enableOk);
    connect(browseButton, &QPushButton::clicked, this, [this] {
        // The chooser opens at whatever the field holds; a cancelled chooser returns an empty
        // string and leaves the field alone.
        const QString dir = QFileDialog::getExistingDirectory(this, tr("The Project's Folder"), folderEdit->text());
        if (!dir.isEmpty())
            folderEdit->setText(dir);
    });
    // Run once here, since textChanged has not fired yet: with the title still empty, Create
    // starts disabled.
    enableOk();
}

EditionChoice NewProjectDialog::edition() const
{
    // value() gives a default entry for an index out of range, such as -1 when the box is empty,
    // so the default edition comes back then; the typed title replaces whatever title the pair
    // holds.
    EditionChoice choice = LanguagePairs().value(languageBox->currentIndex()).edition;
    choice.title = titleEdit->text().trimmed();
    return choice;
}

QString NewProjectDialog::folder() const
{
    return folderEdit->text().trimmed();
}

void NewProjectDialog::enableOk()
{
    // Whitespace alone counts as empty: a title of three spaces keeps Create disabled.
    okButton->setEnabled(!titleEdit->text().trimmed().isEmpty() && !folderEdit->text().trimmed().isEmpty());
}
