// zoravinctl: the system's work without windows, for automation, support
// and tests. Errors go to stderr in Japanese with a non-zero exit status.
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    // Reports lay out text with the report fonts, which takes a GUI
    // application; it never shows a window, so it runs offscreen unless
    // told otherwise.
    const bool drawsReports = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (drawsReports && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        drawsReports ? std::make_unique<QGuiApplication>(argc, argv)
                     : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zoravinctl"));
    return cli::run(QCoreApplication::arguments().mid(1));
}
