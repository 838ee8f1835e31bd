#ifndef SOUNDINGMARK_H
#define SOUNDINGMARK_H

#include <QColor>
#include <QObject>
#include <QTextBlock>

class MyMdi;
class VersePlaces;

// The verse being recited or read, marked in the view (a colour of its own,
// by day and at night) and kept in view, unless the reader has scrolled
// away: then the view stays where the reader is until the verse comes into
// view again or follow() is asked. GUI thread; owned by the recitation's
// control.
class SoundingMark : public QObject
{
    Q_OBJECT

public:
    SoundingMark(MyMdi *view, VersePlaces *places, QObject *parent);

    // The verse's lines marked: its own, then its original and translations,
    // up to the next verse or heading.
    void mark(int sura, int aya);
    void clear();
    // The view follows the verse again, wherever the reader was.
    void follow() { following = true; }
    void setNight(bool night);

    // A dark teal behind white by day, a light one behind black at night,
    // 3:1 and more against the view's ground.
    static QColor ground(bool night);
    static QColor text(bool night);

private:
    bool inView() const;
    void bringIntoView();

    MyMdi *view = nullptr;
    VersePlaces *places = nullptr;
    bool night = false;
    int sura = 0;
    int aya = 0;
    // The verse marked: its first line and the one after its last.
    QTextBlock first;
    QTextBlock end;
    // The view follows the verse until the reader scrolls it away.
    bool following = true;
    bool scrolling = false;
};

#endif // SOUNDINGMARK_H
