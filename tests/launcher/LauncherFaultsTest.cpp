// The launcher's rows of the fault table (docs/faults.md): the launcher program, headless,
// on a copy of the sample game, under each fault of each file or folder it reads or writes.
#include "GameFolder.h"
#include "support/FileFaults.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>

#ifdef Q_OS_LINUX // permission bits, read-only mounts, full disks, links: Linux's refusals

namespace KorvaleLauncher::Testing {

namespace {

using namespace KorvaleAddin::Testing;

/// One cell of a row: the fault, and how the run of the launcher under it ends.
struct FaultCase
{
    const char *name;
    std::function<void()> make; // on what an earlier run left
    int exitCode = 0;
    /// A part of the one line on standard error, "{config}" and "{game}" standing for those
    /// folders; the run must fail when it is given.
    QString says = {};
    unsigned refusal = NoRefusal;
    qint64 fileSizeLimit = 0;   // for each file the launcher writes; 0: none
    QStringList arguments = {}; // added to the launch's
    /// The folder that the refusal covers, in the folder that holds the configuration and
    /// game folders: a plain user must be given that one.
    const char *refused = ".";
};

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner;
constexpr QFile::Permissions kClosedFolder = QFile::ReadOwner | QFile::ExeOwner;

// What is at path: a file's bytes, or a folder with all it holds.
FolderSnapshot Contents(const QString &path)
{
    const QFileInfo entry(path);
    FolderSnapshot contents = entry.isDir() ? Snapshot(path) : FolderSnapshot();
    contents.insert(path, entry.isDir()    ? QByteArray("<folder>")
                          : entry.exists() ? ReadBytes(path)
                                           : QByteArray("<missing>"));
    return contents;
}

void Restore(const FolderSnapshot &snapshot)
{
    for (auto entry = snapshot.cbegin(); entry != snapshot.cend(); ++entry) {
        if (entry.value() == "<folder>")
            QDir().mkpath(entry.key());
        else
            WriteFile(entry.key(), entry.value());
    }
}

QString GameSetting(const QString &settingsFile, const QString &key)
{
    return QSettings(settingsFile, QSettings::IniFormat).value(key).toString();
}

class LauncherFaults : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        const Finished earlier = RunLauncher(folder, Launch("dm1", "3"));
        ASSERT_EQ(earlier.exitCode, 0) << earlier.err.toStdString();
        m_earlierConfig = Snapshot(folder.Config());
        m_earlierGame = Snapshot(folder.Game());
    }

    QStringList Launch(const char *map, const char *skill, const QStringList &more = {}) const
    {
        return QStringList{"--headless", "--game-dir", folder.Game(), "--mod", "Talmire",
                           "--map",      map,          "--skill",     skill} +
               more;
    }

    /// The launch of each case, which a fault may stop.
    Finished RunLaunch(const FaultCase &fault) const
    {
        return RunLauncher(folder, Launch("dm2", "8", fault.arguments), fault.fileSizeLimit);
    }

    /**
     * Runs each case on what the earlier launch left, with row the file or folder that the
     * row is about: a failed launch ends with its line and leaves it as it was; one that
     * works leaves it as launched() checks.
     */
    void CheckRow(const QString &row, std::initializer_list<FaultCase> faults,
                  const std::function<bool()> &launched)
    {
        for (const FaultCase &fault : faults) {
            SCOPED_TRACE(fault.name);
            Remove(folder.Config());
            Remove(folder.Game());
            Restore(m_earlierConfig);
            Restore(m_earlierGame);
            fault.make();
            const FolderSnapshot before = Contents(row);

            std::optional<Finished> finished;
            {
                Refusals refusals(fault.refusal, folder.Path(fault.refused));
                if (!refusals.Active()) {
                    std::cout << "[ SKIPPED  ] " << fault.name
                              << ": this machine cannot cause it\n";
                    continue;
                }
                finished = RunLaunch(fault);
            }

            EXPECT_EQ(finished->exitCode, fault.exitCode) << finished->err.toStdString();
            if (fault.says.isEmpty()) {
                EXPECT_EQ(finished->err, "");
                EXPECT_TRUE(launched());
                continue;
            }
            const QString says = QString(fault.says)
                                     .replace("{config}", folder.Config())
                                     .replace("{game}", folder.Game());
            EXPECT_TRUE(finished->err.startsWith("korvale-launcher: "))
                << finished->err.toStdString();
            EXPECT_TRUE(finished->err.contains(says.toUtf8())) << finished->err.toStdString();
            EXPECT_EQ(finished->err.count('\n'), 1) << finished->err.toStdString();
            EXPECT_EQ(Changed(before, Contents(row)), QStringList())
                << "a failed launch changed it";
        }
    }

