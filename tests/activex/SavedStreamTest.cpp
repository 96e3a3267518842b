#include "SavedStream.h"

#include <KorvaleAddin/Error.h>

#include <QFont>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace KorvaleAddin;
using namespace KorvaleAddin::ActiveX;

namespace {

constexpr qint64 kUnknown = -1;
constexpr int kRefused = ErrorNumber::InvalidPropertyValue;

// A container's stream over bytes: it hands over at most handsOver bytes a call (0: all that
// is asked for) and fails once it is read up to failAt (-1: never). It records how far it
// was read, the largest piece asked of it and the most memory in use while it was read.
struct Stream
{
    QByteArray bytes;
    qint64 handsOver = 0;
    qint64 failAt = -1;
    qint64 position = 0;
    qint64 largestAsk = 0;
    qint64 mostMemoryInUse = 0;

    qint64 operator()(char *into, qint64 most)
    {
        largestAsk = std::max(largestAsk, most);
#ifdef __GLIBC__
        const struct mallinfo2 memory = mallinfo2();
        mostMemoryInUse = std::max(mostMemoryInUse, qint64(memory.uordblks + memory.hblkhd));
#endif
        const qint64 end = failAt >= 0 ? failAt : bytes.size();
        if (position == failAt)
            return -1;
        qint64 count = std::min(most, end - position);
        if (handsOver > 0)
            count = std::min(count, handsOver);
        std::memcpy(into, bytes.constData() + position, size_t(count));
        position += count;
        return count;
    }
};

// Reads stream; the number of the Error thrown, 0 when a bag was read into bag.
int ReadFrom(Stream &stream, qint64 left, PropertyBag &bag)
{
    try {
        bag = SavedStream::Read([&stream](char *into, qint64 most) { return stream(into, most); },
                                left);
    } catch (const Error &error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.number();
    }
    return 0;
}

QByteArray Count(quint32 count)
{
    QByteArray bytes(sizeof(count), Qt::Uninitialized);
    qToLittleEndian(count, bytes.data());
    return bytes;
}

PropertyBag SavedPage()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MODDir"), QStringLiteral("Emberfall"));
    bag.WriteProperty(QStringLiteral("Font"), QFont(QStringLiteral("Serif"), 8));
    return bag;
}

} // namespace

TEST(SavedStream, FramedIsTheBagsByteCountLittleEndianThenItsBytes)
{
    const QByteArray bytes = SavedPage().ToByteArray();
    EXPECT_EQ(SavedStream::Framed(SavedPage()), Count(quint32(bytes.size())) + bytes);
}

// The count is checked against what the stream holds before anything is read after it, and
// reading ends right after the frame, whatever the stream holds beyond it.
TEST(SavedStream, ReadsTheFrameWholeOrRefusesIt)
{
    const PropertyBag page = SavedPage();
    const QByteArray bag = page.ToByteArray();
    const QByteArray framed = SavedStream::Framed(page);
    const qint64 size = framed.size();
    const struct
    {
        const char *what;
        QByteArray bytes;
        qint64 left;
        qint64 handsOver;
        qint64 failAt;
        int error; // 0 for the page read
        qint64 readTo;
    } cases[] = {
        {"the frame alone", framed, size, 0, -1, 0, size},
        {"a byte at a time", framed, size, 1, -1, 0, size},
        {"its length unknown", framed, kUnknown, 0, -1, 0, size},
        {"more after the frame", framed + "next", size + 4, 0, -1, 0, size},
        {"more after it, length unknown", framed + "next", kUnknown, 7, -1, 0, size},
        {"count 0x7FFFFFF0", Count(0x7FFFFFF0) + bag, size, 0, -1, kRefused, 4},
        {"count 0x80000001", Count(0x80000001) + bag, size, 0, -1, kRefused, 4},
        {"count 0xFFFFFFFF", Count(0xFFFFFFFF) + bag, size, 0, -1, kRefused, 4},
        {"count one beyond what is left", Count(quint32(bag.size() + 1)) + bag + "x", size, 0, -1,
         kRefused, 4},
        {"left too short for a count", framed, 3, 0, -1, kRefused, 0},
        {"ends in the count", framed.left(2), kUnknown, 0, -1, kRefused, 2},
        {"ends in the bag", framed.left(size - 1), kUnknown, 0, -1, kRefused, size - 1},
        {"fails at once", framed, size, 0, 0, kRefused, 0},
        {"fails in the bag", framed, size, 0, 10, kRefused, 10},
        {"no bag at all", Count(5) + "hello", 9, 0, -1, kRefused, 9},
        {"nothing counted", Count(0), 4, 0, -1, kRefused, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Stream stream{c.bytes, c.handsOver, c.failAt};
        PropertyBag read;
        EXPECT_EQ(ReadFrom(stream, c.left, read), c.error);
        EXPECT_EQ(stream.position, c.readTo);
        if (c.error == 0) {
            EXPECT_EQ(read, page);
        }
    }
}

// A count that a stream of unknown length does not back up is read a piece at a time until
// the stream ends; its memory is never asked for.
TEST(SavedStream, AHugeCountOfAStreamOfUnknownLengthIsReadInPieces)
{
    constexpr qint64 kHeld = 3 * 1024 * 1024;
    Stream stream{Count(0x7FFFFFF0) + QByteArray(kHeld, 'k')};
    PropertyBag read;
    EXPECT_EQ(ReadFrom(stream, kUnknown, read), kRefused);
    EXPECT_EQ(stream.position, 4 + kHeld);
    EXPECT_LE(stream.largestAsk, 1024 * 1024);
    EXPECT_LT(stream.mostMemoryInUse, 512 * 1024 * 1024);
}
