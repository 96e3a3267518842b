#include "SaveLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <thread>

#include <qt_windows.h>

namespace KorvaleAddin {

SaveLock::SaveLock(const QString &lockFile) : m_lockFile(lockFile) {}

// Closing the lock file removes it.
SaveLock::~SaveLock()
{
    if (m_handle >= 0)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

// The lock is the lock file opened without sharing: nobody else can open it until its holder
// closes it, which the system does when the holder ends.
bool SaveLock::Take(std::chrono::milliseconds wait)
{
    const std::wstring path = QDir::toNativeSeparators(m_lockFile).toStdWString();
    const QDeadlineTimer deadline(wait);
    for (;;) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<qintptr>(file);
            return true;
        }
        const DWORD fault = GetLastError();
        // A lock file that its last holder has closed is refused until it is gone.
        m_heldByAnother = fault == ERROR_SHARING_VIOLATION ||
                          (fault == ERROR_ACCESS_DENIED && QFileInfo::exists(m_lockFile));
        if (!m_heldByAnother || deadline.hasExpired()) {
            m_reason = qt_error_string(int(fault));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace KorvaleAddin
