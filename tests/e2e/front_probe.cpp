// Two windows on the platform the environment names: "Front probe A" shown
// first, "Front probe B" then over it. Each line on standard input asks for
// one thing, answered with a line once done:
//   ask    A is shown, raised and activated as any program would ask
//   front  A is brought to the front with the program's own call
//   quit   the probe ends

#include "platform/screen_info.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget a;
    a.setWindowTitle(QStringLiteral("Front probe A"));
    a.resize(400, 300);
    QWidget b;
    b.setWindowTitle(QStringLiteral("Front probe B"));
    b.resize(400, 300);
    a.show();
    b.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line) || line == "quit") {
            app.quit();
            return;
        }
        if (line == "ask") {
            a.show();
            a.raise();
            a.activateWindow();
        } else if (line == "front") {
            bringToFront(a);
        }
        std::printf("%s done\n", line.c_str());
        std::fflush(stdout);
    });
    return app.exec();
}
