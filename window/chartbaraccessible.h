#ifndef CHARTBARACCESSIBLE_H
#define CHARTBARACCESSIBLE_H

#include <QAccessibleInterface>
#include <QPointer>

class DistributionChart;

// One sura's bar in the chart, as a list item: its name and count, where it
// is drawn, focused under the arrow keys, selected when chosen. Reads the
// chart each time it is asked. GUI thread; made and deleted by ChartAccessible.
class ChartBarAccessible : public QAccessibleInterface
{
public:
    ChartBarAccessible(DistributionChart *chart, int sura);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<DistributionChart> chart;
    int sura = 0;
};

#endif // CHARTBARACCESSIBLE_H
