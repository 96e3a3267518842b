#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

namespace KorvaleAddin {

/**
 * A lock that programs saving the same file take while they read and rewrite it, so that
 * each keeps what the others saved. It is a lock file beside the saved one, which its
 * holder removes as it lets go. The system lets go of the lock when its holder ends, killed
 * or not, so no lock ever goes stale.
 * @code
 * SaveLock lock(path + ".lock");
 * if (!lock.Take(std::chrono::seconds(10)))
 *     return lock.HeldByAnother() ? "locked" : lock.Reason();
 * @endcode
 */
class SaveLock
{
public:
    explicit SaveLock(const QString &lockFile);
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;
    ~SaveLock();

    /// Takes the lock, waiting up to wait while another program holds it. False when it
    /// cannot be had: HeldByAnother or Reason says why.
    bool Take(std::chrono::milliseconds wait);
    /// Whether another program still held the lock when the wait ended.
    bool HeldByAnother() const { return m_heldByAnother; }
    /// The system's reason why the lock file could not be made.
    QString Reason() const { return m_reason; }

private:
    QString m_lockFile;
    qintptr m_handle = -1; ///< the open lock file: a descriptor, or a Windows handle
    bool m_heldByAnother = false;
    QString m_reason;
};

} // namespace KorvaleAddin
