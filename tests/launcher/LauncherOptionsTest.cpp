#include "LauncherOptions.h"
#include "LauncherError.h"

#include <QDir>
#include <gtest/gtest.h>

namespace KorvaleLauncher {

namespace {

LauncherOptions Parsed(const QStringList &arguments)
{
    return ParseOptions(QStringList{"korvale-launcher"} + arguments);
}

TEST(LauncherOptions, PanelOptionsNameTheirControls)
{
    const LauncherOptions options =
        Parsed({"--last-man-standing", "1", "--skill", "10", "--bots", "0", "--auto-skill", "0",
                "--arena", "1", "--random-bots", "0"});

    EXPECT_EQ(options.panel, QList<PanelSetting>({{"slBotSkill", 10},
                                                  {"nbBotNum", 0},
                                                  {"chkAutoSkill", 0},
                                                  {"chkArena", 1},
                                                  {"chkRandomBots", 0},
                                                  {"chkLastManStanding", 1}}));
}

TEST(LauncherOptions, UnsetOptionsStayUnset)
{
    const LauncherOptions options = Parsed({});

    EXPECT_FALSE(options.headless || options.json || options.help);
    EXPECT_TRUE(options.panel.isEmpty());
    EXPECT_FALSE(options.mod || options.modArgs || options.map || options.gameExe ||
                 options.dmFlags);
    EXPECT_TRUE(options.gameDir.isEmpty() && options.plugin.isEmpty());
}

TEST(LauncherOptions, PathsBecomeAbsoluteButABareProgramIsLeftToTheSearchPath)
{
    const LauncherOptions options = Parsed({"--game-dir", "games/g", "--game-exe", "bin/run",
                                            "--plugin", "p.so", "--screenshot", "panel.png"});

    EXPECT_EQ(options.gameDir, QDir::current().absoluteFilePath("games/g"));
    EXPECT_EQ(*options.gameExe, QDir::current().absoluteFilePath("bin/run"));
    EXPECT_EQ(options.plugin, QDir::current().absoluteFilePath("p.so"));
    EXPECT_EQ(options.screenshot, QDir::current().absoluteFilePath("panel.png"));
    EXPECT_EQ(*Parsed({"--game-exe", "rungame"}).gameExe, "rungame");
}

TEST(LauncherOptions, JsonImpliesHeadless)
{
    const LauncherOptions options =
        Parsed({"--json", "--mod", "Skirmish", "--dmflags", "16", "--mod-args", ""});

    EXPECT_TRUE(options.headless && options.json);
    EXPECT_EQ(*options.mod, "Skirmish");
    EXPECT_EQ(*options.dmFlags, 16);
    EXPECT_EQ(options.modArgs, ""); // given empty: no mod words, unlike not given
}

TEST(LauncherOptions, BadValuesAreRefused)
{
    const QStringList refused[] = {
        {"--skill", "-1"},  {"--skill", " 5"},   {"--bots", "0x10"},
        {"--arena", "yes"}, {"--dmflags", "-1"}, {"--dmflags", "2147483648"},
        {"--map", "a b"},   {"--mod"},           {"--frobnicate"},
        {"stray"},
    };
    for (const QStringList &arguments : refused)
        EXPECT_THROW(Parsed(arguments), LauncherError) << arguments.join(' ').toStdString();
}

} // namespace

} // namespace KorvaleLauncher
