// Loading and searching scriptures 1, 4 and 16 times the size of the real one.

#include "benchcommon.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The scripture with every sura's ayas repeated `times` times, numbered on.
QString writeScaled(const QString &source, int times, const QTemporaryDir &dir)
{
    QFile in(source);
    in.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&in);
    QList<QStringList> suras;
    while (!reader.atEnd()) {
        reader.readNext();
        // Only the verse texts are kept, one list for each sura; ids and other elements are
        // dropped. A qurantext must come inside a sura, because last() needs a list to append to.
        if (reader.isStartElement() && reader.name() == u"sura")
            suras.append(QStringList());
        else if (reader.isStartElement() && reader.name() == u"qurantext")
            suras.last().append(reader.readElementText());
    }
    const QString path = dir.filePath(QStringLiteral("scaled-%1.xml").arg(times));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quran"));
    for (int s = 0; s < suras.size(); ++s) {
        xml.writeStartElement(QStringLiteral("sura"));
        // Suras are numbered by their order in the source, from 1, whatever ids they had there.
        xml.writeAttribute(QStringLiteral("id"), QString::number(s + 1));
        // Counted outside the copy loop, so the ids run on through the copies and none repeats
        // within a sura. Seven ayas taken 4 times get ids 1 to 28, and the first text comes back
        // as 8, 15 and 22.
        int aya = 0;
        for (int copy = 0; copy < times; ++copy) {
            for (const QString &text : std::as_const(suras[s])) {
                xml.writeStartElement(QStringLiteral("aya"));
                xml.writeAttribute(QStringLiteral("id"), QString::number(++aya));
                xml.writeTextElement(QStringLiteral("qurantext"), text);
                xml.writeEndElement();
            }
        }
        xml.writeEndElement();
    }
    // Also closes the quran element, which is still open here.
    xml.writeEndDocument();
    return path;
}

} // namespace

void benchScale(const QString &scripture)
{
    out() << "\n### Scale\n\n| size | verses | load | per verse | search \"安拉\" | per verse "
             "|\n|---|---:|---:|---:|---:|---:|"
          << Qt::endl;
    // Holds the scaled files for the whole loop and deletes them on return.
    QTemporaryDir dir;
    for (int times : {1, 4, 16}) {
        const QString path = writeScaled(scripture, times, dir);
        int verses = 0;
        const double load = medianMs(
                [&] {
                    // A new worker for each run, so that no run finds a scripture already loaded.
                    TimedWorker fresh;
                    // Verses are counted by the line breaks in the answer; both per-verse columns
                    // divide by this number.
                    verses = fresh.ask(QueryRequest::loadScripture(path)).count(QLatin1Char('\n'));
                },
                3);
        // Loaded once outside the timing, so the search column holds the search alone.
        TimedWorker worker;
        worker.ask(QueryRequest::loadScripture(path));
        const double search = worker.time(
                [] { return QueryRequest::keywordSearch(QStringLiteral("安拉")); }, 3);
        // Times are in ms, so the factor 1000 gives µs per verse: 100 ms for 25000 verses is 100 *
        // 1000 / 25000 = 4.00 µs.
        out() << QStringLiteral("| %1× | %2 | %3 ms | %4 µs | %5 ms | %6 µs |")
                         .arg(times)
                         .arg(verses)
                         .arg(load, 0, 'f', 1)
                         .arg(load * 1000 / verses, 0, 'f', 2)
                         .arg(search, 0, 'f', 1)
                         .arg(search * 1000 / verses, 0, 'f', 2)
              << Qt::endl;
    }
}