    QString LauncherIni() const { return folder.Config() + "/Korvale/Launcher.ini"; }
    QString ServerConfig() const { return folder.Game() + "/Talmire/korvale-server.cfg"; }

    GameFolder folder;

private:
    FolderSnapshot m_earlierConfig;
    FolderSnapshot m_earlierGame;
};

const QString kDamagedLauncherIni =
    "The settings file '{config}/Korvale/Launcher.ini' is damaged: it cannot be read as "
    "settings. Repair it, or move it away to start with the default settings.";
const QString kAddinIniReadOnly = "The options were not saved: the settings file "
                                  "'{config}/Korvale/Addin/Talmire.ini' cannot be written (the "
                                  "folder '{config}/Korvale/Addin' is read-only)";
const QString kRosterNotWritten = "Error writing 'botnames.cfg'";

} // namespace

TEST_F(LauncherFaults, TheLaunchersSettings)
{
    const QString file = LauncherIni();
    const QString cannotWrite = "Cannot write the settings file '{config}/Korvale/Launcher.ini': ";
    CheckRow(
        file,
        {
            {"missing file", [&] { Remove(file); }},
            {"missing folders", [&] { Remove(folder.Config() + "/Korvale"); }},
            {"folder where the file should be",
             [&] {
                 Remove(file);
                 QDir().mkpath(file);
             },
             1,
             "The settings file '{config}/Korvale/Launcher.ini' is a folder, not a file. Move it "
             "away to start with the default settings."},
            // The add-in saves first, into the same folder.
            {"file where its folder should be",
             [&] {
                 Remove(folder.Config() + "/Korvale");
                 WriteFile(folder.Config() + "/Korvale", "not a folder");
             },
             1, "'{config}/Korvale' is a file, not a folder"},
            {"random bytes", [&] { WriteFile(file, RandomBytes(64 * 1024)); }, 1,
             kDamagedLauncherIni},
            {"NUL bytes", [&] { WriteFile(file, QByteArray(4096, '\0')); }, 1, kDamagedLauncherIni},
            {"a line of 10 MB", [&] { WriteFile(file, QByteArray(10 << 20, 'x')); }, 1,
             kDamagedLauncherIni},
            // Settings that QSettings would save otherwise than it read them.
            {"a key ending in a slash", [&] { WriteFile(file, "[Game]\nExecutable/=x\n"); }, 1,
             kDamagedLauncherIni},
            {"a key with an empty part", [&] { WriteFile(file, "[Game]\nMa\\\\p=1\n"); }, 1,
             kDamagedLauncherIni},
            {"unreadable file", [&] { QFile::setPermissions(file, {}); }, 1,
             "Cannot read the settings file '{config}/Korvale/Launcher.ini': Permission denied. "
             "Check that it is a file you may read, or move it away to start with the default "
             "settings.",
             AsAUser},
            {"read-only file", [&] { QFile::setPermissions(file, kReadOnly); }, 1,
             cannotWrite + "Existing file {config}/Korvale/Launcher.ini is not writable. Check "
                           "that its folder is writable and the disk is not full; the file was "
                           "left as it was.",
             AsAUser},
            {"folder that refuses new files",
             [&] { QFile::setPermissions(folder.Config() + "/Korvale", kClosedFolder); }, 1,
             cannotWrite, AsAUser},
            {"read-only file system", [] {}, 1, kAddinIniReadOnly, ReadOnlyMount},
            // Room for the add-in's settings and the roster, not for a long program name.
            {"disk full", [] {}, 1, cannotWrite + "File too large", NoRefusal, 1000,
             QStringList{"--game-exe", QString(2000, 'x')}},
        },
        [&] { return GameSetting(file, "Game/Map") == "dm2"; });
}

