/*
 * Carries a numbered error as an exception, keeping its description twice: as UTF-8 for what(),
 * and as the QString that description() returns beside the number, both const so that no copy can
 * alter them.
 */
#include <KorvaleAddin/Error.h>

namespace KorvaleAddin {

class Error::Private : public QSharedData
{
public:
    Private(int number, const QString &description) : number(number), description(description) {}

    const int number;
    const QString description;
};

Error::Error(int number, const QString &description)
    : std::runtime_error(description.toStdString()), d(new Private(number, description))
{
}

Error::Error(const Error &other) noexcept = default;
Error &Error::operator=(const Error &other) noexcept = default;
Error::~Error() = default;

int Error::number() const
{
    return d->number;
}

QString Error::description() const
{
    return d->description;
}

} // namespace KorvaleAddin
