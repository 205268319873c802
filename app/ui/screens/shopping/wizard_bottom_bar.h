#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

class ProgressRing;

// The bar along the bottom of each wizard page: one full-width button with an icon and a text,
// in the surface colour under a thin top border. Owned by its page; GUI thread.
class WizardBottomBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardBottomBar)

public:
    explicit WizardBottomBar(QWidget* parent = nullptr);

    // accent fills the button with the accent colour (the review and add buttons).
    void setAction(const QString& icon, const QString& text, bool enabled, bool accent);
    // A small white spinner in place of the icon while the action runs.
    void setBusy(bool busy);
    bool isBusy() const;
    QPushButton* button() const { return m_button; }
    // The action's text as given (the button doubles its ampersands).
    const QString& text() const { return m_text; }

signals:
    void triggered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_button = nullptr;
    ProgressRing* m_ring = nullptr;
    QString m_icon;
    QString m_text;
    bool m_accent = false;
};

} // namespace quillmere
