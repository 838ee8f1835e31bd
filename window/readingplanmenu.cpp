/*
 * Builds the menu around the plan kept in the settings, holding no copy of the plan itself. Each
 * operation takes the plan by value from ReaderSettings, and a change has to go back through
 * setPlan() before rebuild() or openToday() can see it. Choosing a kind runs through choosePlan()
 * to openToday(), which sends the portion out by signal. rebuild() alone sets the texts and
 * enabled states that vary, from the plan, the scripture's divisions and the clock.
 */
#include "window/readingplanmenu.h"

#include "window/readersettings.h"
#include "worker/statustexts.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

struct PlanChoice
{
    ReadingPlan::Kind kind;
    const char *text;
    const char *name;
};

// The order matters: the constructor adds one action per entry and rebuild() pairs Choices[i] with
// planActions[i]. The texts are only marked for translation here; tr() looks them up when the
// actions are made.
const PlanChoice Choices[] = {
        {ReadingPlan::ByJuz, QT_TRANSLATE_NOOP("ReadingPlanMenu", "30 天（每天一卷）(&3)"), "plan30Action"},
        {ReadingPlan::ByManzil, QT_TRANSLATE_NOOP("ReadingPlanMenu", "7 天（每天七分之一）(&7)"),
         "plan7Action"},
        {ReadingPlan::ByHizb, QT_TRANSLATE_NOOP("ReadingPlanMenu", "60 天（每天半卷）(&6)"),
         "plan60Action"},
        {ReadingPlan::ByPages, QT_TRANSLATE_NOOP("ReadingPlanMenu", "自定天数(&Z)…"),
         "planDaysAction"},
};

} // namespace

ReadingPlanMenu::ReadingPlanMenu(ReaderSettings *settings, QWidget *parent)
    : QMenu(tr("通读计划(&T)"), parent)
    , settings(settings)
    , today(&QDate::currentDate)
{
    setObjectName(QStringLiteral("planMenu"));
    setToolTipsVisible(true);
    // A lambda, because triggered carries a bool, which does not fit openToday()'s QString.
    todayAction = addAction(QString(), this, [this] { openToday(); });
    todayAction->setObjectName(QStringLiteral("planTodayAction"));
    readAction = addAction(tr("今天的部分已读(&Y)"), this, &ReadingPlanMenu::markRead);
    readAction->setObjectName(QStringLiteral("planReadAction"));
    progressAction = addAction(QString());
    progressAction->setObjectName(QStringLiteral("planProgressAction"));
    // A line to read, not to choose: rebuild() changes its text but leaves it disabled.
    progressAction->setEnabled(false);
    addSeparator();
    for (const PlanChoice &choice : Choices) {
        QAction *action = addAction(tr(choice.text));
        action->setObjectName(QLatin1String(choice.name));
        const ReadingPlan::Kind kind = choice.kind;
        connect(action, &QAction::triggered, this, [this, kind] {
            if (kind == ReadingPlan::ByPages)
                askForDays();
            else
                choosePlan(kind, 0);
        });
        planActions.append(action);
    }
    endAction = addAction(tr("结束计划(&E)"), this, [this] {
        this->settings->setPlan(ReadingPlan());
        rebuild();
    });
    endAction->setObjectName(QStringLiteral("planEndAction"));
    // The days go by while the reader runs.
    connect(this, &QMenu::aboutToShow, this, &ReadingPlanMenu::rebuild);
    // Comes last because rebuild() uses every action made above, and gives the today and progress
    // lines their first text.
    rebuild();
}

void ReadingPlanMenu::setScripture(const LoadedScripture &loaded)
{
    scripture = loaded;
    rebuild();
}

void ReadingPlanMenu::setClock(const std::function<QDate()> &clock)
{
    // Must be callable: with a plan set, rebuild() calls it at once, and an empty std::function
    // throws.
    today = clock;
    rebuild();
}

