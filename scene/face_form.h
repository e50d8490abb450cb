#pragma once

#include <QWidget>

class AppContext;

// The scene window: the scene's picture with its numbered markers, the word
// display and the Repeat, Cycle, Quiz, Contents and Exit buttons.
class TFaceForm : public QWidget {
    Q_OBJECT
public:
    explicit TFaceForm(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
