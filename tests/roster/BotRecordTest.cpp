/*
 * Pins down the tab-separated bot record: how a field is picked by its index, how loose text is
 * brought to single tabs, and which record is proposed for a new bot. One test goes through
 * Globals::EditBotLine, the shared edit buffer, and leaves its own record there.
 */
#include "roster/BotRecord.h"

#include <KorvaleAddin/Globals.h>

#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(BotRecord, FieldsAreSplitAtTabs)
{
    // Fields count from 0, and an index past the end gives the last field: field 5 of the four in
    // full is "5", and field 3 of three is "street_blade".
    const QString full = QStringLiteral("Bot1\tpl_jc.def\tjc_base3\t5");
    const QString three = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade");
    const struct
    {
        QString record;
        int n;
        const char *field;
    } cases[] = {
        {full, 0, "Bot1"},
        {full, 1, "pl_jc.def"},
        {full, 3, "5"},
        {full, 5, "5"},
        {three, 3, "street_blade"},
        {QStringLiteral("Solo"), 0, "Solo"},
        {QStringLiteral("\tx"), 0, ""},
        {QString(), 2, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BotRecord::Field(c.record, c.n), QString::fromLatin1(c.field))
            << c.record.toStdString() << " field " << c.n;
}

TEST(BotRecord, GetBotFieldReadsTheEditBuffer)
{
    Globals::EditBotLine = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade");
    EXPECT_EQ(Globals::GetBotField(1), QStringLiteral("pl_blade.def"));
    EXPECT_EQ(Globals::GetBotField(3), QStringLiteral("street_blade"));
}

TEST(BotRecord, NormalisingJoinsFieldsWithSingleTabs)
{
    const struct
    {
        const char *record;
        const char *normalised;
    } cases[] = {
        {"Bot1  pl_jc.def\t\tjc_base3 5", "Bot1\tpl_jc.def\tjc_base3\t5"},
        {" Bot2\tpl_jc.def", "\tBot2\tpl_jc.def"},
        {"", ""},
        {"a \t \t b\t", "a\tb\t"},
        // A line break must not split one entry into several file lines.
        {"Bot3\r\npl_jc.def\rjc_base\n7", "Bot3\tpl_jc.def\tjc_base\t7"},
    };
    for (const auto &c : cases) {
        const QString once = BotRecord::Normalised(QString::fromLatin1(c.record));
        EXPECT_EQ(once, QString::fromLatin1(c.normalised)) << c.record;
        // A second pass must change nothing, even where a blank at either end has left a leading
        // or trailing tab.
        EXPECT_EQ(BotRecord::Normalised(once), once);
    }
}

TEST(BotRecord, ProposedRecordCountsTheList)
{
    EXPECT_EQ(BotRecord::Proposed(0), QStringLiteral("Bot0\tpl_blade.def\tstreet_blade"));
    EXPECT_EQ(BotRecord::Proposed(3), QStringLiteral("Bot3\tpl_blade.def\tstreet_blade"));
}
