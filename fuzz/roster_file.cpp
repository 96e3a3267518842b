// Reading the roster file: any bytes give normalised records, one per line of the file.
#include "FuzzInput.h"

#include "common/TextFile.h"
#include "roster/BotRecord.h"
#include "roster/RosterFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

/// The mod folder that the file is written to, made once for the whole run.
const QString &ModDir()
{
    static const QTemporaryDir folder;
    static const QString path = folder.isValid() ? folder.path() : (std::abort(), QString());
    return path;
}

void WriteRosterFile(const QByteArray &bytes)
{
    QFile file(RosterFile::PathFor(ModDir()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

/// The lines of bytes, each of CR LF, LF and CR ending one.
QList<QByteArray> Lines(QByteArray bytes)
{
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // nothing follows the last line end
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Every byte decodes to one character, and back to itself.
    const QString decoded = TextFile::Decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size() && TextFile::Encode(decoded) == bytes);

    WriteRosterFile(bytes);
    const QStringList records = RosterFile::Read(ModDir());
    const QList<QByteArray> lines = Lines(bytes);
    FUZZ_CHECK(records.size() == lines.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        FUZZ_CHECK(records[i] == BotRecord::Normalised(TextFile::Decode(lines[i])));
    // The bytes normalised without any text are the records as written.
    FUZZ_CHECK(RosterFile::ReadNormalised(ModDir()) == TextFile::EncodeLines(records));

    // What was read is written and read back unchanged.
    WriteRosterFile(TextFile::EncodeLines(records));
    FUZZ_CHECK(RosterFile::Read(ModDir()) == records);
    return 0;
}
