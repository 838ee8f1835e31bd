#include "worker/arabickeyword.h"

namespace {

constexpr char16_t Tatweel = 0x0640;
constexpr char16_t Alef = 0x0627;
constexpr char16_t Yeh = 0x064A;

bool isDropped(QChar c)
{
    // The Arabic letters and the common vowel marks without a look-up in
    // Unicode's tables: they are most of what a search folds.
    const char16_t u = c.unicode();
    if (u < 0x0300 || (u >= 0x0621 && u <= 0x063A) || (u >= 0x0641 && u <= 0x064A))
        return false;
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0670 || u == Tatweel)
        return true;
    return c.category() == QChar::Mark_NonSpacing;
}

// The folded form of a kept character.
QChar foldedLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0622: // alef with madda above
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0671: // alef wasla
        return QChar(Alef);
    case 0x0649: // alef maksura
        return QChar(Yeh);
    default:
        return c;
    }
}

} // namespace

ArabicKeyword::ArabicKeyword(const QString &keyword)
    : typed(keyword)
    , folded(fold(keyword))
{ }

bool ArabicKeyword::isArabic(QStringView keyword)
{
    // By block, not by script: Unicode gives the vowel marks the script
    // Inherited, and a keyword of marks alone is searched in the original too.
    for (const QChar c : keyword) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F)
            || (u >= 0x08A0 && u <= 0x08FF) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

QString ArabicKeyword::fold(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isDropped(c))
            result.append(foldedLetter(c));
    }
    return result;
}

void ArabicKeyword::foldWithOrigins(QStringView text, bool withOrigins) const
{
    // Written through raw pointers into buffers kept from call to call: the
    // search and the count fold every original they look at.
    foldedText.resize(text.size());
    if (withOrigins)
        origins.resize(text.size());
    QChar *out = foldedText.data();
    qsizetype *origin = withOrigins ? origins.data() : nullptr;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isDropped(text[i]))
            continue;
        out[kept] = foldedLetter(text[i]);
        if (origin)
            origin[kept] = i;
        ++kept;
    }
    foldedText.resize(kept);
}

bool ArabicKeyword::occursIn(QStringView text) const
{
    if (typed.isEmpty())
        return false;
    if (folded.isEmpty())
        return text.contains(typed);
    foldWithOrigins(text, false);
    return foldedText.contains(folded);
}

qsizetype ArabicKeyword::count(QStringView text) const
{
    if (typed.isEmpty())
        return 0;
    QStringView haystack = text;
    QStringView needle = typed;
    if (!folded.isEmpty()) {
        foldWithOrigins(text, false);
        haystack = foldedText;
        needle = folded;
    }
    qsizetype found = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0;
         at = haystack.indexOf(needle, at + needle.size()))
        ++found;
    return found;
}

QList<ArabicKeyword::Hit> ArabicKeyword::hits(QStringView text) const
{
    QList<Hit> found;
    if (typed.isEmpty())
        return found;
    if (folded.isEmpty()) {
        for (qsizetype at = text.indexOf(typed); at >= 0;
             at = text.indexOf(typed, at + typed.size()))
            found.append({at, typed.size()});
        return found;
    }
    foldWithOrigins(text, true);
    for (qsizetype at = foldedText.indexOf(folded); at >= 0;
         at = foldedText.indexOf(folded, at + folded.size())) {
        const qsizetype start = origins.at(at);
        qsizetype end = origins.at(at + folded.size() - 1) + 1;
        // The marks of the last letter belong to the hit.
        while (end < text.size() && text[end].category() == QChar::Mark_NonSpacing)
            ++end;
        found.append({start, end - start});
    }
    return found;
}
