// Normalising bot records, and reading their fields directly and through the edit buffer.
#include "FuzzInput.h"

#include "roster/BotRecord.h"

#include <KorvaleAddin/Globals.h>

#include <QStringList>

using namespace KorvaleAddin;
using namespace KorvaleFuzz;

namespace {

bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString WithoutSeparators(QString text)
{
    text.removeIf(IsSeparator);
    return text;
}

void CheckNormalised(const QString &record)
{
    const QString normalised = BotRecord::Normalised(record);
    FUZZ_CHECK(BotRecord::Normalised(normalised) == normalised);
    // Only separators change, each run into one tab.
    FUZZ_CHECK(WithoutSeparators(normalised) == WithoutSeparators(record));
    FUZZ_CHECK(!normalised.contains(u' ') && !normalised.contains(u'\r') &&
               !normalised.contains(u'\n') && !normalised.contains(u"\t\t"));
    FUZZ_CHECK(normalised.startsWith(u'\t') == (!record.isEmpty() && IsSeparator(record[0])));
    FUZZ_CHECK(normalised.endsWith(u'\t') == (!record.isEmpty() && IsSeparator(record.back())));
}

/// Field n as the record's tab-separated parts give it: the last one past the end, the name
/// for a negative n.
QString ExpectedField(const QString &record, int n)
{
    const QStringList fields = record.split(u'\t');
    return fields[std::clamp<qsizetype>(n, 0, fields.size() - 1)];
}

void CheckField(const QString &record, qint16 n)
{
    const QString field = BotRecord::Field(record, n);
    FUZZ_CHECK(field == ExpectedField(record, n));
    Globals::EditBotLine = record;
    FUZZ_CHECK(Globals::GetBotField(n) == field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qint16 n = input.ConsumeIntegralInRange<qint16>(-2, 6);
    const qint16 far = input.ConsumeIntegral<qint16>();
    const QString record = TakeText(input, 1024);

    CheckNormalised(record);
    for (const QString &form : {record, BotRecord::Normalised(record)}) {
        CheckField(form, n);
        CheckField(form, far);
    }
    return 0;
}
