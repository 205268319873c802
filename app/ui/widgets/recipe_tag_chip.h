#pragma once

#include "database/schema_rows.h"

#include <QWidget>

namespace quillmere {

// One tag of a recipe as a small read-only chip in the tag's own colour (the theme's accent when
// it has none that reads), with its icon when it has an icon text and its name cut to one
// line. Owned by the tags display; GUI thread.
class RecipeTagChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeTagChip)

public:
    explicit RecipeTagChip(const Tag& tag, QWidget* parent = nullptr);

    const Tag& tag() const { return m_tag; }
    QColor color() const;
    // The icon resource drawn before the name; empty when the tag has no icon text.
    QString iconPath() const;
    // The name as drawn at the current width.
    QString shownName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont() const;

    Tag m_tag;
};

} // namespace quillmere
