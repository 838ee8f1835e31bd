/*
 * Parses JSON and streams the suras out as XML. write goes over the suras twice: first to collect
 * each verse's reference, then to print them, because the divisions stand at the head of the file
 * and their starts are checked against the verses that follow. Failures come back as an empty
 * optional with the reason in problem, and by then part of the XML may already be on the device,
 * so the caller has to discard it.
 */
#include "tools/scripturejson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

// Every list of starts, each start a verse the translation has.
bool writeDivisions(QXmlStreamWriter &xml, const QJsonObject &divisions,
                    const QSet<QString> &verses, QString *problem)
{
    xml.writeStartElement(QStringLiteral("divisions"));
    xml.writeAttribute(QStringLiteral("source"), divisions.value(u"source").toString());
    // The kinds are written in this order, one element each, and a list the JSON lacks gives an
    // empty element. The starts are joined by blanks, as in "1:1 2:142".
    for (const char *kind : {"juz", "hizb", "manzil", "page", "ruku", "sajda"}) {
        QStringList starts;
        const QJsonArray list = divisions.value(QLatin1String(kind)).toArray();
        for (const QJsonValue &start : list) {
            // A start must equal a collected reference exactly: "2:142" passes if the sura with id
            // 2 has a verse with id 142. A value that is no string reads as empty text and is
            // refused.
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

namespace ScriptureJson {

std::optional<QJsonDocument> read(const QByteArray &bytes, QString *problem)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    // A failed parse gives a null document, and parseError then holds the reason.
    if (json.isNull()) {
        *problem = parseError.errorString();
        return std::nullopt;
    }
    return json;
}

std::optional<int> write(const QJsonDocument &json, const std::optional<QJsonDocument> &divisions,
                         QIODevice *output, QString *problem)
{
    if (!json.isArray()) {
        *problem = QStringLiteral("not a JSON array of suras");
        return std::nullopt;
    }
    const QJsonArray suras = json.array();
    // References have the form sura:aya, such as "2:255", the same form the divisions use for
    // their starts.
    QSet<QString> references;
    for (const QJsonValue &sura : suras) {
        const QString number = QString::number(sura[u"id"].toInt());
        for (const QJsonValue &aya : sura[u"verses"].toArray())
            references.insert(number + QLatin1Char(':') + QString::number(aya[u"id"].toInt()));
    }

    QXmlStreamWriter xml(output);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quran"));
    // On a refused start the XML is left with open elements; returning nothing tells the caller
    // not to keep it.
    if (divisions && !writeDivisions(xml, divisions->object(), references, problem))
        return std::nullopt;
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
            // The arabic element is left out when there is no original, so a reader of the file
            // cannot count on finding one in each aya.
            const QString original = aya.value(u"text").toString();
            if (!original.isEmpty())
                xml.writeTextElement(QStringLiteral("arabic"), original);
            xml.writeEndElement();
            ++verses;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // The calls above are not checked one by one: the writer's error state persists once set, so a
    // single check after the last call covers the whole document.
    xml.writeEndDocument();
    // The writer stops at a character XML cannot hold (a control character,
    // half a surrogate pair) as at a failing device, and does not say which.
    if (xml.hasError()) {
        *problem = QStringLiteral("cannot write (%1), or the text holds a character XML "
                                  "cannot hold")
                           .arg(output->errorString());
        return std::nullopt;
    }
    return verses;
}

} // namespace ScriptureJson
