#ifndef PLATFORMFONTS_H
#define PLATFORMFONTS_H

#include <QStringList>

// The fonts that differ by platform. Windows has its own Chinese fonts but no
// Amiri: the Windows build ships Amiri in a fonts folder beside the program,
// registered at start. On Linux the package depends on Debian's Amiri, and
// the Chinese font is whichever the system gives Chinese text. GUI thread.
class PlatformFonts
{
public:
    // Registers every font in the fonts folder beside the program; returns how
    // many. Where the interface font then resolves to one of them, it becomes
    // the Chinese family. After the application is made.
    static int registerBundled();
    // The family Chinese text is drawn in: on Windows the first there of
    // Microsoft YaHei UI, Microsoft YaHei and SimSun, else any the system
    // has for Chinese; elsewhere the one the system gives Chinese text.
    static QString chineseFamily();
    // How much larger than usual the system draws its text: on Windows its
    // text size setting (the interface font against its usual 9 points), at
    // least 1 and at most 2.25 as Windows offers; elsewhere 1, as the screen's
    // scale already sizes the points.
    static qreal textScale();
    static qreal textScale(qreal interfacePoints);
    // The original's families: Amiri Quran, made for the Uthmani script, then Amiri.
    static QStringList originalFamilies();
    // The result font's families: the design's "Weight", the Chinese one,
    // then the original's, for the Arabic in the headings.
    static QStringList resultFamilies();
    // A translation's families by its language: Chinese as the result's;
    // Urdu in Amiri, which has its letters; any other in a Latin family
    // first (Segoe UI on Windows, DejaVu Sans elsewhere), then the result's.
    static QStringList translationFamilies(const QString &language);
};

#endif // PLATFORMFONTS_H
