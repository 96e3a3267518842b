#pragma once

#include <KorvaleAddin/PropertyBag.h>

#include <QByteArray>
#include <functional>

// A control's saved properties kept in a stream among other data, as a container keeps them:
// the stream may end early, fail, or hold a damaged count, and whatever follows the frame is
// another's to read. Apart from COM, so that it is built, tested and fuzzed everywhere.
namespace KorvaleAddin::ActiveX::SavedStream {

/// A control's saved properties as a stream keeps them: the bag's byte count (32 bits,
/// little-endian), then the bag's bytes.
QByteArray Framed(const PropertyBag &bag);

/// Reads what Framed wrote from a stream: read(into, most) copies up to most bytes into
/// into and returns how many it copied (0 at the stream's end, -1 when the stream fails);
/// left is how many bytes the stream holds from its position on, or -1 when it cannot
/// tell. Every count is checked against what is left before anything is allocated, and
/// the bytes are read in bounded pieces, so a damaged count never asks for more memory than
/// the stream holds. Throws Error (InvalidPropertyValue) when the count is beyond what is
/// left, the stream ends early or fails, or the bytes are no property bag.
PropertyBag Read(const std::function<qint64(char *into, qint64 most)> &read, qint64 left);

} // namespace KorvaleAddin::ActiveX::SavedStream
