#include "OptionsSettings.h"

#include "BotOptions.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "store/SettingsStore.h"
#include "widgets/CheckBox.h"

#include <array>
#include <iterator>
#include <variant>

namespace KorvaleAddin::OptionsSettings {

namespace {

const QString kApplication = QStringLiteral("Korvale\\Addin\\") + QStringLiteral("Talmire");
const QString kSection = QStringLiteral("Settings");

int InRange(int value, int lowest, int highest)
{
    if (value < lowest || value > highest)
        throw Errors::InvalidPropertyValue();
    return value;
}

// A check state is kept as a 16-bit number, the skill as a 32-bit one: a stored text out of
// that is an overflow, one out of the option's range an invalid value.
int CheckState(const QString &text)
{
    return InRange(Numbers::ToInt16(text), CheckBox::kClear, CheckBox::kGreyed);
}

int Skill(const QString &text)
{
    return InRange(Numbers::ToInt32(text), BotOptions::kLowestSkill, BotOptions::kHighestSkill);
}

// A whole-number option and how its stored text becomes its value.
struct WholeNumber
{
    int BotOptions::*member;
    int (*read)(const QString &text);
};

// One option as the store keeps it: its key, its member, stored as a text or as a whole
// number, and its place in the loading order. The member is read with get_if alone, as
// std::get would have the library export std::bad_variant_access.
struct StoredOption
{
    const char *key;
    std::variant<QString BotOptions::*, WholeNumber> value;
    std::size_t loadPlace;
};

// In the order in which they are saved; loading reads "Random" before "LastMan".
// clang-format off
const StoredOption kOptions[] = {
    // key        member, and how a stored number is read                load place
    {"ModDir",    &BotOptions::modDir,                                    0},
    {"Use Mod",   WholeNumber{&BotOptions::useMod, CheckState},           1},
    {"Skill",     WholeNumber{&BotOptions::botSkill, Skill},              2},
    {"NumBots",   &BotOptions::botNumber,                                 3},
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
    if (const auto *text = std::get_if<QString BotOptions::*>(&option.value))
        return options.*(*text);
    return Numbers::PlainDecimal(options.*std::get_if<WholeNumber>(&option.value)->member);
}

// Reads option's stored text into options; a text that the option refuses gives an error that
// names the key and the text.
void LoadOption(const SettingsStore &store, const StoredOption &option, BotOptions &options)
{
    const QString key = QLatin1String(option.key);
    const QString text = store.GetSetting(kApplication, kSection, key, StoredText(option, options));
    if (const auto *member = std::get_if<QString BotOptions::*>(&option.value)) {
        options.*(*member) = text;
        return;
    }
    const WholeNumber *whole = std::get_if<WholeNumber>(&option.value);
    try {
        options.*whole->member = whole->read(text);
    } catch (const Error &error) {
        throw Error(error.number(), QStringLiteral("%1: the stored setting \"%2\" is \"%3\"")
                                        .arg(error.description(), key, text));
    }
}

} // namespace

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

} // namespace KorvaleAddin::OptionsSettings
