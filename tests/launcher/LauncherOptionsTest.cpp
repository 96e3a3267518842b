/*
 * Checks how ParseOptions turns a command line into either a LauncherOptions or an OptionsRefusal.
 * The tests pass their arguments through Read, which keeps both outcomes, or through Parsed, which
 * takes the options alone. The last test also depends on the process-wide default locale and the
 * installed translations, so its fixture puts both back afterwards.
 */
#include "LauncherOptions.h"
#include "LauncherTranslations.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace KorvaleLauncher {

namespace {

ParsedOptions Read(const QStringList &arguments)
{
    // The program's name goes first, as in a real argument list, so the tests list only what
    // follows it.
    return ParseOptions(QStringList{"korvale-launcher"} + arguments);
}

LauncherOptions Parsed(const QStringList &arguments)
{
    // std::get throws std::bad_variant_access when the arguments were refused, so an unexpected
    // refusal fails the calling test.
    return std::get<LauncherOptions>(Read(arguments));
}

TEST(LauncherOptions, PanelOptionsNameTheirSettingsKeys)
{
    const LauncherOptions options =
        Parsed({"--last-man-standing", "1", "--skill", "10", "--bots", "0", "--auto-skill", "0",
                "--arena", "1", "--random-bots", "0"});

    // QList equality counts order: LastMan is expected last although --last-man-standing was given
    // first, so the settings do not follow the order of the command line. The zeros must be listed
    // too, as a given 0 is not the same as an option left out.
    EXPECT_EQ(options.panel, QList<PanelSetting>({{"Skill", 10},
                                                  {"NumBots", 0},
                                                  {"AutoSkill", 0},
                                                  {"Arena", 1},
                                                  {"Random", 0},
                                                  {"LastMan", 1}}));
}

TEST(LauncherOptions, UnsetOptionsStayUnset)
{
    const LauncherOptions options = Parsed({});

    EXPECT_FALSE(options.headless || options.json || options.help);
    EXPECT_TRUE(options.panel.isEmpty());
    // These are tested for holding a value, not for what they hold, so that a given 0 or empty
    // text can be told from no option at all.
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
    // A name with no folder part stays as typed, while bin/run above is resolved against the
    // current folder.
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
    // Numbers must be plain decimal digits: a sign, a leading blank and a hex prefix are refused.
    // 2147483648 is one more than a 32-bit signed int can hold.
    const QStringList refused[] = {
        {"--skill", "-1"},  {"--skill", " 5"},   {"--bots", "0x10"},
        {"--arena", "yes"}, {"--dmflags", "-1"}, {"--dmflags", "2147483648"},
        {"--map", "a b"},   {"--mod"},           {"--frobnicate"},
        {"stray"},
    };
    for (const QStringList &arguments : refused)
        EXPECT_TRUE(std::holds_alternative<OptionsRefusal>(Read(arguments)))
            << arguments.join(' ').toStdString();
}

class GermanRefusal : public testing::Test
{
protected:
    void TearDown() override
    {
        // The default locale is set before InstallTranslations, which is not given a language
        // here. Without this reset, later tests in the process would get German messages.
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
    }
};

// The command line is read before the catalogues are installed; its refusal speaks the
// language installed when its message is asked for, Qt's own refusals too.
TEST_F(GermanRefusal, ARefusalIsPhrasedWhenItsMessageIsAskedFor)
{
    const std::pair<QStringList, const char *> refusals[] = {
        {{"--last-man-standing"}, "Nach '--last-man-standing' fehlt der Wert."},
        {{"--frobnicate", "--other"}, "Unbekannte Optionen: frobnicate, other."},
        {{"--bots", "999"}, "--bots nimmt eine ganze Zahl von 0 bis 255, nicht „999“"},
        {{"stray"}, "unerwartetes Argument „stray“"},
        {{"--map", "dm1;quit"},
         "„dm1;quit“ ist kein Kartenname (nur Buchstaben, Ziffern, _ - . /)"},
    };
    // Every refusal is collected before German is installed; parsing after the switch would no
    // longer show that the wording is chosen late.
    std::vector<OptionsRefusal> read;
    for (const auto &[arguments, german] : refusals)
        read.push_back(std::get<OptionsRefusal>(Read(arguments)));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InstallTranslations();

    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].Message(), QString::fromUtf8(refusals[i].second))
            << refusals[i].first.join(' ').toStdString();
}

} // namespace

} // namespace KorvaleLauncher
