#include "WholeFile.h"

#include "FinalPath.h"
#include "MomentaryRefusal.h"
#include "PlainFile.h"

#include <QFile>
#include <QSaveFile>

namespace KorvaleAddin::WholeFile {

bool WriteAll(QFileDevice &file, QByteArrayView bytes)
{
    // A full disk can take part of a write without an error; writing the rest then fails
    // with the disk's own error (no space, file too large), which the file keeps.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.data() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

namespace {

QString RewriteInPlace(const QString &path, const std::function<bool(QFileDevice &)> &write)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return file.errorString();
    // Opened once, and what was opened decides: the entry may have become a link out of its
    // folder, a pipe or a device since the caller looked at it.
    const QString refused = PlainFile::OpenedRefusal(file);
    if (!refused.isEmpty())
        return refused;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (file.resize(0) && write(file))
        return {};
    const QString failure = file.errorString();
    file.resize(0);
    WriteAll(file, old);
    return failure;
}

QString ReplaceOnce(const QString &path, const std::function<bool(QFileDevice &)> &write,
                    WhenNoNewFile whenNoNewFile)
{
    // A link is kept and the file it leads to replaced, also where the system does not show
    // the link as one (a Linux link under Wine), which renaming over it would put a copy in.
    const QString target = FinalPath::Of(path).value_or(path);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Opened by its own path, so that what it leads to is checked against its folder.
        return whenNoNewFile == WhenNoNewFile::RewriteInPlace ? RewriteInPlace(path, write)
                                                              : file.errorString();
    }
    // Unless committed, the new file is removed and the old one stays.
    return write(file) && file.commit() ? QString() : file.errorString();
}

} // namespace

QString Replace(const QString &path, const std::function<bool(QFileDevice &)> &write,
                WhenNoNewFile whenNoNewFile)
{
    // A reader that has the old file open refuses its replacement for a moment.
    return MomentaryRefusal::Retried([&] { return ReplaceOnce(path, write, whenNoNewFile); });
}

QString Replace(const QString &path, QByteArrayView bytes, WhenNoNewFile whenNoNewFile)
{
    return Replace(
        path, [bytes](QFileDevice &file) { return WriteAll(file, bytes); }, whenNoNewFile);
}

} // namespace KorvaleAddin::WholeFile
