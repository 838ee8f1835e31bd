#ifndef PROSTRATIONSIGNS_H
#define PROSTRATIONSIGNS_H

#include "worker/answer.h"
#include "worker/divisions.h"

#include <QObject>
#include <QString>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class MyMdi;

// The verses of prostration in the result view: the key of each, and the
// sign in its original, in a colour of their own with a tool tip; the sign
// drawn in the room after the key. GUI thread; owned by the presenter.
class ProstrationSigns : public QObject
{
    Q_OBJECT

public:
    ProstrationSigns(MyMdi *view, QObject *parent);

    // What the load read; nothing is marked when it has no such verses.
    void setDivisions(const Divisions &divisions) { this->divisions = divisions; }
    // Colours for a dark ground: the lines marked after this.
    void setNight(bool night) { this->night = night; }
    // Marks the answer's verses of prostration, its lines counted from firstBlock.
    void mark(int firstBlock, const Answer &answer);
    // A verse of prostration, by the verse key that starts a line or that an original follows.
    bool isProstration(const QString &key) const;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter &painter) const;

    MyMdi *view = nullptr;
    Divisions divisions;
    bool night = false;
};

#endif // PROSTRATIONSIGNS_H
