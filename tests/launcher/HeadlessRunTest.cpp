// The launcher run as a program, headless, on a copy of the sample game.
#include "GameFolder.h"
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

namespace KorvaleLauncher::Testing {

namespace {

class HeadlessLauncher : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }

    Finished Run(const QStringList &arguments, const Language &language = Language::English) const
    {
        return RunLauncher(folder, arguments, 0, language);
    }

    QJsonObject RunJson(QStringList arguments) const
    {
        arguments << QStringLiteral("--headless") << QStringLiteral("--json")
                  << QStringLiteral("--game-dir") << folder.Game();
        const Finished finished = Run(arguments);
        EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(finished.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << finished.out.toStdString();
        return json.object();
    }

    QByteArray GameFile(const QString &relative) const
    {
        return ReadBytes(QDir(folder.Game()).filePath(relative));
    }

    GameFolder folder;
};

QStringList Strings(const QJsonValue &array)
{
    QStringList strings;
    for (const QJsonValue &value : array.toArray())
        strings << value.toString();
    return strings;
}

TEST_F(HeadlessLauncher, JsonHoldsTheMembersResultsAndTheFilesAreWritten)
{
    const QJsonObject result =
        RunJson({"--skill", "5", "--bots", "6", "--auto-skill", "1", "--arena", "0",
                 "--random-bots", "1", "--last-man-standing", "1", "--map", "korv_dm2"});

    const QString serverBeforeMap = "set b_autoskill  1\r\nset b_number 6\r\nset b_arena 0\r\n"
                                    "set b_random 1\r\n"
                                    "//override deathmatch setting for last man standing mode\r\n"
                                    "set deathmatch 5\r\n\r\n";
    EXPECT_EQ(result.value("ComLineBeforeMap").toString(), "+set b_skill  5");
    EXPECT_EQ(result.value("ComLineAfterMap").toString(), "");
    EXPECT_EQ(result.value("ServerCFGFileBeforeMap").toString(), serverBeforeMap);
    EXPECT_EQ(result.value("ServerCFGFileAfterMap").toString(), "");
    EXPECT_TRUE(result.value("DMFlags").isDouble());
    EXPECT_EQ(result.value("DMFlags").toDouble(), 0);
    EXPECT_EQ(Strings(result.value("CommandLine")),
              QStringList({"", "+set", "game", "Talmire", "+set", "b_skill", "5", "+exec",
                           "korvale-server.cfg", "+map", "korv_dm2"}));
    const QString serverConfig = serverBeforeMap + "map korv_dm2\r\nset dmflags 0\r\n";
    EXPECT_EQ(result.value("ServerConfig").toString(), serverConfig);
    EXPECT_EQ(result.value("ServerConfigFile").toString(),
              QDir(folder.Game()).filePath("Talmire/korvale-server.cfg"));

    EXPECT_EQ(GameFile("Talmire/botnames.cfg"), kTalmireRosterWritten);
    // In the mod folder, where the game looks for what it executes; not in the game folder.
    EXPECT_EQ(GameFile("Talmire/korvale-server.cfg"), serverConfig.toLatin1());
    EXPECT_FALSE(QFile::exists(QDir(folder.Game()).filePath("korvale-server.cfg")));

    const std::pair<const char *, const char *> saved[] = {
        {"ModDir", "Talmire"}, {"Use Mod", "1"}, {"Skill", "5"},   {"NumBots", "6"},
        {"AutoSkill", "1"},    {"Arena", "0"},   {"LastMan", "1"}, {"Random", "1"}};
    for (const auto &[key, value] : saved)
        EXPECT_EQ(folder.Settings().AddinSetting(key), value) << key;
}

TEST_F(HeadlessLauncher, TextShowsTheCommandLineAndTheServerConfiguration)
{
    const Finished finished = Run({"--headless", "--game-dir", folder.Game()});

    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.out,
              "Command line:\n"
              "  <game executable> +set game Talmire +set b_skill 1 +exec "
              "korvale-server.cfg +map dm1\n"
              "\n"
              "Server configuration (" +
                  QDir(folder.Game()).filePath("Talmire/korvale-server.cfg").toUtf8() +
                  "):\n"
                  "set b_autoskill  0\nset b_number 4\nset b_arena 0\nset b_random 0\n"
                  "\nmap dm1\nset dmflags 0\n");
}

struct ModWordsCase
{
    const char *modArgs; ///< nullptr: not given
    QStringList words;
};