// The row's cell for a settings file of 200 MB, a longer check (see the README).
TEST_F(LauncherFaults, DISABLED_ALauncherSettingsFileOf200MB)
{
    const QString file = LauncherIni();
    CheckRow(file,
             {{"random bytes, 200 MB", [&] { WriteFile(file, RandomBytes(200 << 20)); }, 1,
               kDamagedLauncherIni}},
             [] { return false; });
}

TEST_F(LauncherFaults, TheAddinsSavedPropertiesInTheLaunchersSettings)
{
    const QString file = LauncherIni();
    const auto setEntry = [&](const QVariant &value) {
        QSettings(file, QSettings::IniFormat).setValue("Addin/Properties", value);
    };
    // The entry's text as it stands in the file: what QSettings would not write for bytes.
    const auto setText = [&](const QByteArray &text) {
        QByteArray settings = ReadBytes(file);
        const qsizetype entry = settings.indexOf("Properties=");
        const qsizetype end = settings.indexOf('\n', entry);
        WriteFile(file, settings.replace(entry, end - entry, "Properties=" + text));
    };
    const QString damaged = "The settings file '{config}/Korvale/Launcher.ini' is damaged: the "
                            "add-in's saved properties in it (Addin/Properties) cannot be read. "
                            "Repair it, or move it away to start with the default settings.";
    CheckRow(file,
             {
                 {"missing entry", [&] { QSettings(file, QSettings::IniFormat).remove("Addin"); }},
                 {"empty entry", [&] { setText(""); }},
                 {"not a property bag", [&] { setEntry(QByteArray("not a bag")); }, 1, damaged},
                 {"a list, not bytes", [&] { setText("Talmire, Skirmish"); }, 1, damaged},
                 {"random bytes", [&] { setEntry(RandomBytes(64 * 1024)); }, 1, damaged},
                 {"NUL bytes", [&] { setEntry(QByteArray(4096, '\0')); }, 1, damaged},
                 {"10 MB", [&] { setEntry(QByteArray(10 << 20, 'x')); }, 1, damaged},
             },
             [&] {
                 return GameSetting(file, "Game/Map") == "dm2" &&
                        !QSettings(file, QSettings::IniFormat).value("Addin/Properties").isNull();
             });
}

TEST_F(LauncherFaults, TheServerConfigurationFile)
{
    const QString file = ServerConfig();
    const QString longMap = "m" + QString(1000, 'x');
    const QString cannotWrite =
        "Cannot write the server configuration '{game}/Talmire/korvale-server.cfg': ";
    CheckRow(
        file,
        {
            {"missing file", [&] { Remove(file); }},
            {"folder where the file should be",
             [&] {
                 Remove(file);
                 QDir().mkpath(file);
             },
             1,
             "The launch wrote nothing: '{game}/Talmire/korvale-server.cfg' is not a file of "
             "the mod folder (it is a folder, not a file). Remove it, or choose another mod "
             "folder."},
            // Only written, never read: the launch writes it anew.
            {"random bytes", [&] { WriteFile(file, RandomBytes(64 * 1024)); }},
            {"read-only file", [&] { QFile::setPermissions(file, kReadOnly); }, 1,
             cannotWrite + "Existing file {game}/Talmire/korvale-server.cfg is not writable",
             AsAUser},
            // The roster is rewritten in place there; this file is not, so it is never half.
            {"mod folder that refuses new files",
             [&] { QFile::setPermissions(folder.Game() + "/Talmire", kClosedFolder); }, 1,
             cannotWrite, AsAUser},
            // The roster is written first, there too.
            {"read-only mod folder",
             [] {},
             1,
             kRosterNotWritten,
             ReadOnlyMount,
             0,
             {},
             "game/Talmire"},
            // The settings as this launch leaves them, so that only this file grows past the
            // limit, with its long map name.
            {"disk full",
             [&] {
                 ASSERT_EQ(RunLauncher(folder, Launch("dm2", "8", {"--map", longMap})).exitCode, 0);
                 WriteFile(file, "map dm1\r\n");
             },
             1, cannotWrite + "File too large.", NoRefusal, 600, QStringList{"--map", longMap}},
        },
        [&] { return ReadBytes(file).contains("map dm2\r\n"); });
}

