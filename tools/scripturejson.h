#ifndef SCRIPTUREJSON_H
#define SCRIPTUREJSON_H

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// quran_zh.json of the quran-json package as the scripture file the reader
// loads: <quran><sura id name arabic transliteration type><aya id>
// <qurantext>…</qurantext><arabic>…</arabic></aya>…: the Chinese translation,
// then the Arabic original. Given the divisions quranmeta2json.mjs wrote, the
// file begins with <divisions source><juz>1:1 2:142 …</juz>…</divisions>:
// where each juz, hizb quarter, manzil, page and ruku begins, and the verses
// of prostration.
namespace ScriptureJson {

// The JSON document, or nothing with the parser's reason in problem.
std::optional<QJsonDocument> read(const QByteArray &bytes, QString *problem);

// Writes the scripture file to output; the number of verses written, or
// nothing with the reason in problem (what was written is then no file).
std::optional<int> write(const QJsonDocument &suras, const std::optional<QJsonDocument> &divisions,
                         QIODevice *output, QString *problem);

} // namespace ScriptureJson

#endif // SCRIPTUREJSON_H
