#pragma once

#include "FuzzCheck.h"

#include <KorvaleAddin/Error.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <initializer_list>

// What the library's fuzz targets share: reading texts from the input and telling accepted
// errors from findings.
namespace KorvaleFuzz {

/// The next text of the input, read as UTF-8 so that seeds stay readable: a "\" followed by
/// another character ends it, "\\" stands for one "\".
inline QString TakeText(FuzzedDataProvider &input, std::size_t maxBytes = 256)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(maxBytes));
}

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

} // namespace KorvaleFuzz