// The mod words come first, before the add-in's; a folder with blanks stays one word.
TEST_F(HeadlessLauncher, TheModFolderIsPassedFirstInTheWordsOfModArgs)
{
    ASSERT_TRUE(QDir(folder.Game()).mkdir("Open Range"));
    const ModWordsCase cases[] = {
        {nullptr, {"+set", "game", "Open Range"}},
        {"", {}},
        {"-mod {mod} +set fs_path=mods/{mod}",
         {"-mod", "Open Range", "+set", "fs_path=mods/Open Range"}},
    };
    for (const ModWordsCase &run : cases) {
        SCOPED_TRACE(run.modArgs ? run.modArgs : "default");
        QStringList arguments{"--mod", "Open Range"};
        if (run.modArgs)
            arguments << "--mod-args" << run.modArgs;
        const QJsonObject result = RunJson(arguments);
        const QStringList addinWords{"+set", "b_skill", "1", "+exec", "korvale-server.cfg",
                                     "+map", "dm1"};
        EXPECT_EQ(Strings(result.value("CommandLine")), QStringList{""} + run.words + addinWords);
        EXPECT_TRUE(GameFile("Open Range/korvale-server.cfg").startsWith("set b_autoskill"));
    }
}

// The game settings live in the launcher's store and the mod folder also in the add-in's
// saved properties, so it survives the loss of the add-in's own settings.
TEST_F(HeadlessLauncher, ANextRunStartsFromWhatTheLastOneSaved)
{
    RunJson({"--mod", "Skirmish", "--skill", "9", "--game-exe", folder.Path("bin/game"),
             "--dmflags", "16", "--map", "arena2", "--mod-args", "-game {mod}"});
    folder.Settings().ClearAddinSettings();

    const Finished finished = Run({"--headless", "--json"}); // the game folder remembered
    ASSERT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(finished.out).object();

    EXPECT_EQ(folder.Settings().AddinSetting("ModDir"), "Skirmish");
    EXPECT_EQ(Strings(result.value("CommandLine")),
              QStringList({folder.Path("bin/game"), "-game", "Skirmish", "+set", "b_skill", "1",
                           "+exec", "korvale-server.cfg", "+map", "arena2"}));
    EXPECT_TRUE(result.value("ServerConfig").toString().endsWith("set dmflags 16\r\n"));
    // Only the chosen mod's roster is rewritten.
    EXPECT_EQ(GameFile("Skirmish/botnames.cfg"),
              "Vesper\tpl_elexis.def\telexis_base5\t9\r\nBrannock\tpl_jc.def\tjc_base7\t4\r\n");
    EXPECT_EQ(GameFile("Talmire/botnames.cfg"),
              ReadBytes(QStringLiteral(KORVALE_EXAMPLE_GAME "/Talmire/botnames.cfg")));
}

struct RefusedRun
{
    const char *why;
    QStringList arguments;
    int exitCode;
};

