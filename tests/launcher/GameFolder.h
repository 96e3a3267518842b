#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace KorvaleLauncher::Testing {

/// The roster file of the sample game's Talmire mod, as the add-in writes it back.
inline const QByteArray kTalmireRosterWritten = "Ashgrove\tpl_blade.def\tblade_biker\t7\r\n"
                                                "Quillon\tpl_jc.def\tjc_base3\t5\r\n"
                                                "Marrow\tpl_elexis.def\telexis_base2\t-1\r\n"
                                                "Thistle\tpl_blade.def\tstreet_blade\r\n";

/**
 * A copy of the sample game folder (examples/game) and an empty configuration folder,
 * both removed afterwards.
 */
class GameFolder
{
public:
    GameFolder();

    bool IsValid() const { return m_valid; }
    /// The copied game folder.
    QString Game() const { return m_root.filePath(QStringLiteral("game")); }
    /// The configuration folder to use as XDG_CONFIG_HOME.
    QString Config() const { return m_root.filePath(QStringLiteral("config")); }
    QString Path(const QString &relative) const { return m_root.filePath(relative); }

    /// The add-in's stored value of key, read from its settings file.
    QString AddinSetting(const QString &key) const;
    /// Stores value under key in the add-in's settings, as an earlier run would have.
    void SetAddinSetting(const QString &key, const QString &value) const;

private:
    QTemporaryDir m_root;
    bool m_valid = false;
};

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
 * The environment of a user without a display whose configuration folder is folder's,
 * speaking language. Qt reads the locale's variables itself, so German needs no German
 * locale installed on the machine.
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
