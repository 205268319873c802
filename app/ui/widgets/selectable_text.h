#pragma once

#include "theme/app_colors.h"
#include "ui/widgets/control_paint.h"

#include <QLabel>

#include <functional>

namespace quillmere {

// A wrapping plain-text label the user can select and copy with the pointer, in one of the
// theme's colours, restyled on every theme change. Help pages use it for the texts a reader
// may want to quote. Owned by its parent; GUI thread.
class SelectableText final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectableText)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    SelectableText(const QString& text, const TextLook& look, Ink ink, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    TextLook m_look;
    Ink m_ink;
};

} // namespace quillmere
