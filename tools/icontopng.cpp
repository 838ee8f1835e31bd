// icontopng: writes every image of an icon file as a PNG in the hicolor theme's
// layout, so desktop menus get the program's own icon:
//   icontopng ICON NAME OUTDIR   ->  OUTDIR/<N>x<N>/apps/NAME.png

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 4) {
        err << "usage: icontopng ICON NAME OUTDIR" << Qt::endl;
        return 2;
    }

    QImageReader reader(arguments.at(1));
    int written = 0;
    do {
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            err << "icontopng: cannot read a square image from " << arguments.at(1) << ": "
                << reader.errorString() << Qt::endl;
            return 1;
        }
        const QString size = QStringLiteral("%1x%1").arg(image.width());
        const QString dir = QDir(arguments.at(3)).filePath(size + QStringLiteral("/apps"));
        const QString png = dir + QLatin1Char('/') + arguments.at(2) + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(png, "PNG")) {
            err << "icontopng: cannot write " << png << Qt::endl;
            return 1;
        }
        ++written;
    } while (reader.jumpToNextImage());
    return written > 0 ? 0 : 1;
}
