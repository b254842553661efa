#pragma once

#include "report/document.h"

#include <functional>

namespace zan::report {

struct PdfOptions {
    QString password = {}; ///< Unless empty, the file is encrypted with AES-256 and opens only with this.
    bool append = false;   ///< The pages go after those of the file, if it exists.
    std::function<void(int pagesDone)> progress = {};
};

/// Writes the document with its fonts embedded. A failure throws and leaves an earlier file whole.
void writePdf(const Document& document, const QString& path, const PdfOptions& options = {});

/// Takes one page of a document that is being made; the document gives its paper and title.
using PageTaker = std::function<void(const Document& document, const Page& page)>;
/// The same for pages that `produce` makes and hands over one by one, so that none of them need be kept.
void writePdf(const QString& path, const PdfOptions& options, const std::function<void(const PageTaker&)>& produce);

} // namespace zan::report
