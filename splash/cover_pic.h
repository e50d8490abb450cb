#pragma once

#include <QDialog>

class AppContext;

// The cover window: the installation's cover picture and recording.
class TCoverPic : public QDialog {
    Q_OBJECT
public:
    explicit TCoverPic(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