TEST_F(LauncherFaults, TheModFolder)
{
    const QString mod = folder.Game() + "/Talmire";
    const QString notThere = "There is no mod folder 'Talmire' in the game folder '{game}'. "
                             "Choose one of its subfolders.";
    CheckRow(
        mod,
        {
            {"missing", [&] { Remove(mod); }, 1, notThere},
            {"a file where it should be",
             [&] {
                 Remove(mod);
                 WriteFile(mod, "not a folder");
             },
             1, notThere},
            // Its roster is not seen, so nothing loads; writing it then fails.
            {"unreadable", [&] { QFile::setPermissions(mod, {}); }, 1, kRosterNotWritten, AsAUser},
            {"refusing new files", [&] { QFile::setPermissions(mod, kClosedFolder); }, 1,
             "Cannot write the server configuration '{game}/Talmire/korvale-server.cfg'", AsAUser},
            {"read-only file system",
             [] {},
             1,
             kRosterNotWritten,
             ReadOnlyMount,
             0,
             {},
             "game/Talmire"},
            // Room for the settings, not for the roster of 200 bots.
            {"disk full",
             [&] {
                 QByteArray roster;
                 for (int bot = 0; bot < 200; ++bot)
                     roster +=
                         "Bot" + QByteArray::number(bot) + "\tpl_blade.def\tblade_biker\t5\r\n";
                 WriteFile(mod + "/botnames.cfg", roster);
             },
             1, kRosterNotWritten, NoRefusal, 4096},
        },
        [&] {
            return ReadBytes(mod + "/botnames.cfg") == kTalmireRosterWritten &&
                   ReadBytes(mod + "/korvale-server.cfg").contains("map dm2\r\n");
        });
}

