#include <KorvaleAddin/Error.h>

namespace KorvaleAddin {

Error::Error(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

} // namespace KorvaleAddin
