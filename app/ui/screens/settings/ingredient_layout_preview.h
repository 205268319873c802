#pragma once

#include <QList>
#include <QWidget>

namespace quillmere {

// The four sample ingredient lines as one ingredient layout shows them: inline (the amount flows
// into the name) or columnar (amounts in a fixed 60 px column, so every name starts at the same
// place). The amounts are in the accent colour while the preview's card is the selected one, in
// the muted ink otherwise. Painted; no input. Owned by its option card; UI thread.
class IngredientLayoutPreview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLayoutPreview)

public:
    static constexpr double kAmountColumn = 60;

    struct SampleLine {
        QString picture;
        QString amount; // empty: the line has none
        QString name;
    };
    static const QList<SampleLine>& sampleLines();

    IngredientLayoutPreview(bool columnar, QWidget* parent = nullptr);

    bool isColumnar() const { return m_columnar; }
    void setCardSelected(bool selected);
    bool isCardSelected() const { return m_selected; }
    // What a row shows after its picture: inline, the amount, a space and the name as one text
    // ("banana peppers" alone without an amount); columnar, the amount column's text (empty
    // without an amount).
    QString leadText(int row) const;
    // Where the row's name starts, from the preview's left edge.
    double nameLeft(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pictureWidth() const;

    bool m_columnar = false;
    bool m_selected = false;
};

} // namespace quillmere
