#include "window/resultpresenter.h"

#include "docview/mymdi.h"
#include "window/documentwriter.h"
#include "window/hithighlighter.h"
#include "window/lineformatter.h"
#include "window/printedpages.h"
#include "window/prostrationsigns.h"
#include "window/verselayout.h"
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

// Lines past which a text is written away from the GUI thread: the toolkit
// takes some 5 µs a line to put text in, and as long to let it go.
constexpr qsizetype LinesWrittenHere = 16000;

} // namespace

ResultPresenter::ResultPresenter(MyMdi *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    // Laid out by verses: a document of the view's own with that layout.
    auto *document = new QTextDocument;
    document->setUndoRedoEnabled(view->document()->isUndoRedoEnabled());
    useDocument(document);
    hitHighlighter = new HitHighlighter(view->document(), this);
    hitHighlighter->setObjectName(QStringLiteral("hitHighlighter"));
    verses = new VersePlaces(view, this);
    view->setStyleSheet(QLatin1String(DayStyle));
    prostrations = new ProstrationSigns(view, this);
    lineFormatter = new LineFormatter(view, this);
    writer = new DocumentWriter(
            [this](const Written &written, bool fromStart) { putIn(written, fromStart); }, this);
}

// The view shows document, laid out by verses, from now on.
void ResultPresenter::useDocument(QTextDocument *document)
{
    document->setParent(view);
    auto *layout = new VerseLayout(document);
    document->setDocumentLayout(layout);
    view->setDocument(document);
    // A reader at the end stays there as lines move.
    connect(layout, &VerseLayout::linesMoved, this, [this] {
        if (MyMdi::IsAtEnd(view->textCursor()))
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    });
}

void ResultPresenter::clear()
{
    // A text still written away for what was shown is of no use now.
    writer->drop();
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
    } else if (view->document()->isEmpty() && linesOf({answer}) > LinesWrittenHere) {
        clear();
        shownAnswers.append(answer);
        writeAway(true);
        return;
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

AnswerText ResultPresenter::answerText() const
{
    AnswerText text;
    text.original = withOriginal;
    text.headings = withHeadings ? (isTraditional() ? traditionalHeadings : headings)
                                 : SuraHeadings(LoadedScripture());
    text.withHeadings = withHeadings;
    text.traditional = traditional;
    text.translations = translationsShown();
    text.night = night;
    return text;
}

// Shows an answer in place of the view's text or after it, with the original
// when it is switched on.
void ResultPresenter::showText(const Answer &answer, bool replacing)
{
    QTextDocument *document = view->document();
    const int firstBlock = replacing ? 0 : document->blockCount();
    const AnswerText with = answerText();
    const AnswerText::Lines composed = with.compose(answer);
    // After an earlier answer, marks go on as the text goes in. A whole new
    // text is marked a moment after it shows, once its original lines are
    // known, in one pass.
    if (!replacing)
        hitHighlighter->addAnswer(firstBlock, composed.marked);
    // Always plain text, never markup. Replacing the whole document is
    // cheaper than any insertion.
    if (replacing) {
        replaceText(composed.text);
    } else {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(composed.text, QTextCharFormat());
        cursor.endEditBlock();
    }
    with.mark(document, firstBlock, composed);
    prostrations->mark(firstBlock, answer);
    if (composed.hasOtherLines()) {
        lineFormatter->setStyle({pointSize, night, withDifferences, translationsShown()});
        lineFormatter->formatSoon(document->findBlockByNumber(firstBlock));
    }
    if (replacing)
        hitHighlighter->addAnswer(firstBlock, composed.marked);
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
    if (linesOf(shownAnswers) > LinesWrittenHere) {
        writeAway(false);
        return;
    }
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

qsizetype ResultPresenter::linesOf(const QList<Answer> &answers) const
{
    const qsizetype linesPerVerse = 1 + (withOriginal ? 1 : 0) + shownTranslations.size();
    qsizetype lines = 0;
    for (const Answer &answer : answers)
        lines += answer.verses().size() * linesPerVerse;
    return lines;
}

bool ResultPresenter::isWriting() const
{
    return writer->isWriting();
}

// The answers shown, written into a document of their own on another thread,
// as they are when the writing starts.
void ResultPresenter::writeAway(bool fromStart)
{
    writer->write(
            [this]() -> DocumentWriter::Work {
                return [with = answerText(), answers = shownAnswers, font = view->font()] {
                    return with.write(answers, font);
                };
            },
            fromStart);
}

// In place of the view's document at once, from its start or with the same
// verse at the top.
void ResultPresenter::putIn(const Written &written, bool fromStart)
{
    const QString top = verses->topVerse();
    const bool atEnd = MyMdi::IsAtEnd(view->textCursor());
    lineFormatter->stop();
    QTextDocument *document = written.take();
    QTextDocument *old = view->document();
    document->setDefaultTextOption(old->defaultTextOption());
    useDocument(document);
    old->setParent(nullptr);
    // Marked once the old text is gone: the highlighter, on it still, would
    // clear every line's marks there first, as long as writing it took.
    if (hitHighlighter->document()) {
        connect(old, &QObject::destroyed, this, [this, document, written] {
            if (view->document() == document)
                markWritten(written);
        });
    } else {
        markWritten(written);
    }
    writer->letGo(old);
    for (qsizetype i = 0; i < written.firstBlocks.size() && i < shownAnswers.size(); ++i)
        prostrations->mark(written.firstBlocks.at(i), shownAnswers.at(i));
    if (written.otherLines) {
        lineFormatter->setStyle({pointSize, night, withDifferences, translationsShown()});
        lineFormatter->formatSoon(document->firstBlock());
    }
    if (fromStart)
        moveCursorToStart();
    else if (atEnd)
        verses->scrollToEnd();
    else
        verses->scrollToVerse(top);
    emit writtenIn();
}

void ResultPresenter::markWritten(const Written &written)
{
    hitHighlighter->setTarget(view->document());
    // The answers shown again had their marks on the old text.
    hitHighlighter->clearAnswers();
    for (qsizetype i = 0; i < written.firstBlocks.size(); ++i)
        hitHighlighter->takeAnswer(written.firstBlocks.at(i), written.marked.value(i),
                                   written.laid.value(i));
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
