#include "PlainFile.h"

#include "FinalPath.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#endif

namespace KorvaleAddin::PlainFile {

namespace {

bool IsLink(const QFileInfo &entry)
{
    return entry.isSymbolicLink() || entry.isJunction();
}

#ifdef Q_OS_UNIX
// What a file of mode is other than a plain file or a folder, as "a named pipe".
QString KindOfSpecial(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}
#endif

// What an entry that is neither a plain file nor a link is, as "a named pipe".
QString KindOf(const QFileInfo &entry)
{
    if (entry.isDir())
        return QStringLiteral("a folder");
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(entry.absoluteFilePath()).constData(), &status) == 0)
        return KindOfSpecial(status.st_mode);
#endif
    return QStringLiteral("a special file");
}

// What file has open when it is no plain file ("a named pipe"); empty for a plain file, and
// where the system cannot tell.
QString OpenedKind(const QFileDevice &file)
{
    const int descriptor = file.handle();
    if (descriptor < 0)
        return {};
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return S_ISDIR(status.st_mode) ? QStringLiteral("a folder") : KindOfSpecial(status.st_mode);
#elif defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return QStringLiteral("a special file");
    if (GetFileInformationByHandle(handle, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("a folder");
    return {};
#else
    return {};
#endif
}

bool IsInside(const QString &path, QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
#ifdef Q_OS_WIN
    return path.startsWith(folder, Qt::CaseInsensitive);
#else
    return path.startsWith(folder);
#endif
}

// Why a file of path's folder whose final path is reached may not be used: it lies
// outside the final path of that folder. Empty where the system cannot tell.
QString Outside(const std::optional<QString> &reached, const QString &path)
{
    if (!reached)
        return {};
    const std::optional<QString> folder = FinalPath::Of(QFileInfo(path).absolutePath());
    if (!folder || IsInside(*reached, *folder))
        return {};
    return QStringLiteral("it leads to '%1', outside its folder").arg(*reached);
}

} // namespace

bool HoldsNul(QStringView text)
{
    return text.contains(QChar(0));
}

QString Refusal(const QString &path)
{
    if (HoldsNul(path))
        return QStringLiteral("its name holds a NUL character");
    const QFileInfo entry(path);
    if (!IsLink(entry)) {
        if (!entry.exists())
            return {};
        if (!entry.isFile())
            return QStringLiteral("it is %1, not a file").arg(KindOf(entry));
        // A link that does not look like one: a Linux link under Wine, a reparse point of a
        // kind that Qt does not know.
        return Outside(FinalPath::Of(path), path);
    }
    const QString link = QStringLiteral("it is a link to '%1'").arg(entry.symLinkTarget());
    // The link's last target, through every link on the way.
    const QFileInfo reached(entry.canonicalFilePath());
    if (reached.filePath().isEmpty())
        return link + QStringLiteral(", which is not there");
    const QString folder = QFileInfo(entry.absolutePath()).canonicalFilePath();
    if (!IsInside(reached.filePath(), folder))
        return link + QStringLiteral(", outside its folder");
    if (!reached.isFile())
        return link + QStringLiteral(", which is %1").arg(KindOf(reached));
    return {};
}

QString OpenedRefusal(const QFileDevice &file)
{
    const QString kind = OpenedKind(file);
    if (!kind.isEmpty())
        return QStringLiteral("it is %1, not a file").arg(kind);
    return Outside(FinalPath::OfOpen(file), file.fileName());
}

} // namespace KorvaleAddin::PlainFile