// Mods come from strangers: a link among the mod folder's files that leads out of it, or a
// pipe, is named and refused before anything is written, and what it leads to is left byte
// for byte. A link that the player made for mods kept elsewhere works.
TEST_F(LauncherFaults, LinksAndPipesInTheModFolder)
{
    const QString mod = folder.Game() + "/Talmire";
    const QString roster = mod + "/botnames.cfg";
    const QString server = ServerConfig();
    const QString outside = folder.Path("home/.bashrc");
    ASSERT_TRUE(QDir().mkpath(folder.Path("home")));
    ASSERT_TRUE(WriteFile(outside, "alias ls='ls -F'\n"));
    const auto link = [](const QString &target, const QString &at) {
        Remove(at);
        ASSERT_TRUE(QFile::link(target, at));
    };
    const auto pipe = [](const QString &at) {
        Remove(at);
        ASSERT_EQ(mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    };
    const QString rosterLinkedOut = "Cannot open '{game}/Talmire/botnames.cfg': it is a link to '" +
                                    outside + "', outside its folder (error 75)";
    const QString notAFileOfTheMod = "The launch wrote nothing: '{game}/Talmire/%1' is not a file "
                                     "of the mod folder (it is %2). Remove it, or choose another "
                                     "mod folder.";
    CheckRow(
        outside,
        {
            {"roster linked out of the game", [&] { link(outside, roster); }, 1, rosterLinkedOut},
            {"server configuration linked out of the game", [&] { link(outside, server); }, 1,
             notAFileOfTheMod.arg("korvale-server.cfg",
                                  "a link to '" + outside + "', outside its folder")},
            {"both linked out of the game",
             [&] {
                 link(outside, roster);
                 link(outside, server);
             },
             1, rosterLinkedOut},
        },
        [] { return false; });
    // Nothing is saved either: the run stops before.
    CheckRow(
        folder.Config(),
        {
            {"roster a link to another mod's", [&] { link("../Skirmish/botnames.cfg", roster); }, 1,
             "Cannot open '{game}/Talmire/botnames.cfg': it is a link to "
             "'{game}/Skirmish/botnames.cfg', outside its folder (error 75)"},
            {"roster a link that leads nowhere", [&] { link(folder.Path("gone"), roster); }, 1,
             "it is a link to '" + folder.Path("gone") + "', which is not there (error 75)"},
            {"roster a pipe", [&] { pipe(roster); }, 1,
             "Cannot open '{game}/Talmire/botnames.cfg': it is a named pipe, not a file "
             "(error 75)"},
            {"server configuration a pipe", [&] { pipe(server); }, 1,
             notAFileOfTheMod.arg("korvale-server.cfg", "a named pipe, not a file")},
        },
        [] { return false; });
    EXPECT_FALSE(QFileInfo::exists(folder.Path("gone")));

    // Kept on another disk: the mod folder, and in it the roster, are links.
    const QString otherDisk = folder.Path("disk2/Talmire");
    CheckRow(otherDisk,
             {
                 {"mod folder a link, roster a link in it",
                  [&] {
                      Remove(folder.Path("disk2"));
                      ASSERT_TRUE(QDir().mkpath(folder.Path("disk2")));
                      ASSERT_TRUE(QDir().rename(mod, otherDisk));
                      link(otherDisk, mod);
                      ASSERT_TRUE(QDir().mkpath(otherDisk + "/bots"));
                      ASSERT_TRUE(
                          QFile::rename(otherDisk + "/botnames.cfg", otherDisk + "/bots/main.cfg"));
                      link("bots/main.cfg", otherDisk + "/botnames.cfg");
                  }},
             },
             [&] {
                 return ReadBytes(otherDisk + "/bots/main.cfg") == kTalmireRosterWritten &&
                        ReadBytes(otherDisk + "/korvale-server.cfg").contains("map dm2\r\n") &&
                        QFileInfo(otherDisk + "/botnames.cfg").isSymLink();
             });
}

// Headless, the game is not started: its program is only named on the command line, so
// a program that cannot run is the window's to find (LauncherWindowTest).
TEST_F(LauncherFaults, HeadlessTheGameProgramIsOnlyNamed)
{
    const QString notAFolder = folder.Path("readme.txt");
    WriteFile(notAFolder, "text");
    const QString programs[] = {folder.Path("bin/game"), folder.Game(), notAFolder,
                                notAFolder + "/game"};
    for (const QString &program : programs) {
        SCOPED_TRACE(program.toStdString());
        const Finished finished = RunLauncher(folder, Launch("dm2", "8", {"--game-exe", program}));
        EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
        EXPECT_TRUE(finished.out.startsWith("Command line:\n  " + program.toUtf8() + " "))
            << finished.out.toStdString();
    }
}

// A full disk met while the roster is written: the launcher reports it in one line and exits,
// rather than being killed by the file-size signal, and the roster stays as it was.
TEST_F(LauncherFaults, UnderAFileSizeLimitTheRosterIsReportedAndKept)
{
    const QString roster = folder.Game() + "/Talmire/botnames.cfg";
    QByteArray bots;
    for (int bot = 0; bot < 200; ++bot)
        bots += "Bot" + QByteArray::number(bot) + "\tpl_jc.def\tjc_base3\t4\r\n";
    ASSERT_TRUE(WriteFile(roster, bots));

    // Above the size of every settings file the launcher writes, below the roster's.
    const Finished finished = RunLauncher(folder, Launch("dm2", "8"), 4096);

    EXPECT_EQ(finished.exitCode, 1) << "not by a signal";
    EXPECT_EQ(finished.err, "korvale-launcher: " + kRosterNotWritten.toUtf8() + "\n");
    EXPECT_EQ(ReadBytes(roster), bots);
}

} // namespace KorvaleLauncher::Testing

#endif
