// Converts quran_zh.json of the quran-json package into the scripture file
// the reader loads: <quran><sura id name arabic transliteration type><aya id>
// <qurantext>…</qurantext><arabic>…</arabic></aya>…: the Chinese translation,
// then the Arabic original. Given the divisions quranmeta2json.mjs wrote, the
// file begins with <divisions source><juz>1:1 2:142 …</juz>…</divisions>:
// where each juz, hizb quarter, manzil, page and ruku begins, and the verses
// of prostration.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QSet>
#include <QXmlStreamWriter>

#include <optional>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "quranjson2xml: " << message << Qt::endl;
    return 1;
}

std::optional<QJsonDocument> readJson(const QString &fileName, QString *problem)
{
    QFile input(fileName);
    if (!input.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(fileName, input.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (json.isNull()) {
        *problem = QStringLiteral("%1: %2").arg(fileName, parseError.errorString());
        return std::nullopt;
    }
    return json;
}

// Every list of starts, each start a verse the translation has.
bool writeDivisions(QXmlStreamWriter &xml, const QJsonObject &divisions,
                    const QSet<QString> &verses, QString *problem)
{
    xml.writeStartElement(QStringLiteral("divisions"));
    xml.writeAttribute(QStringLiteral("source"), divisions.value(u"source").toString());
    for (const char *kind : {"juz", "hizb", "manzil", "page", "ruku", "sajda"}) {
        QStringList starts;
        const QJsonArray list = divisions.value(QLatin1String(kind)).toArray();
        for (const QJsonValue &start : list) {
            if (!verses.contains(start.toString())) {
                *problem = QStringLiteral("%1 starts at %2, which is no verse")
                                   .arg(QLatin1String(kind), start.toString());
                return false;
            }
            starts.append(start.toString());
        }
        xml.writeTextElement(QLatin1String(kind), starts.join(QLatin1Char(' ')));
    }
    xml.writeEndElement();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4)
        return fail(QStringLiteral("usage: quranjson2xml INPUT.json OUTPUT.xml [DIVISIONS.json]"));

    QString problem;
    const std::optional<QJsonDocument> json = readJson(args.at(1), &problem);
    if (!json)
        return fail(problem);
    if (!json->isArray())
        return fail(QStringLiteral("%1 is not a JSON array of suras").arg(args.at(1)));
    std::optional<QJsonDocument> divisions;
    if (args.size() == 4) {
        divisions = readJson(args.at(3), &problem);
        if (!divisions)
            return fail(problem);
    }
    const QJsonArray suras = json->array();
    QSet<QString> references;
    for (const QJsonValue &sura : suras) {
        const QString number = QString::number(sura[u"id"].toInt());
        for (const QJsonValue &aya : sura[u"verses"].toArray())
            references.insert(number + QLatin1Char(':') + QString::number(aya[u"id"].toInt()));
    }

    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), output.errorString()));

    QXmlStreamWriter xml(&output);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quran"));
    if (divisions && !writeDivisions(xml, divisions->object(), references, &problem)) {
        output.cancelWriting();
        return fail(problem);
    }
    int verses = 0;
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
