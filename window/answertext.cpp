/*
 * Turns answers into the view's text and records in each block's user state what kind of line it
 * holds. compose() makes one answer's text with lists of line numbers counted from that answer's
 * first line; mark() walks the document's blocks by those lists, so it needs the text in place and
 * the answer's first block. write() does this for several answers in one document, laying the hit
 * marks as well. States come before formats, because formatHeadings() reads the state to pass over
 * originals.
 */
#include "window/answertext.h"

#include "window/hitmarks.h"
#include "window/viewlines.h"
#include "worker/simplifiedchinese.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

const QColor HeadingColour(0, 100, 0);
const QColor NightHeadingColour(144, 220, 144);

} // namespace

AnswerText::Lines AnswerText::compose(const Answer &answer) const
{
    Lines composed;
    // In traditional characters, the words are marked as they are shown.
    composed.marked = answer.markedWords();
    if (!traditional.isEmpty()) {
        for (QString &word : composed.marked)
            word = SimplifiedChinese::toTraditional(word);
    }
    // The conversion comes before the text is laid out, so the line lists are counted on the text
    // that is shown.
    const Answer shown = traditional.isEmpty() ? answer : answer.shownAs(traditional.verses());
    composed.text = shown.forReading(original, withHeadings ? &headings : nullptr,
                                     &composed.originalLines, &composed.headingLines,
                                     translations, &composed.translationLines);
    return composed;
}

void AnswerText::mark(QTextDocument *document, int firstBlock, const Lines &composed) const
{
    // Originals must come before headings: markLines() looks for OriginalLine to make a line in
    // both lists a HeadingOriginalLine. The other way round, the heading would be overwritten.
    markLines(document, firstBlock, composed.originalLines, ViewLines::OriginalLine);
    markLines(document, firstBlock, composed.headingLines, ViewLines::HeadingLine);
    // Each translation has a state of its own, so the third gets TranslationLine + 2.
    for (qsizetype t = 0; t < composed.translationLines.size(); ++t)
        markLines(document, firstBlock, composed.translationLines.at(t),
                  ViewLines::TranslationLine + int(t));
    formatHeadings(document, firstBlock, composed.headingLines, night);
}

DocumentWriter::Written AnswerText::write(const QList<Answer> &answers, const QFont &font) const
{
    DocumentWriter::Written written;
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    QList<Lines> parts;
    QStringList texts;
    int firstBlock = 0;
    for (const Answer &answer : answers) {
        parts.append(compose(answer));
        texts.append(parts.constLast().text);
        written.marked.append(parts.constLast().marked);
        written.firstBlocks.append(firstBlock);
        // A text with n line breaks fills n + 1 blocks: an answer with two breaks starting at
        // block 0 puts the next one at block 3. An empty text still counts as one block.
        firstBlock += int(parts.constLast().text.count(QLatin1Char('\n'))) + 1;
        written.otherLines = written.otherLines || parts.constLast().hasOtherLines();
    }
    // The single break between answers keeps firstBlocks right. The text goes in before any
    // marking, since setting it makes new blocks without states.
    document->setPlainText(texts.join(QLatin1Char('\n')));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int first = written.firstBlocks.at(i);
        mark(document.get(), first, parts.at(i));
        // Marked here too: a pass over every line on the GUI thread would hold it.
        const int end = i + 1 < parts.size() ? written.firstBlocks.at(i + 1) : -1;
        // Each answer is laid with its own words, from its first block to the next answer's first;
        // the last one has no next and passes -1.
        written.laid.append(HitMarks(parts.at(i).marked, translations)
                                    .lay(document.get(), first, end, night));
    }
    // Let go only when everything is laid; until then the unique_ptr frees the document if a step
    // throws.
    written.held->document = document.release();
    return written;
}

bool AnswerText::Lines::hasOtherLines() const
{
    // Heading lines do not count as other lines.
    return !originalLines.isEmpty()
            || std::any_of(translationLines.cbegin(), translationLines.cend(),
                           [](const QList<int> &lines) { return !lines.isEmpty(); });
}

// Gives the lines, counted from firstBlock, a state; a heading over an
// original line makes the basmala's original.
void AnswerText::markLines(QTextDocument *document, int firstBlock, const QList<int> &lines,
                           int state)
{
    // Walks forward only, so the line numbers must ascend. From block 10 the list 1, 4 marks
    // blocks 11 and 14, going on from 11 to reach the second. Past the document's end the block is
    // invalid and setting its state does nothing.
    QTextBlock block = document->findBlockByNumber(firstBlock);
    int line = 0;
    for (const int marked : lines) {
        for (; line < marked && block.isValid(); ++line)
            block = block.next();
        const bool original = block.userState() == ViewLines::OriginalLine;
        block.setUserState(original && state == ViewLines::HeadingLine
                                   ? ViewLines::HeadingOriginalLine
                                   : state);
    }
}

// Headings in bold and the design's green, the basmala's original left to
// the original's font.
void AnswerText::formatHeadings(QTextDocument *document, int firstBlock,
                                const QList<int> &headingLines, bool night)
{
    if (headingLines.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(night ? NightHeadingColour : HeadingColour);
    QTextCursor cursor(document);
    // One edit block, so that the document reports all the headings as a single change.
    cursor.beginEditBlock();
    QTextBlock block = document->findBlockByNumber(firstBlock);
    int line = 0;
    for (const int heading : headingLines) {
        for (; line < heading && block.isValid(); ++line)
            block = block.next();
        if (block.userState() != ViewLines::HeadingLine)
            continue;
        cursor.setPosition(block.position());
        // A block's length counts its closing separator; one less selects the text alone.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}
