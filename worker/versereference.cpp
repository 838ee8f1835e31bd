/*
 * Parses a typed verse reference from left to right and judges it in a separate step. parse()
 * settles only the form, through a small cursor that skips blanks before each part. check()
 * compares the numbers with the range of suras and the sura's verse count, so a well-formed
 * reference may still name nothing.
 */
#include "worker/versereference.h"

#include <limits>

namespace {

constexpr int LastSura = 114;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

bool isColon(QChar c)
{
    return c == QLatin1Char(':') || c == QChar(0xFF1A);
}

// Hyphen, full-width hyphen, en dash, tilde, full-width tilde.
bool isDash(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0xFF0D) || c == QChar(0x2013)
            || c == QLatin1Char('~') || c == QChar(0xFF5E);
}

class Reader
{
public:
    explicit Reader(QStringView text)
        : text(text)
    { }

    void skipBlanks()
    {
        while (at < text.size() && isBlank(text.at(at)))
            ++at;
    }
    // Blanks are consumed even when the character does not match; the character itself stays for
    // the next call.
    bool take(bool (*is)(QChar))
    {
        skipBlanks();
        const bool there = at < text.size() && is(text.at(at));
        at += there;
        return there;
    }
    // A run of decimal digits; a number past int's range reads as its largest.
    std::optional<int> number()
    {
        skipBlanks();
        qint64 value = 0;
        const qsizetype first = at;
        for (; at < text.size() && text.at(at).isDigit(); ++at) {
            value = value * 10 + text.at(at).digitValue();
            // Capping after each digit keeps the next multiplication within qint64 however long
            // the run is: 9999999999 becomes 2147483647, and the remaining digits are still
            // consumed.
            value = qMin<qint64>(value, std::numeric_limits<int>::max());
        }
        return at > first ? std::optional<int>(int(value)) : std::nullopt;
    }
    bool atEnd()
    {
        skipBlanks();
        return at == text.size();
    }

private:
    QStringView text;
    qsizetype at = 0;
};

} // namespace

std::optional<VerseReference> VerseReference::parse(QStringView text)
{
    Reader reader(text);
    VerseReference reference;
    const std::optional<int> sura = reader.number();
    if (!sura)
        return std::nullopt;
    reference.sura = *sura;
    if (reader.atEnd())
        return reference;
    if (!reader.take(isColon))
        return std::nullopt;
    const std::optional<int> first = reader.number();
    if (!first)
        return std::nullopt;
    reference.wholeSura = false;
    // Both ends are set for a lone verse; "2:255-257" has 255 in both here and gets 257 as lastAya
    // further down.
    reference.firstAya = reference.lastAya = *first;
    if (reader.atEnd())
        return reference;
    if (!reader.take(isDash))
        return std::nullopt;
    const std::optional<int> last = reader.number();
    if (!last || !reader.atEnd())
        return std::nullopt;
    reference.lastAya = *last;
    return reference;
}

// The sura is judged before its verses, so a bare "2" is SuraMissing when the count is 0. With 286
// verses, "2:280-300" is NoSuchVerse and "2:5-3", which parse() accepts, is ReversedRange.
VerseReference::Problem VerseReference::check(int suraVerses) const
{
    if (sura < 1 || sura > LastSura)
        return NoSuchSura;
    if (suraVerses <= 0)
        return SuraMissing;
    if (wholeSura)
        return Fine;
    // "2:0" names no verse: aya 0 is no shorthand for the sura here.
    if (firstAya < 1 || firstAya > suraVerses || lastAya > suraVerses)
        return NoSuchVerse;
    return lastAya < firstAya ? ReversedRange : Fine;
}
