#pragma once

#include <QWidget>

namespace quillmere {

// One page of the tabbed layout preview, in its own framed box: the sample nutrition (0), four
// ingredient rows (1) or three numbered instruction rows (2). Painted; no input. Owned by the
// preview's page view; UI thread.
class TabbedPreviewPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabbedPreviewPage)

public:
    enum class Kind { nutrition, ingredients, instructions };

    explicit TabbedPreviewPage(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

} // namespace quillmere
