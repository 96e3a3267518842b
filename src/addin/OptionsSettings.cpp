#include "OptionsSettings.h"

#include "BotOptions.h"
#include "common/Numbers.h"
#include "common/StandardErrors.h"
#include "files/PlainFile.h"
#include "store/SettingsStore.h"
#include "widgets/CheckBox.h"

#include <KorvaleAddin/PageOptions.h>

#include <array>
#include <iterator>
#include <variant>

namespace KorvaleAddin::OptionsSettings {

namespace {

const QString kApplication = QStringLiteral("Korvale\\Addin\\") + QStringLiteral("Talmire");
const QString kSection = QStringLiteral("Settings");

// A check state is kept as a 16-bit number, the skill as a 32-bit one: a stored text out of
// that is an overflow, one out of the option's range an invalid value.
int CheckState(const QString &text)
{
    return Numbers::CheckedInRange(Numbers::ToInt16(text), CheckBox::kClear, CheckBox::kGreyed);
}

int Skill(const QString &text)
{
    return Numbers::CheckedInRange(Numbers::ToInt32(text), PageOptions::kLowestSkill,
                                   PageOptions::kHighestSkill);
}

// The number box keeps its text as it stands, but only a text whose number it can hold: one
// too large for any number is an overflow, where the box would keep the number it had.
QString BoxNumber(const QString &text)
{
    Numbers::LeadingValue(text);
    return text;
}

// An option and how its stored text becomes its value: kept as a text, or as a whole number.
template <typename Value> struct Stored
{
    Value BotOptions::*member;
    Value (*read)(const QString &text);
};
using Text = Stored<QString>;
using WholeNumber = Stored<int>;

// One option as the store keeps it: its key, its member and how it is read, and its place in
// the loading order. The member is read with get_if alone, as std::get would have the library
// export std::bad_variant_access.
struct StoredOption
{
    const char *key;
    std::variant<Text, WholeNumber> value;
    std::size_t loadPlace;
};

// In the order in which they are saved; loading reads "Random" before "LastMan".
// clang-format off
const StoredOption kOptions[] = {
    // key        member, and how its stored text is read                load place
    {"ModDir",    Text{&BotOptions::modDir, CheckedModFolder},            0},
    {"Use Mod",   WholeNumber{&BotOptions::useMod, CheckState},           1},
    {"Skill",     WholeNumber{&BotOptions::botSkill, Skill},              2},
    {"NumBots",   Text{&BotOptions::botNumber, BoxNumber},                3},
    {"AutoSkill", WholeNumber{&BotOptions::autoSkill, CheckState},        4},
    {"Arena",     WholeNumber{&BotOptions::arena, CheckState},            5},
    {"LastMan",   WholeNumber{&BotOptions::lastManStanding, CheckState},  7},
    {"Random",    WholeNumber{&BotOptions::randomBots, CheckState},       6},
};
// clang-format on

std::array<const StoredOption *, std::size(kOptions)> InLoadOrder()
{
    std::array<const StoredOption *, std::size(kOptions)> order{};
    for (const StoredOption &option : kOptions) {
        Q_ASSERT_X(!order[option.loadPlace], "OptionsSettings", "two options in one load place");
        order[option.loadPlace] = &option;
    }
    return order;
}

QString StoredText(const StoredOption &option, const BotOptions &options)
{
    if (const Text *text = std::get_if<Text>(&option.value))
        return options.*text->member;
    return Numbers::PlainDecimal(options.*std::get_if<WholeNumber>(&option.value)->member);
}

// A stored text as an error names it: a long one by its start and its length, a NUL as
// "\0", where a reader taking the text as a C string would see it end.
QString Quoted(const QString &text)
{
    constexpr qsizetype kShown = 40;
    const QString shown = text.left(kShown).replace(QChar(0), QLatin1String("\\0"));
    if (text.size() <= kShown)
        return QLatin1Char('"') + shown + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(shown).arg(text.size());
}

// Reads text into option's member; a text that the option refuses gives an error that names
// the key and the text.
void TakeText(const StoredOption &option, const QString &text, BotOptions &options)
{
    const QString key = QLatin1String(option.key);
    try {
        if (const Text *kept = std::get_if<Text>(&option.value))
            options.*kept->member = kept->read(text);
        else if (const WholeNumber *whole = std::get_if<WholeNumber>(&option.value))
            options.*whole->member = whole->read(text);
    } catch (const Error &error) {
        throw Error(error.number(), QStringLiteral("%1: the stored setting \"%2\" is %3")
                                        .arg(error.description(), key, Quoted(text)));
    }
}

void LoadOption(const SettingsStore &store, const StoredOption &option, BotOptions &options)
{
    TakeText(option,
             store.GetSetting(kApplication, kSection, QLatin1String(option.key),
                              StoredText(option, options)),
             options);
}

} // namespace

QString CheckedModFolder(const QString &text)
{
    if (PlainFile::HoldsNul(text))
        throw StandardErrors::InvalidPropertyValue(
            QStringLiteral("Invalid property value: the mod folder cannot hold a NUL character"));
    return text;
}

void Save(SettingsStore &store, const BotOptions &options)
{
    for (const StoredOption &option : kOptions)
        store.SaveSetting(kApplication, kSection, QLatin1String(option.key),
                          StoredText(option, options));
}

std::optional<Error> Load(const SettingsStore &store, BotOptions &options)
{
    try {
        for (const StoredOption *option : InLoadOrder())
            LoadOption(store, *option, options);
    } catch (const Error &error) {
        return error;
    }
    return std::nullopt;
}

void Take(const QString &key, const QString &text, BotOptions &options)
{
    for (const StoredOption &option : kOptions) {
        if (key == QLatin1String(option.key))
            return TakeText(option, text, options);
    }
    throw StandardErrors::InvalidProcedureCall(
        QStringLiteral("No option is stored under \"%1\"").arg(key));
}

} // namespace KorvaleAddin::OptionsSettings
