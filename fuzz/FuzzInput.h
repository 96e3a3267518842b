#pragma once

#include <KorvaleAddin/Error.h>

#include <QApplication>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <initializer_list>

// What the fuzz targets share: reading texts from the input, checking properties and
// telling accepted errors from findings.
namespace KorvaleFuzz {

/// The next text of the input, read as UTF-8 so that seeds stay readable: a "\" followed by
/// another character ends it, "\\" stands for one "\".
inline QString TakeText(FuzzedDataProvider &input, std::size_t maxBytes = 256)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxBytes));
}

/// Reports a broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_CHECK(property)                                                                       \
    ((property) ? void() : KorvaleFuzz::Fail(#property, __FILE__, __LINE__))

/// Runs call and tells whether it completed. An Error with one of the accepted numbers is a
/// documented outcome and gives false; an Error with any other number is a finding.
template <typename Call> bool Completes(std::initializer_list<int> accepted, Call &&call)
{
    try {
        call();
        return true;
    } catch (const KorvaleAddin::Error &error) {
        if (std::find(accepted.begin(), accepted.end(), error.number()) != accepted.end())
            return false;
        std::fprintf(stderr, "unexpected Error %d: %s\n", error.number(),
                     qPrintable(error.description()));
        std::abort();
    }
}

/// True when text holds none of the characters that make a pattern more than plain text.
inline bool IsPlainText(const QString &text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c == u'*' || c == u'?' || c == u'#' || c == u'['; });
}

/// The widgets' application on the offscreen platform, created once for the whole run and
/// kept to its end.
inline void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "korvale_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

} // namespace KorvaleFuzz
