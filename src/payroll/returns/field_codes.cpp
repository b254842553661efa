#include "payroll/returns/field_codes.h"

namespace zan::returns {
namespace {

constexpr qsizetype prefixLength = 3;

} // namespace

QString withVariant(const QString& code, Variant variant)
{
    return code + QChar(static_cast<char16_t>(variant));
}

QString exemptPartOf(const QString& code, ExemptPart part)
{
    if (code.size() < prefixLength)
        return {};
    QString exempt = code;
    exempt[prefixLength - 1] = QChar(static_cast<char16_t>(part));
    return exempt;
}

QString sameLine(const QString& code, QStringView otherPrefix)
{
    return code.size() < prefixLength ? QString() : otherPrefix.toString() + code.mid(prefixLength);
}

QString prefixOf(const QString& code)
{
    return code.left(prefixLength).toUpper();
}

bool isCode(const QString& code, QStringView other)
{
    return !other.isEmpty() && code.startsWith(other, Qt::CaseInsensitive);
}

} // namespace zan::returns
