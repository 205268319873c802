#pragma once

#include "database/schema_rows.h"
#include "platform/page_printer.h"
#include "services/print/paged_document.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace quillmere {

class PdfFontProvider;

// What the recipe screen prints: the recipe as it shows it. `labels` holds the texts of the
// keys "ingredients", "instructions", "notes", "prep", "cook", "footer", "page" and "of"; a
// missing key prints its English text.
struct RecipePrintRequest {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QHash<QString, QString> labels = {};
    double scale = 1.0;
    // The user's columnar ingredient layout: quantities in a column of their own.
    bool columnar = false;
};

// The recipe screen's printout: a US Letter document with the recipe's header on every page and
// "Page n of N" in the footer, printed as vector pages on the printer the user picks. Holds no
// state; the fonts come from the context's provider. UI thread.
class RecipePrintService {
public:
    static constexpr qreal kMargin = 72;

    explicit RecipePrintService(PdfFontProvider& fonts);

    // Asks for a printer (the dialog opens on Letter, the job named after the title with
    // ".pdf") and prints. A picture that cannot be read is left out; other failures come back.
    QCoro::Task<PrintOutcome> printRecipe(PagePrinter& printer, RecipePrintRequest request);

    // The picture of a recipe whose imagePath is a local file; none for anything else.
    static QCoro::Task<QImage> loadPicture(Recipe recipe);
    std::unique_ptr<PagedDocument> buildDocument(const RecipePrintRequest& request, const QImage& picture);
    static std::unique_ptr<PagedDocument> buildDocument(const RecipePrintRequest& request, const QImage& picture,
        const DocumentFonts& fonts);

    // 45 gives "45 min", 60 "1 hr", 90 "1 hr 30 min".
    static QString formatTime(qint64 minutes);
    // "2.0x", "0.5x", "1.5x".
    static QString scaleBadge(double scale);
    static QString jobName(const Recipe& recipe);

private:
    PdfFontProvider& m_fonts;
};

} // namespace quillmere
