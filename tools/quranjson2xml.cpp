// Converts quran_zh.json of the quran-json package, and the divisions
// quranmeta2json.mjs wrote, into the scripture file the reader loads.

#include "tools/scripturejson.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Returns the exit status, so that main can print the reason and leave in one statement.
int fail(const QString &message)
{
    QTextStream(stderr) << "quranjson2xml: " << message << Qt::endl;
    return 1;
}

// Puts the file's name before either reason, whether the file could not be opened or its JSON not
// parsed, since main may read two files and prints problem unchanged.
std::optional<QJsonDocument> readJson(const QString &fileName, QString *problem)
{
    QFile input(fileName);
    if (!input.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(fileName, input.errorString());
        return std::nullopt;
    }
    QString reason;
    std::optional<QJsonDocument> json = ScriptureJson::read(input.readAll(), &reason);
    if (!json)
        *problem = QStringLiteral("%1: %2").arg(fileName, reason);
    return json;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's name counts as the first argument, so 3 means two file names and 4 adds the
    // divisions.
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

    // Opened after both inputs were read, so bad input ends the run before the output is touched.
    // QSaveFile writes to a temporary file and puts it in place of OUTPUT.xml on commit.
    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), output.errorString()));
    const std::optional<int> verses = ScriptureJson::write(*json, divisions, &output, &problem);
    if (!verses) {
        // Drops the half-written temporary file; an OUTPUT.xml from an earlier run stays as it
        // was.
        output.cancelWriting();
        return fail(problem);
    }
    // Writing can still fail here, when the last data is flushed or the file renamed, so success
    // is reported only afterwards.
    if (!output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(2), output.errorString()));
    QTextStream(stdout) << "wrote " << json->array().size() << " suras, " << *verses
                        << " verses to " << args.at(2) << Qt::endl;
    return 0;
}
