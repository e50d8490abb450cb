#pragma once

#include <QWidget>

class AppContext;

// The quiz window: one multiple-choice question per word of the open scene.
class TQuizForm : public QWidget {
    Q_OBJECT
public:
    explicit TQuizForm(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
