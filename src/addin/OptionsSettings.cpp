#include "OptionsSettings.h"

#include "OptionsPanel.h"
#include "common/Numbers.h"
#include "hosting/CheckBox.h"
#include "hosting/ComboBox.h"
#include "store/SettingsStore.h"
#include "hosting/Slider.h"

#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/KorvaleNumberBox.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace KorvaleAddin::OptionsSettings {

namespace {

const QString kApplication = QStringLiteral("Korvale\\Addin\\") + QStringLiteral("Talmire");
const QString kSection = QStringLiteral("Settings");

// One option as the store keeps it: its key, its current value as stored text, and how a
// stored text goes back into its control.
struct Option
{
    const char *key;
    std::function<QString(const OptionsPanel &)> stored;
    std::function<void(OptionsPanel &, const QString &)> restore;
};

Option CheckOption(const char *key, CheckBox *OptionsPanel::*box)
{
    return {
        key,
        [box](const OptionsPanel &panel) { return Numbers::PlainDecimal((panel.*box)->Value()); },
        [box](OptionsPanel &panel, const QString &text) {
            (panel.*box)->SetValue(Numbers::ToInt16(text));
        }};
}

// In the order in which they are saved.
const std::array<Option, 8> &Options()
{
    static const std::array<Option, 8> options = {
        Option{"ModDir", [](const OptionsPanel &panel) { return panel.cboModDir->Text(); },
               [](OptionsPanel &panel, const QString &text) { panel.cboModDir->SetText(text); }},
        CheckOption("Use Mod", &OptionsPanel::chkUseMod),
        Option{"Skill",
               [](const OptionsPanel &panel) {
                   return Numbers::PlainDecimal(panel.slBotSkill->Value());
               },
               [](OptionsPanel &panel, const QString &text) {
                   panel.slBotSkill->SetValue(Numbers::ToInt32(text));
               }},
        Option{"NumBots", [](const OptionsPanel &panel) { return panel.nbBotNum->Value(); },
               [](OptionsPanel &panel, const QString &text) { panel.nbBotNum->setValue(text); }},
        CheckOption("AutoSkill", &OptionsPanel::chkAutoSkill),
        CheckOption("Arena", &OptionsPanel::chkArena),
        CheckOption("LastMan", &OptionsPanel::chkLastManStanding),
        CheckOption("Random", &OptionsPanel::chkRandomBots),
    };
    return options;
}

// Loading reads "Random" before "LastMan", the reverse of the saving order.
constexpr std::array<const char *, 8> kLoadOrder = {"ModDir",    "Use Mod", "Skill",  "NumBots",
                                                    "AutoSkill", "Arena",   "Random", "LastMan"};

const Option &OptionNamed(const char *key)
{
    const auto &options = Options();
    const auto option = std::find_if(options.begin(), options.end(), [key](const Option &o) {
        return std::strcmp(o.key, key) == 0;
    });
    Q_ASSERT_X(option != options.end(), "OptionsSettings", "a load key that no option has");
    return *option;
}

} // namespace

void Save(SettingsStore &store, const OptionsPanel &panel)
{
    for (const Option &option : Options())
        store.SaveSetting(kApplication, kSection, QLatin1String(option.key), option.stored(panel));
}

void Load(const SettingsStore &store, OptionsPanel &panel)
{
    for (const char *name : kLoadOrder) {
        const Option &option = OptionNamed(name);
        const QString key = QLatin1String(name);
        const QString text = store.GetSetting(kApplication, kSection, key, option.stored(panel));
        try {
            option.restore(panel, text);
        } catch (const Error &error) {
            throw Error(error.number(), QStringLiteral("%1: the stored setting \"%2\" is \"%3\"")
                                            .arg(error.description(), key, text));
        }
    }
}

} // namespace KorvaleAddin::OptionsSettings
