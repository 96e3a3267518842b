#include "SavedStream.h"

#include <KorvaleAddin/Error.h>

#include <QtEndian>
#include <algorithm>

namespace KorvaleAddin::SavedStream {

namespace {

// A piece of the bytes read at a time: memory grows with the bytes the stream really has.
constexpr qint64 kPiece = 64 * 1024;

Error Damaged()
{
    return Error(ErrorNumber::InvalidPropertyValue,
                 QStringLiteral("The saved properties are damaged or of another kind"));
}

/// Appends count bytes of the stream to bytes; false when it ends or fails before.
bool ReadInto(QByteArray &bytes, qint64 count,
              const std::function<qint64(char *into, qint64 most)> &read)
{
    while (count > 0) {
        const qint64 piece = std::min(count, kPiece);
        const qsizetype had = bytes.size();
        bytes.resize(had + qsizetype(piece));
        const qint64 got = read(bytes.data() + had, piece);
        if (got <= 0 || got > piece)
            return false;
        bytes.truncate(had + qsizetype(got));
        count -= got;
    }
    return true;
}

} // namespace

QByteArray Framed(const PropertyBag &bag)
{
    const QByteArray bytes = bag.ToByteArray();
    QByteArray framed(sizeof(quint32), Qt::Uninitialized);
    qToLittleEndian(quint32(bytes.size()), framed.data());
    return framed + bytes;
}

PropertyBag Read(const std::function<qint64(char *into, qint64 most)> &read, qint64 left)
{
    QByteArray prefix;
    if (!ReadInto(prefix, sizeof(quint32), read))
        throw Damaged();
    const quint32 count = qFromLittleEndian<quint32>(prefix.constData());
    if (left >= 0 && qint64(count) > left - qint64(sizeof(quint32)))
        throw Damaged();
    QByteArray bytes;
    if (!ReadInto(bytes, count, read))
        throw Damaged();
    return PropertyBag::FromByteArray(bytes);
}

} // namespace KorvaleAddin::SavedStream
