// The converter: quran-json's file (and, after a zero byte, the divisions) to
// the scripture file, which must then read back whole.

#include "tests/fuzz/fuzzinput.h"
#include "tools/scripturejson.h"

#include <QBuffer>
#include <QJsonArray>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype cut = input.indexOf('\0');
    QString problem;
    const std::optional<QJsonDocument> suras
            = ScriptureJson::read(cut < 0 ? input : input.left(cut), &problem);
    if (!suras) {
        FUZZ_CHECK(!problem.isEmpty());
        return 0;
    }
    std::optional<QJsonDocument> divisions;
    if (cut >= 0) {
        divisions = ScriptureJson::read(input.mid(cut + 1), &problem);
        if (!divisions)
            return 0;
    }

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    const std::optional<int> verses = ScriptureJson::write(*suras, divisions, &output, &problem);
    if (!verses) {
        FUZZ_CHECK(!problem.isEmpty());
        return 0;
    }
    // What was written is a scripture file: well-formed, with every sura and verse.
    QXmlStreamReader xml(output.data());
    int suraCount = 0;
    int ayaCount = 0;
    int textCount = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        suraCount += xml.name() == u"sura";
        ayaCount += xml.name() == u"aya";
        textCount += xml.name() == u"qurantext";
    }
    if (xml.hasError())
        std::fprintf(stderr, "%s\n", qPrintable(xml.errorString()));
    FUZZ_CHECK(!xml.hasError());
    FUZZ_CHECK(suraCount == suras->array().size());
    FUZZ_CHECK(ayaCount == *verses && textCount == *verses);
    return 0;
}
