#ifndef READINGPLANMENU_H
#define READINGPLANMENU_H

#include "worker/loadedscripture.h"
#include "worker/readingplan.h"

#include <QDate>
#include <QMenu>

#include <functional>

class ReaderSettings;

// 通读计划: today's portion of the plan (chosen, it is shown), marking it
// read, the progress, and the plans to choose from: 30 days (a juz a day), 7
// (a manzil a day), 60 (a hizb a day) or a number of days typed in (the
// pages shared out evenly). The plan lives in the settings. A plan whose
// divisions the scripture lacks is disabled, saying why. GUI thread; owned
// by the 显示 menu.
class ReadingPlanMenu : public QMenu
{
    Q_OBJECT

public:
    ReadingPlanMenu(ReaderSettings *settings, QWidget *parent = nullptr);

    void setScripture(const LoadedScripture &loaded);
    // Where today comes from: the calendar, or a test's.
    void setClock(const std::function<QDate()> &clock);
    // "今天：第 12 卷，11:6–12:52 · 第 12 / 30 天", or empty without a plan.
    QString todayText() const;

signals:
    // A portion to show: its verses and what the status bar says of it.
    void portionChosen(const VerseRange &range, const QString &title);
    // What a choice in the menu did, for the status bar.
    void reported(const QString &text);

private:
    void choosePlan(ReadingPlan::Kind kind, int days);
    void askForDays();
    void openToday(const QString &lead = QString());
    void markRead();
    void rebuild();

    ReaderSettings *settings = nullptr;
    LoadedScripture scripture;
    std::function<QDate()> today;
    // The portion last opened, which 已读 marks; 0: the next one.
    int openedPortion = 0;
    QAction *todayAction = nullptr;
    QAction *readAction = nullptr;
    QAction *progressAction = nullptr;
    QList<QAction *> planActions;
    QAction *endAction = nullptr;
};

#endif // READINGPLANMENU_H
