#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// The text recognised in a document with its page information; an immutable value.
class OcrResult {
public:
    struct Pages {
        qsizetype count = 1;
        // One entry per page: a picture of the page, or none.
        QList<std::optional<QString>> imagePaths = {};
        // The index of each page's first line within the text.
        QList<qsizetype> startLines = {};
        // How well each page's picture suits as the recipe's picture; higher is better.
        QList<double> imageScores = {};
    };

    // No text, confidence 0, one page, no page lists.
    OcrResult() = default;
    OcrResult(QString text, double confidence, Pages pages);

    // The whole document, pages in order, lines separated by "\n".
    const QString& text() const { return m_text; }
    // On the scale of ImportedRecipe::confidence.
    double confidence() const { return m_confidence; }
    qsizetype pageCount() const { return m_pages.count; }
    const QList<std::optional<QString>>& pageImagePaths() const { return m_pages.imagePaths; }
    const QList<qsizetype>& pageStartLines() const { return m_pages.startLines; }
    const QList<double>& pageImageScores() const { return m_pages.imageScores; }
    // The trimmed text is empty.
    bool isEmpty() const;

    bool operator==(const OcrResult& other) const;

private:
    QString m_text;
    double m_confidence = 0.0;
    Pages m_pages;
};

} // namespace quillmere
