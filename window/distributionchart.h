#ifndef DISTRIBUTIONCHART_H
#define DISTRIBUTIONCHART_H

#include <QList>
#include <QWidget>

#include <functional>

// Where a search's verses lie: one bar per sura, sura 1 at the top, as long
// as the number of matching verses the sura holds. Hovering a bar tells the
// sura and its count; clicking one chooses that sura, clicking it again
// chooses none. From the keyboard, the arrow keys go from sura to sura among
// those with verses and Enter chooses as a click does. Above the bars, the
// largest count (the full width) and the sura under the pointer or the keys
// with its count. Painted in the palette's colours; its size does not follow
// the result font. GUI thread; owned by the window.
class DistributionChart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QList<int> counts READ counts WRITE setCounts)

public:
    explicit DistributionChart(QWidget *parent = nullptr);

    QList<int> counts() const { return suraCounts; }
    // 114 entries, sura 1 first; a new search: no sura chosen.
    void setCounts(const QList<int> &counts);
    // The sura shown alone, or 0 for all of them.
    int chosenSura() const { return chosen; }
    // The sura under the pointer or the arrow keys, or 0.
    int currentSura() const { return current; }
    void setChosenSura(int sura);
    // The sura's title for its tool tip ("第 2 章 黄牛").
    void setSuraTitle(std::function<QString(int)> title) { suraTitle = std::move(title); }

    // What the bar's tool tip and a screen reader say: "第 2 章 黄牛：45 节".
    QString barText(int sura) const;
    // The band sura's bar is drawn in, in the widget's coordinates.
    QRect barRect(int sura) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click chose a sura, or 0 to show every sura again.
    void suraChosen(int sura);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int suraAt(int y) const;
    // The sura with verses whose bar is nearest to y, a few pixels off it
    // included: bars are thin; 0 when none is near.
    int barAt(int y) const;
    // The next sura with verses from sura in the direction step (±1), or sura itself.
    int nextWithVerses(int sura, int step) const;
    // The lines of text above the bars.
    int textHeight() const;
    void choose(int sura);

    QList<int> suraCounts;
    int chosen = 0;
    int current = 0;
    std::function<QString(int)> suraTitle;
};

#endif // DISTRIBUTIONCHART_H
