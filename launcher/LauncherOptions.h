#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace KorvaleLauncher {

/// One option of the add-in's panel set from the command line: the add-in's settings key
/// that names it, and the value it is given.
struct PanelSetting
{
    QString key;
    int value = 0;

    friend bool operator==(const PanelSetting &, const PanelSetting &) = default;
};

/// What the command line asked for.
struct LauncherOptions
{
    bool help = false;
    bool headless = false; ///< also implied by json
    bool json = false;
    QString gameDir;                ///< absolute; empty when not given
    std::optional<QString> mod;     ///< a subfolder of the game folder
    std::optional<QString> modArgs; ///< the words that pass it to the game, "{mod}" for it
    std::optional<QString> map;     ///< checked by CheckMapName
    std::optional<QString> gameExe; ///< absolute when given as a path
    std::optional<qint64> dmFlags;
    QString plugin;
    QString screenshot;
    QString screenshotDialog;
    QList<PanelSetting> panel; ///< in the order of HelpText
};

/**
 * A command line that ParseOptions refused. Its message is phrased when it is asked for,
 * in the language installed then: the command line is read before the application exists
 * (it decides the platform), so before the catalogues are installed.
 */
class OptionsRefusal
{
public:
    explicit OptionsRefusal(std::function<QString()> phrase) : m_phrase(std::move(phrase)) {}

    /// One line for the user.
    QString Message() const { return m_phrase(); }

private:
    std::function<QString()> m_phrase;
};

/// What the command line asked for, or its refusal.
using ParsedOptions = std::variant<LauncherOptions, OptionsRefusal>;

/**
 * Reads the launcher's command line (arguments[0] is the program).
 *
 * Refuses an unknown option, a missing or bad value (a skill outside 0 to 10, a number of
 * bots outside 0 to 255, a switch other than 0 or 1, a negative dmflags base, a map name
 * that CheckMapName refuses) or an argument that is not an option. Relative paths are made
 * absolute against the current folder.
 * @code
 * ParsedOptions parsed = ParseOptions({"korvale-launcher", "--headless", "--skill", "5"});
 * std::get<LauncherOptions>(parsed).panel;   // {{"Skill", 5}}
 * @endcode
 */
ParsedOptions ParseOptions(const QStringList &arguments);

/// The usage text for --help.
QString HelpText();

} // namespace KorvaleLauncher
