// The launcher's command line: any arguments give options or a refusal, the same each
// time; options keep their documented forms and ranges, and written back as a command line
// they parse to themselves. The input is the arguments after the program, split at NUL.
#include "FuzzCheck.h"

#include "LauncherOptions.h"

#include <QDir>
#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

using namespace KorvaleLauncher;

namespace {

// The options' fields, for comparing them whole.
auto Fields(const LauncherOptions &options)
{
    return std::tie(options.help, options.headless, options.json, options.gameDir, options.mod,
                    options.modArgs, options.map, options.gameExe, options.dmFlags, options.plugin,
                    options.screenshot, options.screenshotDialog, options.panel);
}

// The page's options by the flag that sets each, the settings key that names it and its
// largest value, in the order ParseOptions lists them.
struct PanelFlag
{
    QString flag;
    QString key;
    int max;
};
const PanelFlag kPanelFlags[] = {
    {QStringLiteral("skill"), QStringLiteral("Skill"), 10},
    {QStringLiteral("bots"), QStringLiteral("NumBots"), 255},
    {QStringLiteral("auto-skill"), QStringLiteral("AutoSkill"), 1},
    {QStringLiteral("arena"), QStringLiteral("Arena"), 1},
    {QStringLiteral("random-bots"), QStringLiteral("Random"), 1},
    {QStringLiteral("last-man-standing"), QStringLiteral("LastMan"), 1},
};

// The documented map names: letters, digits, "_", "-", "." and "/", starting with one of
// the first three.
bool IsMapName(const QString &map)
{
    const auto isNameChar = [](QChar c, bool first) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || (!first && (c == u'-' || c == u'.' || c == u'/'));
    };
    if (map.isEmpty() || !isNameChar(map.front(), true))
        return false;
    return std::all_of(map.begin() + 1, map.end(), [&](QChar c) { return isNameChar(c, false); });
}

bool IsAbsoluteOrEmpty(const QString &path)
{
    return path.isEmpty() || QDir::isAbsolutePath(path);
}

void CheckForms(const LauncherOptions &options)
{
    FUZZ_CHECK(!options.json || options.headless);
    FUZZ_CHECK(IsAbsoluteOrEmpty(options.gameDir));
    FUZZ_CHECK(IsAbsoluteOrEmpty(options.plugin));
    FUZZ_CHECK(IsAbsoluteOrEmpty(options.screenshot));
    FUZZ_CHECK(IsAbsoluteOrEmpty(options.screenshotDialog));
    // A bare program name is left for the search path.
    FUZZ_CHECK(!options.gameExe || QDir::isAbsolutePath(*options.gameExe) ||
               !options.gameExe->contains(u'/'));
    FUZZ_CHECK(!options.map || IsMapName(*options.map));
    FUZZ_CHECK(!options.dmFlags ||
               (*options.dmFlags >= 0 && *options.dmFlags <= std::numeric_limits<qint32>::max()));

    // Each option at most once, in the order of the flags, within its range.
    qsizetype next = 0;
    for (const PanelFlag &flag : kPanelFlags) {
        if (next < options.panel.size() && options.panel[next].key == flag.key) {
            FUZZ_CHECK(options.panel[next].value >= 0 && options.panel[next].value <= flag.max);
            ++next;
        }
    }
    FUZZ_CHECK(next == options.panel.size());
}

// The command line that asks for options: every value after "=", so that one starting with
// "-" stays a value.
QStringList CommandLine(const LauncherOptions &options)
{
    QStringList arguments{QStringLiteral("korvale-launcher")};
    const auto addFlag = [&](bool set, const char *flag) {
        if (set)
            arguments << QStringLiteral("--") + QLatin1String(flag);
    };
    const auto addValue = [&](const std::optional<QString> &value, const char *flag) {
        if (value)
            arguments << QStringLiteral("--%1=%2").arg(QLatin1String(flag), *value);
    };
    const auto addPath = [&](const QString &path, const char *flag) {
        addValue(path.isEmpty() ? std::nullopt : std::optional(path), flag);
    };
    addFlag(options.help, "help");
    addFlag(options.headless, "headless");
    addFlag(options.json, "json");
    addPath(options.gameDir, "game-dir");
    addValue(options.mod, "mod");
    addValue(options.modArgs, "mod-args");
    addValue(options.map, "map");
    addValue(options.gameExe, "game-exe");
    if (options.dmFlags)
        addValue(QString::number(*options.dmFlags), "dmflags");
    addPath(options.plugin, "plugin");
    addPath(options.screenshot, "screenshot");
    addPath(options.screenshotDialog, "screenshot-dialog");
    for (const PanelSetting &setting : options.panel) {
        const auto flag = std::find_if(std::begin(kPanelFlags), std::end(kPanelFlags),
                                       [&](const PanelFlag &f) { return f.key == setting.key; });
        arguments << QStringLiteral("--%1=%2").arg(flag->flag).arg(setting.value);
    }
    return arguments;
}

// What parsing gave: the options, or the refusal's message.
struct Outcome
{
    std::optional<LauncherOptions> options;
    QString error;
};

Outcome Parse(const QStringList &arguments)
{
    const ParsedOptions parsed = ParseOptions(arguments);
    if (const auto *refusal = std::get_if<OptionsRefusal>(&parsed))
        return {std::nullopt, refusal->Message()};
    return {std::get<LauncherOptions>(parsed), {}};
}

bool HasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments{QStringLiteral("korvale-launcher")};
    if (size > 0) {
        const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        for (const QByteArray &argument : bytes.split('\0'))
            arguments << QString::fromUtf8(argument);
    }

    const Outcome outcome = Parse(arguments);
    const Outcome again = Parse(arguments);
    if (!outcome.options) {
        FUZZ_CHECK(!again.options && again.error == outcome.error);
        // One line for the user, unless it quotes an argument that holds a line break.
        FUZZ_CHECK(!outcome.error.trimmed().isEmpty());
        FUZZ_CHECK(!HasLineBreak(outcome.error) ||
                   std::any_of(arguments.begin(), arguments.end(), HasLineBreak));
        return 0;
    }
    FUZZ_CHECK(again.options && Fields(*again.options) == Fields(*outcome.options));
    CheckForms(*outcome.options);

    const Outcome written = Parse(CommandLine(*outcome.options));
    FUZZ_CHECK(written.options && Fields(*written.options) == Fields(*outcome.options));
    return 0;
}
