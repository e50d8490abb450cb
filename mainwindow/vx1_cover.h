#pragma once

#include <QMainWindow>

class AppContext;

// The main window: configurable menus and twenty topic buttons.
class TVx1Cover : public QMainWindow {
    Q_OBJECT
public:
    explicit TVx1Cover(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &context_;
};
