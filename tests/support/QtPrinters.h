/*
 * Streams Qt values as text through global PrintTo overloads, which GoogleTest finds by
 * argument-dependent lookup because the Qt types are global too.
 */
#pragma once

// Readable Qt values in GoogleTest's failure messages. Every suite includes this
// first (see tests/CMakeLists.txt), so the printers are seen wherever values are compared.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The std::string carries its length, so a zero byte does not end the output.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : "");
        // The QString overload quotes each item, so {"a, b"} and {"a", "b"} stay distinct.
        PrintTo(texts[i], out);
    }
    *out << '}';
}

// The type name separates values with equal text, such as int(5) and QString(5).
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

// QRect(1, 2, 30, 40) prints as 1,2 30x40.
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << point.x() << ',' << point.y();
}

inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << 'x' << size.height();
}
