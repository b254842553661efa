#pragma once

#include "core/value.h"

namespace zan::report {

/// How a value in a text is written: what stands behind the colon of `{blt14:z}`.
class ValueFormat {
public:
    ValueFormat() = default;
    /// Throws for a word that is no format.
    explicit ValueFormat(const QString& words);

    QString apply(const Value& value) const;

private:
    QString applyToNumber(const Number& number) const;

    std::optional<int> m_decimals;
    QString m_picture;
    bool m_blankIfEmpty = false;
    bool m_plain = false;
    bool m_forints = false;
    bool m_long = false;
    bool m_check = false;
    bool m_dots = false;
};

} // namespace zan::report
