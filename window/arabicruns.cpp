/*
 * Splits a text into runs by each character's script and gives the Arabic ones the original's font
 * families. formats() does the finding, and highlightBlock() applies its ranges to each block.
 */
#include "window/arabicruns.h"

#include "window/platformfonts.h"

ArabicRuns::ArabicRuns(QTextDocument *document)
    : QSyntaxHighlighter(document)
{ }

QList<QTextLayout::FormatRange> ArabicRuns::formats(const QString &text)
{
    QTextCharFormat arabic;
    arabic.setFontFamilies(PlatformFonts::originalFamilies());
    QList<QTextLayout::FormatRange> runs;
    // Its marks (vowels, shadda) belong to no script of their own, nor does tatweel.
    const auto inRun = [&text](qsizetype i) {
        const QChar::Script script = text.at(i).script();
        return script == QChar::Script_Arabic || script == QChar::Script_Inherited
                || text.at(i) == QChar(0x0640);
    };
    for (qsizetype i = 0; i < text.size();) {
        // Only an Arabic character starts a run; marks merely continue one. A blank ends it, so
        // two words make two runs: three letters after "ab" give start 2, length 3.
        if (text.at(i).script() != QChar::Script_Arabic) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && inRun(i))
            ++i;
        runs.append({int(start), int(i - start), arabic});
    }
    return runs;
}

void ArabicRuns::highlightBlock(const QString &text)
{
    for (const QTextLayout::FormatRange &run : formats(text))
        setFormat(run.start, run.length, run.format);
}
