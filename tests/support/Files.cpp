/*
 * File helpers for tests that damage a folder and then ask what changed: Snapshot records a tree
 * as a map from path to content, and Changed compares two such maps.
 */
#include "Files.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace KorvaleAddin::Testing {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, and flush brings out errors that buffering would otherwise
    // hide until the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void Remove(const QString &path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed makes every call repeat the same bytes.
    QRandomGenerator random(75);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

FolderSnapshot Snapshot(const QString &folder)
{
    FolderSnapshot snapshot;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        QFile file(entry.filePath());
        // Folders and unreadable files get a marker text, so they still have an entry to compare.
        snapshot[entry.filePath()] = entry.isDir()                    ? QByteArray("<folder>")
                                     : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                      : QByteArray("<unreadable>");
    }
    return snapshot;
}

QStringList Changed(const FolderSnapshot &before, const FolderSnapshot &after)
{
    QStringList changed;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        // value gives an empty array for a missing path, so without contains a new empty file
        // would look unchanged.
        if (!before.contains(entry.key()) || before.value(entry.key()) != entry.value())
            changed.append(entry.key());
    }
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        if (!after.contains(entry.key()))
            changed.append(entry.key());
    }
    return changed;
}

} // namespace KorvaleAddin::Testing
