#ifndef TRADITIONALTEXTS_H
#define TRADITIONALTEXTS_H

#include "worker/loadedscripture.h"
#include "worker/translation.h"

#include <QHash>
#include <QList>
#include <QString>

// What is shown in traditional characters: the main translation's verses and
// each Chinese translation's, converted once by OpenCC (hundreds of
// milliseconds for the whole scripture: away from the window). A plain value
// whose tables are shared by its copies; made on any thread.
class TraditionalTexts
{
public:
    // Nothing converted: shown as the files have it.
    TraditionalTexts() = default;

    // verses: the main translation's by key. Of the translations, the Chinese
    // ones; those done already in earlier are taken from it.
    static TraditionalTexts convert(const QHash<QString, QString> &verses,
                                    const QList<Translation> &translations,
                                    const TraditionalTexts &earlier);

    bool isEmpty() const { return verseTexts.isEmpty(); }
    const QHash<QString, QString> &verses() const { return verseTexts; }
    // The translations shown, each Chinese one as converted (when it is).
    QList<Translation> translations(const QList<Translation> &shown) const;
    // Whether every Chinese one of these is converted.
    bool covers(const QList<Translation> &shown) const;
    // The scripture as shown: its verses converted, and its suras' Chinese
    // names (converted here: a hundred short names).
    LoadedScripture shown(const LoadedScripture &scripture) const;

private:
    QHash<QString, QString> verseTexts;
    QHash<QString, Translation> convertedTranslations; // by id
};

#endif // TRADITIONALTEXTS_H
