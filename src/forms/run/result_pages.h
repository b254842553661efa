#pragma once

#include "kit/control.h"
#include "payroll/run/result_page.h"

class QLineEdit;

namespace zan::run {

/// Shows a ResultPage, on the page of its tax-advance method. The user can neither turn the pages nor enter them.
class ResultPages : public ControlOf<ResultPages> {
public:
    ResultPages(Window& window, const ResultPage& shown);

    void refresh() override;

private:
    struct Box {
        int page;
        Number ResultPage::*figure;
        QLineEdit* widget;
    };

    const ResultPage& m_shown;
    std::vector<Box> m_boxes;
};

} // namespace zan::run
