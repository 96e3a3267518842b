#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Files and folders as the tests make, damage and compare them.
namespace KorvaleAddin::Testing {

/// Writes bytes as the whole file; false when it could not.
bool WriteFile(const QString &path, const QByteArray &bytes);
/// Removes a file, or a folder with all it holds.
void Remove(const QString &path);
/// size bytes of noise, the same each time.
QByteArray RandomBytes(qsizetype size);

/// Every file and folder under folder, by its path, with each file's bytes: what a fault
/// left on disk, to compare with what was there before.
using FolderSnapshot = QMap<QString, QByteArray>;

FolderSnapshot Snapshot(const QString &folder);

/// The paths whose entries differ between two snapshots, added and removed ones included.
QStringList Changed(const FolderSnapshot &before, const FolderSnapshot &after);

} // namespace KorvaleAddin::Testing
