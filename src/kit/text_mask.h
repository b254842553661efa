#pragma once

#include <QString>

#include <optional>

namespace zan {

/// An entry mask of a text. 9 and # take a digit, A a letter, N either, X anything, ! anything in upper case; every
/// other character is a mark that is shown between them. "@!" before it turns the whole text into upper case, and "@R"
/// says that the marks are never stored.
class TextMask {
public:
    explicit TextMask(const QString& mask = {});

    bool isEmpty() const { return m_picture.isEmpty(); }
    /// With the marks.
    int length() const { return int(m_picture.size()); }
    bool neverStoresMarks() const { return m_neverStoresMarks; }

    QString withoutMarks(const QString& text) const;
    /// The characters with the marks between them. Whatever they are, none is lost.
    QString withMarks(const QString& characters) const;
    /// As withMarks(), without the blanks that fill a part up before its mark: "2502    01" in "99/999999/99" shows
    /// as "25/02/01".
    QString withMarksCompact(const QString& characters) const;
    /// The characters as the mask takes them; nothing if one does not fit its place or there are too many.
    std::optional<QString> accept(const QString& characters) const;

private:
    QString m_picture;
    QString m_places;
    QString m_marks;
    bool m_upperCase = false;
    bool m_neverStoresMarks = false;
};

} // namespace zan
