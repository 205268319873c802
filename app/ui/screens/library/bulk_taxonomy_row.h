#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

#include <functional>

namespace quillmere {

// One rounded row of the bulk course and category picker: the entry's emoji (24) and its
// translated name. The icon set draws no emoji, so the emoji is text. Owned by its picker; GUI
// thread.
class BulkTaxonomyRow final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkTaxonomyRow)

public:
    static constexpr int kHeight = 48;

    BulkTaxonomyRow(QString emoji, QString label, std::function<void()> action, QWidget* parent = nullptr);

    const QString& emoji() const { return m_emoji; }
    const QString& label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emoji;
    QString m_label;
};

} // namespace quillmere
