#ifndef CHARTACCESSIBLE_H
#define CHARTACCESSIBLE_H

#include <QAccessibleWidget>
#include <QHash>

class DistributionChart;

// What a screen reader finds in the per-sura chart: a list with one item per
// sura holding verses ("第 2 章 黄牛：45 节"), the sura under the arrow keys
// focused, the chosen one selected. The items are made as they are asked
// for and live as long as the chart. GUI thread.
class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(DistributionChart *chart);
    ~ChartAccessible() override;

    // Made for every DistributionChart once installed.
    static void installFactory();

    DistributionChart *chart() const;
    // The item's index among the suras with verses, or -1.
    int indexOfSura(int sura) const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    int suraAt(int index) const;
    QAccessibleInterface *bar(int sura) const;

    mutable QHash<int, QAccessible::Id> bars;
};

#endif // CHARTACCESSIBLE_H
