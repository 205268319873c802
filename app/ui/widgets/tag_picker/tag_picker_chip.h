#pragma once

#include "database/schema_rows.h"

#include <QWidget>

namespace quillmere {

// One chosen tag in the tag field: its icon, its name in the tag's colour, the colour faintly
// behind and around it, and a close mark that asks for the tag's removal. Owned by the field;
// GUI thread.
class TagPickerChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagPickerChip)

public:
    TagPickerChip(const Tag& tag, QWidget* parent = nullptr);

    const Tag& tag() const { return m_tag; }
    // The tag's colour, or the theme's primary colour when its text is none or no colour.
    QColor color() const;
    // Where the close mark sits.
    QRect closeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void removeRequested(const QString& tagId);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont nameFont() const;
    int leadWidth() const;

    Tag m_tag;
};

} // namespace quillmere
