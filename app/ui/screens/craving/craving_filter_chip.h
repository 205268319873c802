#pragma once

#include <QWidget>

namespace quillmere {

// A read-only pill of the results header naming one choice of the search.
class CravingFilterChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingFilterChip)

public:
    explicit CravingFilterChip(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace quillmere
