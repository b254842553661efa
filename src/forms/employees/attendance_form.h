#pragma once

#include "forms/person_narrowing.h"
#include "kit/window.h"

namespace zan {
class Workspace;
}

namespace zan::employees {

/// `zanjeliv`: the weekly or monthly attendance sheet of the employees of a month.
class AttendanceForm : public Window {
public:
    explicit AttendanceForm(Workspace& workspace);

private:
    enum Sheet { Weekly = 1, Monthly };
    enum Orientation { Portrait = 1, Landscape, PortraitFour };

    void chooseWeek(int week);
    void chooseMonth(int month);
    QString weeklyCaption() const;
    void print();

    Workspace& m_workspace;
    PersonNarrowing m_narrowing;
    int m_sheet = Weekly;
    int m_orientation = Portrait;
    int m_month = 1;
    int m_week = 1;
    Date m_monday;
    bool m_preview = true;
};

} // namespace zan::employees
