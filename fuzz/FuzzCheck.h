#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares, the launcher's too: checking properties and the
// application that widgets need.
namespace KorvaleFuzz {

/// Reports a broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_CHECK(property)                                                                       \
    ((property) ? void() : KorvaleFuzz::Fail(#property, __FILE__, __LINE__))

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
