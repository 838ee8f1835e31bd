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
    // Registers every font in the fonts folder beside the program; returns how many.
    static int registerBundled();
    // The result font's families: the design's "Weight", then the Chinese ones.
    static QStringList resultFamilies();
};

#endif // PLATFORMFONTS_H
