#pragma once

#include <QString>

// Every message box of the program goes through this service, so that tests
// can record the texts and answer the modal questions.
class MessageService {
public:
    virtual ~MessageService() = default;
    // The application's general error message (a failed read, a missing file).
    virtual void showError(const QString &text) = 0;
    // An information box with a single OK button.
    virtual void showInformation(const QString &title, const QString &text) = 0;
    // A question with OK and Cancel; true when the user chose OK.
    virtual bool confirm(const QString &title, const QString &text) = 0;
};

// Message boxes shown with QMessageBox over the active window.
class QtMessageService : public MessageService {
public:
    void showError(const QString &text) override;
    void showInformation(const QString &title, const QString &text) override;
    bool confirm(const QString &title, const QString &text) override;
};
