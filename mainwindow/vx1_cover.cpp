#include "mainwindow/vx1_cover.h"

TVx1Cover::TVx1Cover(AppContext &context, QWidget *parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("Vx1Cover"));
    setWindowTitle(QStringLiteral("Vocarama"));
}
