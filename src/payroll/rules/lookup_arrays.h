#pragma once

#include "core/date.h"

#include <QStringList>

#include <vector>

// The fixed lists that the employer registry and the contractor forms choose from.
namespace zan {

struct CodeAndName {
    QString code;
    QString name;
};

/// The list languages, as `nyelv` stores them. The first, an empty text, is Hungarian only.
const QStringList& gaNyelv();

/// The taxation types; `adotipus` holds the position, counted from 1.
const QStringList& gadoTip();
bool isTaxationOffered(int adotipus, int ev);
/// The rate, in percent, of the employer's own tax.
int gakulcs(int adotipus, int ev);

struct SimplifiedEmploymentKind {
    QString code;
    QString name;
    /// Forints a day; from 2023, thousandths of a percent of the minimum wage.
    int burdenFigure = 0;
};

std::vector<SimplifiedEmploymentKind> gaEfogl(int ev);
/// Three of the kinds ended with July 2010.
bool isSimplifiedKindOffered(const QString& code, Date start);

/// The ways of declaring the other obligations; `egyebkot` holds the code.
const std::vector<CodeAndName>& gaEgykot();

/// The activities that had the contribution relief of 2020; `teszor` holds the position, counted from 1.
const std::vector<CodeAndName>& gaTeszor();

} // namespace zan
