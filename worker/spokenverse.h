#ifndef SPOKENVERSE_H
#define SPOKENVERSE_H

#include <QString>
#include <QStringList>

// A verse's translation as a listener hears it read by the system's voice:
// without its key and the translator's bracket marks (the words inside them
// are read), cut into sentences short enough that pausing or stopping the
// voice between two of them is heard at once; and a verse's number as it is
// said ("第二章第二百五十五节"). The words are the translator's, none changed.
// Any thread.
class SpokenVerse
{
public:
    // A piece is cut at the first comma once it is this long.
    static constexpr int LongSentence = 24;

    static QStringList sentences(const QString &text);
    static QString number(int sura, int aya);
    // 1 to 999 in Chinese numerals: 十, 十五, 一百零五, 一百一十, 二百五十五.
    static QString chineseNumber(int n);
};

#endif // SPOKENVERSE_H
