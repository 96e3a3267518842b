// The settings file's INI text: any bytes parse or are found damaged, and every section,
// key, text and bytes value that a settings file can hold comes back from the text it is
// written as.
#include "FuzzInput.h"

#include "files/IniFile.h"

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

void CheckComesBack(const IniFile::Sections &sections)
{
    const QByteArray text = IniFile::Format(sections);
    const IniFile::Parsed parsed = IniFile::Parse(text);
    FUZZ_CHECK(parsed.damagedLine == 0);
    FUZZ_CHECK(parsed.sections == sections);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Half the inputs are a file as it is found on disk.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile::Parsed found = IniFile::Parse(bytes);
    FUZZ_CHECK(found.damagedLine >= 0 && found.damagedLine <= bytes.count('\n') + 1);
    if (found.damagedLine == 0) {
        for (const auto &keys : found.sections)
            FUZZ_CHECK(!keys.contains(QString()));
        CheckComesBack(found.sections);
    }

    // The other half builds what a settings file holds: no empty key.
    FuzzedDataProvider input(data, size);
    IniFile::Sections sections;
    while (input.remaining_bytes() > 0) {
        const QString section = TakeText(input, 16);
        const QString key = TakeText(input, 16);
        if (key.isEmpty())
            continue;
        if (input.ConsumeBool())
            sections[section][key] = TakeText(input, 64);
        else
            sections[section][key] = QByteArray::fromStdString(input.ConsumeRandomLengthString(64));
    }
    CheckComesBack(sections);
    return 0;
}
