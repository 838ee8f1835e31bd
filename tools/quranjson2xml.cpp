// Converts quran_zh.json of the quran-json package into the scripture file
// the reader loads: <quran><sura id name arabic transliteration type><aya id>
// <qurantext>…</qurantext><arabic>…</arabic></aya>…: the Chinese translation,
// then the Arabic original.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "quranjson2xml: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: quranjson2xml INPUT.json OUTPUT.xml"));

    QFile input(args.at(1));
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(args.at(1), input.errorString()));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (!json.isArray())
        return fail(QStringLiteral("%1 is not a JSON array of suras: %2")
                            .arg(args.at(1), parseError.errorString()));

    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), output.errorString()));

    QXmlStreamWriter xml(&output);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quran"));
    int verses = 0;
    const QJsonArray suras = json.array();
    for (const QJsonValue &suraValue : suras) {
        const QJsonObject sura = suraValue.toObject();
        xml.writeStartElement(QStringLiteral("sura"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(sura.value(u"id").toInt()));
        xml.writeAttribute(QStringLiteral("name"), sura.value(u"translation").toString());
        xml.writeAttribute(QStringLiteral("arabic"), sura.value(u"name").toString());
        xml.writeAttribute(QStringLiteral("transliteration"),
                           sura.value(u"transliteration").toString());
        xml.writeAttribute(QStringLiteral("type"), sura.value(u"type").toString());
        const QJsonArray ayas = sura.value(u"verses").toArray();
        for (const QJsonValue &ayaValue : ayas) {
            const QJsonObject aya = ayaValue.toObject();
            xml.writeStartElement(QStringLiteral("aya"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(aya.value(u"id").toInt()));
            xml.writeTextElement(QStringLiteral("qurantext"), aya.value(u"translation").toString());
            const QString original = aya.value(u"text").toString();
            if (!original.isEmpty())
                xml.writeTextElement(QStringLiteral("arabic"), original);
            xml.writeEndElement();
            ++verses;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();

    if (xml.hasError() || !output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), output.errorString()));
    QTextStream(stdout) << "wrote " << suras.size() << " suras, " << verses << " verses to "
                        << args.at(2) << Qt::endl;
    return 0;
}
