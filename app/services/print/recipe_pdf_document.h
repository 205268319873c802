#pragma once

#include "database/schema_rows.h"
#include "platform/page_printer.h"
#include "services/print/paged_document.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace quillmere {

class AppLocalizations;
class RecipeDao;

// One linked sub-recipe as the document shows it: its row, ingredients and steps in order.
struct LinkedRecipeData {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
};

// Everything the share sheet's document shows of one recipe.
struct RecipePdfContent {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QList<LinkedRecipeData> linked;
};

// Where a written document went, or why it did not.
struct [[nodiscard]] RecipePdfFile {
    QString path = {};
    QString error = {};
    int pageCount = 0;

    bool ok() const { return error.isEmpty(); }
};

// The bytes of a document, or why there are none.
struct [[nodiscard]] RecipePdfBytes {
    QByteArray bytes = {};
    QString error = {};
    int pageCount = 0;

    bool ok() const { return error.isEmpty(); }
};

// The share sheet's A4 document of one recipe: the recipe, its linked sub-recipes in compact
// boxes and the app line at the end, written to a file, to bytes or printed. Stateless; UI
// thread.
class RecipePdfDocument {
public:
    static constexpr qreal kMargin = 56.6929; // 20 mm

    // Reads the recipe's ingredients, steps and linked recipes (each with its own), one after
    // another.
    static QCoro::Task<RecipePdfContent> gather(const RecipeDao& dao, Recipe recipe);
    // An empty font family lays the document out in Qt's default font.
    static std::unique_ptr<PagedDocument> build(const RecipePdfContent& content, const AppLocalizations& texts,
        const DocumentFonts& fonts);

    // "Grandma's Apple Pie!" gives "grandmas_apple_pie.pdf".
    static QString fileName(const QString& title);
    // Writes the document under its file name into `folder`, replacing a file of that name.
    static RecipePdfFile writeFile(PagedDocument& document, const QString& folder, const QString& title);
    static RecipePdfBytes toBytes(PagedDocument& document);
    // The print dialog opens on A4 with the recipe's title as the job name; the pages flow on
    // the paper the user picks, with the same margins.
    static PrintOutcome print(PagedDocument& document, PagePrinter& printer, const QString& title);
    // The share sheet's subject line for the file.
    static QString shareSubject(const QString& title);
};

} // namespace quillmere
