#ifndef TRANSLATION_H
#define TRANSLATION_H

#include "worker/foldedtext.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <optional>

// A translation read beside the scripture: a file of the scripture's own
// format headed by <translation id label name translator language direction
// source licence order/>. What it is can be read alone, for the list; its
// texts once it is shown. A plain value whose texts are shared, read-only,
// by every copy: any thread.
class Translation
{
public:
    QString id; // as the query tool takes it: "en", "mazhonggang"
    QString label; // before each of its lines: "Sahih International"
    QString name;
    QString translator;
    QString language; // "zh", "en", "ur"…
    QString source;
    QString licence;
    QString filePath;
    bool rightToLeft = false;
    int order = 0; // the list's; files without one come after, by label

    bool isChinese() const { return language.startsWith(QLatin1String("zh")); }
    // What begins each of its lines: "马仲刚：", "Sahih International: ".
    QString lineLabel() const;
    bool isRead() const { return !verses.isNull(); }

    // A verse's text by its key ("[2:255]"), or null; and as searched.
    const QString *text(const QString &key) const;
    const QString *folded(const QString &key) const;
    int verseCount() const { return verses ? int(verses->size()) : 0; }

    // What the file is, from its head: nothing when it is no translation.
    static std::optional<Translation> readInfo(const QString &filePath);
    // The whole file; nothing, with the reason in problem, when it cannot be
    // read or holds no verse.
    static std::optional<Translation> read(const QString &filePath, QString *problem);
    // Every translation file in folder, in the list's order; the first of
    // two with one id.
    static QList<Translation> catalogue(const QString &folder);
    static QStringList ids(const QList<Translation> &translations);
    // The same translation with each text as convert gives it from its key
    // and text (and searched so).
    Translation converted(
            const std::function<QString(const QString &key, const QString &text)> &convert) const;
    // The keys of the verses it has.
    QStringList keys() const { return verses ? verses->keys() : QStringList(); }
    // Where the shipped translations are: translations/ in the working
    // directory, else the installed one beside the scripture.
    static QString folder();

private:
    struct Verse
    {
        QString text;
        QString folded; // the text itself where folding leaves it as it is

    };
    QSharedPointer<const QHash<QString, Verse>> verses;
};

#endif // TRANSLATION_H
