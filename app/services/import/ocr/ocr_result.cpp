/*
 * Holds a text with its confidence and page details, moved in whole, and compares two results
 * member by member.
 */
#include "services/import/ocr/ocr_result.h"

#include "utils/unicode_trim.h"

namespace quillmere {

OcrResult::OcrResult(QString text, double confidence, Pages pages)
    : m_text(std::move(text))
    , m_confidence(confidence)
    , m_pages(std::move(pages))
{
}

// White space alone counts as empty, so a text of blanks and line breaks holds nothing.
bool OcrResult::isEmpty() const
{
    return unicodeTrim(m_text).isEmpty();
}

bool OcrResult::operator==(const OcrResult& other) const
{
    return m_text == other.m_text && m_confidence == other.m_confidence && m_pages.count == other.m_pages.count
        && m_pages.imagePaths == other.m_pages.imagePaths && m_pages.startLines == other.m_pages.startLines
        && m_pages.imageScores == other.m_pages.imageScores;
}

} // namespace quillmere
