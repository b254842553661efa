/*
 * Builds the input of the labour statistics tests: employees, payslips, payroll items and return
 * rows, each inserted at once and handed back as a copy. Rows are tied together by the person's
 * key and the month's text, so a caller passes the zan11 of an employee on to the other methods.
 */
#pragma once

#include "core/number.h"
#include "payroll/install/made_up_people.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "store/database.h"
#include "support/test_company.h"

#include <memory>

namespace zan::statistics::test {

/// A company of a tax year with the rows that the labour statistics read, stored directly.
class Firm {
public:
    explicit Firm(int year = 2025) : m_company(year), m_ev(year) {}

    Database& db() { return m_company.db(); }
    zan::test::TestCompany& company() { return m_company; }
    int year() const { return m_ev; }
    /// A rulebook read now: make it after the rows are stored.
    Rulebook& rules()
    {
        // Replaces the earlier rulebook, so a reference from a previous call is no longer valid.
        m_rules = std::make_unique<Rulebook>(m_company.company());
        return *m_rules;
    }

    // The defaults describe a full-time physical man, so a test names only what differs.
    struct Person {
        QString name;
        install::Sex sex = install::Sex::Man;
        Date born;
        bool physical = true;
        Number dailyHours = 8;
    };
    Zantovar addEmployee(const Person& p)
    {
        Zantovar e = m_company.plainEmployee(p.name);
        // The key and the tax number come from the same made-up person and so belong together.
        const install::MadeUpPerson made = m_company.people().person(p.sex, p.born);
        e.zan11 = made.id;
        e.zan138 = made.taxId;
        e.zan24 = p.physical;
        e.zan53 = p.dailyHours;
        db().insert(e);
        return e;
    }

    // A change to the returned row reaches the database only when the caller saves it.
    Berlist payslip(const QString& key, int month, const Number& gross, const Number& dailyHours = 8)
    {
        Berlist p = db().newRow<Berlist>();
        p.blt11 = key;
        p.blt00 = p.blt10 = Month(m_ev, month).text();
        p.blt16 = gross;
        p.blt53 = dailyHours;
        db().insert(p);
        return p;
    }

    Zanber item(const QString& key, int month, int title, const Number& amount, bool monthly = true)
    {
        Zanber i = db().newRow<Zanber>();
        i.ber11 = key;
        i.ber10 = i.ber12 = Month(m_ev, month).text();
        // The running number tells apart items of the same person, month and title.
        i.ber13 = QString::number(++m_workNumber);
        i.ber14 = amount;
        i.ber18 = monthly;
        i.ber27 = title;
        db().insert(i);
        return i;
    }

    /// A return row over the days given, of full-time or part-time weekly hours.
    Adjbev returnRow(const QString& key, int month, const Number& fullWeekly, const Number& partWeekly, int from = 1,
                     int to = 0)
    {
        const Month m(m_ev, month);
        Adjbev r = db().newRow<Adjbev>();
        r.zan11 = key;
        r.adt10 = m.text();
        // Numbered across the whole firm as 001, 002 and so on, so several rows of one person in
        // one month stay distinct.
        r.adt14 = QString::number(++m_split).rightJustified(3, u'0');
        const Date first = m.day(from);
        // A to of 0 means the last day of the month.
        const Date last = to ? m.day(to) : m.lastDay();
        r.adj43 = first;
        r.adj44 = last;
        r.adj164a = fullWeekly;
        r.adj163a = partWeekly;
        // The dates of a kind of working time are set only where it has hours: with 40 and 0, just
        // the full-time pair is filled.
        if (fullWeekly > 0) {
            r.adj164b = first;
            r.adj164c = last;
        }
        if (partWeekly > 0) {
            r.adj163b = first;
            r.adj163c = last;
        }
        db().insert(r);
        return r;
    }

private:
    // Declared before the rulebook, so that it is destroyed after it.
    zan::test::TestCompany m_company;
    std::unique_ptr<Rulebook> m_rules;
    int m_ev;
    int m_workNumber = 0;
    int m_split = 0;
};

} // namespace zan::statistics::test
