#ifndef VIEWLINES_H
#define VIEWLINES_H

#include "window/platformfonts.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>

// What a line of the result view is, by the state the presenter gives its
// block, and the original's font: read by the presenter and the print.
namespace ViewLines {

// The block state of a line that holds a verse's original.
constexpr int OriginalLine = 1;
// A sura's heading or basmala: no verse, never marked.
constexpr int HeadingLine = 2;
// The basmala's original: a heading in the original's font.
constexpr int HeadingOriginalLine = 3;
// A line of the shown translation N: TranslationLine + N.
constexpr int TranslationLine = 16;

// The original's font: Amiri Quran, made for the Uthmani script, a third
// larger than the translation's, where the two read alike. Its line keeps
// room above the letters for stacked marks: the verse layout measures the
// ink, not the line, to keep it close under its verse.
inline QTextCharFormat originalFormat(int translationSize)
{
    QTextCharFormat format;
    format.setFontFamilies(PlatformFonts::originalFamilies());
    format.setFontPointSize(translationSize * 4 / 3.0);
    return format;
}

// The sign of prostration (sajda), in the original's text and after the key
// of a verse of prostration, and the colour of both.
constexpr char16_t SajdaSign = 0x06E9;
inline QColor sajdaColour(bool night)
{
    return night ? QColor(255, 128, 112) : QColor(178, 34, 34);
}

// The key of a verse of prostration and its sign: bold, in their colour.
inline QTextCharFormat sajdaFormat(bool night)
{
    QTextCharFormat format;
    format.setForeground(sajdaColour(night));
    format.setFontWeight(QFont::Bold);
    return format;
}

// A translation's line: its label in a colour of its own, its text in the
// translation's families (Chinese in the view's; Urdu a third larger, as the
// original).
inline QTextCharFormat translationFormat(const QString &language, int translationSize)
{
    QTextCharFormat format;
    // Chinese as the verse's own line, in the view's font.
    if (!language.startsWith(QLatin1String("zh")))
        format.setFontFamilies(PlatformFonts::translationFamilies(language));
    if (language == QLatin1String("ur"))
        format.setFontPointSize(translationSize * 4 / 3.0);
    return format;
}
inline QColor translationLabelColour(bool night)
{
    return night ? QColor(150, 190, 235) : QColor(30, 80, 150);
}

// Where two Chinese translations differ: dotted underline and a colour of
// its own, unlike a hit's yellow ground, readable by day and by night.
inline QTextCharFormat differenceFormat(bool night)
{
    QTextCharFormat format;
    const QColor colour = night ? QColor(255, 170, 120) : QColor(170, 60, 0);
    format.setForeground(colour);
    format.setUnderlineStyle(QTextCharFormat::DotLine);
    format.setUnderlineColor(colour);
    return format;
}

// Which of the shown translations a line belongs to, or -1.
inline int translationOf(const QTextBlock &block)
{
    return block.userState() >= TranslationLine ? block.userState() - TranslationLine
            : -1;
}

inline bool holdsOriginal(const QTextBlock &block)
{
    return block.userState() == OriginalLine
            || block.userState() == HeadingOriginalLine;
}

inline bool isHeading(const QTextBlock &block)
{
    return block.userState() == HeadingLine
            || block.userState() == HeadingOriginalLine;
}

// A verse's own line: not its original, not a heading.
inline bool isVerseLine(const QTextBlock &block)
{
    return block.userState() <= 0;
}

} // namespace ViewLines

#endif // VIEWLINES_H
