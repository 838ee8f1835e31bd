#include "window/resultpresenter.h"

#include "docview/mymdi.h"
#include "window/hithighlighter.h"
#include "window/lineformatter.h"
#include "window/printedpages.h"
#include "window/prostrationsigns.h"
#include "window/verseplaces.h"
#include "window/viewlines.h"
#include "window/platformfonts.h"
#include "worker/simplifiedchinese.h"
#include "worker/statustexts.h"

#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

using namespace ViewLines;

namespace {

const QColor HeadingColour(0, 100, 0);
const QColor NightHeadingColour(144, 220, 144);
// The view's focus in the buttons' colour; at night, its ground and text too.
// The selection (the hit F3 chose) in the buttons' purple, focused or not:
// the toolkit's unfocused selection is a pale grey beside the marks' yellow.
// At night it is the brightest mark: yellow, the other hits a dark amber.
const char DayStyle[] = "MyMdi { selection-background-color: rgb(153, 50, 204);"
                        "selection-color: rgb(255, 255, 255);}"
                        "MyMdi:focus { border:2px solid rgb(153, 50, 204);}";
const char NightStyle[] = "MyMdi { background-color: rgb(30, 32, 36); color: rgb(224, 220, 208);"
                          "selection-background-color: rgb(255, 236, 139);"
                          "selection-color: rgb(0, 0, 0);}"
                          "MyMdi:focus { border:2px solid rgb(153, 50, 204);}";

} // namespace

ResultPresenter::ResultPresenter(MyMdi *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    hitHighlighter = new HitHighlighter(view->document(), this);
    hitHighlighter->setObjectName(QStringLiteral("hitHighlighter"));
    verses = new VersePlaces(view, this);
    view->setStyleSheet(QLatin1String(DayStyle));
    prostrations = new ProstrationSigns(view, this);
    lineFormatter = new LineFormatter(view, this);
}

void ResultPresenter::clear()
{
    lineFormatter->stop();
    shownAnswers.clear();
    view->clear();
    // Emptied first: the highlighter lets go of an empty document only.
    hitHighlighter->clearAnswers();
}

// The widget gives new text the character format at its cursor, which may be
// an original line's: every text goes in with the plain format, so that only
// the original's lines carry a font of their own.
void ResultPresenter::replaceText(const QString &text)
{
    view->setCurrentCharFormat(QTextCharFormat());
    view->setPlainText(text);
}

void ResultPresenter::showNoMatch()
{
    clear();
    replaceText(tr("没有符合查询条件的内容"));
}

