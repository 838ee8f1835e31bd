/*
 * Builds the heading and the basmala of a sura from a copy of the loaded scripture and passes both
 * through shownAs, if one is set, as the last step.
 */
#include "worker/suraheadings.h"

#include "worker/statustexts.h"

#include <QStringList>

namespace {

// The basmala is 1:1; sura 9 opens without one.
bool opensWithBasmala(int sura)
{
    return sura != 1 && sura != 9;
}

const QString BasmalaKey = QStringLiteral("[1:1]");

} // namespace

SuraHeadings::SuraHeadings(const LoadedScripture &scripture,
                           QString (*shownAs)(const QString &))
    : scripture(scripture)
    , shownAs(shownAs)
{ }

QString SuraHeadings::heading(int sura) const
{
    const SuraNames names = scripture.names(sura);
    QStringList parts{StatusTexts::suraTitle(scripture, sura)};
    // Isolated, so that the Arabic name does not turn the line right to left.
    if (!names.arabic.isEmpty())
        parts.append(QChar(0x2068) + names.arabic + QChar(0x2069));
    // Another value, or none, adds no part to the heading.
    if (names.revelation == QLatin1String("meccan"))
        parts.append(tr("麦加"));
    else if (names.revelation == QLatin1String("medinan"))
        parts.append(tr("麦地那"));
    parts.append(tr("%1 节").arg(scripture.verseCount(sura)));
    const QString line = parts.join(QStringLiteral(" · "));
    // Converted after joining, so shownAs gets the complete line, the Arabic name and its
    // isolating marks included.
    return shownAs ? shownAs(line) : line;
}

QString SuraHeadings::basmala(int sura) const
{
    if (!opensWithBasmala(sura))
        return QString();
    const QString line = scripture.verse(BasmalaKey);
    return shownAs ? shownAs(line) : line;
}

QString SuraHeadings::basmalaOriginal(int sura) const
{
    // Asking basmala() covers the suras without one and a file without 1:1 in a single test. The
    // original does not go through shownAs.
    return basmala(sura).isEmpty() ? QString() : scripture.originals.value(BasmalaKey);
}
