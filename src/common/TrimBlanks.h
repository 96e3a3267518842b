#pragma once

#include <QStringView>

namespace KorvaleAddin {

/// The text without blanks (character 32) at either end; tabs and other white space stay.
inline QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace KorvaleAddin
