/*
 * Sets the program's names, installs translations and bundled fonts, then shows the window and
 * runs the event loop; the names come first because Qt builds settings and data paths from them.
 */
#include "window/ketrova.h"
#include "window/platformfonts.h"
#include "worker/toolkittranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Where the settings live: ~/.config/Korvessa/Ketrova.conf on Linux,
    // %APPDATA%\Korvessa\Ketrova.ini on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
    ToolkitTranslations::install();
    PlatformFonts::registerBundled();
    Ketrova window;
    window.show();
    return app.exec();
}
