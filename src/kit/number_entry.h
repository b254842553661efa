#pragma once

#include "core/number.h"

namespace zan {

/// Builds a number from keys the way a cash register does.
class NumberEntry {
public:
    enum class Style {
        FromTheRight,  ///< Digits push in through the decimals: 1, 2, 3 give 0.01, 0.12, 1.23.
        WholePartFirst ///< Digits build the whole part until the decimal key.
    };

    explicit NumberEntry(const QString& mask, Style style = Style::FromTheRight);

    /// Starts a new number.
    void clear();
    /// Takes a digit, a sign or the decimal key; false for a key that changes nothing.
    bool press(QChar key);
    Number value() const;

private:
    Style m_style;
    int m_decimals = 0;
    /// Where the mask has its point, counted from 1 without the group separators; 0 if it has none.
    int m_pointPosition = 0;
    QString m_text;
};

} // namespace zan