void ResultPresenter::moveCursorToStart()
{
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(0, QTextCursor::MoveAnchor);
    view->setTextCursor(cursor);
    // Scrolling to the cursor alone stops at the first line and leaves the
    // document's top margin out of view when coming from further down.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void ResultPresenter::show(const Answer &answer)
{
    if (answer.isEmpty()) {
        showNoMatch();
    } else {
        const bool replacing = view->document()->isEmpty();
        if (replacing)
            clear();
        shownAnswers.append(answer);
        showText(answer, replacing);
    }
    moveCursorToStart();
}

void ResultPresenter::showOnly(const Answer &answer)
{
    clear();
    show(answer);
}

// Shows an answer in place of the view's text or after it, with the original
// when it is switched on.
void ResultPresenter::showText(const Answer &answer, bool replacing)
{
    QTextDocument *document = view->document();
    const int firstBlock = replacing ? 0 : document->blockCount();
    // After an earlier answer, marks go on as the text goes in. A whole new
    // text is marked a moment after it shows, once its original lines are
    // known, in one pass.
    // In traditional characters, the words are marked as they are shown.
    QStringList marked = answer.markedWords();
    if (isTraditional()) {
        for (QString &word : marked)
            word = SimplifiedChinese::toTraditional(word);
    }
    if (!replacing)
        hitHighlighter->addAnswer(firstBlock, marked);

    QList<int> originalLines;
    QList<int> headingLines;
    QList<QList<int>> translationLines;
    const QString text = isTraditional()
            ? answer.shownAs(traditional.verses())
                      .forReading(withOriginal, withHeadings ? &traditionalHeadings : nullptr,
                                  &originalLines, &headingLines, translationsShown(),
                                  &translationLines)
            : answer.forReading(withOriginal, withHeadings ? &headings : nullptr, &originalLines,
                                &headingLines, shownTranslations, &translationLines);
    // Always plain text, never markup. Replacing the whole document is
    // cheaper than any insertion.
    if (replacing) {
        replaceText(text);
    } else {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(text, QTextCharFormat());
        cursor.endEditBlock();
    }
    markLines(firstBlock, originalLines, HitHighlighter::OriginalLine);
    markLines(firstBlock, headingLines, HitHighlighter::HeadingLine);
    for (qsizetype t = 0; t < translationLines.size(); ++t)
        markLines(firstBlock, translationLines.at(t), HitHighlighter::TranslationLine + int(t));
    formatHeadings(firstBlock, headingLines);
    prostrations->mark(firstBlock, answer);
    const bool otherLines = std::any_of(translationLines.cbegin(), translationLines.cend(),
                                        [](const QList<int> &lines) { return !lines.isEmpty(); });
    if (!originalLines.isEmpty() || otherLines) {
        lineFormatter->setStyle({pointSize, night, withDifferences, translationsShown()});
        lineFormatter->formatSoon(document->findBlockByNumber(firstBlock));
    }
    if (replacing)
        hitHighlighter->addAnswer(firstBlock, marked);
}

// Gives the lines, counted from firstBlock, a state; a heading over an
// original line makes the basmala's original.
void ResultPresenter::markLines(int firstBlock, const QList<int> &lines, int state)
{
    QTextBlock block = view->document()->findBlockByNumber(firstBlock);
    int line = 0;
    for (const int marked : lines) {
        for (; line < marked && block.isValid(); ++line)
            block = block.next();
        const bool original = block.userState() == HitHighlighter::OriginalLine;
        block.setUserState(original && state == HitHighlighter::HeadingLine
                                   ? HitHighlighter::HeadingOriginalLine
                                   : state);
    }
}

// Headings in bold and the design's green, the basmala's original left to
// the original's font.
void ResultPresenter::formatHeadings(int firstBlock, const QList<int> &headingLines)
{
    if (headingLines.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(night ? NightHeadingColour : HeadingColour);
    QTextCursor cursor(view->document());
    cursor.beginEditBlock();
    QTextBlock block = view->document()->findBlockByNumber(firstBlock);
    int line = 0;
    for (const int heading : headingLines) {
        for (; line < heading && block.isValid(); ++line)
            block = block.next();
        if (block.userState() != HitHighlighter::HeadingLine)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

void ResultPresenter::setOriginalShown(bool shown)
{
    withOriginal = shown;
    alignLines();
    showAgain();
}

void ResultPresenter::setDifferencesShown(bool shown)
{
    if (shown == withDifferences)
        return;
    withDifferences = shown;
    showAgain();
}

QList<Translation> ResultPresenter::translationsShown() const
{
    return isTraditional() ? traditional.translations(shownTranslations) : shownTranslations;
}

void ResultPresenter::setTraditional(const TraditionalTexts &texts)
{
    traditional = texts;
    hitHighlighter->setTranslations(translationsShown());
    showAgain();
}

void ResultPresenter::setTranslations(const QList<Translation> &shown)
{
    shownTranslations = shown;
    hitHighlighter->setTranslations(translationsShown());
    alignLines();
    showAgain();
}

void ResultPresenter::alignLines()
{
    // The original reads right to left, aligned right: a plain-text layout
    // aligns only by the document's option, and justified text is aligned
    // to the right when it runs right to left.
    const bool rightToLeft = withOriginal
            || std::any_of(shownTranslations.cbegin(), shownTranslations.cend(),
                           [](const Translation &t) { return t.rightToLeft; });
    QTextOption option = view->document()->defaultTextOption();
    option.setAlignment(rightToLeft ? Qt::AlignJustify : Qt::AlignLeft);
    view->document()->setDefaultTextOption(option);
}

void ResultPresenter::setScripture(const LoadedScripture &loaded)
{
    prostrations->setDivisions(loaded.divisions());
    headings = SuraHeadings(loaded);
    traditionalHeadings = SuraHeadings(loaded, &SimplifiedChinese::toTraditional);
    verses->setScripture(loaded);
}

void ResultPresenter::setNight(bool dark)
{
    night = dark;
    prostrations->setNight(dark);
    hitHighlighter->setNight(dark);
    view->setStyleSheet(QLatin1String(night ? NightStyle : DayStyle));
    // The headings and signs take their colours again.
    showAgain();
}

void ResultPresenter::setHeadingsShown(bool shown)
{
    if (shown == withHeadings)
        return;
    withHeadings = shown;
    showAgain();
}

void ResultPresenter::showAgain()
{
    if (shownAnswers.isEmpty())
        return;
    const QString top = verses->topVerse();
    // A reader at the end stays there: the verse at the top of the end is
    // seldom a verse's first line, and put at the top it would push the end
    // out of view.
    const bool atEnd = MyMdi::IsAtEnd(view->textCursor());
    const QList<Answer> answers = shownAnswers;
    clear();
    for (const Answer &answer : answers) {
        const bool replacing = shownAnswers.isEmpty();
        shownAnswers.append(answer);
        showText(answer, replacing);
    }
    if (atEnd)
        verses->scrollToEnd();
    else
        verses->scrollToVerse(top);
}

void ResultPresenter::setFontSize(int size)
{
    // The reader's size, grown as the system's text is.
    pointSize = qRound(size * PlatformFonts::textScale());
    QFont font(QStringLiteral("Weight"), pointSize);
    font.setFamilies(PlatformFonts::resultFamilies());
    view->setFont(font);
    lineFormatter->setStyle({pointSize, night, withDifferences, translationsShown()});
    if ((withOriginal || !shownTranslations.isEmpty()) && !view->document()->isEmpty())
        lineFormatter->formatAgain();
    view->update();
}

void ResultPresenter::print(QPagedPaintDevice *printer, const QString &title, int pointSize)
{
    QList<PrintedPages::TranslationLines> lines;
    for (const Translation &t : translationsShown())
        lines.append({t.lineLabel(), t.language});
    PrintedPages(view->document(), view->font(), pointSize,
                 [this](const QString &key) { return prostrations->isProstration(key); }, lines)
            .print(printer, title);
}

QString ResultPresenter::stepToHit(bool forward)
{
    const QList<HitHighlighter::Mark> marks = hitHighlighter->marks();
    if (marks.isEmpty())
        return QString();
    const QTextCursor cursor = view->textCursor();
    const auto before = [](const HitHighlighter::Mark &mark, int position) {
        return mark.position < position;
    };
    qsizetype index;
    bool wrapped = false;
    if (forward) {
        // From the cursor, or past the start of the hit selected.
        const int from = cursor.hasSelection() ? cursor.selectionStart() + 1 : cursor.position();
        index = std::lower_bound(marks.cbegin(), marks.cend(), from, before) - marks.cbegin();
        wrapped = index == marks.size();
        if (wrapped)
            index = 0;
    } else {
        index = std::lower_bound(marks.cbegin(), marks.cend(), cursor.selectionStart(), before)
                - marks.cbegin() - 1;
        wrapped = index < 0;
        if (wrapped)
            index = marks.size() - 1;
    }
    const HitHighlighter::Mark &mark = marks.at(index);
    QTextCursor hit(view->document());
    hit.setPosition(mark.position);
    hit.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
    view->setTextCursor(hit);
    view->ensureCursorVisible();
    return StatusTexts::hitPlace(index, marks.size(), wrapped, forward);
}
