#include "PendingEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace KorvaleAddin {

void ProcessPendingEvents()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    // Long text work calls this after every step; letting the event loop run once every
    // few milliseconds keeps the host responsive without making that work crawl.
    static QElapsedTimer sinceLastRun;
    if (sinceLastRun.isValid() && sinceLastRun.elapsed() < 10)
        return;
    QCoreApplication::processEvents();
    sinceLastRun.start();
}

} // namespace KorvaleAddin
