#ifndef RANDOMSTEPS_H
#define RANDOMSTEPS_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One thing a reader does, written as a test row can hold it: "search:安拉",
// "key:PageDown", "toggle:nightAction", "restart".
using Step = QString;

// The scripture as the file has it: "[2:255]" to its translation and original.
struct Scripture
{
    QHash<QString, QString> verses;
    QHash<QString, QString> originals;
    QStringList keys; // in the file's order
};

Scripture readScripture(const QString &path);

// What a reader does, drawn from the seed and the scripture: keywords of
// every kind most often.
QList<Step> randomSteps(const Scripture &scripture, quint64 seed, int count);

#endif // RANDOMSTEPS_H
