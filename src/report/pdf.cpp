/*
 * Writes pages into a PDF file, either straight to the disk or through memory. A new file without
 * a password is painted directly into the output by paintPdf(). To append or to encrypt, the pages
 * are first painted into a buffer, which rewritePdf() then joins to the earlier file and writes
 * out with qpdf. Pages arrive one at a time through the callback given to `produce`.
 */
#include "report/pdf.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "report/page_painter.h"

#include <QBuffer>
#include <QPdfWriter>

#define POINTERHOLDER_TRANSITION 4 // None of qpdf's retired pointer class.
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace zan::report {
namespace {

class DevicePipeline final : public Pipeline {
public:
    explicit DevicePipeline(QIODevice& device) : Pipeline("file", nullptr), m_device(device) {}

    void write(const unsigned char* data, std::size_t size) override
    {
        m_device.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    void finish() override {}

private:
    QIODevice& m_device;
};

void paintPdf(QIODevice& device, const QString& name, const PdfOptions& options,
              const std::function<void(const PageTaker&)>& produce)
{
    const auto fail = [&] { throw Error(ErrorKind::FileAccess, "A PDF állomány nem készíthető el: " + name); };
    // Made at the first page, when the paper and the title are known.
    std::unique_ptr<QPdfWriter> writer;
    // Declared after the writer, so that it is destroyed first when an exception passes through: a
    // QPainter must not outlive the device it paints on.
    PagePainter painter;
    const auto start = [&](const Document& document) {
        writer = std::make_unique<QPdfWriter>(&device);
        writer->setTitle(document.title);
        writer->setCreator("ZANTOVAR");
        writer->setPageLayout(pageLayoutOf(document.paper));
        if (!painter.begin(*writer, document.paper))
            fail();
    };
    int done = 0;
    produce([&](const Document& document, const Page& page) {
        if (!writer)
            start(document);
        if (!painter.add(page))
            fail();
        if (options.progress)
            options.progress(++done);
    });
    // If no page was handed over, a file is still made, with the default paper and title.
    if (!writer)
        start(Document());
    if (!painter.end())
        fail();
}

/// Joins and encrypts in memory, so that an unprotected copy never reaches the disk.
void rewritePdf(const QByteArray& earlier, const QByteArray& added, const QString& password, QIODevice& device)
{
    const QByteArray secret = password.toUtf8();
    // qpdf reads from the given buffers without copying them, and pages added to the other file
    // may still draw on this one. Buffers and both objects therefore have to live until write() is
    // done.
    QPDF addedPdf;
    addedPdf.processMemoryFile("added", added.data(), added.size());
    QPDF joined;
    if (!earlier.isEmpty()) {
        // Otherwise qpdf would print its warnings about the earlier file to the error output.
        joined.setSuppressWarnings(true);
        joined.processMemoryFile("earlier", earlier.data(), earlier.size(), secret.data());
        // The earlier file is the base and the new pages go to its end, in their order.
        for (const QPDFPageObjectHelper& page : QPDFPageDocumentHelper(addedPdf).getAllPages())
            QPDFPageDocumentHelper(joined).addPage(page, false);
    }

    DevicePipeline pipeline(device);
    QPDFWriter writer(earlier.isEmpty() ? addedPdf : joined);
    writer.setOutputPipeline(&pipeline);
    // Streams are passed on as they are, without being unpacked.
    writer.setDecodeLevel(qpdf_dl_none);
    // The owner's password is the same: an empty one would open the file to anybody.
    if (!secret.isEmpty())
        writer.setR6EncryptionParameters(secret.data(), secret.data(), true, true, true, true, true, true,
                                         qpdf_r3p_full, true);
    writer.write();
}

} // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options)
{
    writePdf(path, options, [&](const PageTaker& take) {
        for (const Page& page : document.pages)
            take(document, page);
    });
}

void writePdf(const QString& path, const PdfOptions& options, const std::function<void(const PageTaker&)>& produce)
{
    const QString name = QDir::toNativeSeparators(path);
    // The earlier content is read in full before writeFile() starts on the same path. A missing or
    // empty file counts as nothing to append to, and the pages then make a new file.
    const QByteArray earlier = options.append && QFile::exists(path) ? readFile(path) : QByteArray();
    writeFile(path, [&](QIODevice& file) {
        if (earlier.isEmpty() && options.password.isEmpty()) {
            paintPdf(file, name, options, produce);
            return;
        }
        QBuffer painted;
        painted.open(QIODevice::WriteOnly);
        paintPdf(painted, name, options, produce);
        // Painting stays outside this block, so its errors keep their own message. qpdf reports a
        // damaged file and a wrong password alike as a runtime_error; the one password both opens
        // the earlier file and protects the result.
        try {
            rewritePdf(earlier, painted.data(), options.password, file);
        } catch (const std::runtime_error&) {
            throw Error(ErrorKind::Damaged, earlier.isEmpty()
                                                ? "A PDF állomány nem védhető le jelszóval: " + name
                                                : "A PDF állomány sérült vagy más jelszó védi, nem bővíthető: " + name);
        }
    });
}

} // namespace zan::report
