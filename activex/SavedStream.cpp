#include "SavedStream.h"

#include <KorvaleAddin/Error.h>

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace KorvaleAddin::ActiveX::SavedStream {

namespace {

using Reader = std::function<qint64(char *into, qint64 most)>;

constexpr qint64 kCountSize = sizeof(quint32);
// The most memory taken ahead of the bytes that the stream has really handed over.
constexpr qint64 kPieceSize = 64 * 1024;

Error Refused(const QString &description)
{
    return Error(ErrorNumber::InvalidPropertyValue, description);
}

Error Damaged(const QString &why)
{
    return Refused(QStringLiteral("The saved properties are damaged: %1").arg(why));
}

// Fills size bytes at into, however few of them the stream hands over at a time.
void ReadExactly(const Reader &read, char *into, qint64 size)
{
    while (size > 0) {
        const qint64 copied = read(into, size);
        if (copied < 0)
            throw Refused(
                QStringLiteral("The saved properties could not be read: the stream failed"));
        if (copied == 0)
            throw Damaged(QStringLiteral("the stream ends before their last byte"));
        into += copied;
        size -= copied;
    }
}

} // namespace

QByteArray Framed(const PropertyBag &bag)
{
    const QByteArray bytes = bag.ToByteArray();
    QByteArray framed(kCountSize, Qt::Uninitialized);
    qToLittleEndian(quint32(bytes.size()), framed.data());
    return framed + bytes;
}

PropertyBag Read(const Reader &read, qint64 left)
{
    const bool leftKnown = left >= 0;
    if (leftKnown && left < kCountSize)
        throw Damaged(QStringLiteral("the stream ends before their byte count"));
    char countBytes[kCountSize];
    ReadExactly(read, countBytes, kCountSize);
    const qint64 count = qFromLittleEndian<quint32>(countBytes);
    if (leftKnown && count > left - kCountSize)
        throw Damaged(QStringLiteral("their byte count %1 is beyond the %2 bytes that the stream "
                                     "holds after it")
                          .arg(count)
                          .arg(left - kCountSize));
    // On 32 bits a byte array holds less than 2 GB.
    if (count > qint64(std::numeric_limits<qsizetype>::max()))
        throw Damaged(
            QStringLiteral("their byte count %1 is more than this system can hold").arg(count));

    // Grown a piece at a time, so that a count that the stream does not back up takes no
    // more memory than the stream gave.
    QByteArray bytes;
    for (qint64 done = 0; done < count;) {
        const qint64 piece = std::min(count - done, kPieceSize);
        bytes.resize(qsizetype(done + piece));
        ReadExactly(read, bytes.data() + done, piece);
        done += piece;
    }
    return PropertyBag::FromByteArray(bytes);
}

} // namespace KorvaleAddin::ActiveX::SavedStream
