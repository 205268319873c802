#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

namespace quillmere {

// One tap target of the selection bar: a touch cell (icon over a one-line label, an equal
// share of the row), a desktop button (icon beside the label, at least 34 high) or the
// desktop's icon-only clear button. Destructive ones are drawn in the danger colour. Owned by
// its bar; UI thread.
class SelectionBarButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionBarButton)

public:
    enum class Form { touchCell, desktop, clear, sheetRow };

    SelectionBarButton(Form form, QString icon, QString label, bool destructive, std::function<void()> action,
        QWidget* parent = nullptr);

    Form form() const { return m_form; }
    const QString& label() const { return m_label; }
    bool isDestructive() const { return m_destructive; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form m_form = Form::touchCell;
    QString m_icon;
    QString m_label;
    bool m_destructive = false;
};

} // namespace quillmere
