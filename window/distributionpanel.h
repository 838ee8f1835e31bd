#ifndef DISTRIBUTIONPANEL_H
#define DISTRIBUTIONPANEL_H

#include "worker/answer.h"

#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

class DistributionChart;

// Beside the view after a search: the chart of where its verses lie, and
// under it 全部章, the way back from one sura to all of them. Keeps the
// search it shows. GUI thread; owned by the window.
class DistributionPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DistributionPanel(const std::function<QString(int)> &suraTitle,
                               QWidget *parent = nullptr);

    DistributionChart *chart() const { return distributionChart; }
    QPushButton *allSurasButton() const { return allSuras; }

    // A search by words that found verses shows; anything else hides it.
    void showAnswer(const Answer &answer);
    // The whole of the search shown; empty when there is none.
    const Answer &search() const { return searchAnswer; }
    // The sura shown alone, or 0 for all.
    int chosenSura() const;
    void setChosenSura(int sura);

signals:
    // A bar or 全部章 (0) was clicked.
    void suraChosen(int sura);

private:
    DistributionChart *distributionChart = nullptr;
    QPushButton *allSuras = nullptr;
    Answer searchAnswer;
};

#endif // DISTRIBUTIONPANEL_H
