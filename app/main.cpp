#include "app/app_context.h"
#include "app/program.h"

#include <QApplication>

#include <filesystem>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vocarama"));
    // The installation directory is the working directory.
    auto context = AppContext::forSystem(std::filesystem::current_path());
    Program program(*context);
    return program.run();
}
