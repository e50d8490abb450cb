#pragma once

#include <QDialog>

class AppContext;

// The dictionary window: lists the words of a word list and shows the
// selected word's translation.
class TDictionForm : public QDialog {
    Q_OBJECT
public:
    explicit TDictionForm(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
