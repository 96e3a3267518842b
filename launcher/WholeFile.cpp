#include "WholeFile.h"

#include <QSaveFile>

namespace KorvaleLauncher {

QString ReplaceFile(const QString &path, const QByteArray &bytes)
{
    // Unbuffered: a buffered file takes the bytes at once and fails only at its close, which
    // QSaveFile::commit() does not notice, and would put a cut file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A full disk can take part of a write without an error; writing the rest then fails
    // with the disk's own reason.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return file.errorString(); // the new file goes with QSaveFile
        written += count;
    }
    return file.commit() ? QString() : file.errorString();
}

} // namespace KorvaleLauncher
