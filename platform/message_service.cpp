/*
 * Shows the program's message boxes as modal QMessageBox dialogs over the active window, each one
 * blocking in exec() until the user closes it.
 */
#include "platform/message_service.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageService::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vocarama"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtMessageService::showInformation(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtMessageService::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // Ok is the default button; any other result, whether Cancel or closing the box, gives false.
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}
