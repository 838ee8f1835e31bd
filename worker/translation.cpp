/*
 * Reads translation files through a streaming XML reader and answers lookups by verse key. Reading
 * the head alone is enough for the catalogue; a full read goes on from that same point to the
 * verses, keeping each text beside its folded form for searching. The verse table is filled before
 * it is attached to a value and is not changed afterwards, so converted() builds a new table
 * instead.
 */
#include "worker/translation.h"

#include "worker/declaredencoding.h"
#include "worker/scripturefiles.h"
#include "worker/tavrelxmlpaser.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace {

// The reader set on the file's text, as the scripture's own load reads it.
bool openReader(QFile &file, QXmlStreamReader &reader)
{
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Decoded text is preferred when there is one; otherwise the reader pulls from the file as it
    // parses, so file has to stay open and outlive that parsing.
    if (const std::optional<QString> text = DeclaredEncoding::decodeWithSystem(file))
        reader.addData(*text);
    else
        reader.setDevice(&file);
    return true;
}

// The <translation> element's facts; the reader stands on it.
Translation infoFrom(const QXmlStreamReader &reader, const QString &filePath)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const auto value = [&](const char *name) {
        return attributes.value(QLatin1String(name)).toString().trimmed();
    };
    Translation info;
    info.id = value("id");
    info.label = value("label");
    info.name = value("name");
    info.translator = value("translator");
    info.language = value("language");
    info.source = value("source");
    info.licence = value("licence");
    info.rightToLeft = value("direction") == QLatin1String("rtl");
    // A missing or non-numeric order gives 0, which catalogue() sorts behind the numbered ones.
    info.order = value("order").toInt(nullptr, 10);
    info.filePath = filePath;
    if (info.label.isEmpty())
        info.label = info.name.isEmpty() ? info.id : info.name;
    return info;
}

// Moves the reader to the file's <translation>; false when there is none
// before the first verse.
bool findInfo(QXmlStreamReader &reader)
{
    // On success the reader still stands on the element, whose attributes infoFrom() takes next.
    // An element with a blank id counts as none, since the id is what tells translations apart.
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"translation")
            return !reader.attributes().value(QLatin1String("id")).trimmed().isEmpty();
        if (reader.name() == u"sura")
            return false;
    }
    return false;
}

} // namespace

// The pointer leads into the shared table and holds only while some copy of the translation keeps
// that table. Null both for an unknown key and for a value made from the head alone.
const QString *Translation::text(const QString &key) const
{
    if (!verses)
        return nullptr;
    const auto found = verses->constFind(key);
    return found == verses->constEnd() ? nullptr : &found->text;
}

const QString *Translation::folded(const QString &key) const
{
    if (!verses)
        return nullptr;
    const auto found = verses->constFind(key);
    return found == verses->constEnd() ? nullptr : &found->folded;
}

QString Translation::lineLabel() const
{
    return label + (isChinese() ? QStringLiteral("：") : QStringLiteral(": "));
}

std::optional<Translation> Translation::readInfo(const QString &filePath)
{
    QFile file(filePath);
    QXmlStreamReader reader;
    if (!openReader(file, reader) || !findInfo(reader))
        return std::nullopt;
    return infoFrom(reader, filePath);
}

std::optional<Translation> Translation::read(const QString &filePath, QString *problem)
{
    QFile file(filePath);
    QXmlStreamReader reader;
    if (!openReader(file, reader)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    if (!findInfo(reader)) {
        *problem = reader.hasError() ? reader.errorString()
                                     : QStringLiteral("no <translation> element");
        return std::nullopt;
    }
    Translation translation = infoFrom(reader, filePath);
    auto verses = QSharedPointer<QHash<QString, Verse>>::create();
    verses->reserve(6236);
    // The ids seen last apply to the text that follows: sura 2 and then aya 255 give the key
    // [2:255]. A missing or non-numeric id counts as 0.
    int sura = 0;
    int aya = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"sura") {
            sura = reader.attributes().value(QLatin1String("id")).toInt();
        } else if (name == u"aya") {
            aya = reader.attributes().value(QLatin1String("id")).toInt();
        } else if (name == u"qurantext") {
            // By default readElementText() treats a child element as an error; the loop then ends
            // and the file is refused below.
            const QString text = reader.readElementText();
            // The first of two texts of one verse, as the scripture's load keeps it.
            const QString key = TavrelXMLPaser::verseKey({sura, aya});
            if (verses->contains(key))
                continue;
            QString folded = FoldedText::fold(text);
            // Storing text twice when folding changes nothing lets both members share one string
            // buffer.
            verses->insert(key, {text, folded == text ? text : folded});
        }
    }
    // An error partway refuses the whole file, so the verses read before it are not passed off as
    // a full translation.
    if (reader.hasError()) {
        *problem = QStringLiteral("%1 (%2:%3)")
                           .arg(reader.errorString())
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber());
        return std::nullopt;
    }
    if (verses->isEmpty()) {
        *problem = QStringLiteral("no verse");
        return std::nullopt;
    }
    translation.verses = verses;
    return translation;
}

QList<Translation> Translation::catalogue(const QString &folder)
{
    QList<Translation> found;
    const QDir dir(folder);
    // Name order decides which file is kept when two carry the same id.
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        std::optional<Translation> info = readInfo(dir.filePath(name));
        const auto sameId = [&](const Translation &t) { return info && t.id == info->id; };
        if (info && std::none_of(found.cbegin(), found.cend(), sameId))
            found.append(*info);
    }
    // Orders 2, 0 and 1 come out as 1, 2, 0, because zero and negatives compare as the largest
    // int. The sort is stable, so equal order and label keep the file name order.
    std::stable_sort(found.begin(), found.end(), [](const Translation &a, const Translation &b) {
        // Numbered first, in their order; the others after, by label.
        const int aOrder = a.order > 0 ? a.order : std::numeric_limits<int>::max();
        const int bOrder = b.order > 0 ? b.order : std::numeric_limits<int>::max();
        if (aOrder != bOrder)
            return aOrder < bOrder;
        return a.label < b.label;
    });
    return found;
}

// The folded form is made again from the new text, so that a search matches what is shown. A
// translation whose verses are not read comes back as a plain copy and convert is not called.
Translation Translation::converted(
        const std::function<QString(const QString &key, const QString &text)> &convert) const
{
    Translation copy(*this);
    if (!verses)
        return copy;
    auto texts = QSharedPointer<QHash<QString, Verse>>::create();
    texts->reserve(verses->size());
    for (auto verse = verses->cbegin(); verse != verses->cend(); ++verse) {
        const QString text = convert(verse.key(), verse->text);
        const QString folded = FoldedText::fold(text);
        texts->insert(verse.key(), {text, folded == text ? text : folded});
    }
    copy.verses = texts;
    return copy;
}

QStringList Translation::ids(const QList<Translation> &translations)
{
    QStringList found;
    for (const Translation &t : translations)
        found.append(t.id);
    return found;
}

QString Translation::folder()
{
    return ScriptureFiles::locate(QStringLiteral("translations"));
}
