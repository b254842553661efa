#include "payroll/ownlists/line_terms.h"

namespace zan::ownlists {

QStringList lineTerms(const QString& line)
{
    if (line.trimmed().isEmpty())
        return {};
    QStringList terms = line.trimmed().split(termSeparator);
    for (QString& term : terms)
        term = term.trimmed();
    terms.removeAll(QString());
    return terms;
}

QString joinTerms(const QStringList& terms)
{
    return terms.join(termSeparator);
}

QString termField(const QString& term)
{
    static const QString function = QStringLiteral("TRANS_FORM(");
    const QString text = term.trimmed();
    if (!text.startsWith(function, Qt::CaseInsensitive) || text.size() <= function.size())
        return {};
    const QChar quote = text[function.size()];
    if (quote != u'"' && quote != u'\'')
        return {};
    const qsizetype end = text.indexOf(quote, function.size() + 1);
    return end < 0 ? QString() : text.mid(function.size() + 1, end - function.size() - 1).trimmed().toUpper();
}

QString fieldTerm(const QString& qualifiedField, const QString& width, int decimals, const QString& mask)
{
    return QString("TRANS_FORM(\"%1\",%2,%3,\"%4\")").arg(qualifiedField.toUpper(), width).arg(decimals).arg(mask);
}

QString wholeTermsWithin(const QString& line, int most)
{
    QString cut = line;
    while (cut.size() > most) {
        const qsizetype plus = cut.lastIndexOf(u'+');
        cut = plus < 0 ? cut.left(most) : cut.left(plus);
    }
    // A cut inside a separator leaves its first half.
    return cut.endsWith(termSeparator.left(4)) && cut.size() < line.size() ? cut.chopped(4) : cut;
}

} // namespace zan::ownlists
