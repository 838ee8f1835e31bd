#include "window/ketrova.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ketrova window;
    window.show();
    return app.exec();
}
