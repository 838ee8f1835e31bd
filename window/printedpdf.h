#ifndef PRINTEDPDF_H
#define PRINTEDPDF_H

#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QString>

// A PDF the toolkit's PDF engine printed, made to read as what was printed.
// The engine maps each glyph back to the first character the font draws with
// it, and the CJK fonts draw a radical (⼀ U+2F00, ⻚ U+2EDA) with the glyph of
// its ideograph (一, 页) and ‘ with the glyph of ʻ: text copied or searched in
// the PDF came out in radicals and look-alikes. In the PDF's character maps,
// a character that was not printed is put back as the printed one its font
// draws alike, and the glyph of two em dashes (the two-em dash's) as two em
// dashes. The streams' lengths and the cross-reference table follow.
namespace PrintedPdf {

// Mends the file in place (written whole or not at all); false with the
// reason when it cannot be read or written. A file with nothing to mend is
// left as it is.
// printed: the text printed; fonts: those it was printed in.
bool mendText(const QString &fileName, const QString &printed, const QList<QRawFont> &fonts,
              QString *problem);

// The PDF's bytes with its character maps mended; how many entries changed.
QByteArray mended(const QByteArray &pdf, const QString &printed, const QList<QRawFont> &fonts,
                  int *changed = nullptr);

} // namespace PrintedPdf

#endif // PRINTEDPDF_H
