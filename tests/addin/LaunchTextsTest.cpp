/*
 * Checks the launch texts as pure functions of BotOptions: each test fills an options object,
 * leaves the other fields at their defaults and compares the whole returned string, spacing and
 * line ends included.
 */
#include "addin/LaunchTexts.h"

#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::LaunchTexts;

TEST(LaunchTexts, CommandLineCarriesTheSkillInSignedForm)
{
    const struct
    {
        // The signed form keeps a place for the sign, so 5 becomes " 5" and two spaces follow
        // b_skill.
        int skill;
        const char *text;
    } cases[] = {{0, "+set b_skill  0"}, {5, "+set b_skill  5"}, {10, "+set b_skill  10"}};
    for (const auto &c : cases) {
        BotOptions options;
        options.botSkill = c.skill;
        EXPECT_EQ(CommandLineBeforeMap(options), QString::fromLatin1(c.text));
    }
}

TEST(LaunchTexts, ServerConfigLines)
{
    // Sets just the three fields that vary, so arena and random show their default 0 in every
    // case.
    const auto configured = [](int autoSkill, const char *botNumber, int lastMan) {
        BotOptions options;
        options.autoSkill = autoSkill;
        options.botNumber = QString::fromLatin1(botNumber);
        options.lastManStanding = lastMan;
        return ServerConfigBeforeMap(options);
    };
    // The bot number is text of which the leading number counts: "12abc" gives 12, "abc" gives 0
    // and "4.5" stays 4.5. Last man standing adds its two lines before the closing blank line.
    const struct
    {
        QString text;
        const char *expected;
    } cases[] = {
        {configured(1, "4", 1), "set b_autoskill  1\r\nset b_number 4\r\nset b_arena 0\r\n"
                                "set b_random 0\r\n"
                                "//override deathmatch setting for last man standing mode\r\n"
                                "set deathmatch 5\r\n\r\n"},
        {configured(0, "12abc", 0),
         "set b_autoskill  0\r\nset b_number 12\r\nset b_arena 0\r\nset b_random 0\r\n\r\n"},
        {configured(0, "abc", 0),
         "set b_autoskill  0\r\nset b_number 0\r\nset b_arena 0\r\nset b_random 0\r\n\r\n"},
        {configured(0, "4.5", 0),
         "set b_autoskill  0\r\nset b_number 4.5\r\nset b_arena 0\r\nset b_random 0\r\n\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
}

TEST(LaunchTexts, ArenaAndRandomInBareForm)
{
    // botNumber is left alone, so the 4 expected below is its default.
    BotOptions options;
    options.arena = 1;
    options.randomBots = 1;
    EXPECT_EQ(ServerConfigBeforeMap(options),
              QStringLiteral("set b_autoskill  0\r\nset b_number 4\r\nset b_arena 1\r\n"
                             "set b_random 1\r\n\r\n"));
}
