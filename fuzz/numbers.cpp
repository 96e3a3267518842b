// The number conversions: texts to numbers and back, and rounding to whole numbers.
#include "FuzzInput.h"

#include "common/Numbers.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace KorvaleAddin::Numbers;
using namespace KorvaleFuzz;
namespace ErrorNumber = KorvaleAddin::ErrorNumber;

namespace {

void CheckText(const QString &text)
{
    double leading = 0;
    if (!Completes({ErrorNumber::Overflow}, [&] { leading = LeadingValue(text); }))
        return;
    double number = 0;
    const bool numeric = Completes({ErrorNumber::TypeMismatch}, [&] { number = ToNumber(text); });
    FUZZ_CHECK(numeric == IsNumeric(text));
    if (!numeric)
        return;
    FUZZ_CHECK(number == leading);
    qint32 whole = 0;
    if (Completes({ErrorNumber::Overflow}, [&] { whole = ToInt32(text); }))
        FUZZ_CHECK(whole == ToInt32(number));
}

/// The rounding of value to Int: the nearest whole number, a half to the even one, and
/// Overflow exactly when that is out of Int's range.
template <typename Int> void CheckRounding(double value, Int (*round)(double))
{
    Int whole = 0;
    const bool fits = Completes({ErrorNumber::Overflow}, [&] { whole = round(value); });
    const double nearest = std::nearbyint(value);
    FUZZ_CHECK(fits == (std::numeric_limits<Int>::min() <= nearest &&
                        nearest <= std::numeric_limits<Int>::max()));
    if (!fits)
        return;
    const double distance = std::fabs(value - whole);
    FUZZ_CHECK(distance <= 0.5);
    if (distance == 0.5)
        FUZZ_CHECK(whole % 2 == 0);
}

void CheckValue(double value)
{
    CheckRounding<qint16>(value, &ToInt16);
    CheckRounding<qint32>(value, &ToInt32);
    if (!std::isfinite(value))
        return;
    // The shortest plain decimal reads back as exactly the value, and never as "-0".
    const QString plain = PlainDecimal(value);
    FUZZ_CHECK(IsNumeric(plain) && ToNumber(plain) == value);
    FUZZ_CHECK(!plain.contains(u'e') && !plain.contains(u'E') && plain != u"-0");
    const QString signedForm = SignedForm(value);
    FUZZ_CHECK(signedForm.startsWith(value < 0 ? u'-' : u' '));
    FUZZ_CHECK(signedForm.mid(1) == PlainDecimal(std::fabs(value)));
    FUZZ_CHECK(LeadingValue(signedForm) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The value's raw bits, so that infinities, NaNs and subnormals come up too.
    double value = 0;
    const std::vector<uint8_t> bits = input.ConsumeBytes<uint8_t>(sizeof value);
    if (!bits.empty())
        std::memcpy(&value, bits.data(), bits.size());
    CheckValue(value);
    CheckText(TakeText(input, 512));
    return 0;
}
