#ifndef READERPLACE_H
#define READERPLACE_H

#include <QObject>
#include <QString>

#include <functional>

class MyMdi;
class ReaderStatusBar;
class VersePlaces;

// Where the reader is, in the status bar: the verse at the top of the view,
// or the hit F3 chose while it is in view; kept as the view scrolls or is
// laid out anew with no scroll (a font, a switch). GUI thread; owned by the
// window.
class ReaderPlace : public QObject
{
    Q_OBJECT

public:
    // placeText: what the status bar says for a verse key.
    ReaderPlace(MyMdi *view, VersePlaces *places, ReaderStatusBar *statusPanel,
                const std::function<QString(const QString &)> &placeText, QObject *parent);

    // The top verse's place; topShown() says which verse, for what follows it.
    void showTop();
    // The place of the hit just chosen, while it is in view.
    void showHit();

signals:
    void topShown(const QString &key);

private:
    bool hitInView() const;

    MyMdi *view = nullptr;
    VersePlaces *places = nullptr;
    ReaderStatusBar *statusPanel = nullptr;
    std::function<QString(const QString &)> placeText;
    bool hitShown = false; // the place names the hit F3 chose
    QString topKey; // else the verse at the top it names
};

#endif // READERPLACE_H
