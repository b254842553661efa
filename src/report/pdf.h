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

} // namespace zan::report