// A refused run says why in one line, saves nothing and leaves the game folder alone.
TEST_F(HeadlessLauncher, RefusedRunsReportOneLineAndChangeNothing)
{
    const RefusedRun runs[] = {
        {"skill above range", {"--skill", "11"}, 2},
        {"skill not a number", {"--skill", "abc"}, 2},
        {"fractional bots", {"--bots", "4.5"}, 2},
        {"bots above range", {"--bots", "256"}, 2},
        {"negative bots", {"--bots", "-1"}, 2},
        {"switch other than 0 or 1", {"--arena", "2"}, 2},
        {"missing value", {"--last-man-standing"}, 2},
        {"map carrying a command", {"--map", "dm1;quit"}, 2},
        {"map carrying a line", {"--map", "dm1\nquit"}, 2},
        {"unknown option", {"--frobnicate"}, 2},
        {"stray argument", {"dm1"}, 2},
        {"mod not in the game folder", {"--mod", "Nowhere"}, 1},
        {"mod leaving the game folder", {"--mod", ".."}, 1},
        {"plugin missing", {"--plugin", "/nonexistent/plugin.so"}, 1},
    };
    const QByteArray roster = GameFile("Talmire/botnames.cfg");
    for (const RefusedRun &run : runs) {
        SCOPED_TRACE(run.why);
        const Finished finished =
            Run(QStringList{"--headless", "--game-dir", folder.Game()} + run.arguments);
        EXPECT_EQ(finished.exitCode, run.exitCode);
        EXPECT_TRUE(finished.err.startsWith("korvale-launcher: ")) << finished.err.toStdString();
        EXPECT_EQ(finished.err.count('\n'), 1) << finished.err.toStdString();
        EXPECT_EQ(finished.out, "");
    }
    EXPECT_FALSE(QDir(folder.Config() + "/Korvale").exists());
    EXPECT_EQ(GameFile("Talmire/botnames.cfg"), roster);
    EXPECT_FALSE(QFile::exists(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg")));
}

// What a newcomer meets first, said in the player's terms.
TEST_F(HeadlessLauncher, AFirstRunSaysWhatIsMissingAndWhereItsNameCameFrom)
{
    const QString game = folder.Path("new game");
    ASSERT_TRUE(QDir().mkpath(game + "/Skirmish"));
    const auto run = [&](const QStringList &arguments, const QString &plugin = {}) {
        QProcess launcher;
        QProcessEnvironment environment = LauncherEnvironment(folder);
        if (!plugin.isEmpty())
            environment.insert("KORVALE_ADDIN_PLUGIN", plugin);
        launcher.setProcessEnvironment(environment);
        launcher.start(KORVALE_LAUNCHER_FILE,
                       QStringList{"--headless", "--game-dir", game} + arguments);
        EXPECT_TRUE(launcher.waitForFinished(60000));
        EXPECT_EQ(launcher.exitCode(), 1);
        return QString::fromUtf8(PrintedLines(launcher.readAllStandardError()));
    };

    EXPECT_EQ(run({}), "korvale-launcher: There is no mod folder 'Talmire' in the game folder '" +
                           game + "'. Choose one of its subfolders.\n");
    EXPECT_EQ(run({"--mod", ""}), "korvale-launcher: No mod folder is chosen. Choose one in the "
                                  "mod folder list (--mod on the command line).\n");
    EXPECT_EQ(run({}, "/nowhere/plugin.so"),
              "korvale-launcher: The add-in plugin '/nowhere/plugin.so' that "
              "KORVALE_ADDIN_PLUGIN names was not found. Correct or unset KORVALE_ADDIN_PLUGIN, "
              "or name the plugin's file with --plugin FILE.\n");
}

TEST_F(HeadlessLauncher, AMissingGameFolderIsNamedWithWhatToDo)
{
    const Finished finished = Run({"--headless", "--game-dir", folder.Path("nowhere")});

    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(finished.err, "korvale-launcher: The game folder '" +
                                folder.Path("nowhere").toUtf8() +
                                "' was not found. Choose the game's folder under Game folder "
                                "(--game-dir on the command line).\n");
}

TEST_F(HeadlessLauncher, AMembersErrorEndsTheRunWithItsNumber)
{
    folder.Settings().SetAddinSetting("Skill", "abc");

    const Finished finished = Run({"--headless", "--game-dir", folder.Game(), "--skill", "4"});

    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_TRUE(finished.err.startsWith("korvale-launcher: Type mismatch"))
        << finished.err.toStdString();
    EXPECT_TRUE(finished.err.endsWith(" (error 13)\n")) << finished.err.toStdString();
    EXPECT_EQ(folder.Settings().AddinSetting("Skill"), "abc"); // not saved over
}

#ifdef Q_OS_UNIX // a nearly full disk is a file size limit, which Windows cannot set
// A roster that a nearly full disk has no room for: the add-in says so in a message box.
QString RosterBeyondTheDisk(const GameFolder &folder)
{
    QByteArray bots;
    for (int bot = 0; bot < 200; ++bot)
        bots += "Bot" + QByteArray::number(bot) + "\tpl_jc.def\tjc_base3\t4\r\n";
    const QString roster = folder.Game() + "/Talmire/botnames.cfg";
    EXPECT_TRUE(KorvaleAddin::Testing::WriteFile(roster, bots));
    return roster;
}
constexpr qint64 kNearlyFullDisk = 4096; // above every settings file, below the roster

// Without a screen nobody can answer the add-in's message box, so its text is the error.
TEST_F(HeadlessLauncher, AMessageOfTheAddinEndsTheRunWithItsText)
{
    const QByteArray roster = ReadBytes(RosterBeyondTheDisk(folder));

    const Finished finished =
        RunLauncher(folder, {"--headless", "--game-dir", folder.Game()}, kNearlyFullDisk);

    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(finished.err, "korvale-launcher: Error writing 'botnames.cfg'\n");
    EXPECT_EQ(ReadBytes(RosterBeyondTheDisk(folder)), roster);
    EXPECT_FALSE(QFile::exists(folder.Game() + "/Talmire/korvale-server.cfg"));
}
#endif

struct RefusedModFolder
{
    const char *modDir;
    QByteArray error;
};

// Refused before anything is saved: an empty mod folder would put the roster file in the
// root folder, and one that went away has nowhere to take it.
TEST_F(HeadlessLauncher, ALaunchWithoutItsModFolderIsRefusedBeforeAnythingIsSaved)
{
    const RefusedModFolder cases[] = {
        {"", "No mod folder is chosen. Choose one in the mod folder list (--mod on the command "
             "line)."},
        {"Gone", "There is no mod folder 'Gone' in the game folder '" + folder.Game().toUtf8() +
                     "'. Choose one of its subfolders."},
        // Saved by a launcher that did not check it.
        {"../outside", "The saved mod folder '../outside' is not one of the subfolders of the "
                       "game folder '" +
                           folder.Game().toUtf8() +
                           "' and was not used. Choose a mod folder in the list (--mod on "
                           "the command line)."},
    };
    for (const RefusedModFolder &run : cases) {
        SCOPED_TRACE(run.modDir);
        folder.Settings().SetAddinSetting("ModDir", run.modDir);

        const Finished finished = Run({"--headless", "--game-dir", folder.Game(), "--skill", "8"});

        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_EQ(finished.err, "korvale-launcher: " + run.error + "\n");
        EXPECT_EQ(folder.Settings().AddinSetting("Skill"), "");
        EXPECT_FALSE(QFile::exists(folder.Config() + "/Korvale/Launcher.ini"));
    }
}

struct DamagedFile
{
    QString file;
    QString error;
};

// A damaged settings file is named and left as it is, never written over with the defaults:
// the launcher judges its own, the add-in the file of its store.
TEST_F(HeadlessLauncher, ADamagedSettingsFileIsNamedAndKept)
{
    const QByteArray damaged = "[Game\nMap=dm1\n";
    const QString launcherFile = folder.Config() + "/Korvale/Launcher.ini";
    const QString addinFile = folder.Config() + "/Korvale/Addin/Talmire.ini";
    const DamagedFile files[] = {
        {launcherFile,
         "The settings file '" + launcherFile +
             "' is damaged: it cannot be read as settings. Repair it, or move it away "
             "to start with the default settings."},
#ifndef Q_OS_WIN // there the add-in keeps its settings in the registry
        {addinFile, "The settings file '" + addinFile +
                        "' is damaged (line 1 is not a setting); it was left as it is. Move it "
                        "aside to start from the default options. (error 75)"},
#endif
    };
    for (const auto &[file, error] : files) {
        SCOPED_TRACE(file.toStdString());
        QDir().mkpath(QFileInfo(file).path());
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(damaged);
        settings.close();

        const Finished finished = Run({"--headless", "--game-dir", folder.Game(), "--skill", "8"});

        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_EQ(finished.err, "korvale-launcher: " + error.toUtf8() + "\n");
        EXPECT_EQ(ReadBytes(file), damaged);
        EXPECT_FALSE(QFile::exists(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg")));
        ASSERT_TRUE(QFile::remove(file));
    }
}

// Every file of the game folder and the configuration folder, by its path there, with its
// bytes; the folder's own path is taken out, so that two folders compare.
QMap<QString, QByteArray> FilesIn(const GameFolder &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder.Path(QString()));
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(root.relativeFilePath(path),
                     ReadBytes(path).replace(root.path().toUtf8(), "<folder>"));
    }
    return files;
}

// Only what a person reads is translated: what scripts, the game and the disk receive is
// the same in German, byte for byte.
TEST_F(HeadlessLauncher, GermanPrintsAndWritesTheSameBytesAsEnglish)
{
    GameFolder german;
    ASSERT_TRUE(german.IsValid());
    const QStringList arguments{"--headless", "--json",   "--skill", "7",
                                "--bots",     "5",        "--arena", "1",
                                "--map",      "korv_dm2", "--mod",   "Skirmish"};

    const Finished inEnglish =
        Run(arguments + QStringList{"--game-dir", folder.Game()}, Language::English);
    const Finished inGerman = RunLauncher(
        german, arguments + QStringList{"--game-dir", german.Game()}, 0, Language::German);

    ASSERT_EQ(inEnglish.exitCode, 0) << inEnglish.err.toStdString();
    ASSERT_EQ(inGerman.exitCode, 0) << inGerman.err.toStdString();
    EXPECT_EQ(QByteArray(inGerman.out).replace(german.Path(QString()).toUtf8(), "<folder>"),
              QByteArray(inEnglish.out).replace(folder.Path(QString()).toUtf8(), "<folder>"));
    const QMap<QString, QByteArray> written = FilesIn(folder);
    EXPECT_EQ(FilesIn(german), written);
    // The comparison took in the roster and both settings files (on Windows one user's
    // settings serve both folders).
    EXPECT_TRUE(written.contains("game/Skirmish/botnames.cfg"));
#ifndef Q_OS_WIN
    EXPECT_TRUE(written.contains("config/Korvale/Launcher.ini"));
    EXPECT_TRUE(written.contains("config/Korvale/Addin/Talmire.ini"));
#endif
}

struct GermanRun
{
    const char *why;
    QStringList arguments;
    int exitCode;
    QByteArray err;
};

// The messages speak German, from the launcher's catalogue, the add-in's (through its
// plugin) and Qt's; the exit codes are those of English.
TEST_F(HeadlessLauncher, GermanMessagesKeepTheExitCodes)
{
    const QByteArray game = folder.Game().toUtf8();
    const GermanRun runs[] = {
        {"a value out of range",
         {"--skill", "11"},
         2,
         "--skill nimmt eine ganze Zahl von 0 bis 10, nicht „11“"},
        {"an unknown option", {"--frobnicate"}, 2, "Unbekannte Option 'frobnicate'."},
        {"a mod folder that is not there",
         {"--mod", "Nowhere"},
         1,
         "Im Spielordner „" + game +
             "“ gibt es keinen Mod-Ordner „Nowhere“. Wähle einen seiner "
             "Unterordner."},
    };
    for (const GermanRun &run : runs) {
        SCOPED_TRACE(run.why);
        const Finished finished =
            Run(QStringList{"--headless", "--game-dir", folder.Game()} + run.arguments,
                Language::German);
        EXPECT_EQ(finished.exitCode, run.exitCode);
        EXPECT_EQ(finished.err, "korvale-launcher: " + run.err + "\n");
        EXPECT_EQ(finished.out, "");
    }

#ifdef Q_OS_UNIX
    // The add-in's own message, shown as a message box with a window.
    RosterBeyondTheDisk(folder);
    const Finished addinMessage = RunLauncher(folder, {"--headless", "--game-dir", folder.Game()},
                                              kNearlyFullDisk, Language::German);
    EXPECT_EQ(addinMessage.exitCode, 1);
    EXPECT_EQ(addinMessage.err, "korvale-launcher: Fehler beim Schreiben von „botnames.cfg“\n");
#endif
}

#ifdef Q_OS_UNIX // Windows has no list of languages in the environment (LANGUAGE) to order
// The user's languages are taken in the order of their choice, English among them though
// it has no catalogue: the launcher's own message and the add-in's follow the same one.
TEST_F(HeadlessLauncher, TheFirstOfTheUsersLanguagesThatIsSpokenIsTaken)
{
    const QByteArray english[] = {"--bots takes a whole number", "Error writing 'botnames.cfg'"};
    const QByteArray german[] = {"--bots nimmt eine ganze Zahl",
                                 "Fehler beim Schreiben von „botnames.cfg“"};
    const struct
    {
        Language language;
        const QByteArray (&says)[2];
    } users[] = {
        {{"en_GB:de"}, english},
        {{"fr:de"}, german},
        {{"de_AT"}, german},
        {{"fr:it"}, english},
        {{"en_GB:de", "de_DE.UTF-8"}, english},
    };
    for (const auto &user : users) {
        SCOPED_TRACE(user.language.list.toStdString());
        const Finished badOption =
            Run({"--headless", "--game-dir", folder.Game(), "--bots", "999"}, user.language);
        EXPECT_TRUE(badOption.err.contains(user.says[0])) << badOption.err.toStdString();

        RosterBeyondTheDisk(folder);
        const Finished addinMessage = RunLauncher(
            folder, {"--headless", "--game-dir", folder.Game()}, kNearlyFullDisk, user.language);
        EXPECT_TRUE(addinMessage.err.contains(user.says[1])) << addinMessage.err.toStdString();
    }
}
#endif

TEST_F(HeadlessLauncher, GermanTextOutputAndHelp)
{
    const Finished text = Run({"--headless", "--game-dir", folder.Game()}, Language::German);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("Befehlszeile:\n  <Spielprogramm> +set game Talmire"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("\n\nServerkonfiguration ("));

    const Finished help = Run({"--help"}, Language::German);
    EXPECT_EQ(help.exitCode, 0);
    // The options keep their names; the launcher's descriptions and Qt's texts are German.
    for (const char *shown :
         {"Aufruf:", "Optionen:", "Zeigt Hilfe zu den Kommandozeilenoptionen an.",
          "--game-dir <ORDNER>", "--skill <N>", "Bot-Stärke, 0 bis 10."})
        EXPECT_TRUE(help.out.contains(shown)) << shown << "\n" << help.out.toStdString();
}

} // namespace

} // namespace KorvaleLauncher::Testing
