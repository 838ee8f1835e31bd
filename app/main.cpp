#include "window/ketrova.h"
#include "window/toolkittranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Where the settings live: ~/.config/Korvessa/Ketrova.conf on Linux.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
    ToolkitTranslations::install();
    Ketrova window;
    window.show();
    return app.exec();
}
