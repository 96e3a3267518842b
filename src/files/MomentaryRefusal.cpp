#include "MomentaryRefusal.h"

#include <QThread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace KorvaleAddin::MomentaryRefusal {

namespace {

// Qt words a system error as the system does, so the words tell the refusal.
bool IsMomentary(const QString &reason)
{
#ifdef Q_OS_WIN
    for (const int code : {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_ACCESS_DENIED}) {
        if (reason.contains(qt_error_string(code)))
            return true;
    }
#else
    Q_UNUSED(reason);
#endif
    return false;
}

} // namespace

QString Retried(const std::function<QString()> &attempt)
{
    // Waits of 10, 20, 40 ... 640 ms: 1.27 s in all.
    constexpr int kFirstWait = 10;
    constexpr int kLastWait = 640;
    QString reason = attempt();
    for (int wait = kFirstWait; wait <= kLastWait && IsMomentary(reason); wait *= 2) {
        QThread::msleep(wait);
        reason = attempt();
    }
    return reason;
}

} // namespace KorvaleAddin::MomentaryRefusal
