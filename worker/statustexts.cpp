/*
 * Composes the translated lines that describe a load, an answer, a verse or a reading plan.
 * count() sorts the answers: it words look-ups by number and word searches itself and passes typed
 * references and divisions to two private helpers, which count the verses or say why there are
 * none. Sura titles, division names and verse ranges are small functions that the longer lines
 * reuse. Verses travel as "[sura:aya]" keys or as number pairs, where a sura or aya of 0 widens
 * the query or marks an open end.
 */
#include "worker/statustexts.h"

#include "worker/answer.h"
#include "worker/credits.h"
#include "worker/loadedscripture.h"

#include <QStringList>

QString StatusTexts::suraTitle(const LoadedScripture &scripture, int sura)
{
    const QString name = scripture.names(sura).chinese;
    // The two-argument arg() fills both markers in one pass, so a name that itself contains "%1"
    // is kept as it is. It takes strings, hence the converted number.
    return name.isEmpty() ? tr("第 %1 章").arg(sura)
                          : tr("第 %1 章 %2").arg(QString::number(sura), name);
}

QString StatusTexts::suraToolTip(const LoadedScripture &scripture, int sura)
{
    const SuraNames names = scripture.names(sura);
    QString revelation = names.revelation;
    // A value other than these two goes into the tool tip as the file spells it.
    if (revelation == QLatin1String("meccan"))
        revelation = tr("麦加");
    else if (revelation == QLatin1String("medinan"))
        revelation = tr("麦地那");
    QStringList parts{names.chinese, names.arabic, names.transliteration};
    // Tested before the revelation is added: a sura of which the file gives just the place of
    // revelation gets no tool tip.
    if (parts.join(QString()).isEmpty())
        return QString();
    parts << revelation;
    // Missing parts are dropped before joining, or two separators would stand side by side. A null
    // string equals an empty one here, so both kinds go.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString StatusTexts::load(const LoadReport &report, const QString &settingsProblem)
{
    return settingsProblem.isEmpty() ? report.summary()
                                     : tr("%1；%2").arg(report.summary(), settingsProblem);
}

QString StatusTexts::loadToolTip(const LoadReport &report, const QString &settingsProblem)
{
    // The texts go into a single arg() call each time: a file path with "%2" in it would be taken
    // for a marker if the calls were chained.
    return settingsProblem.isEmpty()
            ? tr("%1\n经文文件：%2").arg(report.summary(), report.shownPath())
            : tr("%1\n%2\n经文文件：%3").arg(report.summary(), settingsProblem, report.shownPath());
}

QString StatusTexts::count(const Answer &answer, const LoadedScripture &scripture,
                           bool originalShown, int chosenSura)
{
    const QueryRequest &query = answer.request();
    const QString count = QString::number(answer.verses().size());
    if (query.kind == VerseLookup) {
        const VerseRef verse = query.verse();
        // A look-up narrows from left to right: sura 0 is the whole scripture, aya 0 the whole
        // sura, and with both given it is one verse.
        if (verse.sura == 0)
            return tr("全部经文：%1 节").arg(count);
        if (verse.aya == 0)
            return tr("%1：%2 节").arg(suraTitle(scripture, verse.sura), count);
        return tr("%1，第 %2 节：%3 节")
                .arg(suraTitle(scripture, verse.sura), QString::number(verse.aya), count);
    }
    // Loads and range look-ups end here with an empty line; below this point the request is a
    // typed keyword.
    if (query.kind != KeywordSearch)
        return QString();
    // A typed reference such as "18:23" or a division arrives as a keyword search too, so both are
    // ruled out before the text is treated as words, in the order SearchKeyword() uses.
    if (answer.isReference())
        return referenceCount(answer, scripture);
    if (answer.isDivision())
        return divisionCount(answer, scripture);
    if (answer.typed().isEmpty())
        return tr("全部经文：%1 节").arg(count);

    const KeywordQuery &served = answer.served();
    const QString hits = QString::number(answer.hitCount());
    // Isolated, so that an Arabic keyword does not turn the line right to left.
    const QString shown
            = served.inOriginal() ? QChar(0x2068) + served.shown() + QChar(0x2069) : served.shown();
    // The search may have been answered with the simplified form of what was typed. Then the line
    // names the form that matched, so that the count is not taken for one of the typed words.
    QString report = served.sameWords(answer.typed())
            ? tr("“%1”：%2 节，%3 处").arg(shown, count, hits)
            : tr("按简体“%1”查到：%2 节，%3 处").arg(shown, count, hits);
    // With the original hidden, the reader would look for the keyword in the lines shown and not
    // find it.
    if (served.inOriginal() && !originalShown)
        report = tr("%1（在阿拉伯原文中）").arg(report);
    // Found in more than one of the texts shown: in which, and how often.
    QStringList where;
    // Texts without a matching verse are left out of the list; one without a label is named by its
    // translator.
    for (const Answer::TextCount &text : answer.countsByText()) {
        if (text.verses > 0)
            where.append(tr("%1 %2 节").arg(text.label.isEmpty() ? Credits::translator() : text.label)
                                 .arg(text.verses));
    }
    // With several texts all are listed. A single one is named just when it is not the first:
    // counts of 0 and 5 name the second text, while 5 and 0 add nothing. constFirst() is allowed
    // here because a filled list means countsByText() is not empty.
    if (where.size() > 1)
        report = tr("%1（%2）").arg(report, where.join(tr("，")));
    else if (where.size() == 1 && !answer.countsByText().constFirst().verses)
        report = tr("%1（%2）").arg(report, where.constFirst());
    // The commonest reason an Arabic word finds nothing: the spelling.
    if (served.inOriginal() && answer.verses().isEmpty())
        report = tr("%1；原文按奥斯曼体拼写，如“礼拜”写作 %2，而不是 %3")
                         .arg(report, QChar(0x2068) + QStringLiteral("الصلوة") + QChar(0x2069),
                              QChar(0x2068) + QStringLiteral("الصلاة") + QChar(0x2069));
    // Added last, so that it qualifies the whole line. It leaves the counts above as they are and
    // tells which sura is on display.
    if (chosenSura != 0)
        report = tr("%1（只显示%2）").arg(report, suraTitle(scripture, chosenSura));
    return report;
}

// Counted as the look-ups are, or why the scripture has no such verse.
QString StatusTexts::referenceCount(const Answer &answer, const LoadedScripture &scripture)
{
    const VerseReference &reference = answer.typed().reference();
    const int suraVerses = scripture.verseCount(reference.sura);
    const QString typed = answer.typed().shown();
    const QString title = suraTitle(scripture, reference.sura);
    // The failing cases return their reason at once; Fine leaves the switch and goes on to the
    // count. A sura number outside the numbering is told apart from a valid one that the loaded
    // file lacks.
    switch (reference.check(suraVerses)) {
    case VerseReference::NoSuchSura:
        return tr("“%1”：没有这一章，章的编号是 1 到 %2").arg(typed).arg(LoadReport::StandardSuras);
    case VerseReference::SuraMissing:
        return tr("“%1”：经文文件中没有第 %2 章").arg(typed).arg(reference.sura);
    case VerseReference::NoSuchVerse:
        // Verses count from 1: "18:0" is not past the end.
        if (reference.firstAya == 0)
            return tr("“%1”：%2没有第 0 节").arg(typed, title);
        // The limit comes from the loaded scripture: with 110 verses in sura 18, "18:200" is
        // answered with 110.
        return tr("“%1”：%2只有 %3 节").arg(typed, title, QString::number(suraVerses));
    case VerseReference::ReversedRange:
        return tr("“%1”：节的范围要从小到大").arg(typed);
    case VerseReference::Fine:
        break;
    }
    const QString count = QString::number(answer.verses().size());
    if (reference.wholeSura)
        return tr("%1：%2 节").arg(title, count);
    // Equal ends are one verse: "18:23" gives the short form, "18:23–25" the range below.
    if (reference.firstAya == reference.lastAya)
        return tr("%1，第 %2 节：%3 节").arg(title, QString::number(reference.firstAya), count);
    return tr("%1，第 %2–%3 节：%4 节")
            .arg(title, QString::number(reference.firstAya), QString::number(reference.lastAya),
                 count);
}

QString StatusTexts::divisionName(Divisions::Kind kind, int number)
{
    // Two kinds are named here; whatever is not a page is worded as a juz.
    return kind == Divisions::Page ? tr("第 %1 页").arg(number) : tr("第 %1 卷").arg(number);
}

QString StatusTexts::verseRange(const QString &firstKey, const QString &lastKey)
{
    // Cuts off the first and last character without looking at them, so the key must have its
    // brackets: "[2:142]" has 7 characters, and the 5 from position 1 are "2:142". Callers pass
    // the same key twice to get a single verse without brackets.
    const auto bare = [](const QString &key) { return key.mid(1, key.size() - 2); };
    return firstKey == lastKey ? bare(firstKey)
                               : tr("%1–%2").arg(bare(firstKey), bare(lastKey));
}

// The verses of a juz or a page, or why the scripture has none.
QString StatusTexts::divisionCount(const Answer &answer, const LoadedScripture &scripture)
{
    const DivisionReference &division = answer.typed().division();
    const QString typed = answer.typed().shown();
    const bool page = division.kind == Divisions::Page;
    // Checked against the divisions of the loaded file, so the same input can be valid for one
    // file and lack its data in another.
    switch (division.check(scripture.divisions())) {
    case DivisionReference::NotInFile:
        return page ? tr("“%1”：经文文件中没有分页的数据").arg(typed)
                    : tr("“%1”：经文文件中没有分卷的数据").arg(typed);
    case DivisionReference::NoSuchDivision: {
        // The highest number is the count of starts the file gives, not a fixed one.
        const int count = scripture.divisions().count(division.kind);
        return page ? tr("“%1”：没有这一页，页码是 1 到 %2").arg(typed).arg(count)
                    : tr("“%1”：没有这一卷，卷的编号是 1 到 %2").arg(typed).arg(count);
    }
    case DivisionReference::Fine:
        break;
    }
    const QString name = divisionName(division.kind, division.number);
    const QList<ResultLines::Verse> &verses = answer.verses();
    // A valid division can still have no verses, when the file lists its start but not the verses.
    // constFirst() and constLast() below must not be called on an empty list.
    if (verses.isEmpty())
        return tr("%1：0 节").arg(name);
    return tr("%1，%2：%3 节")
            .arg(name, verseRange(answer.key(verses.constFirst()), answer.key(verses.constLast())),
                 QString::number(verses.size()));
}

QString StatusTexts::place(const LoadedScripture &scripture, const QString &key)
{
    const VerseRef verse = ResultLines::verse(key);
    const QString name = scripture.names(verse.sura).chinese;
    // Without a sura name the place begins with the bare numbers, such as "2:255".
    QStringList parts{name.isEmpty() ? verseRange(key, key)
                                     : tr("%1 %2").arg(name, verseRange(key, key))};
    const Divisions &divisions = scripture.divisions();
    for (const Divisions::Kind kind : {Divisions::Juz, Divisions::Page}) {
        // A number of 0 means the file does not tell the division of this verse, and the part is
        // left out.
        if (const int number = divisions.of(kind, verse))
            parts.append(divisionName(kind, number));
    }
    return parts.join(QStringLiteral(" · "));
}

QString StatusTexts::lastKeyBefore(const LoadedScripture &scripture, VerseRef end)
{
    // Kept when end is {0, 0}: the last verse of the last standard sura. The verse count of a sura
    // serves as the number of its last verse.
    VerseRef last{LoadReport::StandardSuras, scripture.verseCount(LoadReport::StandardSuras)};
    // Before 2:142 comes 2:141. Before 3:1 comes the end of sura 2, with 286 verses "[2:286]". The
    // end must lie after 1:1, since there is no sura before the first.
    if (end.sura > 0)
        last = end.aya > 1 ? VerseRef{end.sura, end.aya - 1}
                           : VerseRef{end.sura - 1, scripture.verseCount(end.sura - 1)};
    return QStringLiteral("[%1:%2]").arg(last.sura).arg(last.aya);
}

QString StatusTexts::planPortion(const ReadingPlan &plan, int portion,
                                 const LoadedScripture &scripture)
{
    // The range is half open: end is the first verse after the portion. A first sura of 0 means
    // the portion could not be placed.
    const auto [first, end] = plan.range(portion, scripture.divisions());
    if (first.sura == 0)
        return QString();
    const QString firstKey = QStringLiteral("[%1:%2]").arg(first.sura).arg(first.aya);
    // A juz that starts at 2:142 and ends before 2:253 reads "第 2 卷，2:142–2:252".
    return tr("%1，%2").arg(planPortionName(plan, portion),
                           verseRange(firstKey, lastKeyBefore(scripture, end)));
}

QString StatusTexts::planPortionName(const ReadingPlan &plan, int portion)
{
    switch (plan.kind()) {
    case ReadingPlan::ByJuz:
        return divisionName(Divisions::Juz, portion);
    case ReadingPlan::ByPages: {
        // Both pages belong to the portion, unlike the verse range, whose end does not.
        const auto [firstPage, lastPage] = plan.pages(portion);
        return firstPage == lastPage ? divisionName(Divisions::Page, firstPage)
                                     : tr("第 %1–%2 页").arg(firstPage).arg(lastPage);
    }
    default:
        return tr("第 %1 份").arg(portion);
    }
}

QString StatusTexts::planMarked(const ReadingPlan &plan, int marked, QDate today)
{
    const QString read = tr("%1已读").arg(planPortionName(plan, marked));
    // Asked before nextPortion(), since a finished plan has no portion left to announce.
    if (plan.isFinished())
        return tr("%1；%2").arg(read, planProgress(plan, today));
    const int next = plan.nextPortion();
    return tr("%1；%2：%3").arg(read, planDue(plan, next, today), planPortionName(plan, next));
}

QString StatusTexts::planDue(const ReadingPlan &plan, int portion, QDate today)
{
    // Portion n is due on day n of the plan. On day 5, portions 3 and 5 are both "今天", 6 is "明天"
    // and 7 is "第 7 天", which is the day of the plan and not the days from now.
    const int day = plan.dayOf(today);
    return portion <= day ? tr("今天") : portion == day + 1 ? tr("明天") : tr("第 %1 天").arg(portion);
}

QString StatusTexts::planProgress(const ReadingPlan &plan, QDate today)
{
    if (plan.isFinished())
        return tr("%1 天的通读计划已读完").arg(plan.days());
    // The day shown is that of the next unread portion, not today's. How far it lies behind the
    // calendar is added after it when behind() is positive.
    const QString day = tr("第 %1 / %2 天").arg(plan.nextPortion()).arg(plan.days());
    const int behind = plan.behind(today);
    return behind > 0 ? tr("%1，落后 %2 天").arg(day).arg(behind) : day;
}

QString StatusTexts::quoteSource(const LoadedScripture &scripture, int sura, int firstAya,
                                 int lastAya)
{
    const QString verses = firstAya == lastAya
            ? QStringLiteral("%1:%2").arg(sura).arg(firstAya)
            : tr("%1:%2–%3").arg(sura).arg(firstAya).arg(lastAya);
    const QString name = scripture.names(sura).chinese;
    return name.isEmpty() ? verses : tr("%1 %2").arg(name, verses);
}

QString StatusTexts::documentName(const Answer &answer, const LoadedScripture &scripture)
{
    // Set more tightly than suraTitle(), for a file name: "第18章 山洞".
    const auto sura = [&](int number) {
        const QString name = scripture.names(number).chinese;
        return name.isEmpty() ? tr("第%1章").arg(number) : tr("第%1章 %2").arg(number).arg(name);
    };
    QString what;
    // The first branch that fits names the content. When none does, as for a look-up of the whole
    // scripture, `what` stays empty and the name is the book's alone.
    const QueryRequest &query = answer.request();
    if (query.kind == VerseLookup && query.verse().sura > 0) {
        what = sura(query.verse().sura);
        if (query.verse().aya > 0)
            what = tr("%1 第%2节").arg(what).arg(query.verse().aya);
    } else if (answer.isReference()) {
        const VerseReference &reference = answer.typed().reference();
        what = sura(reference.sura);
        if (!reference.wholeSura)
            what = reference.firstAya == reference.lastAya
                    ? tr("%1 第%2节").arg(what).arg(reference.firstAya)
                    : tr("%1 第%2–%3节").arg(what).arg(reference.firstAya).arg(reference.lastAya);
    } else if (answer.isDivision()) {
        const DivisionReference &division = answer.typed().division();
        what = division.kind == Divisions::Page ? tr("第%1页").arg(division.number)
                                                : tr("第%1卷").arg(division.number);
    } else if (answer.isWordSearch()) {
        what = tr("搜索 %1").arg(answer.typed().shown());
    }
    QString name = what.isEmpty() ? tr("古兰经") : tr("古兰经 %1").arg(what);
    // Replaces one for one, so the length stays the same: a search for "a/b" ends in "a_b". The
    // slash separates directories, Windows reserves the other signs, and codes below 0x20 are
    // control characters.
    for (QChar &c : name) {
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name;
}

QString StatusTexts::hitPlace(qsizetype index, qsizetype count, bool wrapped, bool forward)
{
    // index counts from 0 and the text from 1: index 2 of 2910 is "第 3 / 2910 处".
    const QString place = tr("第 %1 / %2 处").arg(index + 1).arg(count);
    if (!wrapped)
        return place;
    // The direction tells which end was passed: forward goes from the last hit to the first,
    // backward the other way.
    return forward ? tr("%1（已到最后一处，从第一处重新开始）").arg(place)
                   : tr("%1（已到第一处，从最后一处重新开始）").arg(place);
}
