/*
 * Splits a verse's text into short pieces to be said one after another, and words its sura and aya
 * numbers in Chinese. sentences() makes two passes: the first drops the key and bracket marks, the
 * second cuts what is left at its punctuation. The helpers keep no state between calls beyond
 * constants.
 */
#include "worker/spokenverse.h"

#include <QRegularExpression>

namespace {

bool endsSentence(QChar c)
{
    return QStringView(u"。！？；.!?;").contains(c);
}

bool endsPhrase(QChar c)
{
    return QStringView(u"，：、,:").contains(c);
}

// Closing marks stay with the sentence they close.
bool closes(QChar c)
{
    return QStringView(u"”’》」』").contains(c);
}

bool isBracket(QChar c)
{
    return QStringView(u"（）〔〕【】()[]").contains(c);
}

} // namespace

QStringList SpokenVerse::sentences(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^\\s*\\[\\d+:\\d+\\]"));
    QString plain;
    plain.reserve(text.size());
    const QRegularExpressionMatch keyed = key.match(text);
    // Only the bracket marks go; the words inside them stay and are said.
    for (qsizetype i = keyed.hasMatch() ? keyed.capturedEnd() : 0; i < text.size(); ++i) {
        if (!isBracket(text.at(i)))
            plain.append(text.at(i));
    }

    QStringList said;
    QString piece;
    auto cut = [&] {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            said.append(trimmed);
        piece.clear();
    };
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        piece.append(c);
        // A comma or colon cuts only once the piece, that mark included, has LongSentence
        // characters.
        const bool end = endsSentence(c) || (endsPhrase(c) && piece.size() >= LongSentence);
        if (!end)
            continue;
        // Takes a run such as ？！” whole, so no piece starts with a stray mark.
        while (i + 1 < plain.size() && (closes(plain.at(i + 1)) || endsSentence(plain.at(i + 1))))
            piece.append(plain.at(++i));
        cut();
    }
    // Text after the last cut, with no closing punctuation, is still said.
    cut();
    return said;
}

QString SpokenVerse::number(int sura, int aya)
{
    return QStringLiteral("第%1章第%2节").arg(chineseNumber(sura), chineseNumber(aya));
}

QString SpokenVerse::chineseNumber(int n)
{
    static const QStringView digits = u"零一二三四五六七八九";
    if (n <= 0 || n > 999)
        return QString::number(n);
    QString said;
    const int hundreds = n / 100;
    const int tens = n / 10 % 10;
    const int ones = n % 10;
    if (hundreds > 0)
        said += digits.at(hundreds) + QStringLiteral("百");
    if (tens > 0) {
        // 十五 alone, but 一百一十五.
        if (tens > 1 || hundreds > 0)
            said += digits.at(tens);
        said += QStringLiteral("十");
    } else if (hundreds > 0 && ones > 0) {
        // 205 gives 二百零五, while 110 gives 一百一十 without 零.
        said += digits.at(0);
    }
    if (ones > 0)
        said += digits.at(ones);
    return said;
}
