// korvale-launcher: a launcher of the Korvale family that hosts the Talmire add-in from its
// plugin, in a window or headless for scripts and dedicated servers.
#include "HeadlessRun.h"
#include "LauncherError.h"
#include "LauncherOptions.h"
#include "LauncherTranslations.h"
#include "LauncherWindow.h"
#include "PlainMessageBox.h"
#include "Screenshots.h"

#include <QApplication>
#include <QIcon>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#endif

using namespace KorvaleLauncher;

namespace {

enum ExitCode { Success = 0, Failure = 1, BadCommandLine = 2 };

// The words of the command line. Windows hands argv over in its 8-bit code page, which
// cannot hold every file name, so there the words come from the command line itself.
QStringList CommandLine(int argc, char **argv)
{
    QStringList words;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            words << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
#endif
    return words;
}

// A Windows program without a console of its own (the launcher is one, so that no console
// window opens beside its window) has no standard output unless it was given a file or a
// pipe. Started from a console, its help, its headless output and its errors go there.
void UseTheParentsConsole()
{
#ifdef Q_OS_WIN
    const auto given = [](DWORD stream) {
        const HANDLE handle = GetStdHandle(stream);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    };
    if (given(STD_OUTPUT_HANDLE) && given(STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!given(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!given(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
#endif
}

// What the launcher prints is UTF-8 wherever it goes, as its JSON must be. A Windows console
// is given the characters themselves: it would show the bytes in a code page of its own.
void Print(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode)) {
        std::fflush(stream);
        WriteConsoleW(console, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                      nullptr, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// One line whatever the message quotes (a map name may hold a line break).
void PrintError(QString message)
{
    message.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    Print(stderr, QStringLiteral("korvale-launcher: %1\n").arg(message));
}

// Without a window the platform's notes (no runtime folder, no window manager) are noise
// in a script's error output; only real failures are shown.
void QuietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
}

bool HasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// How the run goes, decided once from the command line before the application exists, as
// it decides the platform.
struct RunMode
{
    enum What { RefusedCommandLine, Help, Screenshots, Headless, Window } what;
    // The window, or pictures of it drawn as the window is where there is a display (in the
    // system's own fonts and style); the rest draw nothing that is shown.
    bool onDisplay = false;
};

RunMode ModeOf(const ParsedOptions &parsed)
{
    const auto *options = std::get_if<LauncherOptions>(&parsed);
    if (!options)
        return {RunMode::RefusedCommandLine};
    if (options->help)
        return {RunMode::Help};
    const bool onDisplay = HasDisplay() && !options->headless;
    if (!options->screenshot.isEmpty() || !options->screenshotDialog.isEmpty())
        return {RunMode::Screenshots, onDisplay};
    return onDisplay ? RunMode{RunMode::Window, true} : RunMode{RunMode::Headless};
}

// Only a desktop shows the icon; reading its pictures would slow every other run.
void SetWindowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/korvale-launcher-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
}

int Run(RunMode::What what, const LauncherOptions &options)
{
    if (what == RunMode::Help) {
        Print(stdout, HelpText());
        return Success;
    }
    if (what == RunMode::Screenshots) {
        TakeScreenshots(options);
        return Success;
    }
    if (what == RunMode::Headless) {
        Print(stdout, RunHeadless(options));
        return Success;
    }
    SetWindowIcon();
    const std::unique_ptr<LauncherWindow> window = OpenLauncherWindow(options);
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails with an error that names the file, as on
    // a full disk, instead of killing the launcher in the middle of its work.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    UseTheParentsConsole();
    const ParsedOptions parsed = ParseOptions(CommandLine(argc, argv));
    const RunMode mode = ModeOf(parsed);
    // The add-in is made of widgets, so even a run that draws nothing needs a platform.
    if (!mode.onDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietMessages);
    }

    QApplication app(argc, argv);
    InstallTranslations(); // the user's locale
    if (mode.what == RunMode::RefusedCommandLine) {
        // Phrased now that the catalogues are in, so that it speaks the user's language.
        PrintError(std::get<OptionsRefusal>(parsed).Message());
        return BadCommandLine;
    }
    // Lets a desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvale.Launcher"));
    try {
        return Run(mode.what, std::get<LauncherOptions>(parsed));
    } catch (const DamagedSettingsError &e) {
        PrintError(e.message()); // the window has asked about it already
        return Failure;
    } catch (const LauncherError &e) {
        PrintError(e.message());
        if (mode.what == RunMode::Window)
            ShowPlainMessage(nullptr, QMessageBox::Critical, QStringLiteral("Korvale Launcher"),
                             e.message());
        return Failure;
    }
}
