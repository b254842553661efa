#pragma once

#include "kit/window.h"
#include "report/document.h"

namespace zan {

/// The window in which every report is previewed (`frmpreview`). The document may still be growing while it is shown.
class ReportPreview : public Window {
public:
    ReportPreview(const WindowContext& context, const report::Document& document);

    /// Takes notice of new pages. Printing and saving wait for a complete document.
    void pagesAdded(bool complete);

    std::function<void()> onPrint;
    std::function<void()> onSave;

private:
    class Sheets;

    void addCommands();
    void showPage(int page);
    void stepZoom(int direction);
    int pageCount() const { return static_cast<int>(m_document.pages.size()); }

    void focusStart() override;

    const report::Document& m_document;
    Sheets* m_sheets;
    int m_page = 1; ///< Counted from 1, as the user sees it.
    int m_zoom = 100;
    bool m_complete = false;
};

} // namespace zan
