/*
 * Formats the contribution rates of a parameter row as fixed-width texts and reads such texts back
 * into numbers. catalogueRates builds a set from nothing for a year, while monthRates copies an
 * earlier set and replaces what the subject month decides. Both find some rates as the remainder
 * of a total less parts already formatted, so the order of the assignments matters.
 */
#include "payroll/posting/rate_texts.h"

#include "core/format.h"
#include "core/text.h"
#include "rows/zanparm.h"
#include "store/database.h"

namespace zan::posting {

QString rateText(const Number& value, int width, int decimals)
{
    return formatPlain(value, decimals, width);
}

Number rateValue(const QString& text)
{
    // Rate texts are padded and carry a decimal comma: " 1,5" becomes "1.5" before parsing. A
    // blank text gives zero, so an absent part drops out of a subtraction.
    QString plain = trim(text);
    plain.replace(u',', u'.');
    return plain.isEmpty() ? Number() : Number::parseLeading(plain);
}

namespace {

using P = Zanparm;

/// Before 2006 the form took the rates in force at login, and had no in-kind parts.
constexpr int splitRatesFrom = 2006;

bool isSecondHalfOf2009(Month month)
{
    return month >= Month(2009, 7) && month <= Month(2009, 12);
}

} // namespace

RateTexts catalogueRates(const Database& db, const Zanparm& p, int ev)
{
    const bool split = ev >= splitRatesFrom;
    RateTexts r;
    r.eg = rateText(p.par_eujar, 2);
    if (split && db.has(&P::par_etjar) && p.par_etjar > Number())
        r.eg = rateText(p.par_etjar, 2);
    if (split && db.has(&P::par_mpjar))
        r.mp = rateText(p.par_mpjar, 3, 1);
    // Needs r.mp, which is still empty, hence zero, where its column is absent. With par_eujar 7,
    // par_etjar 4 and r.mp "1,0" the remainder is 7 - 4 - 1 = 2, written " 2".
    if (split && db.has(&P::par_etjar))
        r.eg2 = rateText(p.par_eujar - p.par_etjar - rateValue(r.mp), 2);
    if (split && db.has(&P::par_mpj))
        r.mpj = rateText(p.par_mpj, 3, 1);
    if (split && db.has(&P::par_ebt)) {
        r.ebt = rateText(p.par_ebt, 4, 1);
        r.ebp = rateText(p.par_tb1 - p.par_tb0 - p.par_ebt - rateValue(r.mpj), 4, 1);
    }
    // The year alone decides here, whereas monthRates fills these three texts only for July to
    // December.
    if (ev == 2009 && db.has(&P::par_ebtk)) {
        r.ebtk = rateText(p.par_ebtk, 3, 1);
        r.ebpk = rateText(p.par_tb1k - p.par_tb0 - p.par_ebtk, 3, 1);
        r.egbk = rateText(p.par_tb1k - p.par_tb0, 1);
    }
    if (db.has(&P::par_tbjar))
        r.tbj = rateText(p.par_tbjar, 4, 1);
    r.ny1 = rateText(p.par_nyug1, 4, 1);
    r.ny2 = rateText(p.par_nyug1 - p.par_nyug2, 4, 1);
    r.egb = rateText(p.par_tb1 - p.par_tb0, 2);
    r.nyb = rateText(p.par_tb0, 2);
    r.eho = rateText(p.par_eho, 5, 1);
    if (db.has(&P::par_eho2) && p.par_eho2 > Number())
        r.eho2 = rateText(p.par_eho2, 3);
    if (db.has(&P::par_eho4))
        r.eho4 = rateText(p.par_eho4, 3);
    return r;
}

RateTexts monthRates(const Database& db, const Zanparm& p, Month subject, const RateTexts& before, bool forItem)
{
    // The copy carries over eho2 and eho4, which nothing below assigns.
    RateTexts r = before;
    if (!forItem && db.has(&P::par_tbjar))
        r.tbj = rateText(p.par_tbjar, 4, 1);
    r.ny1 = rateText(p.par_nyug1, 4, 1);
    r.ny2 = rateText(p.par_nyug1 - p.par_nyug2, 4, 1);
    const bool inKind = db.has(&P::par_etjar);
    r.eg = rateText(inKind && p.par_etjar > Number() ? p.par_etjar : p.par_eujar, 2);
    r.egb = rateText(p.par_tb1 - p.par_tb0, 2);
    r.nyb = rateText(p.par_tb0, 2);
    r.eho = rateText(p.par_eho, 5, 1);
    // From here on a part that does not apply is emptied, so that no text from `before` lingers.
    r.mp = inKind && db.has(&P::par_mpjar) ? rateText(p.par_mpjar, 3, 1) : QString();
    r.eg2 = inKind && p.par_etjar > Number() ? rateText(p.par_eujar - p.par_etjar - rateValue(r.mp), 2) : QString();
    const bool employerInKind = db.has(&P::par_ebt);
    r.mpj = employerInKind && db.has(&P::par_mpj) ? rateText(p.par_mpj, 3, 1) : QString();
    r.ebt = employerInKind && p.par_ebt > Number() ? rateText(p.par_ebt, 4, 1) : QString();
    r.ebp = employerInKind && p.par_ebt > Number()
                ? rateText(p.par_tb1 - p.par_tb0 - p.par_ebt - rateValue(r.mpj), 4, 1)
                : QString();
    const bool reduced = isSecondHalfOf2009(subject);
    r.ebtk = reduced ? rateText(p.par_ebtk, 3, 1) : QString();
    r.ebpk = reduced ? rateText(p.par_tb1k - p.par_tb0 - p.par_ebtk, 3, 1) : QString();
    r.egbk = reduced ? rateText(p.par_tb1k - p.par_tb0, 1) : QString();
    return r;
}

} // namespace zan::posting
