#include "Screenshots.h"

#include "LauncherError.h"
#include "LauncherWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPixmap>
#include <QTimer>

namespace KorvaleLauncher {

namespace {

// The context of the screenshots' texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::Screenshots)
};

void SavePicture(const QPixmap &picture, const QString &file)
{
    if (!picture.save(file, "PNG"))
        throw LauncherError(Texts::tr("Cannot write the picture '%1'. Check that its folder "
                                      "exists and is writable.")
                                .arg(file));
}

// The picture is taken from inside the dialog's event loop, and the dialog is then
// cancelled, which leaves the roster as it was.
QPixmap EditBotDialogPicture(AddinPage &page)
{
    // The focus frame is part of the picture. Under load the dialog can show before it has
    // taken the focus, so it gets a few polls' time (a second in all) to take it.
    constexpr int kPollsForFocus = 100;
    QPixmap picture;
    QTimer poll;
    poll.setInterval(10);
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QWidget *focus = QApplication::focusWidget();
        if ((!focus || !dialog->isAncestorOf(focus)) && ++polls < kPollsForFocus)
            return;
        poll.stop();
        picture = dialog->grab();
        dialog->reject();
    });
    poll.start();
    page.OpenEditDialog();
    if (picture.isNull())
        throw LauncherError(Texts::tr("the Edit Bot dialog did not open"));
    return picture;
}

} // namespace

void TakeScreenshots(const LauncherOptions &options)
{
    LauncherWindow window(options);
    window.show();
    if (!options.screenshot.isEmpty())
        SavePicture(window.grab(), options.screenshot);
    if (!options.screenshotDialog.isEmpty())
        SavePicture(EditBotDialogPicture(window.Addin()), options.screenshotDialog);
}

} // namespace KorvaleLauncher
