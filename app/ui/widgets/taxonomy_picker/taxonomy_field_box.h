#pragma once

#include <QPushButton>
#include <QStringList>

class QLabel;

namespace quillmere {

// The labelled input box of a taxonomy field: the caption, a leading emoji or icon, the value (a
// text, or compact chips) or the placeholder in the outline colour, and a drop-down arrow.
// Clicking it is the owner's business. Owned by its field; GUI thread.
class TaxonomyFieldBox final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyFieldBox)

public:
    TaxonomyFieldBox(QString caption, QString placeholder, QWidget* parent = nullptr);

    // An empty emoji shows the fallback icon; no texts show the placeholder.
    void showValue(const QString& emoji, const QString& fallbackIcon, const QStringList& texts, bool asChips);

    QString leadingText() const;
    QStringList shownTexts() const { return m_texts; }
    bool showsPlaceholder() const { return m_texts.isEmpty(); }

private:
    QLabel* m_caption = nullptr;
    QLabel* m_leading = nullptr;
    QWidget* m_values = nullptr;
    QString m_placeholder;
    QStringList m_texts;
};

} // namespace quillmere
