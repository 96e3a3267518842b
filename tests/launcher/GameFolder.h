#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/UserSettings.h"

namespace KorvaleLauncher::Testing {

/// The roster file of the sample game's Talmire mod, as the add-in writes it back.
inline const QByteArray kTalmireRosterWritten = "Ashgrove\tpl_blade.def\tblade_biker\t7\r\n"
                                                "Quillon\tpl_jc.def\tjc_base3\t5\r\n"
                                                "Marrow\tpl_elexis.def\telexis_base2\t-1\r\n"
                                                "Thistle\tpl_blade.def\tstreet_blade\r\n";

/**
 * A copy of the sample game folder (examples/game), removed afterwards, and empty user
 * settings while it lives.
 */
class GameFolder
{
public:
    GameFolder();

    bool IsValid() const { return m_valid; }
    /// The copied game folder.
    QString Game() const { return m_root.filePath(QStringLiteral("game")); }
    /// The user's configuration folder, where the launcher keeps Korvale/Launcher.ini.
    QString Config() const { return m_settings.Folder(); }
    QString Path(const QString &relative) const { return m_root.filePath(relative); }

    const KorvaleAddin::Testing::UserSettings &Settings() const { return m_settings; }

private:
    QTemporaryDir m_root;
    KorvaleAddin::Testing::UserSettings m_settings{m_root.filePath(QStringLiteral("config"))};
    bool m_valid = false;
};

/// What a program printed, its lines ended by LF: Windows programs end them with CR LF.
QByteArray PrintedLines(QByteArray printed);

/// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);

/// How a run of the launcher ended; exitCode is -1 when it did not end by itself.
struct Finished
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// The languages a user prefers: LANGUAGE, a list in the order of the user's choice, and
/// LANG.
struct Language
{
    QString list;
    QString lang = QStringLiteral("C");

    static const Language English;
    static const Language German;
};
inline const Language Language::English{};
inline const Language Language::German{QStringLiteral("de"), QStringLiteral("de_DE.UTF-8")};

/**
 * The environment of a user without a display whose settings are folder's, speaking
 * language. Qt reads the locale's variables itself, so German needs no German locale
 * installed on the machine.
 */
QProcessEnvironment LauncherEnvironment(const GameFolder &folder,
                                        const Language &language = Language::English);

/**
 * Runs the korvale-launcher program as a user would, in LauncherEnvironment, finding its
 * plugin beside it. A fileSizeLimit above 0 is the largest file that it may write
 * (RLIMIT_FSIZE), as on a nearly full disk.
 */
Finished RunLauncher(const GameFolder &folder, const QStringList &arguments,
                     qint64 fileSizeLimit = 0, const Language &language = Language::English);

} // namespace KorvaleLauncher::Testing