// A new plan starts today from its first portion, shown at once.
void ReadingPlanMenu::choosePlan(ReadingPlan::Kind kind, int days)
{
    // What was read so far is lost with the plan: asked first.
    const ReadingPlan running = settings->plan();
    // A plan with nothing read, or one already finished, is replaced without asking.
    if (running.isSet() && !running.isFinished() && running.done() > 0) {
        QMessageBox box(QMessageBox::Question, tr("通读计划"),
                        tr("现在的通读计划已读 %1 份（%2）。开始新的计划，这些进度就没有了。")
                                .arg(running.done())
                                .arg(StatusTexts::planProgress(running, today())),
                        QMessageBox::NoButton, parentWidget());
        QPushButton *start = box.addButton(tr("开始新计划"), QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(tr("取消"), QMessageBox::RejectRole));
        box.exec();
        // Anything but the start button keeps the running plan; cancel is the default, so Enter
        // does too.
        if (box.clickedButton() != start)
            return;
    }
    settings->setPlan(ReadingPlan(kind, days, today()));
    // The old number counted portions of the replaced plan; openToday() sets the new one.
    openedPortion = 0;
    rebuild();
    openToday(tr("已开始新的通读计划。"));
}

void ReadingPlanMenu::askForDays()
{
    bool ok = false;
    const int days = QInputDialog::getInt(parentWidget(), tr("通读计划"),
                                          tr("用几天读完（把 604 页平均分到每天）："), 100, 1,
                                          ReadingPlan::MostDays, 1, &ok);
    // ok is false when the dialog is cancelled, and the running plan stays.
    if (ok)
        choosePlan(ReadingPlan::ByPages, days);
}

QString ReadingPlanMenu::todayText() const
{
    const ReadingPlan plan = settings->plan();
    if (!plan.isSet())
        return QString();
    if (plan.isFinished())
        return StatusTexts::planProgress(plan, today());
    // One arg() call fills all three places in a single pass, so a "%1" inside an inserted text is
    // left alone.
    return tr("%1：%2 · %3")
            .arg(StatusTexts::planDue(plan, plan.nextPortion(), today()),
                 StatusTexts::planPortion(plan, plan.nextPortion(), scripture),
                 StatusTexts::planProgress(plan, today()));
}

// lead: what the status bar says before the portion.
void ReadingPlanMenu::openToday(const QString &lead)
{
    const ReadingPlan plan = settings->plan();
    const int portion = plan.nextPortion();
    const auto [first, end] = plan.range(portion, scripture.divisions());
    // A start in sura 0 means there is nothing to show: no signal goes out and openedPortion keeps
    // its value.
    if (first.sura == 0)
        return;
    openedPortion = portion;
    emit portionChosen({first, end}, lead + todayText());
}

void ReadingPlanMenu::markRead()
{
    ReadingPlan plan = settings->plan();
    const int portion = openedPortion > 0 ? openedPortion : plan.nextPortion();
    plan.markRead(portion);
    settings->setPlan(plan);
    rebuild();
    emit reported(StatusTexts::planMarked(plan, portion, today()));
}

void ReadingPlanMenu::rebuild()
{
    const ReadingPlan plan = settings->plan();
    // A plan whose divisions the scripture lacks is still set: its progress shows and it can be
    // ended, but not opened or marked.
    const bool usable = plan.isSet() && ReadingPlan::canUse(plan.kind(), scripture.divisions());
    const bool reading = usable && !plan.isFinished();
    const QString portion
            = reading ? StatusTexts::planPortion(plan, plan.nextPortion(), scripture) : QString();
    todayAction->setText(reading ? tr("%1：%2").arg(StatusTexts::planDue(plan, plan.nextPortion(), today()),
                                                    portion)
                                 : tr("今天：没有要读的"));
    todayAction->setEnabled(reading);
    readAction->setEnabled(reading);
    progressAction->setText(plan.isSet() ? StatusTexts::planProgress(plan, today())
                                         : tr("还没有通读计划"));
    endAction->setEnabled(plan.isSet());
    for (qsizetype i = 0; i < planActions.size(); ++i) {
        const bool possible = ReadingPlan::canUse(Choices[i].kind, scripture.divisions());
        // Depends on the scripture alone, so the kind now running can be chosen again.
        planActions.at(i)->setEnabled(possible);
        // The tip without the access key.
        planActions.at(i)->setToolTip(possible ? planActions.at(i)->text().remove(
                                                         QRegularExpression(QStringLiteral("\\(&.\\)")))
                                               : tr("经文文件中没有这种计划所需的分段数据"));
    }
}
