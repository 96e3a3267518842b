// Saved properties read from a container's stream of arbitrary bytes, and handed to both
// public controls. The first byte of the input says how the stream behaves: bit 0, it cannot
// tell how much it holds; bit 1, it fails at its end rather than ending; the bits above, how
// many bytes it hands over a call at most (1 to 64). The rest is what the stream holds.
#include "ControlReading.h"

#include "SavedStream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

using namespace KorvaleAddin;
using namespace KorvaleAddin::ActiveX;
using namespace KorvaleFuzz;

namespace {

struct Stream
{
    const char *bytes;
    qint64 size;
    qint64 handsOver;
    bool failsAtItsEnd;
    qint64 position = 0;

    qint64 operator()(char *into, qint64 most)
    {
        FUZZ_CHECK(most > 0);
        const qint64 count = std::min({most, handsOver, size - position});
        if (count == 0)
            return failsAtItsEnd ? -1 : 0;
        std::memcpy(into, bytes + position, size_t(count));
        position += count;
        return count;
    }
};

PropertyBag ReadFrom(Stream &stream, qint64 left)
{
    return SavedStream::Read([&stream](char *into, qint64 most) { return stream(into, most); },
                             left);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t behaviour = data[0];
    Stream stream{reinterpret_cast<const char *>(data) + 1, qint64(size) - 1,
                  qint64(behaviour >> 2) + 1, (behaviour & 2) != 0};
    const qint64 left = (behaviour & 1) ? -1 : stream.size;
    PropertyBag bag;
    if (!Completes({ErrorNumber::InvalidPropertyValue}, [&] { bag = ReadFrom(stream, left); }))
        return 0;
    // Reading ends right after the frame: the count, then as many bytes as it says.
    FUZZ_CHECK(stream.position == 4 + qint64(qFromLittleEndian<quint32>(stream.bytes)));

    // A bag read frames back to bytes that read and frame alike again.
    const QByteArray framed = SavedStream::Framed(bag);
    Stream again{framed.constData(), framed.size(), framed.size(), true};
    FUZZ_CHECK(SavedStream::Framed(ReadFrom(again, framed.size())) == framed);
    FUZZ_CHECK(again.position == framed.size());

    CheckReadingByEveryControl(bag);
    return 0;
}
