#include "FinalPath.h"

#include <QFileDevice>
#include <QFileInfo>

namespace KorvaleAddin::FinalPath {

std::optional<QString> Of(const QString &path)
{
    const QString reached = QFileInfo(path).canonicalFilePath();
    return reached.isEmpty() ? std::nullopt : std::optional<QString>(reached);
}

std::optional<QString> OfOpen(const QFileDevice &file)
{
#ifdef Q_OS_LINUX
    // The kernel names what a descriptor has open, whatever the entry has become since.
    const int descriptor = file.handle();
    if (descriptor < 0)
        return std::nullopt;
    const QString reached =
        QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
    return reached.isEmpty() ? std::nullopt : std::optional<QString>(reached);
#else
    Q_UNUSED(file);
    return std::nullopt;
#endif
}

} // namespace KorvaleAddin::FinalPath
