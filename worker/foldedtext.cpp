/*
 * Folds text for searching and records which source index each folded code unit came from, so a
 * hit can be placed in the source. The constructor and fold() run the same foldOne() loop, so a
 * text and a word fold alike. afterAccented carries from one character to the next and starts
 * false for each text.
 */
#include "worker/foldedtext.h"

namespace {

bool dropsItsAccents(QChar::Script script)
{
    return script == QChar::Script_Latin || script == QChar::Script_Greek
            || script == QChar::Script_Cyrillic;
}

// Appends the folded form of the character at text[at] (one or two code
// units), calling mark(source) for each unit appended; returns the units read.
template<typename Mark>
qsizetype foldOne(QStringView text, qsizetype at, bool *afterAccented, QString &out, Mark mark)
{
    const QChar c = text.at(at);
    // A plain ASCII letter sets the flag too, so a combining accent after it is dropped.
    if (c.unicode() < 0x80) {
        *afterAccented = c.isLetter();
        out += QChar(c.toLower());
        mark(at);
        return 1;
    }
    if (c.isSurrogate()) {
        *afterAccented = false;
        // A pair is copied unfolded, each half mapped to its own index; a lone surrogate passes as
        // one unit.
        const qsizetype units
                = c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
        for (qsizetype unit = 0; unit < units; ++unit) {
            out += text.at(at + unit);
            mark(at + unit);
        }
        return units;
    }
    // A combining accent after a letter that drops its accents goes too.
    if (c.category() == QChar::Mark_NonSpacing && *afterAccented)
        return 1;
    const QChar::Script script = c.script();
    *afterAccented = dropsItsAccents(script);
    // A precomposed é splits into e and its accent, and only the e is kept, mapped to the index of
    // the é.
    if (*afterAccented && c.decompositionTag() == QChar::Canonical) {
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        for (const QChar part : parts) {
            if (part.category() == QChar::Mark_NonSpacing)
                continue;
            out += part.toCaseFolded();
            mark(at);
        }
        return 1;
    }
    out += c.toCaseFolded();
    mark(at);
    return 1;
}

} // namespace

FoldedText::FoldedText(QStringView text)
{
    folded.reserve(text.size());
    origins.reserve(text.size() + 1);
    bool afterAccented = false;
    for (qsizetype at = 0; at < text.size();)
        at += foldOne(text, at, &afterAccented, folded, [this](qsizetype source) {
            origins.append(source);
        });
    // hits() reads the origin just past a hit; for one at the end of the text that is this entry.
    origins.append(text.size());
}

QString FoldedText::fold(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    bool afterAccented = false;
    for (qsizetype at = 0; at < text.size();)
        at += foldOne(text, at, &afterAccented, folded, [](qsizetype) { });
    return folded;
}

QList<FoldedText::Hit> FoldedText::hits(QStringView foldedWord) const
{
    QList<Hit> found;
    if (foldedWord.isEmpty())
        return found;
    for (qsizetype at = folded.indexOf(foldedWord); at >= 0;
         at = folded.indexOf(foldedWord, at + foldedWord.size())) {
        // To where the next character starts: the last one's accents with it.
        const qsizetype start = origins.at(at);
        // For e, a combining accent and t, folded is "et" and origins are 0, 2, 3: a hit on e
        // starts at 0 with length 2.
        found.append({start, origins.at(at + foldedWord.size()) - start});
    }
    return found;
}
