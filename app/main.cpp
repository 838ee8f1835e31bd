#include "window/ketrova.h"
#include "window/toolkittranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ToolkitTranslations::install();
    Ketrova window;
    window.show();
    return app.exec();
}
