#ifndef HITMARKS_H
#define HITMARKS_H

#include "worker/arabickeyword.h"
#include "worker/translation.h"

#include <QList>
#include <QMap>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QTextBlock;
class QTextCharFormat;
class QTextDocument;
QT_END_NAMESPACE

// Where a search's words are in the result view's lines: Arabic words in the
// lines of the original, any other in the verse's own line, or folded as
// they are searched in the translations' lines; never in a heading. A copy
// any thread may use, on a document of its own thread.
class HitMarks
{
public:
    // A marked hit: where it starts (in its block or the document), and its length.
    struct Mark
    {
        int position = 0;
        int length = 0;
    };
    // Block number to the marks in it, within the block.
    using BlockMarks = QMap<int, QList<Mark>>;

    HitMarks() = default;
    // translations: those shown, whose lines are marked where they hold a word.
    HitMarks(const QStringList &words, const QList<Translation> &translations);

    bool isEmpty() const { return words.isEmpty(); }
    // The marks in block, which the presenter gave its line's state.
    QList<Mark> in(const QTextBlock &block) const;
    // Lays the marks on the blocks from first to before end (or the last) as
    // extra formats of their layouts, the document's text left as it is;
    // says where they are.
    BlockMarks lay(QTextDocument *document, int first, int end, bool night) const;

    // By day light behind dark text; at night a dark amber behind light text,
    // 5:1 and more, dimmer than the current hit's yellow.
    static QTextCharFormat format(bool night);

private:
    QList<Mark> inVerse(const QTextBlock &block) const;
    QList<Mark> inTranslation(const QString &text, const Translation &shown) const;

    QStringList words;
    QList<ArabicKeyword> originals; // searched in the original, not in the translation
    QStringList folded; // as the other translations are searched
    QList<Translation> translations;
};

#endif // HITMARKS_H
