// The worker: loading the scripture and answering queries, against the same
// work done on one flat array.

#include "benchcommon.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QXmlStreamReader>

namespace {

// Times the worker's load of the scripture and its queries, and prints each figure beside a
// simpler way of doing similar work: a bare XML pass, a linear scan, a concatenation. The text
// answered to the load feeds the flat baseline and is handed back to the caller. One worker serves
// the query rows and has to be loaded before the first of them, while the load row builds a new
// worker inside the timed code.
double bareXmlPass(const QString &path)
{
    return medianMs([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            reader.readNext();
    });
}

} // namespace

QString benchWorker(const QString &scripture)
{
    header(QStringLiteral("Worker"));
    QString loadAnswer;
    // The answer is kept from inside the timed code, so no further load is needed to count the
    // verses or build the flat copy.
    const double loadMs = medianMs([&] {
        TimedWorker fresh;
        loadAnswer = fresh.ask(QueryRequest::loadScripture(scripture));
    });
    row(QStringLiteral("load the scripture (%1 verses)").arg(loadAnswer.count(QLatin1Char('\n'))),
        loadMs, QStringLiteral("bare QXmlStreamReader pass"), bareXmlPass(scripture));

    TimedWorker worker;
    worker.ask(QueryRequest::loadScripture(scripture));
    const FlatScripture flat(loadAnswer);
    const QList<QPair<QString, QString>> keywords = {
            {QStringLiteral("common word \"安拉\""), QStringLiteral("安拉")},
            {QStringLiteral("rare word \"库尔西\""), QStringLiteral("库尔西")},
            {QStringLiteral("word found nowhere"), QStringLiteral("没有这个词语")},
            {QStringLiteral("empty keyword"), QString()},
    };
    for (const auto &keyword : keywords) {
        // The answer must equal the scan's text, order included, or the two times would not
        // describe the same result. A difference is printed and the run goes on.
        const QString answer = worker.ask(QueryRequest::keywordSearch(keyword.second));
        if (answer != flat.scan(keyword.second))
            out() << "!! search answer differs from the scan for " << keyword.first << Qt::endl;
        row(QStringLiteral("search, %1: %2 verses")
                    .arg(keyword.first)
                    .arg(answer.count(QLatin1Char('\n'))),
            worker.time([&] { return QueryRequest::keywordSearch(keyword.second); }),
            QStringLiteral("linear scan of one array"),
            medianMs([&] { flat.scan(keyword.second); }));
    }
    // The original is searched with both sides folded (no marks, one alef):
    // against a plain scan of the originals for the word as written.
    const QHash<QString, QString> originals = worker.worker.OriginalTexts();
    // Copied out of the hash, so that the timed loop walks one contiguous array.
    std::vector<QString> originalTexts(originals.cbegin(), originals.cend());
    const QString allah = QStringLiteral("الله");
    const QString asWritten = QStringLiteral("ٱللَّه");
    const QString answer = worker.ask(QueryRequest::keywordSearch(allah));
    row(QStringLiteral("search in the original, \"الله\": %1 verses")
                .arg(answer.count(QLatin1Char('\n'))),
        worker.time([&] { return QueryRequest::keywordSearch(allah); }),
        QStringLiteral("plain scan of the originals for \"ٱللَّه\""), medianMs([&] {
            // Adding up the matches gives the result of each contains() a use.
            int found = 0;
            for (const QString &text : originalTexts)
                found += text.contains(asWritten);
            Q_UNUSED(found);
        }));
    row(QStringLiteral("every sura (0, 0)"), worker.time([] {
        return QueryRequest::verseLookup({0, 0});
    }),
        QStringLiteral("concatenating the same lines"), medianMs([&] { flat.concatenate(); }));
    return loadAnswer;
}
