#ifndef ARABICKEYWORD_H
#define ARABICKEYWORD_H

#include <QList>
#include <QString>
#include <QStringView>

// A keyword searched in the Arabic original the way a reader types it: both
// sides compared without vowel and recitation marks (general category Mn) and
// tatweel, with the alef forms read as alef and alef maksura as yeh. A keyword
// of marks alone is searched as typed. Used on one thread at a time: it keeps
// a buffer for the folded text.
class ArabicKeyword
{
public:
    // Where one hit lies in the original, in its own characters.
    struct Hit
    {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Hit &a, const Hit &b)
        {
            return a.start == b.start && a.length == b.length;
        }
    };

    explicit ArabicKeyword(const QString &keyword);

    // The keyword holds an Arabic letter or mark, so it is searched in the original.
    static bool isArabic(QStringView keyword);
    // The text as compared: marks and tatweel gone, letter forms folded.
    static QString fold(QStringView text);

    bool isEmpty() const { return typed.isEmpty(); }
    bool occursIn(QStringView text) const;
    // How many hits there are: the size of hits(), without placing them.
    qsizetype count(QStringView text) const;
    // Every hit, left to right and not overlapping; a hit covers the marks
    // inside it and those of its last letter.
    QList<Hit> hits(QStringView text) const;

private:
    // Folds text into foldedText, and into origins the index in text of
    // each folded character.
    void foldWithOrigins(QStringView text, bool withOrigins) const;

    QString typed;
    QString folded; // empty: searched as typed
    mutable QString foldedText;
    mutable QList<qsizetype> origins;
};

#endif // ARABICKEYWORD_H
