/*
 * Builds the message shown when no installation is found and runs the exchange that asks the
 * learner for one. NoInstallationText names where the search looked, or that the working directory
 * could not be read. AskForInstallation shows that text in a modal box with a Choose and a Quit
 * button and, on Choose, passes a start folder to the given chooser. ChooseFolderWithDesktopDialog
 * is a chooser that AskForInstallation can be given.
 */
#include "app/no_installation.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace fs = std::filesystem;

QString NoInstallationText(const fs::path &lookedIn)
{
    const QString where = lookedIn.empty() ? QStringLiteral("the working directory cannot be read")
                                           : QStringLiteral("\"%1\" holds no SceneTi file")
                                                 .arg(QString::fromStdString(lookedIn.string()));
    return QStringLiteral("Vocarama finds no installation to run in: %1.\n\n"
                          "For the demo editions, install the package vocarama-demo. To run in an "
                          "installation directory, start Vocarama with it: vocarama DIRECTORY.\n\n"
                          "Or choose an installation directory now.")
        .arg(where);
}

std::optional<fs::path> AskForInstallation(const fs::path &lookedIn, const FolderChooser &chooseFolder)
{
    // The loop ends only when the learner quits or the chooser returns a non-empty folder.
    for (;;) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Vocarama"), NoInstallationText(lookedIn));
        box.setObjectName(QStringLiteral("NoInstallation"));
        // Opens the folder dialog.
        QPushButton *choose = box.addButton(QStringLiteral("&Choose Installation..."), QMessageBox::AcceptRole);
        choose->setObjectName(QStringLiteral("ChooseFolder"));
        // Ends the program.
        QPushButton *quit = box.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole);
        quit->setObjectName(QStringLiteral("Quit"));
        box.setDefaultButton(choose);
        box.setEscapeButton(quit);
        box.exec();
        // Any outcome other than the Choose button ends the asking; Escape presses Quit, so it
        // ends it too.
        if (box.clickedButton() != choose)
            return std::nullopt;
        // With nothing looked in, the dialog starts in the home directory.
        const QString chosen =
            chooseFolder(lookedIn.empty() ? QDir::homePath() : QString::fromStdString(lookedIn.string()));
        // An empty answer means the dialog was cancelled, so the box is shown again.
        if (!chosen.isEmpty())
            return fs::path(chosen.toStdString());
    }
}

QString ChooseFolderWithDesktopDialog(const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Choose a Vocarama Installation"), start);
}
