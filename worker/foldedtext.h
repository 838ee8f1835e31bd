#ifndef FOLDEDTEXT_H
#define FOLDEDTEXT_H

#include <QList>
#include <QString>
#include <QStringView>

// A translation's text as a keyword is looked for in it: letters in their
// case-folded form, and the accents of Latin, Greek and Cyrillic letters
// dropped (é as e, ё as е), so that "misericorde" finds "miséricorde". Other
// scripts keep their marks. A plain value; any thread.
class FoldedText
{
public:
    FoldedText() = default;
    explicit FoldedText(QStringView text);

    const QString &text() const { return folded; }

    // Every occurrence of word (folded already) in the text the folding was
    // made of, as (start, length) there; an empty word occurs nowhere.
    struct Hit
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QList<Hit> hits(QStringView foldedWord) const;

    // text folded, without the map back to it: what a keyword is searched as.
    static QString fold(QStringView text);

private:
    QString folded;
    // For each character of folded, where its source character starts; one
    // past the end closes the list.
    QList<qsizetype> origins;
};

#endif // FOLDEDTEXT_H
