#pragma once

#include "authoring/project.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks what a new project needs: the pair of languages (from those the
// installation library knows), the title, and the folder it goes into.
class NewProjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewProjectDialog(QWidget *parent = nullptr);

    EditionChoice edition() const;
    QString folder() const;

private:
    void enableOk();

    QComboBox *languageBox = nullptr;   // the language learned and the learner's
    QLineEdit *titleEdit = nullptr;     // the title on the cover
    QLineEdit *folderEdit = nullptr;    // the project's folder
    QPushButton *browseButton = nullptr; // chooses the folder in the desktop's dialog
    QPushButton *okButton = nullptr;     // makes the project
};
