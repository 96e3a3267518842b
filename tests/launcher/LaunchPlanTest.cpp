/*
 * Checks how MakeLaunchPlan turns the add-in's texts and the game settings into a program, an
 * argument list and the text and path of the server configuration. The cases pin the order of the
 * parts, the splitting into words, the line endings and the rounding of the flags. They also check
 * which map names are refused and how Shown quotes a plan for display.
 */
#include "LaunchPlan.h"
#include "LauncherError.h"

#include <gtest/gtest.h>

namespace KorvaleLauncher {

namespace {

TEST(LaunchPlan, ArgumentsAreTheWordsAroundTheServerConfigurationAndTheMap)
{
    // The members are set by position: text before "+exec", text after the map argument,
    // configuration before and after the map line, flags addend, mod folder.
    const AddinContributions texts{
        "+set b_skill  5", " +set fraglimit\t20 ", "set b_number 4\r\n\r\n", "", 0, "Talmire"};
    // The fifth member, the mod arguments, keeps its default, which yields "+set game Talmire"
    // here.
    const GameSettings game{"/games/g", "/games/g/run", "arena2", 16};

    const LaunchPlan plan = MakeLaunchPlan(texts, game);

    EXPECT_EQ(plan.program, "/games/g/run");
    EXPECT_EQ(plan.arguments,
              QStringList({"+set", "game", "Talmire", "+set", "b_skill", "5", "+exec",
                           "korvale-server.cfg", "+map", "arena2", "+set", "fraglimit", "20"}));
    // The blank line in the contributed text survives, while the empty fourth text adds no line.
    EXPECT_EQ(plan.serverConfig, "set b_number 4\r\n\r\nmap arena2\r\nset dmflags 16\r\n");
    EXPECT_EQ(plan.serverConfigFile, "/games/g/Talmire/korvale-server.cfg");
}

struct ModWordsCase
{
    // Split at whitespace before {mod} is replaced, so the folder "Open Range" stays one argument.
    const char *modArguments;
    const char *modFolder;
    QStringList words;
    // Backslashes in the mod folder become slashes here, though the argument keeps them.
    const char *serverConfigFile;
};

TEST(LaunchPlan, TheModWordsComeFirstWithTheModFolderInPlaceOfItsName)
{
    const ModWordsCase cases[] = {
        {"", "Talmire", {}, "/g/Talmire/korvale-server.cfg"},
        {"  -game\t{mod} ", "Talmire", {"-game", "Talmire"}, "/g/Talmire/korvale-server.cfg"},
        {"+set game {mod}",
         "Open Range",
         {"+set", "game", "Open Range"},
         "/g/Open Range/korvale-server.cfg"},
        {"+set path mods/{mod}/{mod}",
         "a",
         {"+set", "path", "mods/a/a"},
         "/g/a/korvale-server.cfg"},
        {"+set game {mod}",
         "mods\\Talmire",
         {"+set", "game", "mods\\Talmire"},
         "/g/mods/Talmire/korvale-server.cfg"},
        {"+set game {MOD}", "Talmire", {"+set", "game", "{MOD}"}, "/g/Talmire/korvale-server.cfg"},
    };
    for (const ModWordsCase &run : cases) {
        SCOPED_TRACE(run.modArguments);
        GameSettings game{"/g", "", "dm1", 0};
        game.modArguments = run.modArguments;
        AddinContributions texts;
        texts.modFolder = run.modFolder;

        const LaunchPlan plan = MakeLaunchPlan(texts, game);

        EXPECT_EQ(plan.arguments,
                  run.words + QStringList({"+exec", "korvale-server.cfg", "+map", "dm1"}));
        EXPECT_EQ(plan.serverConfigFile, run.serverConfigFile);
    }
}

TEST(LaunchPlan, EveryPartOfTheServerConfigurationEndsItsLines)
{
    // Neither configuration text ends its line, so the plan must add "\r\n" or "map dm1" would run
    // into "set b_number 4".
    const AddinContributions texts{"", "", "set b_number 4", "set timelimit 10", 2.6, ""};
    const GameSettings game{"", "", "dm1", 1, ""};

    const LaunchPlan plan = MakeLaunchPlan(texts, game);

    EXPECT_EQ(plan.arguments, QStringList({"+exec", "korvale-server.cfg", "+map", "dm1"}));
    EXPECT_EQ(plan.serverConfig,
              "set b_number 4\r\nmap dm1\r\nset timelimit 10\r\nset dmflags 4\r\n");
}

TEST(LaunchPlan, MapNamesThatCouldCarryCommandsAreRefused)
{
    for (const char *map : {"dm1", "korv_dm2", "maps/arena.bsp", "_test-2"})
        EXPECT_NO_THROW(CheckMapName(map)) << map;
    // The name also goes into a line of the server configuration, where a newline would begin
    // another command; even a trailing one is refused.
    for (const char *map : {"", "dm1 quit", "dm1;quit", "dm1\nquit", "dm1\n", "+exec x", "-x",
                            "/dm1", ".hidden", "d\"m"}) {
        EXPECT_THROW(CheckMapName(map), LauncherError) << map;
        EXPECT_THROW(MakeLaunchPlan({}, GameSettings{"", "", map, 0}), LauncherError) << map;
    }
}

TEST(LaunchPlan, TheFlagsAndTheAddendAreRoundedHalvesToEven)
{
    // Rounding halves away from zero would give 17 for 16 + 0.5 and -3 for 0 - 2.5.
    const struct
    {
        qint64 flags;
        double addend;
        const char *line;
    } cases[] = {
        {16, 0.5, "set dmflags 16\r\n"},
        {16, 1.5, "set dmflags 18\r\n"},
        {0, -2.5, "set dmflags -2\r\n"},
        {7, 0.25, "set dmflags 7\r\n"},
    };
    for (const auto &c : cases) {
        AddinContributions texts;
        texts.dmFlags = c.addend;
        EXPECT_TRUE(MakeLaunchPlan(texts, GameSettings{"", "", "dm1", c.flags})
                        .serverConfig.endsWith(QLatin1String(c.line)))
            << c.flags << " + " << c.addend;
    }
    AddinContributions beyond;
    beyond.dmFlags = 1e300;
    EXPECT_THROW(MakeLaunchPlan(beyond, GameSettings{}), LauncherError);
}

TEST(LaunchPlan, TheShownCommandLineQuotesWhatAShellWouldSplit)
{
    LaunchPlan plan{"", {"+set", "name", "it's me", "+map", "dm1", ""}, "", ""};
    // A single quote inside a quoted word closes the quoting, adds an escaped quote and reopens
    // it; an empty argument must show as '' or it would vanish.
    EXPECT_EQ(Shown(plan).commandLine, "<game executable> +set name 'it'\\''s me' +map dm1 ''");
    plan.program = "/opt/my game/run";
    EXPECT_TRUE(Shown(plan).commandLine.startsWith("'/opt/my game/run' +set"));
}

} // namespace

} // namespace KorvaleLauncher
