#include "window/hithighlighter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

HitHighlighter::HitHighlighter(QTextDocument *target, QObject *parent)
    : QSyntaxHighlighter(parent)
    , target(target)
{
    setNight(false);
}

void HitHighlighter::setNight(bool night)
{
    mark = HitMarks::format(night);
}

void HitHighlighter::clearAnswers()
{
    answers.clear();
    blockMarks.clear();
    // Detaching clears the formats of every block: free only while empty.
    if (document() && target && target->isEmpty())
        setDocument(nullptr);
}

void HitHighlighter::addAnswer(int firstBlock, const QStringList &words)
{
    answers.append({firstBlock, HitMarks(words, translations)});
    // Attached to an empty document, it marks the answer as it goes in; to a
    // shown one, Qt marks the whole document again a moment later.
    if (!words.isEmpty() && !document())
        setDocument(target);
}

void HitHighlighter::takeAnswer(int firstBlock, const QStringList &words,
                                const HitMarks::BlockMarks &laid)
{
    answers.append({firstBlock, HitMarks(words, translations)});
    blockMarks.insert(laid);
}

QList<HitHighlighter::Mark> HitHighlighter::marks() const
{
    QList<Mark> found;
    if (!target)
        return found;
    for (auto block = blockMarks.cbegin(); block != blockMarks.cend(); ++block) {
        const int position = target->findBlockByNumber(block.key()).position();
        for (const Mark &mark : block.value())
            found.append({position + mark.position, mark.length});
    }
    // Several words may mark one block in any order.
    std::sort(found.begin(), found.end(),
              [](const Mark &a, const Mark &b) { return a.position < b.position; });
    return found;
}

const HitHighlighter::Answer *HitHighlighter::answerAt(int blockNumber) const
{
    for (auto answer = answers.crbegin(); answer != answers.crend(); ++answer) {
        if (answer->firstBlock <= blockNumber)
            return &*answer;
    }
    return nullptr;
}

void HitHighlighter::highlightBlock(const QString &)
{
    const int number = currentBlock().blockNumber();
    blockMarks.remove(number);
    const Answer *answer = answerAt(number);
    if (!answer)
        return;
    const QList<Mark> found = answer->words.in(currentBlock());
    for (const Mark &m : found)
        setFormat(m.position, m.length, mark);
    if (!found.isEmpty())
        blockMarks.insert(number, found);
}
