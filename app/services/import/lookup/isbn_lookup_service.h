#pragma once

#include "services/import/lookup/book_info.h"
#include "services/import/lookup/catalogue_settings.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// What a book look-up gives: the book, nothing (unknown to both catalogues, or both failed), or
// a format error for an input that is no ISBN. A plain value.
struct [[nodiscard]] BookLookupResult {
    std::optional<BookInfo> book;
    // "Invalid ISBN" when the input did not normalise; empty otherwise.
    QString formatError;

    bool isFormatError() const { return !formatError.isEmpty(); }
};

// Checks a book's ISBN, brings it to its ISBN-13 and asks Open Library, then Google Books, for
// the book. Static operations only, no state; look-ups run on the UI thread through the app's
// HttpClient and may overlap, and their answers are read on a worker. Nothing here touches the
// database.
class IsbnLookupService {
public:
    static inline const QString kInvalidIsbn = QStringLiteral("Invalid ISBN");

    // The ISBN-13 of `input` (any text), or none. Upper-cased, then every character but 0-9 and
    // "X" dropped, so digits of a label ("ISBN-10: ") stay and spoil the number. Thirteen
    // characters must be a valid ISBN-13 starting 978 or 979; ten a valid ISBN-10, which becomes
    // 978, its first nine digits and a new check digit. No fallback between the two.
    static std::optional<QString> normalize(QStringView input);
    static bool looksLikeIsbn(QStringView input);
    // The ISBN-13 on the "ISBN <13 digits>" line that cookbookDescription writes, or none.
    static std::optional<QString> isbnFromDescription(const std::optional<QString>& description);

    // Open Library first; Google Books only after it gave nothing or failed, never together.
    // Both are asked for the ISBN-13, also for an ISBN-10 input.
    static QCoro::Task<BookLookupResult> lookup(HttpClient& http, CatalogueSettings settings,
                                                QString isbn);

    // The two catalogues' answers as the look-up reads them: the body of a 200 answer, the
    // ISBN-13 asked for. Any member of an unexpected kind gives none, as does a title that is
    // absent or only white space.
    static std::optional<BookInfo> readOpenLibraryAnswer(QByteArrayView body, const QString& isbn13);
    static std::optional<BookInfo> readGoogleBooksAnswer(QByteArrayView body, const QString& isbn13);

private:
    static QCoro::Task<std::optional<BookInfo>> openLibrary(HttpClient& http,
                                                            const CatalogueSettings& settings,
                                                            QString isbn13);
    static QCoro::Task<std::optional<BookInfo>> googleBooks(HttpClient& http,
                                                            const CatalogueSettings& settings,
                                                            QString isbn13);
};

} // namespace quillmere
