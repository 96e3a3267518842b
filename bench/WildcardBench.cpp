// WildcardMatch against the C library's fnmatch(3), flags 0, on the pattern syntax that both
// share: "*", "?", "[...]" and "[!...]".
#include <KorvaleAddin/Common_Procudures.h>

#include <benchmark/benchmark.h>
#include <fnmatch.h>
#include <string>

namespace {

using KorvaleAddin::Common_Procudures::WildcardMatch;

struct Case
{
    const char *pattern;
    const char *text;
};

// File and record names as the add-in meets them, matching and not.
constexpr Case kOrdinary[] = {
    {"pl_*.def", "pl_blade.def"}, {"pl_*.def", "pl_elexis.skn"}, {"*.cfg", "botnames.cfg"},
    {"*.cfg", "readme.txt"},      {"[a-c]?t*", "cat_skin"},      {"[a-c]?t*", "dog_skin"},
    {"[!x]*z", "abcdefz"},        {"[!x]*z", "xbcdefz"},         {"botnames.cfg", "botnames.cfg"},
};

// Both matchers must agree on every case, or the comparison means nothing.
bool Agree(benchmark::State &state, const std::string &pattern, const std::string &text)
{
    // Runs before the timed loop, so the check and its conversions cost the measurement nothing.
    const bool wildcard =
        WildcardMatch(QString::fromStdString(text), QString::fromStdString(pattern));
    // fnmatch returns 0 for a match, hence the comparison with 0 before the two answers are
    // compared.
    if (wildcard == (fnmatch(pattern.c_str(), text.c_str(), 0) == 0))
        return true;
    // This only marks the run as failed; the caller must still return before its loop, which is
    // what the false result tells it.
    state.SkipWithError("WildcardMatch and fnmatch disagree");
    return false;
}

void BM_WildcardMatchOrdinary(benchmark::State &state)
{
    // The benchmark's argument is an index into kOrdinary, not a length; the registration below
    // keeps it in range.
    const Case &c = kOrdinary[state.range(0)];
    // Converted once here, so that the loop times the matching and not the building of QStrings.
    const QString pattern = QString::fromLatin1(c.pattern);
    const QString text = QString::fromLatin1(c.text);
    state.SetLabel(std::string(c.pattern) + " ~ " + c.text);
    if (!Agree(state, c.pattern, c.text))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(WildcardMatch(text, pattern));
}

void BM_FnmatchOrdinary(benchmark::State &state)
{
    // No Agree here: the WildcardMatch benchmark with the same index makes that check for both.
    const Case &c = kOrdinary[state.range(0)];
    state.SetLabel(std::string(c.pattern) + " ~ " + c.text);
    for (auto _ : state)
        benchmark::DoNotOptimize(fnmatch(c.pattern, c.text, 0));
}

// A text of "a"s that the pattern cannot match, so a backtracking matcher would retry every
// split of it among the stars.
void BM_WildcardMatchWorst(benchmark::State &state, const char *pattern)
{
    // The argument is the text's length here, and also the N of the fitted curve.
    const std::string text(state.range(0), 'a');
    if (!Agree(state, pattern, text))
        return;
    const QString patternText = QString::fromLatin1(pattern);
    const QString textText = QString::fromStdString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(WildcardMatch(textText, patternText));
    state.SetComplexityN(state.range(0));
}

void BM_FnmatchWorst(benchmark::State &state, const char *pattern)
{
    const std::string text(state.range(0), 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(fnmatch(pattern, text.c_str(), 0));
    state.SetComplexityN(state.range(0));
}

// Taken from the array, so a new case is measured without touching the registrations. Nine cases
// give the indexes 0 to 8.
constexpr int kOrdinaryCount = sizeof(kOrdinary) / sizeof(kOrdinary[0]);

void GrowingTexts(benchmark::internal::Benchmark *benchmark)
{
    // The multiplier must be set before Range, which uses it at once to make the lengths: 64, 256,
    // 1024, 4096, 16384 and 65536.
    benchmark->RangeMultiplier(4)->Range(1 << 6, 1 << 16)->Complexity();
}

} // namespace

// DenseRange includes its upper end, so the count itself would index past the array.
BENCHMARK(BM_WildcardMatchOrdinary)->DenseRange(0, kOrdinaryCount - 1);
BENCHMARK(BM_FnmatchOrdinary)->DenseRange(0, kOrdinaryCount - 1);

// The name after the function tells the captures apart in the results, and the string becomes the
// pattern argument. Keep the patterns of each pair equal, since Agree checks only the first one's.
// Every pattern ends in "b", which no text of "a"s contains.
BENCHMARK_CAPTURE(BM_WildcardMatchWorst, eight_stars, "*a*a*a*a*a*a*a*b")->Apply(GrowingTexts);
BENCHMARK_CAPTURE(BM_FnmatchWorst, eight_stars, "*a*a*a*a*a*a*a*b")->Apply(GrowingTexts);
BENCHMARK_CAPTURE(BM_WildcardMatchWorst, seven_marks, "*?*?*?*?*?*?*?b")->Apply(GrowingTexts);
BENCHMARK_CAPTURE(BM_FnmatchWorst, seven_marks, "*?*?*?*?*?*?*?b")->Apply(GrowingTexts);
// With few stars at the same lengths, this pair shows how much of the cost comes from the number
// of stars.
BENCHMARK_CAPTURE(BM_WildcardMatchWorst, two_stars, "*a*b")->Apply(GrowingTexts);
BENCHMARK_CAPTURE(BM_FnmatchWorst, two_stars, "*a*b")->Apply(GrowingTexts);

BENCHMARK_MAIN();
