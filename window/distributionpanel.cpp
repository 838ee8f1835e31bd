/*
 * Turns clicks into requests and leaves the choice to the receiver: a bar or the button only emits
 * suraChosen, and the panel changes when setChosenSura() is called back. The chosen number is kept
 * by the chart alone, and the button's visibility is set along with it. showAnswer() starts every
 * answer from no choice, whether the panel then shows or hides.
 */
#include "window/distributionpanel.h"

#include "window/distributionchart.h"

#include <QPushButton>
#include <QVBoxLayout>

DistributionPanel::DistributionPanel(const std::function<QString(int)> &suraTitle, QWidget *parent)
    : QWidget(parent)
{
    distributionChart = new DistributionChart;
    distributionChart->setObjectName(QStringLiteral("distributionChart"));
    distributionChart->setSuraTitle(suraTitle);
    distributionChart->setAccessibleName(tr("各章中查到的节数；点击一章只看这一章"));
    connect(distributionChart, &DistributionChart::suraChosen, this,
            &DistributionPanel::suraChosen);

    allSuras = new QPushButton(tr("全部章"));
    allSuras->setObjectName(QStringLiteral("allSurasButton"));
    allSuras->setToolTip(tr("显示所有章中查到的经文"));
    allSuras->hide();
    connect(allSuras, &QPushButton::clicked, this, [this] { emit suraChosen(0); });

    // As wide as its button, so that the text keeps its width when the button shows.
    distributionChart->setMinimumWidth(allSuras->sizeHint().width());

    auto *chartBox = new QVBoxLayout(this);
    chartBox->setContentsMargins(0, 0, 0, 0);
    chartBox->addWidget(distributionChart, 1);
    chartBox->addWidget(allSuras, 0);
    hide();
}

void DistributionPanel::showAnswer(const Answer &answer)
{
    const bool search = answer.isWordSearch() && !answer.isEmpty();
    // Any other answer leaves an empty one here, so search() cannot return an earlier search's
    // verses.
    searchAnswer = search ? answer : Answer();
    // Also when the panel hides, where setCounts() is not reached.
    setChosenSura(0);
    setVisible(search);
    if (search)
        distributionChart->setCounts(answer.versesPerSura());
}

int DistributionPanel::chosenSura() const
{
    return distributionChart->chosenSura();
}

void DistributionPanel::setChosenSura(int sura)
{
    distributionChart->setChosenSura(sura);
    allSuras->setVisible(sura != 0);
}
