/*
 * Fixes the present behaviour of OcrService: processPdf gives the default OcrResult for a PDF with
 * a text layer, an unreadable file, a folder and a path where nothing exists, without reporting
 * progress. The first tests define what an empty result is, and the last checks that the task is
 * ready when the call returns.
 */
#include <gtest/gtest.h>

#include "services/import/ocr/ocr_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using quillmere::OcrResult;
using quillmere::OcrService;

namespace ocr_service_test {

TEST(OcrService, EmptyResultHasOnePageAndNoPageLists)
{
    const OcrResult empty;
    EXPECT_EQ(empty.text(), u"");
    EXPECT_EQ(empty.confidence(), 0.0);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.pageImagePaths().isEmpty());
    EXPECT_TRUE(empty.pageStartLines().isEmpty());
    EXPECT_TRUE(empty.pageImageScores().isEmpty());
    EXPECT_TRUE(empty.isEmpty());
}

// The no-break space counts as blank too, and a confidence of 0.9 does not make a blank text count
// as a result.
TEST(OcrService, ResultIsEmptyOnlyWhenItsTextIsBlank)
{
    EXPECT_TRUE(OcrResult(QStringLiteral(" \n\t\u00A0"), 0.9, {}).isEmpty());
    EXPECT_FALSE(OcrResult(QStringLiteral("Soup"), 0.9, {}).isEmpty());
}

class OcrServiceRequests : public testing::TestWithParam<const char*> {};

TEST_P(OcrServiceRequests, EveryDocumentGivesTheEmptyResultWithoutProgress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kind = QString::fromUtf8(GetParam());
    QString path = dir.filePath(QStringLiteral("scan.pdf"));
    if (kind == u"text-layer") {
        // A PDF with a real text layer is not read either.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\nBT (Lemon Bars) Tj ET\n%%EOF\n");
    } else if (kind == u"unreadable") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The permissions are dropped after the file has been created and closed, since it could
        // not be opened for writing afterwards.
        file.setPermissions(QFileDevice::Permissions());
    } else if (kind == u"folder") {
        path = dir.path();
    } else {
        path = dir.filePath(QStringLiteral("missing.pdf"));
    }
    const OcrService service;
    int progressCalls = 0;
    const OcrResult result =
        quillmere::test::await(service.processPdf(path, [&](int, int) { ++progressCalls; }));
    EXPECT_TRUE(result.isEmpty());
    // isEmpty looks at the text alone; comparing with a default result also covers the other
    // values that equality takes in.
    EXPECT_EQ(result, OcrResult());
    EXPECT_EQ(progressCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(OcrService, OcrServiceRequests,
                         testing::Values("text-layer", "unreadable", "folder", "missing"));

TEST(OcrService, RequestCompletesAtOnceAndTwoRequestsAgree)
{
    const OcrService service;
    // An empty callback must be accepted. The task is kept unawaited here so that isReady can be
    // asked before any event loop runs.
    auto first = service.processPdf(QStringLiteral("/nowhere/a.pdf"), {});
    // Finished before anyone awaits it: no event loop turn is needed.
    EXPECT_TRUE(first.isReady());
    const OcrResult a = quillmere::test::await(std::move(first));
    // A different path on purpose: the results must agree although the requests do not.
    const OcrResult b = quillmere::test::await(service.processPdf(QStringLiteral("/nowhere/b.pdf"), {}));
    EXPECT_EQ(a, b);
}

} // namespace ocr_service_test
