/*
 * Turns Chinese texts into traditional characters in bulk and puts them in place of the originals.
 * convert() builds the tables, carrying over what an earlier value already holds. translations()
 * and shown() then swap those tables in, leaving a translation without a converted form as it was
 * given. covers() tells whether a list of translations still needs another convert().
 */
#include "worker/traditionaltexts.h"

#include "worker/simplifiedchinese.h"

#include <QStringList>

namespace {

// Many texts in one call, parted by a character OpenCC leaves alone: a call
// costs the same for a verse as for the scripture.
constexpr QChar Separator(0x1E);

// Parts are matched to keys by position: the texts of two keys are joined around one separator and
// come back as two parts, part 0 for key 0 and part 1 for key 1. keys must keep its order until
// the loop ends.
QHash<QString, QString> converted(const QHash<QString, QString> &texts)
{
    QStringList keys = texts.keys();
    QStringList joined;
    joined.reserve(keys.size());
    for (const QString &key : keys)
        joined.append(texts.value(key));
    const QStringList parts
            = SimplifiedChinese::toTraditional(joined.join(Separator)).split(Separator);
    QHash<QString, QString> result;
    result.reserve(texts.size());
    // An empty table joins to an empty string, which splits into one part; 1 is not 0, but the
    // loop then has no key to visit and the result stays empty.
    const bool whole = parts.size() == keys.size();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        // A text that held the separator itself: each on its own.
        result.insert(key, whole ? parts.at(i) : SimplifiedChinese::toTraditional(texts.value(key)));
    }
    return result;
}

} // namespace

TraditionalTexts TraditionalTexts::convert(const QHash<QString, QString> &verses,
                                           const QList<Translation> &translations,
                                           const TraditionalTexts &earlier)
{
    TraditionalTexts texts;
    // verses is read only when earlier is empty, so earlier has to come from the same scripture.
    texts.verseTexts = earlier.isEmpty() ? converted(verses) : earlier.verseTexts;
    texts.convertedTranslations = earlier.convertedTranslations;
    for (const Translation &translation : translations) {
        if (!translation.isChinese() || texts.convertedTranslations.contains(translation.id))
            continue;
        QHash<QString, QString> original;
        for (const QString &key : translation.keys())
            original.insert(key, *translation.text(key));
        const QHash<QString, QString> done = converted(original);
        Translation shown = translation.converted(
                [&done](const QString &key, const QString &text) { return done.value(key, text); });
        shown.label = SimplifiedChinese::toTraditional(translation.label);
        texts.convertedTranslations.insert(translation.id, shown);
    }
    return texts;
}

QList<Translation> TraditionalTexts::translations(const QList<Translation> &shown) const
{
    QList<Translation> result;
    for (const Translation &translation : shown)
        result.append(convertedTranslations.value(translation.id, translation));
    return result;
}

LoadedScripture TraditionalTexts::shown(const LoadedScripture &scripture) const
{
    LoadedScripture shown = scripture;
    if (isEmpty())
        return shown;
    shown.verses = verseTexts;
    // converted() wants string keys, so sura 2 goes in as "2" and finds its name again under that
    // below.
    QHash<QString, QString> names;
    for (auto sura = scripture.report.suraNames.cbegin(); sura != scripture.report.suraNames.cend(); ++sura)
        names.insert(QString::number(sura.key()), sura->chinese);
    const QHash<QString, QString> done = converted(names);
    for (auto sura = shown.report.suraNames.begin(); sura != shown.report.suraNames.end(); ++sura)
        sura->chinese = done.value(QString::number(sura.key()));
    return shown;
}

// False for an empty value even when the list has no Chinese translation, as the main verses are
// unconverted then.
bool TraditionalTexts::covers(const QList<Translation> &shown) const
{
    for (const Translation &translation : shown) {
        if (translation.isChinese() && !convertedTranslations.contains(translation.id))
            return false;
    }
    return !isEmpty();
}
