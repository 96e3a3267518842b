#include "SaveLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace KorvaleAddin {

namespace {

/// Whether the locked file is still the one the path names, and not one its last holder
/// removed while this program waited on it.
bool IsStillNamed(int fd, const QByteArray &path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

SaveLock::SaveLock(const QString &lockFile) : m_lockFile(lockFile) {}

// The holder removes the lock file before it lets go; whoever was waiting on the removed
// file then opens the new one.
SaveLock::~SaveLock()
{
    if (m_handle < 0)
        return;
    ::unlink(QFile::encodeName(m_lockFile).constData());
    ::close(int(m_handle));
}

bool SaveLock::Take(std::chrono::milliseconds wait)
{
    const QByteArray path = QFile::encodeName(m_lockFile);
    const QDeadlineTimer deadline(wait);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (IsStillNamed(fd, path)) {
                m_handle = fd;
                return true;
            }
            ::close(fd); // its last holder removed it meanwhile: open the new one
            continue;
        }
        const int fault = errno;
        ::close(fd);
        m_heldByAnother = fault == EWOULDBLOCK;
        if (!m_heldByAnother || deadline.hasExpired()) {
            m_reason = QString::fromLocal8Bit(std::strerror(fault));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace KorvaleAddin
