#pragma once

#include <QDialog>

class AppContext;

// The About window shown at start.
class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
