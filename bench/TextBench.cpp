/*
 * Times ReplaceText and WildcardMatch on texts of growing length and lets the benchmark library
 * fit a growth curve to the times. Each BM_ function builds its text once, outside the timed loop,
 * and hands it to one of two Measure helpers. These run the call and report the text's real
 * length, which the fitted curve rests on.
 */
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/TextFunctions.h>

#include <benchmark/benchmark.h>

namespace {

using KorvaleAddin::Common_Procudures::WildcardMatch;
using KorvaleAddin::TextFunctions::ReplaceText;

constexpr int Smallest = 1 << 10;
constexpr int Largest = 1 << 20;

/// About length characters of roster lines: fields separated by runs of blanks and tabs.
QString RosterText(qsizetype length)
{
    // Four fields against six separators give twelve different pairs, so the text repeats every
    // 130 characters.
    static const char *const fields[] = {"Big Bot7", "pl_blade.def", "street_blade", "85"};
    static const char *const separators[] = {" ", "  ", "\t", " \t ", "\t\t\t", "    "};
    QString text;
    // Whole pairs are added, so the text can overshoot length by up to 15 characters:
    // "pl_blade.def" with four blanks adds 16.
    for (int i = 0; text.size() < length; ++i)
        text += QLatin1String(fields[i % 4]) + QLatin1String(separators[i % 6]);
    return text;
}

void MeasureReplaceText(benchmark::State &state, const QString &text, const QString &find,
                        const QString &replacement)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceText(text, find, replacement));
    state.SetComplexityN(text.size());
}

void BM_ReplaceBlanksByTabs(benchmark::State &state)
{
    MeasureReplaceText(state, RosterText(state.range(0)), QStringLiteral(" "),
                       QStringLiteral("\t"));
}

void BM_CollapseTabRuns(benchmark::State &state)
{
    // The roster rewrite runs this on the outcome of the blanks-to-tabs step.
    const QString tab = QStringLiteral("\t");
    MeasureReplaceText(state, ReplaceText(RosterText(state.range(0)), QStringLiteral(" "), tab),
                       QStringLiteral("\t\t"), tab);
}

void BM_RemoveBlanks(benchmark::State &state)
{
    MeasureReplaceText(state, RosterText(state.range(0)), QStringLiteral(" "), QString());
}

void MeasureWildcardMatch(benchmark::State &state, const QString &text, const QString &pattern)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WildcardMatch(text, pattern));
    state.SetComplexityN(text.size());
}

void BM_WildcardOrdinaryPattern(benchmark::State &state)
{
    // The text ends in a separator, so the pattern's closing ".def" cannot fit there and the
    // search fails only after looking through the text.
    MeasureWildcardMatch(state, RosterText(state.range(0)),
                         QStringLiteral("Big Bot#*[Ss]treet_?lade*.def"));
}

void BM_WildcardManyStars(benchmark::State &state)
{
    // Backtracking over every star would take exponential time here; no match is possible.
    MeasureWildcardMatch(state, QString(state.range(0), u'a'),
                         QStringLiteral("*a*a*a*a*a*a*a*a*b"));
}

} // namespace

// Complexity() without an argument picks the best-fitting curve itself.
BENCHMARK(BM_ReplaceBlanksByTabs)->Range(Smallest, Largest)->Complexity();
BENCHMARK(BM_CollapseTabRuns)->Range(Smallest, Largest)->Complexity();
BENCHMARK(BM_RemoveBlanks)->Range(Smallest, Largest)->Complexity();
BENCHMARK(BM_WildcardOrdinaryPattern)->Range(Smallest, Largest)->Complexity();
BENCHMARK(BM_WildcardManyStars)->Range(Smallest, Largest)->Complexity();

BENCHMARK_MAIN();
