#ifndef STATUSTEXTS_H
#define STATUSTEXTS_H

#include "worker/divisions.h"
#include "worker/readingplan.h"

#include <QCoreApplication>
#include <QString>

class Answer;
struct LoadReport;
struct LoadedScripture;

// Every line the status bar says about the scripture and its answers: what
// the load found, what an answer holds, why a query found nothing, where a
// step through the hits landed. Pure functions of their arguments.
class StatusTexts
{
    Q_DECLARE_TR_FUNCTIONS(StatusTexts)

public:
    // "第 2 章 黄牛", or "第 2 章" when the file names no sura 2.
    static QString suraTitle(const LoadedScripture &scripture, int sura);
    // "黄牛 · البقرة · Al-Baqarah · 麦地那": the names the file gives, and
    // where the sura was revealed; empty when the file names none.
    static QString suraToolTip(const LoadedScripture &scripture, int sura);

    // What the load found, with what could not be read of the settings.
    static QString load(const LoadReport &report, const QString &settingsProblem);
    // The same, with the file that was read.
    static QString loadToolTip(const LoadReport &report, const QString &settingsProblem);

    // What an answer holds: its verses, and for a search the hits; for a
    // reference the scripture lacks, why. chosenSura: the one sura of a search
    // shown, or 0. Empty for the load's answer.
    static QString count(const Answer &answer, const LoadedScripture &scripture, bool originalShown,
                         int chosenSura);

    // "第 2 卷", "第 50 页".
    static QString divisionName(Divisions::Kind kind, int number);
    // "2:142–2:252": the verses from first to last ("[2:142]" keys); one
    // verse alone for the same two.
    static QString verseRange(const QString &firstKey, const QString &lastKey);
    // Where a verse ("[2:255]") is: "黄牛 2:255 · 第 3 卷 · 第 42 页", each
    // part as far as the file gives it.
    static QString place(const LoadedScripture &scripture, const QString &key);

    // The last verse before end ({0, 0}: the end of the scripture), as a key.
    static QString lastKeyBefore(const LoadedScripture &scripture, VerseRef end);
    // A portion of a reading plan: "第 12 卷，11:6–12:52"; empty when the
    // scripture lacks the divisions it needs.
    static QString planPortion(const ReadingPlan &plan, int portion,
                               const LoadedScripture &scripture);
    // A portion's name alone: "第 12 卷", "第 3 份", "第 40–42 页".
    static QString planPortionName(const ReadingPlan &plan, int portion);
    // When a portion is due, as the menu and the status bar both say it:
    // "今天" (today, or overdue), "明天", "第 3 天".
    static QString planDue(const ReadingPlan &plan, int portion, QDate today);
    // What marking a portion read did, the plan already marked: "第 1 卷已读；
    // 明天：第 2 卷", "今天" when the next one is due, the end when it is read through.
    static QString planMarked(const ReadingPlan &plan, int marked, QDate today);
    // "第 12 / 30 天", with "，落后 2 天" when days were missed; "已读完" at the end.
    static QString planProgress(const ReadingPlan &plan, QDate today);

    // A quotation's source: "山洞 18:23", "山洞 18:23–25"; "18:23" when the
    // file names no sura 18.
    static QString quoteSource(const LoadedScripture &scripture, int sura, int firstAya,
                               int lastAya);

    // A file name for what an answer shows, without its suffix: "古兰经 第18章
    // 山洞", "古兰经 搜索 乐园"; characters no file name may hold become "_".
    static QString documentName(const Answer &answer, const LoadedScripture &scripture);

    // "第 3 / 2910 处", and whether the step went round an end.
    static QString hitPlace(qsizetype index, qsizetype count, bool wrapped, bool forward);

private:
    static QString referenceCount(const Answer &answer, const LoadedScripture &scripture);
    static QString divisionCount(const Answer &answer, const LoadedScripture &scripture);
};

#endif // STATUSTEXTS_H
