// The yardstick of the start-up benchmark: a bare Qt window of the main
// window's size with a menu bar and twenty push buttons, nothing read and
// nothing else set up. Built in the same tree, with the same compiler flags
// and Qt, as Vocarama.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bare window"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenuBar *bar = window.menuBar();
    bar->setNativeMenuBar(false);
    for (const char *title : {"File", "Topics", "Help"}) {
        QMenu *menu = bar->addMenu(QString::fromLatin1(title));
        for (int i = 1; i <= 3; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto *client = new QWidget(&window);
    client->setFixedSize(622, 443);
    window.setCentralWidget(client);
    for (int i = 1; i <= 20; ++i) {
        auto *button = new QPushButton(QStringLiteral("Button %1").arg(i), client);
        button->setGeometry(i <= 10 ? 54 : 334, 6 + 42 * ((i - 1) % 10), 232, 40);
    }
    window.show();
    return QApplication::exec();
}
