#ifndef VERSEREFERENCE_H
#define VERSEREFERENCE_H

#include <QString>
#include <QStringView>

#include <optional>

// A verse reference as readers write it: "2:255", "2：255", "2:255-257" (a
// range within one sura) or "2" (a whole sura), blanks around the parts
// allowed, digits half- or full-width. Numbers are read as written; whether
// the scripture has them is check()'s business.
struct VerseReference
{
    enum Problem {
        Fine,
        NoSuchSura, // outside 1 to 114
        SuraMissing, // within them, but the file holds none of its verses
        NoSuchVerse, // an aya of 0 or past the sura's last
        ReversedRange // the range ends before it starts
    };

    // What no reader means by a reference is not one: "2:", ":5", "2 3", "-1".
    static std::optional<VerseReference> parse(QStringView text);

    // suraVerses: how many verses the scripture gives the sura.
    Problem check(int suraVerses) const;
    int sura = 0;
    bool wholeSura = true; // no aya given
    int firstAya = 0;
    int lastAya = 0; // firstAya when one verse
};

#endif // VERSEREFERENCE_H
