#pragma once

#include "kit/control.h"
#include "payroll/run/result_page.h"

#include <functional>

class QLineEdit;

namespace zan::run {

/// Shows a ResultPage, on the page of its tax-advance method. The user can neither turn the pages nor enter them.
/// Until a person's figures are there, the page's boxes stay empty.
class ResultPages : public ControlOf<ResultPages> {
public:
    ResultPages(Window& window, const ResultPage& shown, std::function<bool()> isFilled);

    void refresh() override;

private:
    struct Box {
        int page;
        Number ResultPage::*figure;
        QLineEdit* widget;
    };

    const ResultPage& m_shown;
    std::function<bool()> m_isFilled;
    std::vector<Box> m_boxes;
};

} // namespace zan::run
