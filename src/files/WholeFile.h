#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

class QFileDevice;

// Files written whole or not at all, so that a full disk, a kill or a failing write never
// leaves one cut short.
namespace KorvaleAddin::WholeFile {

/// Writes all of bytes to a file opened Unbuffered; false, with the file's error set, when
/// any byte could not be written. A buffered file would take the bytes now and could fail
/// at its close, which QSaveFile::commit() does not notice.
bool WriteAll(QFileDevice &file, QByteArrayView bytes);

/// What Replace does where no new file can be made beside the old one.
enum class WhenNoNewFile {
    Fail,
    /// Rewrite the old file in place, as in a folder that refuses new files while the file
    /// itself stays writable; a failure part way writes the old content back, which fits
    /// where it fitted before. What is opened must be a plain file of the path's folder
    /// (PlainFile::OpenedRefusal), checked on the open file itself; else that is the failure.
    RewriteInPlace,
};

/**
 * Puts what write(QFileDevice &) writes, through WriteAll, in place of the file at path, or
 * of the file that a link at path leads to: into a new file beside it, synced and renamed
 * over it. Returns an empty text, or why it
 * failed (the system's reason, such as "File too large"); the old file is then left as
 * it was.
 */
QString Replace(const QString &path, const std::function<bool(QFileDevice &)> &write,
                WhenNoNewFile whenNoNewFile = WhenNoNewFile::Fail);
QString Replace(const QString &path, QByteArrayView bytes,
                WhenNoNewFile whenNoNewFile = WhenNoNewFile::Fail);

} // namespace KorvaleAddin::WholeFile
