#pragma once

// The studio window in a test: a project of tones and painted photos (the
// studio tests' fixture) opened in it, with its settings, cache and Try it's
// program kept in a temporary directory; and the answering of the dialogs it
// asks with.

#include "studio_fixture.h"
#include "studiowindow/studio_window.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace studio_window_test {

// Settings and caches of the studio go below `dir` (set before the first
// use of the settings).
inline void keepSettingsIn(const QString &dir)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir + QStringLiteral("/cache")));
}

// A Try it program that writes the directory it was given into a file and
// stays until killed, as Vocarama would.
inline QString fakeVocarama(const QString &dir)
{
    const QString script = dir + QStringLiteral("/fake-vocarama");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexec sleep 60\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

inline StudioPaths testPaths(const QString &dir)
{
    StudioPaths paths;
    paths.toolsDir = QStringLiteral(VOCARAMA_TOOLS_DIR);
    paths.vocaramaProgram = fakeVocarama(dir);
    paths.cacheDir = dir + QStringLiteral("/cache/vocarama-studio");
    return paths;
}

// Answers the next modal dialog as soon as it is up: `answer` gets it.
inline void answerNextDialog(std::function<void(QWidget *)> answer)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(20, *poll);
}

// Types `path` into the file dialog's name box, as a person would, and
// accepts it. (Choosing the file through the dialog's own selectFile leaves
// the box as it is while the box has the keyboard, which it gets whenever
// the window manager is quick: the dialog then opened the folder instead,
// stayed up, and the next answer went to it.) A dialog that stays up fails
// the test and is closed, so that nothing waits for it.
inline void chooseFile(QFileDialog *files, const QString &path)
{
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the file dialog has no name box";
        files->reject();
        return;
    }
    name->setText(path);
    QMetaObject::invokeMethod(files, "accept");
    if (files->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take " << path.toStdString();
        files->reject();
    }
}

// Presses the message box's button with role `role`.
inline void pressButton(QWidget *dialog, QMessageBox::StandardButton button)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        if (QAbstractButton *b = box->button(button)) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no such button in " << dialog->objectName().toStdString();
    static_cast<QDialog *>(dialog)->reject();
}

} // namespace studio_window_test
